/*
 * Draws on a caller's image in two ways. Fills, lines, inversions, gradients and copies write
 * 32-bit scan lines directly, after clipping the rectangle or testing each pixel; rounded shapes,
 * wide lines, polygons, transparent images and text go through a short-lived QPainter with shape
 * and text antialiasing off. Colours arrive with red in the low byte and pass through toRgb before
 * they reach the image. The painter holds only a reference, so the image must outlive it and stay
 * in a 32-bit format.
 */
#include "RasterPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cstdlib>

#include "Basic.h"

RasterPainter::RasterPainter(QImage& image) : image_(image) {
    // The conversion replaces the caller's own image; the direct pixel access below relies on four
    // bytes per pixel.
    if (image_.format() != QImage::Format_RGB32) image_ = image_.convertToFormat(QImage::Format_RGB32);
}

QRgb RasterPainter::toRgb(std::uint32_t colour) {
    const std::uint32_t c = Basic::TranslateColour(colour);
    // Red and blue swap places: 0x0000FF becomes the QRgb 0xFFFF0000, and fromRgb turns it back,
    // dropping the alpha byte.
    return qRgb(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

std::uint32_t RasterPainter::fromRgb(QRgb rgb) {
    return std::uint32_t(qRed(rgb)) | (std::uint32_t(qGreen(rgb)) << 8) | (std::uint32_t(qBlue(rgb)) << 16);
}

// A rectangle wholly outside comes back inverted, not as zeros: left 10, right 20 on an image 8
// wide gives left 10, right 8. Callers must test isEmpty or use loops that then run zero times.
PixelRect RasterPainter::clipped(const PixelRect& rect) const {
    return {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, image_.width()),
            std::min(rect.bottom, image_.height())};
}

void RasterPainter::SetPixel(int x, int y, std::uint32_t colour) {
    if (inside(x, y)) reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = toRgb(colour);
}

std::uint32_t RasterPainter::GetPixel(int x, int y) const {
    // No real pixel can give this value, since fromRgb leaves the top byte zero.
    if (!inside(x, y)) return 0xFFFFFFFFu;
    return fromRgb(reinterpret_cast<const QRgb*>(image_.constScanLine(y))[x]);
}

void RasterPainter::FillRect(const PixelRect& rect, std::uint32_t colour) {
    const PixelRect r = clipped(rect);
    if (r.isEmpty()) return;
    const QRgb rgb = toRgb(colour);
    for (int y = r.top; y < r.bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + r.left, line + r.right, rgb);
    }
}

void RasterPainter::FrameRect(const PixelRect& rect, std::uint32_t colour) {
    if (rect.isEmpty()) return;
    // The edges are taken from the unclipped rectangle and FillRect clips each one, so an edge
    // beyond the image is left out instead of appearing along the image border.
    FillRect({rect.left, rect.top, rect.right, rect.top + 1}, colour);
    FillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    FillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    FillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

void RasterPainter::AndRect(const PixelRect& rect, std::uint32_t colour) {
    const PixelRect r = clipped(rect);
    if (r.isEmpty()) return;
    // Full alpha in the mask leaves the top byte of each pixel as it was.
    const QRgb mask = toRgb(colour) | 0xFF000000u;
    for (int y = r.top; y < r.bottom; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = r.left; x < r.right; ++x) line[x] &= mask;
    }
}

void RasterPainter::InvertRect(const PixelRect& rect) {
    const PixelRect r = clipped(rect);
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) invertPixel(x, y);
}

void RasterPainter::invertPixel(int x, int y) {
    // XOR flips the three colour bytes and spares the top one; the same call again restores the
    // pixel.
    if (inside(x, y)) reinterpret_cast<QRgb*>(image_.scanLine(y))[x] ^= 0x00FFFFFFu;
}

void RasterPainter::Line(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    const int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
    const int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    // Integer Bresenham: error tracks the distance from the ideal line, and one round may step in
    // x, in y or in both. From (0,0) to (3,1) it starts at 2 and draws (0,0), (1,0) and (2,1),
    // then stops on reaching the end point. Equal end points draw nothing.
    int error = dx + dy;
    int x = x1, y = y1;
    while (x != x2 || y != y2) {
        SetPixel(x, y, colour);
        // Both tests must use this one value, because the first may change error.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void RasterPainter::DrawFocusRect(const PixelRect& rect) {
    if (rect.isEmpty()) return;
    // Each edge pixel is visited once, corners included, so a second call undoes the first exactly.
    auto dot = [&](int x, int y) {
        // Parity is counted from the rectangle's own corner, so the pattern moves with the
        // rectangle.
        if (((x - rect.left) + (y - rect.top)) % 2 == 0) invertPixel(x, y);
    };
    for (int x = rect.left; x < rect.right; ++x) dot(x, rect.top);
    // In a rectangle one row high the bottom edge is the top edge, and a second pass would undo
    // the first; the test on the right edge below does the same for one column.
    if (rect.bottom - 1 > rect.top)
        for (int x = rect.left; x < rect.right; ++x) dot(x, rect.bottom - 1);
    for (int y = rect.top + 1; y < rect.bottom - 1; ++y) {
        dot(rect.left, y);
        if (rect.right - 1 > rect.left) dot(rect.right - 1, y);
    }
}

void RasterPainter::GradientFill(const PixelRect& rect, GradientVertex start, GradientVertex end,
                                 GradientDirection direction) {
    const PixelRect r = clipped(rect);
    if (r.isEmpty()) return;
    const bool horizontal = direction == GradientDirection::Horizontal;
    // Positions count from the unclipped rectangle, so a partly visible gradient shows the same
    // colours as a whole one.
    const int first = horizontal ? rect.left : rect.top;
    const int steps = (horizontal ? rect.width() : rect.height()) - 1;
    auto channel = [&](std::uint16_t from, std::uint16_t to, int position) -> int {
        // A single column or row has no steps to divide by and takes the start colour.
        if (steps <= 0) return from >> 8;
        // The product is 64-bit because a 16-bit difference times a long distance can overflow
        // int. Over five columns from 0 to 0xFF00, the third gives 65280 * 2 / 4 = 32640, which
        // shifts down to 127; the last gives 255.
        const long long value = from + (static_cast<long long>(to) - from) * (position - first) / steps;
        return int(value >> 8);
    };
    auto colourAt = [&](int position) {
        return qRgb(channel(start.red, end.red, position), channel(start.green, end.green, position),
                    channel(start.blue, end.blue, position));
    };
    if (horizontal) {
        for (int x = r.left; x < r.right; ++x) {
            const QRgb rgb = colourAt(x);
            for (int y = r.top; y < r.bottom; ++y) reinterpret_cast<QRgb*>(image_.scanLine(y))[x] = rgb;
        }
    } else {
        for (int y = r.top; y < r.bottom; ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(line + r.left, line + r.right, colourAt(y));
        }
    }
}

void RasterPainter::RoundRect(const PixelRect& rect, int ellipseWidth, int ellipseHeight, std::uint32_t pen,
                              std::uint32_t brush) {
    if (rect.isEmpty()) return;
    if (ellipseWidth <= 2 || ellipseHeight <= 2) {
        // The fill covers the edge pixels too, so the frame has to come after it.
        FillRect(rect, brush);
        FrameRect(rect, pen);
        return;
    }
    QPainter painter(&image_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen outline(QColor::fromRgb(toRgb(pen)));
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    outline.setWidth(0);
    painter.setPen(outline);
    painter.setBrush(QColor::fromRgb(toRgb(brush)));
    // The outline runs through the edge pixels, hence one less in each size: left 0, right 10
    // gives a path from 0 to 9. Radii are half the ellipse, held to half the side, so an ellipse
    // 30 wide on a side of 20 rounds by 10.
    painter.drawRoundedRect(QRectF(rect.left, rect.top, rect.width() - 1, rect.height() - 1),
                            std::min(ellipseWidth, rect.width()) / 2.0,
                            std::min(ellipseHeight, rect.height()) / 2.0, Qt::AbsoluteSize);
}

namespace {
// Qt puts a one-pixel (cosmetic) pen on the pixel at integer coordinates, but centres a wider pen on the
// pixel corner there; half a pixel more puts a wide pen on the pixel's centre, like the one-pixel pen.
constexpr double kWidePenOffset = 0.5;

QPainter& aliased(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing, false);
    return painter;
}
}  // namespace

void RasterPainter::WideLine(int x1, int y1, int x2, int y2, int width, std::uint32_t colour) {
    // Zero and negative widths also end up here, and a thin line with equal ends draws nothing,
    // unlike a wide one.
    if (width <= 1) {
        Line(x1, y1, x2, y2, colour);
        return;
    }
    QPainter painter(&image_);
    aliased(painter).translate(kWidePenOffset, kWidePenOffset);
    QPen pen(QColor::fromRgb(toRgb(colour)), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(pen);
    // Equal ends still leave a mark: the round cap turns the point into a dot as wide as the pen.
    if (x1 == x2 && y1 == y2)
        painter.drawPoint(QPointF(x1, y1));
    else
        painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void RasterPainter::Polygon(const QList<QPoint>& points, std::uint32_t pen, std::uint32_t brush) {
    if (points.isEmpty()) return;
    QPainter painter(&image_);
    aliased(painter);
    QPen outline(QColor::fromRgb(toRgb(pen)));
    outline.setWidth(0);
    painter.setPen(outline);
    painter.setBrush(QColor::fromRgb(toRgb(brush)));
    // Qt joins the last point to the first, and its default odd-even rule leaves doubly covered
    // areas of a self-crossing outline unfilled.
    painter.drawPolygon(QPolygon(points));
}

void RasterPainter::Ellipse(const PixelRect& bounds, int penWidth, std::uint32_t pen, std::uint32_t brush) {
    if (bounds.isEmpty()) return;
    QPainter painter(&image_);
    aliased(painter);
    QPen outline(QColor::fromRgb(toRgb(pen)));
    if (penWidth > 1) {
        // Only the wide pen needs the shift; moving the cosmetic pen as well would break its
        // alignment with the pixels.
        painter.translate(kWidePenOffset, kWidePenOffset);
        outline.setWidth(penWidth);
    } else {
        outline.setWidth(0);
    }
    painter.setPen(outline);
    painter.setBrush(QColor::fromRgb(toRgb(brush)));
    painter.drawEllipse(QRectF(bounds.left, bounds.top, bounds.width() - 1, bounds.height() - 1));
}

void RasterPainter::BitBlt(int x, int y, const QImage& source, const PixelRect& sourceRect) {
    // Equal sizes make the stretch a one-to-one mapping, so clipping and source bounds are handled
    // there.
    StretchBlt({x, y, x + sourceRect.width(), y + sourceRect.height()}, source, sourceRect);
}

void RasterPainter::StretchBlt(const PixelRect& destination, const QImage& source,
                               const PixelRect& sourceRect) {
    if (destination.isEmpty() || sourceRect.isEmpty() || source.isNull()) return;
    // This copy shares the source's pixels. If the source is the painter's own image, the first
    // writable scanLine detaches image_, and reading goes on from the picture as it was before the
    // copy.
    const QImage rgb = source.format() == QImage::Format_RGB32 || source.format() == QImage::Format_ARGB32
                           ? source
                           : source.convertToFormat(QImage::Format_RGB32);
    const PixelRect r = clipped(destination);
    for (int y = r.top; y < r.bottom; ++y) {
        // The offset is measured from the unclipped destination, so clipping does not shift the
        // picture. With 4 source rows on 10 destination rows, row 7 takes 7 * 4 / 10 = 2 after
        // truncation.
        const int sy = sourceRect.top + int(static_cast<long long>(y - destination.top) *
                                            sourceRect.height() / destination.height());
        // Where the source rectangle reaches beyond the source image, the destination pixels stay
        // as they are.
        if (sy < 0 || sy >= rgb.height()) continue;
        const QRgb* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(sy));
        QRgb* to = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = r.left; x < r.right; ++x) {
            const int sx = sourceRect.left + int(static_cast<long long>(x - destination.left) *
                                                 sourceRect.width() / destination.width());
            // Alpha is forced to full, so transparent ARGB pixels are copied as opaque colour;
            // DrawImage is the call that blends.
            if (sx >= 0 && sx < rgb.width()) to[x] = from[sx] | 0xFF000000u;
        }
    }
}

void RasterPainter::DrawImage(int x, int y, const QImage& image) {
    if (image.isNull()) return;
    QPainter painter(&image_);
    painter.drawImage(x, y, image);
}

QFont RasterPainter::aliasedFont(const QFont& font) {
    QFont result(font);
    // Measuring and drawing both use this variant, so text widths are taken from the same font
    // that is drawn.
    result.setStyleStrategy(QFont::NoAntialias);
    return result;
}

int RasterPainter::TextHeight(const QFont& font) {
    return QFontMetrics(aliasedFont(font)).height();
}

int RasterPainter::TextWidth(const QFont& font, const QString& text) {
    return QFontMetrics(aliasedFont(font)).horizontalAdvance(text);
}

int RasterPainter::DrawText(const PixelRect& rect, const QString& text, const QFont& font,
                            std::uint32_t colour, unsigned flags) {
    int qtFlags = 0;
    // Center wins when both Center and Right are set.
    if (flags & TextFlags::Center)
        qtFlags |= Qt::AlignHCenter;
    else if (flags & TextFlags::Right)
        qtFlags |= Qt::AlignRight;
    else
        qtFlags |= Qt::AlignLeft;
    // Vertical placement counts only for a single line; other text starts at the top, and
    // WordBreak has an effect only there.
    if (flags & TextFlags::SingleLine) {
        qtFlags |= Qt::TextSingleLine;
        if (flags & TextFlags::VCenter)
            qtFlags |= Qt::AlignVCenter;
        else if (flags & TextFlags::Bottom)
            qtFlags |= Qt::AlignBottom;
        else
            qtFlags |= Qt::AlignTop;
    } else {
        qtFlags |= Qt::AlignTop;
        if (flags & TextFlags::WordBreak) qtFlags |= Qt::TextWordWrap;
    }
    if (!(flags & TextFlags::NoPrefix)) qtFlags |= Qt::TextShowMnemonic;

    QPainter painter(&image_);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(aliasedFont(font));
    painter.setPen(QColor::fromRgb(toRgb(colour)));
    // An inverted rectangle becomes an empty area instead of one with negative sizes.
    const QRect area(rect.left, rect.top, std::max(rect.width(), 0), std::max(rect.height(), 0));
    if (!(flags & TextFlags::NoClip)) painter.setClipRect(area);
    QRect used;
    // Qt reports the bounds of the laid-out text in used, so the returned height grows with each
    // wrapped line.
    painter.drawText(area, qtFlags, text, &used);
    return used.height();
}
