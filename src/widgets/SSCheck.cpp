/*
 * Holds a three-state value and paints it as a box with a tick, or as the window's picture, with
 * the caption to the right. User clicks go through click() to setValue(), which stores the value,
 * asks for a repaint and raises the signal. render() and the accessibility state both read the
 * same value_.
 */
#include "SSCheck.h"

#include "ControlError.h"
#include "PanelLook.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>

namespace {
constexpr int kBoxSize = 13;
}

SSCheck::SSCheck(QWidget* parent) : MarkControl(parent) {}

SSCheck::SSCheck(const QString& caption, QWidget* parent) : SSCheck(parent) {
    setCaption(caption);
}

void SSCheck::setValue(int value) {
    // The range is tested first, so a bad value throws before anything has changed.
    if (value < 0 || value > 2) throw ControlError::invalidPropertyValue(objectName());
    if (value == value_) return;
    // Stored before the signal goes out, so a slot that reads Value() sees the new state. A slot
    // that sets the same value again ends at the test above and raises nothing.
    value_ = value;
    invalidate();
    emit Click(value_);
}

void SSCheck::click() {
    // Both 1 and 2 go to 0, so a user's click never produces the greyed state.
    if (isEnabled()) setValue(value_ == 0 ? 1 : 0);
}

void SSCheck::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = BackColor();
    painter.FillRect(all, face);

    // The window's picture, where it sets one, shows the state in place of the mark.
    int textLeft = drawPictureMark(painter, all);
    if (textLeft < 0) {
        // The box shrinks with a low control but not below 7 pixels: height 20 gives size 13 at
        // top 3, height 10 gives size 8 at top 1.
        const int size = std::max(std::min(kBoxSize, all.height() - 2), 7);
        const int top = (all.height() - size) / 2;
        const PixelRect box{2, top, 2 + size, top + size};
        const PixelRect well = PanelLook::drawBevel(painter, box, Bevel::Inset, 2, face);
        // A disabled box borrows the colours of value 2, but a tick is still drawn only when the
        // value is not 0.
        const bool greyed = value_ == 2 || !isEnabled();
        painter.FillRect(well, greyed ? PanelLook::shade(face, 0.5) : 0xFFFFFF);
        if (value_ != 0) {
            // A heavy tick: three pixels deep, falling then rising.
            const std::uint32_t mark = greyed ? PanelLook::shade(face, -0.45) : 0x202020;
            // For a 13 pixel box the bevel of 2 leaves a well of 9, so the tick starts one pixel
            // in and its base row is one pixel down.
            const int x = well.left + 1, y = well.top + (well.height() - 7) / 2;
            for (int i = 0; i < 3; ++i) {
                painter.Line(x, y + 2 + i, x + 2, y + 4 + i, mark);
                painter.Line(x + 2, y + 4 + i, x + 7, y - 1 + i, mark);
            }
        }
        textLeft = box.right + 4;
    }
    PixelRect text{textLeft, 0, all.right, all.bottom};
    PanelLook::drawCaption(painter, text, Caption(), captionFont(), captionColour(), face, TextStyle(),
                           PanelLook::textFlags(Alignment()));
    // The focus mark goes round the caption area, so a box without a caption shows none.
    if (hasFocus() && !Caption().isEmpty()) painter.DrawFocusRect(text.inflated(0, -1));
}

QAccessible::Role SSCheck::assistiveRole() const {
    return QAccessible::CheckBox;
}

void SSCheck::addAssistiveState(QAccessible::State& state) const {
    state.checkable = true;
    // Value 2 is reported as mixed and not as checked, so the two flags are never set together.
    state.checked = value_ == 1;
    state.checkStateMixed = value_ == 2;
}

QString SSCheck::assistiveAction() const {
    return QAccessibleActionInterface::toggleAction();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_SSCheck.cpp"
