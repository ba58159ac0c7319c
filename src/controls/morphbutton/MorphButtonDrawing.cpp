// How the button paints itself: the paint of the whole surface, the colours it works with, the layout of
// caption and picture, the drawing primitives, the caption and picture treatments, the window shape and
// the copy of what lies beneath the transparent look.

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "Basic.h"
#include "MorphButton.h"

namespace {

// The flag marks the value as an index into the system colours, so it must go through
// TranslateColor before its channels are read.
constexpr std::uint32_t systemColour(int index) {
    return Basic::kSystemColourFlag | std::uint32_t(index);
}
constexpr int kSelection = 13;
constexpr int kButtonFace = 15;
constexpr int kButtonShadow = 16;
constexpr int kButtonText = 18;
constexpr int kButtonHighlight = 20;
constexpr int kDarkShadow = 21;
constexpr int kLight = 22;

// Red sits in the low byte and blue in the third, the reverse of QRgb: 0x800000 is blue 128 here.
// Use RasterPainter::toRgb and fromRgb to cross between the two orders.
int redOf(std::uint32_t colour) {
    return int(colour & 0xFF);
}
int greenOf(std::uint32_t colour) {
    return int((colour >> 8) & 0xFF);
}
int blueOf(std::uint32_t colour) {
    return int((colour >> 16) & 0xFF);
}
// Does not clamp. Each channel must already be 0 to 255, or its extra bits spill into its
// neighbours.
std::uint32_t rgbValue(int red, int green, int blue) {
    return std::uint32_t(red) | (std::uint32_t(green) << 8) | (std::uint32_t(blue) << 16);
}

// What a plain measuring device sees when the button has no surface yet.
QPaintDevice* measuringDevice(QImage& surface) {
    // Static, because the caller uses the returned pointer after this function has ended.
    static QImage fallback(1, 1, QImage::Format_RGB32);
    return surface.isNull() ? static_cast<QPaintDevice*>(&fallback) : static_cast<QPaintDevice*>(&surface);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The paint

void MorphButton::Redraw(int state, bool force) {
    // A checked button is pressed whatever state was asked for. This comes before the skip test,
    // so asking a checked button for the normal state again costs no paint.
    if (m_CheckBoxBehaviour && m_Value) state = kPressed;
    // Only caption and state are compared. A change of hover, colour, font, picture or size must
    // pass force, or it stays invisible until the next real paint.
    if (!force && m_Caption == LastCaption && state == m_LastState) return;
    // Leaving before the assignments below keeps the remembered state and caption as they were, so
    // a request refused while painting is disabled does not count as shown.
    if (ClientHeight == 0 || !DrawAllowed) return;
    m_LastState = state;
    LastCaption = m_Caption;
    if (m_Surface.isNull()) return;

    RasterPainter painter(m_Surface);
    // Points to a local object, so the drawing primitives that use m_Painter may run only between
    // here and the reset near the end of this method.
    m_Painter = &painter;
    m_Surface.fill(Qt::black);
    // Under the button's own colours the hover face colour drives every derived colour while hovered.
    const bool hoverColours = m_IsOver && m_ColorScheme == 2;
    // The hover colour is swapped into the stored property only for this paint. It has to be put
    // back and SetColors run again afterwards, otherwise BackColor and the derived colours would
    // keep the hover values.
    const unsigned rememberedBackColor = m_BackColor;
    if (hoverColours) {
        m_BackColor = m_BackOver;
        SetColors();
    }
    painter.FillRect({0, 0, ClientWidth, ClientHeight}, m_Colours.FaceColor);
    // Disabled wins over both states, even for a checked button. In each branch the look is drawn
    // before the picture, because the picture lies on top of it and DrawPicture may repeat the
    // caption mode the look has set.
    if (!m_Enabled) {
        DrawDisabledLook();
        DrawPicture(2);
    } else if (state == kNormal) {
        DrawNormalLook();
        DrawPicture(0);
    } else if (state == kPressed) {
        DrawPressedLook();
        DrawPicture(1);
    }
    if (hoverColours) {
        m_BackColor = rememberedBackColor;
        SetColors();
    }
    m_Painter = nullptr;
    ++m_PaintCount;
    update();
}

// ---------------------------------------------------------------------------------------------------------
// Colours

std::uint32_t MorphButton::TranslateColor(std::uint32_t colour) const {
    return Basic::TranslateColour(colour);
}

// Rebuilds the whole colour set from the scheme. It must run again before a paint when a colour,
// the scheme or the parent's palette changes, and also after a change of SoftBevel, which alters
// ShiftColor, or of ButtonType, which alters the tint.
void MorphButton::SetColors() {
    DrawingColours& c = m_Colours;
    switch (m_ColorScheme) {
        case 2:
            c.FaceColor = TranslateColor(m_BackColor);
            // The bevel colours are fixed distances from the face. With SoftBevel off, a face of
            // 0xC0C0C0 (192 per channel) gives light 223, highlight 239, shadow 128 and dark
            // shadow 0.
            c.LightColor = ShiftColor(c.FaceColor, 31);
            c.HighlightColor = ShiftColor(c.FaceColor, 47);
            c.ShadowColor = ShiftColor(c.FaceColor, -64);
            c.DarkShadowColor = ShiftColor(c.FaceColor, -192);
            c.TextColor = TranslateColor(m_ForeColor);
            c.TextOverColor = TranslateColor(m_ForeOver);
            c.SelectColor = ShiftColor(c.FaceColor, -128);
            c.SelectLightColor = c.FaceColor;
            break;
        case 3:
            c.FaceColor = 0xC0C0C0;
            c.LightColor = 0xDFDFDF;
            c.HighlightColor = 0xFFFFFF;
            c.ShadowColor = 0x808080;
            c.DarkShadowColor = 0;
            c.TextColor = 0;
            c.TextOverColor = 0;
            c.SelectColor = 0x800000;
            c.SelectLightColor = 0xD1ADAD;
            break;
        case 4: {
            // The window's own background and text colours; a button without a window takes those of a
            // fresh drawing surface.
            const QWidget* container = parentWidget();
            c.FaceColor = container
                              ? Basic::FromQColor(container->palette().color(container->backgroundRole()))
                              : 0xFFFFFFu;
            c.LightColor = ShiftColor(c.FaceColor, 31);
            c.HighlightColor = ShiftColor(c.FaceColor, 47);
            c.ShadowColor = ShiftColor(c.FaceColor, -64);
            c.DarkShadowColor = ShiftColor(c.FaceColor, -192);
            c.TextColor =
                container ? Basic::FromQColor(container->palette().color(container->foregroundRole())) : 0u;
            c.TextOverColor = c.TextColor;
            c.SelectColor = TranslateColor(systemColour(kSelection));
            c.SelectLightColor = BlendColor(c.SelectColor, 176);
            break;
        }
        default:
            c.FaceColor = TranslateColor(systemColour(kButtonFace));
            c.LightColor = TranslateColor(systemColour(kLight));
            c.HighlightColor = TranslateColor(systemColour(kButtonHighlight));
            c.ShadowColor = TranslateColor(systemColour(kButtonShadow));
            c.DarkShadowColor = TranslateColor(systemColour(kDarkShadow));
            c.TextColor = TranslateColor(systemColour(kButtonText));
            c.TextOverColor = c.TextColor;
            c.SelectColor = TranslateColor(systemColour(kSelection));
            c.SelectLightColor = BlendColor(c.SelectColor, 176);
            break;
    }
    c.MaskDrawColor = TranslateColor(m_MaskColor);
    // Look 3 scales the blue shift by the blue already present, so its tint can differ in hue from
    // that of the other looks.
    c.TintColor = ShiftColor(c.FaceColor, 48, m_ButtonType == 3);
}

// Adds delta to each channel. With scaleBlue, blue moves in proportion to its own value: blue 96
// with delta 48 gains 96 * 48 / 192 = 24 and becomes 120, while blue 0 stays 0. SoftBevel halves
// delta first, truncating toward zero, so a shift of 1 or -1 vanishes.
std::uint32_t MorphButton::ShiftColor(std::uint32_t colour, int delta, bool scaleBlue) const {
    if (m_SoftBevel) delta /= 2;
    int red = redOf(colour) + delta;
    int green = greenOf(colour) + delta;
    int blue = blueOf(colour);
    blue += scaleBlue ? blue * delta / 192 : delta;
    // The channels start within 0 to 255, so a positive shift can only pass the top and a negative
    // one only the bottom; one clamp per direction is enough.
    if (delta > 0) {
        red = std::min(red, 255);
        green = std::min(green, 255);
        blue = std::min(blue, 255);
    } else if (delta < 0) {
        red = std::max(red, 0);
        green = std::max(green, 0);
        blue = std::max(blue, 0);
    }
    return rgbValue(red, green, blue);
}

// Mixes the colour toward white; alpha must be 0 to 255, where 0 keeps the colour and 255 gives
// white. With alpha 176, a channel of 0 becomes 176, and 128 becomes 128 * 79 / 255 + 176 = 215.
std::uint32_t MorphButton::BlendColor(std::uint32_t colour, int alpha) {
    auto blend = [alpha](int channel) { return std::min(channel * (255 - alpha) / 255 + alpha, 255); };
    return rgbValue(blend(redOf(colour)), blend(greenOf(colour)), blend(blueOf(colour)));
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void MorphButton::CalcPictureSize() {
    // The normal picture alone sets the size. A hover picture is drawn into the same box, cut off
    // if larger and padded with the mask colour if smaller.
    m_PictureRect.setSize(m_PictureNormal.isNull() ? QSize(0, 0) : m_PictureNormal.size());
}

// Places the caption, then the picture beside it. The picture's size is read here to reserve room,
// so CalcPictureSize has to run first; its position is set only by the closing CalcPicturePos
// call, which needs the finished caption rectangle.
void MorphButton::CalcTextRects() {
    const int W = ClientWidth, H = ClientHeight;
    const int pw = m_PictureRect.width(), ph = m_PictureRect.height();
    PixelRect start;
    bool centre = true;
    switch (m_PicturePosition) {
        case 0:
            start = {pw + 1, 1, W - 2, H - 2};
            break;
        case 1:
            start = {1, 1, W - 2 - pw, H - 2};
            break;
        case 2:
            start = {1, ph + 1, W - 2, H - 2};
            break;
        case 3:
            start = {1, 1, W - 2, H - 2 - ph};
            break;
        case 4:
            start = {1, 1, W - 2, H - 2};
            break;
        default:
            // An unknown position keeps the caption where it stands (starting from the pressed position
            // would walk it one pixel down and right at every layout).
            start = {m_CaptionRect.left, m_CaptionRect.top, W - 2, H - 2};
            centre = false;
            break;
    }

    // Measured word-wrapped in the width given: left and top stay, right and bottom shrink to the text.
    int textWidth = 0, textHeight = 0;
    if (!m_Caption.isEmpty()) {
        const QFontMetrics metrics(RasterPainter::aliasedFont(font()), measuringDevice(m_Surface));
        // The height is practically unlimited, so a long caption is measured in full even when it
        // is taller than the button. The width is held at 0 or more because a wide picture in a
        // narrow button can make it negative.
        const QRect measured = metrics.boundingRect(
            QRect(0, 0, std::max(start.width(), 0), 1 << 20),
            Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic, m_Caption);
        textWidth = measured.width();
        textHeight = measured.height();
    }
    PixelRect rect{start.left, start.top, start.left + textWidth, start.top + textHeight};
    CaptionWidth = textWidth;
    CaptionHeight = textHeight;

    if (centre) {
        // Centres caption and picture as a group. For position 0 with W 100, a picture 16 wide and
        // text 40 wide, the text starts at 17 and ends at 57; dx is 21, so it moves to 38..78 and
        // the picture lands at 18. Positions 1 and 3 subtract the picture and a gap of 4 here,
        // because their start rectangle reserves no room on the left or top.
        int dx = (W - rect.right) / 2, dy = (H - rect.bottom) / 2;
        if (m_PicturePosition == 1) dx = (W - rect.right - pw - 4) / 2;
        if (m_PicturePosition == 3) dy = (H - rect.bottom - ph - 4) / 2;
        rect = rect.offset(dx, dy);
    }
    m_CaptionRect = rect;
    m_CaptionRectDown = rect.offset(1, 1);
    CalcPicturePos();
}

void MorphButton::CalcPicturePos() {
    // Puts the picture next to the caption, with a gap of 4 pixels sideways or 2 pixels up and
    // down. An unknown position leaves the picture where it was.
    if (m_PictureNormal.isNull() && m_PictureOver.isNull()) return;
    const int W = ClientWidth, H = ClientHeight;
    const int pw = m_PictureRect.width(), ph = m_PictureRect.height();
    // A caption of nothing but spaces counts as no caption, so the picture is centred on the
    // button.
    if (!m_Caption.trimmed().isEmpty() && m_PicturePosition != 4) {
        switch (m_PicturePosition) {
            case 0:
                m_PictureRect.moveTo(m_CaptionRect.left - pw - 4, (H - ph) / 2);
                break;
            case 1:
                m_PictureRect.moveTo(m_CaptionRect.right + 4, (H - ph) / 2);
                break;
            case 2:
                m_PictureRect.moveTo((W - pw) / 2, m_CaptionRect.top - ph - 2);
                break;
            case 3:
                m_PictureRect.moveTo((W - pw) / 2, m_CaptionRect.bottom + 2);
                break;
            default:
                break;
        }
    } else {
        m_PictureRect.moveTo((W - pw) / 2, (H - ph) / 2);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Primitives

void MorphButton::DrawRectangle(int x, int y, int width, int height, std::uint32_t colour, bool frameOnly) {
    const PixelRect rect{x, y, x + width, y + height};
    if (frameOnly)
        m_Painter->FrameRect(rect, colour);
    else
        m_Painter->FillRect(rect, colour);
}

void MorphButton::DrawEllipse(int x, int y, int width, int height, std::uint32_t border, std::uint32_t fill) {
    // An empty box draws nothing; the inset below would otherwise give it a negative size.
    if (width <= 0 || height <= 0) return;
    QPainter painter(&m_Surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor::fromRgb(RasterPainter::toRgb(border)));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(QColor::fromRgb(RasterPainter::toRgb(fill)));
    // The two-pixel pen straddles the outline, so the outline runs one pixel inside the box.
    painter.drawEllipse(QRect(x + 1, y + 1, width - 2, height - 2));
}

// Draws from the first point up to but not including the second, in either direction: from x 5 to
// x 2 it fills pixels 3, 4 and 5, hence the +1 on the reversed rectangles. Slanted lines and lines
// of no length go to the painter's own Line.
void MorphButton::DrawLine(int x1, int y1, int x2, int y2, std::uint32_t colour) {
    // The gradients are rows of lines: straight lines go as one fill (the end point still left out).
    if (y1 == y2 && x1 != x2) {
        m_Painter->FillRect(x2 > x1 ? PixelRect{x1, y1, x2, y1 + 1} : PixelRect{x2 + 1, y1, x1 + 1, y1 + 1},
                            colour);
    } else if (x1 == x2 && y1 != y2) {
        m_Painter->FillRect(y2 > y1 ? PixelRect{x1, y1, x1 + 1, y2} : PixelRect{x1, y2 + 1, x1 + 1, y1 + 1},
                            colour);
    } else {
        m_Painter->Line(x1, y1, x2, y2, colour);
    }
}

void MorphButton::DrawPixel(int x, int y, std::uint32_t colour) {
    m_Painter->SetPixel(x, y, colour);
}

// Draws a bevel of one or two rings: c1 and c3 colour the left and top sides of the outer and
// inner ring, c2 and c4 the right and bottom. A negative offset insets the frame on all sides:
// with width 20 and offset -2 it runs from column 2 to column 17.
void MorphButton::DrawFrame(std::uint32_t c1, std::uint32_t c2, std::uint32_t c3, std::uint32_t c4,
                            int offset, bool flat) {
    const int a = std::abs(offset);
    const int R = ClientWidth - 1 + offset;
    const int B = ClientHeight - 1 + offset;
    int penX = 0, penY = 0;
    auto moveTo = [&](int x, int y) {
        penX = x;
        penY = y;
    };
    // Each side leaves out its end point, and the next side starts there, so a corner takes the
    // colour of the side that begins at it.
    auto lineTo = [&](int x, int y, std::uint32_t colour) {
        DrawLine(penX, penY, x, y, colour);
        moveTo(x, y);
    };
    moveTo(a, B);
    lineTo(a, a, c1);
    lineTo(R, a, c1);
    lineTo(R, B, c2);
    // Runs to a - 1 so that column a is included. The bottom left pixel, first painted in c1,
    // thereby ends up in c2.
    lineTo(a - 1, B, c2);
    moveTo(a + 1, B - 1);
    // A flat frame stops after the outer ring, and c3 and c4 go unused.
    if (!flat) {
        lineTo(a + 1, a + 1, c3);
        lineTo(R - 1, a + 1, c3);
        lineTo(R - 1, B - 1, c4);
        lineTo(a, B - 1, c4);
    }
}

void MorphButton::DrawFocus() {
    if (m_ShowFocusRect && m_HasFocus) m_Painter->DrawFocusRect(m_FocusRect);
}

// ---------------------------------------------------------------------------------------------------------
// Caption

void MorphButton::DrawCaptionText(const PixelRect& rect, std::uint32_t colour) {
    if (m_Caption.isEmpty()) return;
    // The rectangle is already as large as the measured text, so centring matters mainly for the
    // shorter lines of a wrapped caption. Font and word wrapping have to match CalcTextRects, or
    // the text may break differently from what was measured.
    m_Painter->DrawText(rect, m_Caption, font(), colour,
                        TextFlags::Center | TextFlags::VCenter | TextFlags::WordBreak);
}

// Modes 0 to 2 add the special effect beneath the text, the others do not. Modes 3, 6 and 7 first
// draw a copy one pixel down and right and then the text over it; the reverse order would let the
// copy cover the text.
void MorphButton::DrawCaption(int mode) {
    const DrawingColours& c = m_Colours;
    // Remembered so that DrawPicture can repeat the same caption over a picture that lies behind
    // it.
    CaptionMode = mode;
    switch (mode) {
        case 0:
            DrawCaptionEffect(m_CaptionRect);
            DrawCaptionText(m_CaptionRect, c.TextColor);
            break;
        case 1:
            DrawCaptionEffect(m_CaptionRect);
            DrawCaptionText(m_CaptionRect, c.TextOverColor);
            break;
        case 2:
            DrawCaptionEffect(m_CaptionRectDown);
            DrawCaptionText(m_CaptionRectDown, m_ButtonType == 4 ? c.LightColor : c.TextOverColor);
            break;
        case 3:
            DrawCaptionText(m_CaptionRectDown, c.HighlightColor);
            DrawCaptionText(m_CaptionRect, c.ShadowColor);
            break;
        case 4:
            DrawCaptionText(m_CaptionRect, c.ShadowColor);
            break;
        case 5:
            DrawCaptionText(m_CaptionRect, ShiftColor(c.TintColor, -104, true));
            break;
        case 6:
            DrawCaptionText(m_CaptionRectDown, c.HighlightColor);
            DrawCaptionText(m_CaptionRect, c.FaceColor);
            break;
        case 7:
            DrawCaptionText(m_CaptionRectDown, ShiftColor(c.ShadowColor, -50));
            DrawCaptionText(m_CaptionRect, c.HighlightColor);
            break;
        default:
            break;
    }
}

// Must run before the caption itself, which covers the middle of the copies. Raised puts a darker
// copy at lower right and a lighter one at upper left, sunken swaps the two shades, and any higher
// setting draws only the dark lower right copy.
void MorphButton::DrawCaptionEffect(const PixelRect& rect) {
    if (m_SpecialEffect <= 0) return;
    const DrawingColours& c = m_Colours;
    // The copies are shades of this base: the tint for looks 3, 4 and 14, the light selection
    // colour for a hovered look 9, else the face colour. Scheme 2 needs no selection case, as its
    // light selection colour equals the face.
    std::uint32_t base = c.FaceColor;
    if (m_ButtonType == 3 || m_ButtonType == 4 || m_ButtonType == 14)
        base = c.TintColor;
    else if (m_ButtonType == 9 && m_LastState == kNormal && m_IsOver && m_ColorScheme != 2)
        base = c.SelectLightColor;
    const bool sunken = m_SpecialEffect == 2;
    DrawCaptionText(rect.offset(1, 1), ShiftColor(base, sunken ? 40 : -40));
    if (m_SpecialEffect == 1 || m_SpecialEffect == 2)
        DrawCaptionText(rect.offset(-1, -1), ShiftColor(base, sunken ? -40 : 40));
}

// ---------------------------------------------------------------------------------------------------------
// Picture

void MorphButton::DrawPicture(int mode) {
    if (m_PictureNormal.isNull()) return;
    const DrawingColours& c = m_Colours;
    const int x = m_PictureRect.x(), y = m_PictureRect.y();
    const int w = m_PictureRect.width(), h = m_PictureRect.height();
    // Held in 64 bits so that -1 can mean "no mask" or "no brush" without clashing with a colour
    // value.
    const std::int64_t mask = c.MaskDrawColor;
    auto plain = [&](const QImage& picture, int px, int py) {
        TransBlt(px, py, w, h, picture, mask, -1, false, false, false);
    };
    auto silhouette = [&](int px, int py, std::uint32_t colour, bool darkOnly) {
        TransBlt(px, py, w, h, m_PictureNormal, mask, colour, darkOnly, false, false);
    };
    const bool hasOver = !m_PictureOver.isNull();
    switch (mode) {
        case 0:
            if (!m_IsOver) {
                DrawPictureEffect(0, m_PictureNormal);
                // Greyscale applies only to the idle picture; hovering or pressing shows the full
                // colours. Look 9 asks for a blend as well, but TransBlt tests greyscale first, so
                // the two never combine.
                TransBlt(x, y, w, h, m_PictureNormal, mask, -1, false, m_UseGreyscale, m_ButtonType == 9);
            } else if (m_ButtonType == 9) {
                // The picture lifts up and left over its own shadow.
                DrawPictureEffect(-1, m_PictureNormal);
                silhouette(x + 1, y + 1, c.ShadowColor, false);
                plain(m_PictureNormal, x - 1, y - 1);
            } else {
                const QImage& picture = hasOver ? m_PictureOver : m_PictureNormal;
                DrawPictureEffect(0, picture);
                plain(picture, x, y);
            }
            break;
        case 1:
            // Pressing shows the hover picture if there is one, without effect copies. The picture
            // moves one pixel down and right with the caption, except in looks 5 and 9, where it
            // stays in place; look 9 also keeps the normal picture.
            if (hasOver && m_ButtonType != 9) {
                if (m_ButtonType == 5)
                    plain(m_PictureOver, x, y);
                else
                    plain(m_PictureOver, x + 1, y + 1);
            } else if (m_ButtonType != 5 && m_ButtonType != 9) {
                DrawPictureEffect(1, m_PictureNormal);
                plain(m_PictureNormal, x + 1, y + 1);
            } else {
                DrawPictureEffect(0, m_PictureNormal);
                plain(m_PictureNormal, x, y);
            }
            break;
        case 2:
            if (m_ButtonType == 3) {
                TransBlt(x + 1, y + 1, w, h, m_PictureNormal, mask, -1, false, true, false);
            } else if (m_ButtonType == 5 || m_ButtonType == 6) {
                silhouette(x, y, c.ShadowColor, true);
            } else if (m_ButtonType == 9) {
                silhouette(x, y, ShiftColor(c.ShadowColor, 13), true);
            } else {
                // The highlight copy goes first and the shadow copy over it, one pixel up and
                // left, which leaves a light lower right edge and makes the picture look engraved.
                silhouette(x + 1, y + 1, c.HighlightColor, true);
                silhouette(x, y, c.ShadowColor, true);
            }
            break;
        default:
            break;
    }
    // A picture behind the caption must not hide it.
    if (m_PicturePosition == 4) DrawCaption(CaptionMode);
}

// Must run before the picture, at the same offset, so that the copies stay one pixel to either
// side of it. An offset of -1 also stands for the lifted hover picture of look 9 and selects its
// selection-coloured base.
void MorphButton::DrawPictureEffect(int offset, const QImage& picture) {
    if (m_SpecialEffect <= 0) return;
    const DrawingColours& c = m_Colours;
    std::uint32_t base = c.FaceColor;
    if (m_ButtonType == 3)
        base = c.TintColor;
    else if (offset == -1 && m_ColorScheme != 2)
        base = c.SelectLightColor;
    const int x = m_PictureRect.x(), y = m_PictureRect.y();
    const int w = m_PictureRect.width(), h = m_PictureRect.height();
    const bool sunken = m_SpecialEffect == 2;
    TransBlt(x + 1 + offset, y + 1 + offset, w, h, picture, c.MaskDrawColor,
             ShiftColor(base, sunken ? 40 : -40), false, false, false);
    if (m_SpecialEffect == 1 || m_SpecialEffect == 2)
        TransBlt(x - 1 + offset, y - 1 + offset, w, h, picture, c.MaskDrawColor,
                 ShiftColor(base, sunken ? -40 : 40), false, false, false);
}

// Copies a picture onto the surface pixel by pixel. Mask pixels are skipped; for the rest the
// first match decides: a brush of 0 or more paints a silhouette in that colour, then greyscale,
// then blend, then a plain copy. A size of 0 draws nothing, and a negative size means the
// picture's own.
void MorphButton::TransBlt(int x, int y, int width, int height, const QImage& picture, std::int64_t mask,
                           std::int64_t brush, bool darkOnly, bool greyscale, bool blend) {
    if (width == 0 || height == 0 || picture.isNull()) return;
    if (width < 0) width = picture.width();
    if (height < 0) height = picture.height();

    // The source at the size asked for. An icon is laid over the mask colour first, so its transparent
    // parts come out transparent; whatever lies beyond a smaller picture is transparent too.
    QImage source(width, height, QImage::Format_RGB32);
    source.fill(RasterPainter::toRgb(m_MaskColor));
    {
        QPainter painter(&source);
        painter.drawImage(0, 0, picture);
    }
    // No pixel value equals -1, so every pixel is drawn, including the mask-coloured padding
    // around a smaller picture.
    if (!m_UseMaskColor) mask = -1;

    // Clips to the surface, since scan lines are written without further checks. The source is
    // read relative to x and y, so at x -1 surface column 0 takes source column 1.
    const int left = std::max(x, 0), top = std::max(y, 0);
    const int right = std::min(x + width, m_Surface.width()),
              bottom = std::min(y + height, m_Surface.height());
    for (int row = top; row < bottom; ++row) {
        const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(row - y));
        QRgb* to = reinterpret_cast<QRgb*>(m_Surface.scanLine(row));
        for (int column = left; column < right; ++column) {
            const QRgb s = from[column - x];
            const std::uint32_t sourceValue = RasterPainter::fromRgb(s);
            if (std::int64_t(sourceValue) == mask) continue;
            QRgb& d = to[column];
            if (brush >= 0) {
                // Keeps only the darker parts of the picture: a grey of 128 sums to 384 and is
                // painted, a grey of 129 sums to 387 and is left out.
                if (darkOnly && qRed(s) + qGreen(s) + qBlue(s) > 384) continue;
                d = RasterPainter::toRgb(std::uint32_t(brush));
            } else if (greyscale) {
                // Red is rounded on its own before the sum is rounded, which can change the result
                // by one: red 2, green 1, blue 0 gives 1 + 0.59, so 2, where a single rounding of
                // 1.19 would give 1.
                const double weighted = std::nearbyint(qRed(s) * 0.3) + qGreen(s) * 0.59 + qBlue(s) * 0.11;
                const int grey = int(std::nearbyint(weighted));
                d = qRgb(grey, grey, grey);
            } else if (blend) {
                // Two parts picture to one part surface: 240 over 90 gives (480 + 90) / 3 = 190.
                d = qRgb((2 * qRed(s) + qRed(d)) / 3, (2 * qGreen(s) + qGreen(d)) / 3,
                         (2 * qBlue(s) + qBlue(d)) / 3);
            } else {
                d = s | 0xFF000000u;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Window shape, background and pointer

QRegion MorphButton::MakeRegion() const {
    const int W = ClientWidth, H = ClientHeight;
    if (W <= 0 || H <= 0) return QRegion();
    if (m_ButtonType == 13) return QRegion(0, 0, W, H, QRegion::Ellipse);
    QRegion region(0, 0, W, H);
    auto cut = [&region](int x, int y) { region -= QRegion(x, y, 1, 1); };
    switch (m_ButtonType) {
        case 1:
        case 14:
            cut(0, H - 1);
            cut(W - 1, 0);
            cut(0, 0);
            cut(W - 1, H - 1);
            break;
        // Only the bottom left and top right pixels go; the other two corners stay square.
        case 5:
            cut(0, H - 1);
            cut(W - 1, 0);
            break;
        case 3:
        case 4:
            // Takes three pixels from each corner, stepping inward from it. With W 50 the top
            // right corner loses (49,0), (48,0) and (49,1).
            for (const auto& [cornerX, cornerY, stepX, stepY] :
                 {std::tuple{0, 0, 1, 1}, std::tuple{W - 1, 0, -1, 1}, std::tuple{0, H - 1, 1, -1},
                  std::tuple{W - 1, H - 1, -1, -1}}) {
                cut(cornerX, cornerY);
                cut(cornerX + stepX, cornerY);
                cut(cornerX, cornerY + stepY);
            }
            break;
        default:
            break;
    }
    return region;
}

// Rebuilds the picture of what lies beneath the button. It is a snapshot, so it has to be taken
// again when the button moves or something under it changes. Without a parent or an area the
// former picture is kept.
void MorphButton::GrabBackground() {
    Grabbing = true;
    QWidget* container = parentWidget();
    if (container && ClientWidth > 0 && ClientHeight > 0) {
        // What the window shows at the button's place without the button: the window itself, then the
        // controls stacked below the button, each where it overlaps.
        const QRect area = geometry();
        QImage background(ClientWidth, ClientHeight, QImage::Format_RGB32);
        background.fill(RasterPainter::toRgb(m_Colours.FaceColor));
        container->render(&background, QPoint(0, 0), QRegion(area), QWidget::DrawWindowBackground);
        for (QObject* child : container->children()) {
            // Qt keeps child widgets in stacking order from bottom to top, so the siblings after
            // this button lie above it and must not appear in its background.
            if (child == this) break;
            auto* sibling = qobject_cast<QWidget*>(child);
            if (!sibling || sibling->isWindow() || !sibling->isVisible()) continue;
            const QRect overlap = sibling->geometry() & area;
            if (overlap.isEmpty()) continue;
            // The target point is relative to the button, the source region to the sibling. With
            // the button at (100,50) and a 30 by 30 sibling at (90,40), the sibling's part from
            // (10,10) on, 20 by 20, is drawn at (0,0).
            sibling->render(&background, overlap.topLeft() - area.topLeft(),
                            QRegion(overlap.translated(-sibling->pos())),
                            QWidget::DrawWindowBackground | QWidget::DrawChildren);
        }
        m_Background = background;
    }
    Grabbing = false;
}

bool MorphButton::IsMouseOver() const {
    // As the desktop finds the window under a point: a hidden or disabled window is never found.
    if (!isVisible() || !isEnabled()) return false;
    // Only an exact match counts: if another widget of the program covers the button at the
    // pointer, that one is found and the answer is false.
    return QApplication::widgetAt(QCursor::pos()) == this;
}
