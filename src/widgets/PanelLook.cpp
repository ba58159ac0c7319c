/*
 * Works out the shades, bevels, captions and pictures that are drawn through a RasterPainter.
 * Colours go through Basic::TranslateColour before their channels are read, red in the low byte,
 * and come back packed by Basic::RGB. drawBevel(), drawCaption() and drawFace() derive their light
 * and dark tones from one face colour with shade(), so a new face colour carries its edges along.
 * drawContent() places a picture with fitted() and greyed() and leaves the text beside it to
 * drawCaption(). Nothing is kept between calls.
 */
#include "PanelLook.h"

#include "Basic.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace {

int channel(std::uint32_t colour, int shift) {
    return int((colour >> shift) & 0xFF);
}

std::uint32_t pack(double red, double green, double blue) {
    // Rounded to the nearest whole number, then held to 0 to 255, so 127.5 becomes 128.
    auto clampByte = [](double value) { return std::clamp(int(std::lround(value)), 0, 255); };
    return Basic::RGB(clampByte(red), clampByte(green), clampByte(blue));
}

}  // namespace

// A positive amount moves each channel towards 255, a negative one scales it towards 0: a channel
// of 100 becomes 216 at 0.75 (100 + 155 * 0.75) and 55 at -0.45 (100 * 0.55).
std::uint32_t PanelLook::shade(std::uint32_t colour, double amount) {
    const std::uint32_t plain = Basic::TranslateColour(colour);
    amount = std::clamp(amount, -1.0, 1.0);
    double rgb[3] = {double(channel(plain, 0)), double(channel(plain, 8)), double(channel(plain, 16))};
    for (double& value : rgb) value = amount >= 0 ? value + (255 - value) * amount : value * (1 + amount);
    return pack(rgb[0], rgb[1], rgb[2]);
}

// The weight is the share of the second colour: channels of 100 and 200 at 0.25 give 125.
std::uint32_t PanelLook::blend(std::uint32_t a, std::uint32_t b, double weight) {
    const std::uint32_t first = Basic::TranslateColour(a);
    const std::uint32_t second = Basic::TranslateColour(b);
    weight = std::clamp(weight, 0.0, 1.0);
    auto mix = [&](int shift) {
        return channel(first, shift) * (1 - weight) + channel(second, shift) * weight;
    };
    return pack(mix(0), mix(8), mix(16));
}

std::uint32_t PanelLook::highlighted(std::uint32_t colour) {
    const std::uint32_t plain = Basic::TranslateColour(colour);
    const int red = channel(plain, 0), green = channel(plain, 8), blue = channel(plain, 16);
    // Also the divisor of the gain below; the dark case returns first, so it is never zero there.
    const int brightest = std::max({red, green, blue});
    // A dark caption has no brightness to raise: it turns a strong blue instead.
    if (brightest < 64) return Basic::RGB(0, 64, 192);
    // Stretch the channels so the strongest reaches full brightness, then lift the rest a little: the
    // colour stays recognisable but glows.
    const double gain = 255.0 / brightest;
    // Red 128, green 64, blue 0 are stretched by 255 / 128 to 255, 128, 0 and lifted to 255, 172,
    // 89.
    return shade(pack(red * gain, green * gain, blue * gain), 0.35);
}

PixelRect PanelLook::drawBevel(RasterPainter& painter, const PixelRect& rect, int style, int width,
                               std::uint32_t face) {
    // Styles other than 1 (inset) and 2 (raised) draw nothing and leave the caller the whole
    // rectangle.
    if (style != 1 && style != 2) return rect;
    const std::uint32_t light = shade(face, 0.75);
    const std::uint32_t dark = shade(face, -0.45);
    const std::uint32_t darker = shade(face, -0.7);
    const bool raised = style == 2;
    for (int ring = 0; ring < width; ++ring) {
        const PixelRect r = rect.inflated(-ring, -ring);
        if (r.isEmpty()) break;
        // The outermost shadow ring is the darkest, which gives the edge its crispness.
        const std::uint32_t shadow = (ring == 0 && width > 1) ? darker : dark;
        const std::uint32_t topLeft = raised ? light : shadow;
        const std::uint32_t bottomRight = raised ? shadow : light;
        painter.FillRect({r.left, r.top, r.right, r.top + 1}, topLeft);
        painter.FillRect({r.left, r.top, r.left + 1, r.bottom}, topLeft);
        // Drawn after the top and left strips, so the top right and bottom left corner pixels take
        // this colour.
        painter.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
        painter.FillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
    }
    // The room left inside the bevel: 100 by 40 with a width of 2 leaves 96 by 36.
    return rect.inflated(-width, -width);
}

// Left and top have no flag of their own; they are what an unset flag means.
unsigned PanelLook::textFlags(Qt::Alignment alignment) {
    unsigned flags = 0;
    if (alignment & Qt::AlignHCenter)
        flags |= TextFlags::Center;
    else if (alignment & Qt::AlignRight)
        flags |= TextFlags::Right;
    if (alignment & Qt::AlignVCenter)
        flags |= TextFlags::VCenter;
    else if (alignment & Qt::AlignBottom)
        flags |= TextFlags::Bottom;
    return flags;
}

void PanelLook::drawCaption(RasterPainter& painter, const PixelRect& rect, const QString& text,
                            const QFont& font, std::uint32_t colour, std::uint32_t face, int textStyle,
                            unsigned flags) {
    if (text.isEmpty() || rect.isEmpty()) return;
    QString lines = text;
    // The pairs go first; replacing the lone carriage returns first would turn each pair into two
    // line breaks.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));

    // The block of lines is placed vertically here, then drawn from its top with word breaks, so
    // several lines centre as well as one.
    const QFont drawn = RasterPainter::aliasedFont(font);
    const QFontMetrics metrics(drawn);
    int hAlign = Qt::AlignLeft;
    if (flags & TextFlags::Center)
        hAlign = Qt::AlignHCenter;
    else if (flags & TextFlags::Right)
        hAlign = Qt::AlignRight;
    const QRect area(rect.left, rect.top, rect.width(), rect.height());
    const int blockHeight =
        metrics.boundingRect(area, hAlign | Qt::TextWordWrap | Qt::TextShowMnemonic, lines).height();
    int top = rect.top;
    if (flags & TextFlags::VCenter)
        top = rect.top + (rect.height() - blockHeight) / 2;
    else if (flags & TextFlags::Bottom)
        top = rect.bottom - blockHeight;
    // A centred block taller than the rectangle hangs over at both ends: 50 pixels in a height of
    // 30 start 10 above the top. The place is never shorter than the block.
    const PixelRect place{rect.left, top, rect.right, top + std::max(blockHeight, rect.height())};
    const unsigned drawFlags =
        (flags & (TextFlags::Center | TextFlags::Right)) | TextFlags::WordBreak | TextFlags::NoClip;

    const std::uint32_t light = shade(face, 0.85);
    const std::uint32_t dark = shade(face, -0.6);
    auto at = [&](int dx, int dy, std::uint32_t c) {
        painter.DrawText(place.offset(dx, dy), lines, font, c, drawFlags);
    };
    // The offset copies go down first and the caption itself last, over them. Light at the upper
    // left makes the text look raised, dark there makes it look sunken; a style outside 1 to 5
    // draws the plain caption.
    switch (textStyle) {
        case 1:
            at(-1, -1, light);
            break;
        case 2:
            at(-1, -1, light);
            at(1, 1, dark);
            break;
        case 3:
            // Lifted well off the panel: a light rim and a deep two-pixel shadow.
            at(2, 2, shade(face, -0.75));
            at(1, 1, dark);
            at(-1, -1, Basic::RGB(255, 255, 255));
            break;
        case 4:
            at(-1, -1, dark);
            break;
        case 5:
            at(-1, -1, dark);
            at(1, 1, light);
            break;
        default:
            break;
    }
    at(0, 0, colour);
}

QImage PanelLook::fitted(const QImage& picture, int width, int height) {
    if (picture.isNull() || width <= 0 || height <= 0) return QImage();
    if (picture.width() <= width && picture.height() <= height) return picture;
    // Pictures are shrunk but never enlarged: 32 by 16 in a space of 16 by 16 becomes 16 by 8.
    return picture.scaled(width, height, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

QImage PanelLook::greyed(const QImage& picture) {
    // Works on a converted copy, so the caller's picture keeps its colours, and gives every pixel
    // the 32-bit layout the QRgb cast below relies on.
    QImage grey = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < grey.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
        for (int x = 0; x < grey.width(); ++x) {
            // Squeezes the greys into the lighter half, black to 128 and white to 255, which looks
            // washed out; the transparency stays.
            const int level = 128 + qGray(line[x]) / 2;
            line[x] = qRgba(level, level, level, qAlpha(line[x]));
        }
    }
    return grey;
}

void PanelLook::drawContent(RasterPainter& painter, const PixelRect& rect, const QImage& picture,
                            const QString& caption, const QFont& font, std::uint32_t colour,
                            std::uint32_t face, int textStyle, Qt::Alignment alignment, bool enabled) {
    PixelRect textArea = rect;
    if (!picture.isNull() && !rect.isEmpty()) {
        QImage shown = fitted(picture, rect.width(), rect.height());
        // Being disabled changes the picture alone; the caption is drawn in whatever colour the
        // caller passes.
        if (!enabled) shown = greyed(shown);
        if (caption.isEmpty()) {
            painter.DrawImage(rect.left + (rect.width() - shown.width()) / 2,
                              rect.top + (rect.height() - shown.height()) / 2, shown);
        } else {
            // Picture and caption are centred as one group when the caption is centred, so a button
            // with both looks balanced.
            const int textWidth = RasterPainter::TextWidth(font, caption);
            // A 16-pixel picture and a 50-pixel caption make a group of 70; centred in 100 pixels
            // the picture starts at 15 and the caption at 35.
            const int group = shown.width() + 4 + textWidth;
            int left = rect.left + 2;
            if ((alignment & Qt::AlignHCenter) && group < rect.width())
                left = rect.left + (rect.width() - group) / 2;
            painter.DrawImage(left, rect.top + (rect.height() - shown.height()) / 2, shown);
            textArea.left = left + shown.width() + 4;
            // The caption now has to start right beside the picture; centring it again in the
            // remaining width would pull the two apart.
            if (alignment & Qt::AlignHCenter)
                alignment = (alignment & ~Qt::AlignHorizontal_Mask) | Qt::AlignLeft;
        }
    }
    drawCaption(painter, textArea, caption, font, colour, face, textStyle, textFlags(alignment));
}

void PanelLook::drawFace(RasterPainter& painter, const PixelRect& rect, std::uint32_t face, bool pressed) {
    auto vertex = [](std::uint32_t colour) {
        const std::uint32_t plain = Basic::TranslateColour(colour);
        // Gradient channels are 16 bits wide, so each 8-bit value moves to the high byte: 0xC0
        // becomes 0xC000.
        return GradientVertex{std::uint16_t(channel(plain, 0) << 8), std::uint16_t(channel(plain, 8) << 8),
                              std::uint16_t(channel(plain, 16) << 8)};
    };
    // A face at rest runs from light to dark, as if lit from above; a pressed one runs from dark
    // to light, which makes it look pushed in.
    const std::uint32_t top = pressed ? shade(face, -0.12) : shade(face, 0.35);
    const std::uint32_t bottom = pressed ? shade(face, 0.1) : shade(face, -0.12);
    painter.GradientFill(rect, vertex(top), vertex(bottom), RasterPainter::GradientDirection::Vertical);
}
