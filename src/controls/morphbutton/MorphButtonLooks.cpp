// The fourteen looks: what each paints over the face colour in the normal (and hovered), pressed and
// disabled states. Look 3 is the one every window of the program uses.

#include <cmath>

#include "MorphButton.h"

// Sets one pixel diagonally inside each corner: with W 80 and H 25 those are (1, 1), (1, 23), (78,
// 1) and (78, 23). Callers draw the outline first and this after it, so that the corner looks
// slightly rounded.
void MorphButton::Corners(std::uint32_t colour) {
    const int W = ClientWidth, H = ClientHeight;
    DrawPixel(1, 1, colour);
    DrawPixel(1, H - 2, colour);
    DrawPixel(W - 2, 1, colour);
    DrawPixel(W - 2, H - 2, colour);
}

// Rows 1 to H each one shade darker than the last, by up to strength in all; from the bottom up when
// darkestAtTop.
void MorphButton::DrawGradient(std::uint32_t base, int strength, bool scaleBlue, bool darkestAtTop) {
    const int W = ClientWidth, H = ClientHeight;
    // The division is done in double, so a strength smaller than H still gives a usable fraction.
    // With strength 25 and H 50 the step is 0.5; integer division would give 0 and a flat fill. At
    // height 0 the loop below does not run, so the step is not used.
    const float step = float(double(strength) / H);
    for (int i = 1; i <= H; ++i) {
        // Each shift is computed afresh from i, so rounding errors do not add up. In the default
        // rounding mode ties go to the even number: with a step of 0.5, row 3 gives -1.5 and
        // becomes -2, while row 5 gives -2.5 and also becomes -2.
        const int delta = int(std::nearbyint(-double(step) * i));
        // Counting down, i = 1 is row H - 1 and i = H is row 0, which gets the full shift.
        // Counting up begins at row 1 and leaves row 0 unpainted, so callers that do so draw an
        // outline over the edge afterwards.
        const int row = darkestAtTop ? H - i : i;
        DrawLine(0, row, W, row, ShiftColor(base, delta, scaleBlue));
    }
}

void MorphButton::DrawNormalLook() {
    const DrawingColours& c = m_Colours;
    const int W = ClientWidth, H = ClientHeight;
    // Caption state passed to DrawCaption: 0 at rest, 1 under the pointer. The pressed and
    // disabled methods pass other numbers, so a new state has to be handled in DrawCaption too.
    const int caption = m_IsOver ? 1 : 0;
    const bool isDefault = m_DisplayAsDefault;
    switch (m_ButtonType) {
        case 1:
            DrawCaption(caption);
            DrawFrame(c.HighlightColor, c.ShadowColor, c.HighlightColor, c.ShadowColor, -1, false);
            // With true as the last argument DrawRectangle draws only the outline, with false it
            // fills. That is why outlines may follow the caption but fills must come before it.
            // The third and fourth arguments are width and height, not a far corner.
            DrawRectangle(0, 0, W, H, c.DarkShadowColor, true);
            DrawFocus();
            break;
        case 2:
            DrawCaption(caption);
            // The default button gets an extra dark outline at the client edge, and its frame is
            // drawn with -1 instead of 0. Look 1, which has that outline in every state, passes -1
            // as well.
            if (m_ShowFocusRect && isDefault) {
                DrawFrame(c.HighlightColor, c.DarkShadowColor, c.LightColor, c.ShadowColor, -1, false);
                DrawFocus();
                DrawRectangle(0, 0, W, H, c.DarkShadowColor, true);
            } else {
                DrawFrame(c.HighlightColor, c.DarkShadowColor, c.LightColor, c.ShadowColor, 0, false);
            }
            break;
        case 3: {
            const std::uint32_t tint = c.TintColor;
            // The gradient covers the whole face, so it has to come before the caption. The
            // outline that follows closes row 0, which this direction leaves out.
            DrawGradient(tint, 25, true, false);
            DrawCaption(caption);
            DrawRectangle(0, 0, W, H, 0x733C00, true);
            Corners(0x7B4D10);
            // Hover is tested before focus, so a focused button under the pointer shows the glow
            // and not the focus frame. These frames stand in for DrawFocus, which this look does
            // not call.
            if (m_IsOver) {
                // An orange glow.
                DrawRectangle(1, 2, W - 2, H - 4, 0x31B2FF, true);
                // The literals hold blue in the high byte and red in the low one: 0x31B2FF above
                // is red 255, green 178, blue 49. Written in the usual web order, red and blue
                // would be swapped.
                DrawLine(2, H - 2, W - 2, H - 2, 0x0096E7);
                DrawLine(2, 1, W - 2, 1, 0xCEF3FF);
                DrawLine(1, 2, W - 1, 2, 0x8CDBFF);
                DrawLine(2, 3, 2, H - 3, 0x6BCBFF);
                DrawLine(W - 3, 3, W - 3, H - 3, 0x6BCBFF);
            } else if ((m_HasFocus || isDefault) && m_ShowFocusRect) {
                // A blue frame marks the focus.
                DrawRectangle(1, 2, W - 2, H - 4, 0xE7AE8C, true);
                DrawLine(2, H - 2, W - 2, H - 2, 0xEF826B);
                DrawLine(2, 1, W - 2, 1, 0xFFE7CE);
                DrawLine(1, 2, W - 1, 2, 0xF7D7BD);
                DrawLine(2, 3, 2, H - 3, 0xF0D1B5);
                DrawLine(W - 3, 3, W - 3, H - 3, 0xF0D1B5);
            } else {
                // Without glow or focus the edges are shaded from the tint itself: darker at the
                // bottom and right, lighter at the top. They overlap near the corners, where the
                // later line wins, so the order matters.
                DrawLine(2, H - 2, W - 2, H - 2, ShiftColor(tint, -48, true));
                DrawLine(1, H - 3, W - 2, H - 3, ShiftColor(tint, -32, true));
                DrawLine(W - 2, 2, W - 2, H - 2, ShiftColor(tint, -36, true));
                DrawLine(W - 3, 3, W - 3, H - 3, ShiftColor(tint, -24, true));
                DrawLine(2, 1, W - 2, 1, ShiftColor(tint, 16, true));
                DrawLine(1, 2, W - 2, 2, ShiftColor(tint, 10, true));
                DrawLine(1, 2, 1, H - 2, ShiftColor(tint, -5, true));
                DrawLine(2, 3, 2, H - 3, ShiftColor(tint, -10, true));
            }
            break;
        }
        case 4:
            DrawRectangle(1, 1, W - 2, H - 2, c.LightColor, false);
            // DrawDisabledLook reuses this branch, so the enabled flag has to be checked here. A
            // disabled button gets caption state 3 even while the pointer is over it.
            DrawCaption(m_Enabled ? caption : 3);
            DrawRectangle(0, 0, W, H, c.DarkShadowColor, true);
            Corners(c.DarkShadowColor);
            DrawLine(1, 2, 2, 0, c.FaceColor);
            DrawLine(3, 2, W - 3, 2, c.HighlightColor);
            DrawLine(2, 2, 2, H - 3, c.HighlightColor);
            DrawPixel(3, 3, c.HighlightColor);
            DrawLine(W - 3, 1, W - 3, H - 3, c.FaceColor);
            DrawLine(1, H - 3, W - 3, H - 3, c.FaceColor);
            DrawPixel(W - 4, H - 4, c.FaceColor);
            DrawLine(W - 2, 2, W - 2, H - 2, c.ShadowColor);
            DrawLine(2, H - 2, W - 2, H - 2, c.ShadowColor);
            DrawPixel(W - 3, H - 3, c.ShadowColor);
            break;
        case 5:
            DrawRectangle(1, 1, W - 1, H - 1, ShiftColor(c.FaceColor, 12), false);
            DrawCaption(caption);
            // The two outlines are the same size but one pixel apart, which gives an etched edge.
            // The dark one comes second and wins where they cross, leaving the highlight visible
            // along the right and bottom.
            DrawRectangle(1, 1, W - 1, H - 1, c.HighlightColor, true);
            DrawRectangle(0, 0, W - 1, H - 1, ShiftColor(c.ShadowColor, -26), true);
            DrawPixel(1, H - 2, ShiftColor(c.ShadowColor, 26));
            DrawPixel(W - 2, 1, ShiftColor(c.ShadowColor, 26));
            // The focus mark hugs the caption instead of the button. For a caption at left 20 and
            // 40 wide it starts at 18 and is 44 wide, two pixels of room on each side, and one
            // above and below.
            if (m_HasFocus && m_ShowFocusRect)
                DrawRectangle(m_CaptionRect.left - 2, m_CaptionRect.top - 1, CaptionWidth + 4,
                              CaptionHeight + 2, 0xCC9999, true);
            break;
        case 6:
            DrawCaption(caption);
            DrawFrame(ShiftColor(c.LightColor, 8), c.ShadowColor, ShiftColor(c.LightColor, 8), c.ShadowColor,
                      0, false);
            DrawFocus();
            break;
        case 7:
        case 8:
        case 12:
            DrawCaption(caption);
            // Look 7 has its frame all the time; looks 8 and 12 stay flat until the pointer is
            // over them. On hover look 12 takes the same frame as a look 2 button that is not the
            // default.
            if (m_ButtonType == 7 || (m_ButtonType == 8 && m_IsOver))
                DrawFrame(c.HighlightColor, c.ShadowColor, 0, 0, 0, true);
            if (m_ButtonType == 12 && m_IsOver)
                DrawFrame(c.HighlightColor, c.DarkShadowColor, c.LightColor, c.ShadowColor, 0, false);
            DrawFocus();
            break;
        case 9:
            if (m_IsOver) DrawRectangle(1, 1, W, H, c.SelectLightColor, false);
            DrawCaption(caption);
            if (m_IsOver) DrawRectangle(0, 0, W, H, c.SelectColor, true);
            DrawFocus();
            break;
        case 11:
            // The stored background covers whatever was painted before, so it must come before the
            // caption and the focus mark.
            m_Painter->BitBlt(0, 0, m_Background, {0, 0, W, H});
            DrawCaption(caption);
            DrawFocus();
            break;
        case 13:
            // Only the first colour depends on hover. At rest both are the face colour, so the
            // ellipse is one even tone with no visible rim.
            DrawEllipse(0, 0, W, H, m_IsOver ? c.ShadowColor : c.FaceColor, c.FaceColor);
            DrawCaption(caption);
            break;
        case 14:
            if (m_IsOver)
                DrawRectangle(0, 0, W, H, c.LightColor, false);
            else
                DrawGradient(c.HighlightColor, 58, false, false);
            if (isDefault) {
                // The default button's caption is bold; the font change must not paint on its own.
                DrawAllowed = false;
                const bool wasBold = FontBold();
                // The old setting is put back before painting is allowed again, so neither font
                // change can trigger a paint from inside this one. DrawCaption has to run between
                // the two calls to use the bold font.
                setFontBold(true);
                DrawCaption(caption);
                setFontBold(wasBold);
                DrawAllowed = true;
            } else {
                DrawCaption(caption);
            }
            DrawRectangle(0, 0, W, H, ShiftColor(c.ShadowColor, -50), true);
            DrawRectangle(1, 1, W - 2, H - 2, ShiftColor(c.FaceColor, -9), true);
            DrawRectangle(2, 2, W - 4, 2, c.HighlightColor, false);
            // Starts below the two-pixel strip along the top and stops at the inner outline: with
            // H 30 it covers rows 4 to 27, while row 28 belongs to that outline and row 29 to the
            // outer one.
            DrawRectangle(2, 4, 2, H - 6, c.HighlightColor, false);
            DrawFocus();
            break;
        // Look 10 has no case in any of the three methods, so they add nothing to the face for it,
        // not even a caption. The same goes for numbers outside 1 to 14.
        default:
            break;
    }
}

void MorphButton::DrawPressedLook() {
    const DrawingColours& c = m_Colours;
    const int W = ClientWidth, H = ClientHeight;
    const bool isDefault = m_DisplayAsDefault;
    switch (m_ButtonType) {
        case 1:
            DrawCaption(2);
            // The normal frame with highlight and shadow swapped, so the light seems to come from
            // below and the button looks sunken. Looks 2, 6, 7, 8 and 12 swap their colours in the
            // same way.
            DrawFrame(c.ShadowColor, c.HighlightColor, c.ShadowColor, c.HighlightColor, -1, false);
            DrawRectangle(0, 0, W, H, c.DarkShadowColor, true);
            DrawFocus();
            break;
        case 2:
            DrawCaption(2);
            if (m_ShowFocusRect && isDefault) {
                DrawRectangle(0, 0, W, H, c.DarkShadowColor, true);
                DrawRectangle(1, 1, W - 2, H - 2, c.ShadowColor, true);
                DrawFocus();
            } else {
                DrawFrame(c.DarkShadowColor, c.HighlightColor, c.ShadowColor, c.LightColor, 0, false);
            }
            break;
        case 3: {
            // The edge lines below shift this base, not the tint, so the -32 along the top comes
            // on top of the -32 applied here. The gradient runs darkest at the top, the reverse of
            // the normal look.
            const std::uint32_t base = ShiftColor(c.TintColor, -32, true);
            DrawGradient(base, 25, true, true);
            DrawCaption(2);
            DrawRectangle(0, 0, W, H, 0x733C00, true);
            Corners(0x7B4D10);
            DrawLine(2, H - 2, W - 2, H - 2, ShiftColor(base, 16, true));
            DrawLine(1, H - 3, W - 2, H - 3, ShiftColor(base, 10, true));
            DrawLine(W - 2, 2, W - 2, H - 2, ShiftColor(base, 5, true));
            DrawLine(W - 3, 3, W - 3, H - 3, c.TintColor);
            DrawLine(2, 1, W - 2, 1, ShiftColor(base, -32, true));
            DrawLine(1, 2, W - 2, 2, ShiftColor(base, -24, true));
            DrawLine(1, 2, 1, H - 2, ShiftColor(base, -32, true));
            DrawLine(2, 2, 2, H - 2, ShiftColor(base, -22, true));
            break;
        }
        case 4: {
            const std::uint32_t deep = ShiftColor(c.ShadowColor, -16);
            DrawRectangle(1, 1, W - 2, H - 2, deep, false);
            // TintColor is changed around the caption call, so DrawCaption sees the pressed fill
            // as the tint. Afterwards it is set from FaceColor, not from a saved copy. Since c
            // refers to m_Colours, c.TintColor changes too, while deep is a copy and keeps its
            // value.
            m_Colours.TintColor = deep;
            DrawCaption(2);
            m_Colours.TintColor = ShiftColor(c.FaceColor, 48);
            DrawRectangle(0, 0, W, H, c.DarkShadowColor, true);
            DrawRectangle(1, 1, W - 2, H - 2, ShiftColor(c.ShadowColor, -64), true);
            DrawRectangle(2, 2, W - 4, H - 4, ShiftColor(c.ShadowColor, -32), true);
            DrawPixel(2, 2, ShiftColor(c.ShadowColor, -64));
            DrawPixel(3, 3, ShiftColor(c.ShadowColor, -32));
            Corners(c.DarkShadowColor);
            DrawLine(W - 3, 1, W - 3, H - 3, c.ShadowColor);
            DrawLine(1, H - 3, W - 2, H - 3, c.ShadowColor);
            DrawPixel(W - 4, H - 4, c.ShadowColor);
            DrawLine(W - 2, 3, W - 2, H - 2, deep);
            DrawLine(3, H - 2, W - 2, H - 2, deep);
            DrawLine(W - 2, H - 3, W - 4, H - 1, ShiftColor(c.ShadowColor, -32));
            DrawPixel(2, H - 2, ShiftColor(c.ShadowColor, -32));
            DrawPixel(W - 2, 2, ShiftColor(c.ShadowColor, -32));
            break;
        }
        case 5:
            DrawRectangle(1, 1, W - 2, H - 2, ShiftColor(c.ShadowColor, 16), false);
            DrawRectangle(0, 0, W - 1, H - 1, ShiftColor(c.ShadowColor, -26), true);
            // The dark outline is one pixel short of the client size, so the last column and row
            // are free for this highlight.
            DrawLine(W - 1, 1, W - 1, H, c.HighlightColor);
            DrawLine(1, H - 1, W - 1, H - 1, c.HighlightColor);
            // The caption stays where it is, without effect.
            DrawCaptionText(m_CaptionRect, c.TextOverColor);
            if (m_HasFocus && m_ShowFocusRect)
                DrawRectangle(m_CaptionRect.left - 2, m_CaptionRect.top - 1, CaptionWidth + 4,
                              CaptionHeight + 2, 0xCC9999, true);
            break;
        case 6:
            DrawCaption(2);
            DrawFrame(c.ShadowColor, ShiftColor(c.LightColor, 8), c.ShadowColor, ShiftColor(c.LightColor, 8),
                      0, false);
            DrawFocus();
            break;
        case 7:
        case 8:
            DrawCaption(2);
            DrawFrame(c.ShadowColor, c.HighlightColor, 0, 0, 0, true);
            DrawFocus();
            break;
        case 12:
            DrawCaption(2);
            DrawFrame(c.DarkShadowColor, c.HighlightColor, c.ShadowColor, c.LightColor, 0, false);
            DrawFocus();
            break;
        case 9:
            // The fill needs the pointer over the button, but the outline below is drawn for every
            // press. A press without hover therefore shows the frame on the plain face.
            if (m_IsOver)
                DrawRectangle(
                    0, 0, W, H,
                    m_ColorScheme == 2 ? ShiftColor(c.SelectLightColor, -32) : BlendColor(c.SelectColor, 128),
                    false);
            DrawCaption(2);
            DrawRectangle(0, 0, W, H, c.SelectColor, true);
            DrawFocus();
            break;
        case 11:
            m_Painter->BitBlt(0, 0, m_Background, {0, 0, W, H});
            DrawCaption(2);
            DrawFocus();
            break;
        case 13:
            DrawEllipse(0, 0, W, H, c.DarkShadowColor, ShiftColor(c.FaceColor, -32));
            DrawCaption(2);
            break;
        case 14:
            DrawRectangle(1, 1, W, H, ShiftColor(c.FaceColor, -9), false);
            DrawRectangle(0, 0, W, H, ShiftColor(c.ShadowColor, -48), true);
            DrawLine(2, H - 2, W - 2, H - 2, c.HighlightColor);
            DrawLine(W - 2, 2, W - 2, H - 1, c.HighlightColor);
            // State 7 is used by this look alone. Unlike in the normal look, the caption comes
            // after the edges.
            DrawCaption(7);
            DrawFocus();
            break;
        default:
            break;
    }
}

// No branch here calls DrawFocus, and the look 4 branch it borrows does not either. Apart from
// look 4 the hover flag is not read, so each look keeps one fixed disabled appearance.
void MorphButton::DrawDisabledLook() {
    const DrawingColours& c = m_Colours;
    const int W = ClientWidth, H = ClientHeight;
    switch (m_ButtonType) {
        case 1:
            DrawCaption(3);
            DrawFrame(c.HighlightColor, c.ShadowColor, c.HighlightColor, c.ShadowColor, -1, false);
            DrawRectangle(0, 0, W, H, c.DarkShadowColor, true);
            break;
        case 2:
            DrawCaption(3);
            DrawFrame(c.HighlightColor, c.DarkShadowColor, c.LightColor, c.ShadowColor, 0, false);
            break;
        case 3:
            // A flat fill replaces the gradient, and outline and corners are shades of the tint
            // instead of the fixed colours of the other states, so they follow a change of tint.
            DrawRectangle(0, 0, W, H, ShiftColor(c.TintColor, -24, true), false);
            DrawCaption(5);
            DrawRectangle(0, 0, W, H, ShiftColor(c.TintColor, -84, true), true);
            Corners(ShiftColor(c.TintColor, -72, true));
            break;
        case 4:
            // The normal look with the engraved caption.
            DrawNormalLook();
            break;
        case 5:
            DrawCaption(4);
            DrawRectangle(0, 0, W, H, c.ShadowColor, true);
            break;
        case 6:
            DrawCaption(4);
            DrawFrame(ShiftColor(c.LightColor, 8), c.ShadowColor, ShiftColor(c.LightColor, 8), c.ShadowColor,
                      0, false);
            break;
        case 7:
            DrawCaption(3);
            DrawFrame(c.HighlightColor, c.ShadowColor, 0, 0, 0, true);
            break;
        case 8:
        case 12:
        case 13:
            // Looks 8 and 12 have no frame at rest, so the caption alone is enough. Look 13 is
            // drawn without its ellipse here.
            DrawCaption(3);
            break;
        case 9:
            DrawCaption(4);
            break;
        case 11:
            m_Painter->BitBlt(0, 0, m_Background, {0, 0, W, H});
            DrawCaption(3);
            break;
        case 14:
            // Repeats the resting face and edges of the normal look, without its hover fill or
            // bold caption. A change to those edges has to be made in both places to keep them
            // alike.
            DrawGradient(c.HighlightColor, 58, false, false);
            DrawRectangle(0, 0, W, H, ShiftColor(c.ShadowColor, -50), true);
            DrawRectangle(1, 1, W - 2, H - 2, ShiftColor(c.FaceColor, -9), true);
            DrawRectangle(2, 2, W - 4, 2, c.HighlightColor, false);
            DrawRectangle(2, 4, 2, H - 6, c.HighlightColor, false);
            DrawCaption(6);
            break;
        default:
            break;
    }
}
