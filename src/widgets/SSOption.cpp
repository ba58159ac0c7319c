/*
 * Holds an on/off value that excludes the other option buttons under the same parent, and paints
 * it as a round mark or the window's picture beside the caption. click() can only select;
 * setValue() does the selecting, clears the siblings and then raises Click. render() draws with
 * two painters on one image: RasterPainter for the background, caption and focus mark, and an
 * antialiased QPainter for the circle.
 */
#include "SSOption.h"

#include "PanelLook.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kMarkSize = 13;
}

SSOption::SSOption(QWidget* parent) : MarkControl(parent) {}

SSOption::SSOption(const QString& caption, QWidget* parent) : SSOption(parent) {
    setCaption(caption);
}

void SSOption::setValue(bool value) {
    // Selecting a button that is already on stops here, so it raises no second Click.
    if (value == value_) return;
    value_ = value;
    invalidate();
    // Clearing a button by code neither raises Click nor selects another, so a group may be left
    // with nothing selected.
    if (!value) return;
    // The group: option buttons with the same parent.
    if (QWidget* group = parentWidget()) {
        // Only direct children of the parent count, so buttons inside a nested container form a
        // group of their own.
        for (SSOption* other : group->findChildren<SSOption*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != this && other->value_) {
                // The field is written directly, not through setValue(); the siblings are all
                // cleared by the time Click goes out, so a slot never sees two of them selected.
                other->value_ = false;
                other->invalidate();
            }
        }
    }
    emit Click();
}

void SSOption::click() {
    if (isEnabled()) setValue(true);
}

void SSOption::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = BackColor();
    painter.FillRect(all, face);

    // The window's picture, where it sets one, shows the state in place of the mark.
    int textLeft = drawPictureMark(painter, all);
    if (textLeft < 0) {
        // A sunken round well, shaded dark above and light below, with a dark dot when selected;
        // drawn smooth so the small circle stays round.
        const int size = std::max(std::min(kMarkSize, all.height() - 2), 5);
        const int top = (all.height() - size) / 2;
        const PixelRect ring{2, top, 2 + size, top + size};
        // Lives only in this block, so it has finished with the buffer before the caption is drawn
        // into it.
        QPainter smooth(&buffer);
        smooth.setRenderHint(QPainter::Antialiasing, true);
        // The half pixel puts the outline on pixel centres, and size - 1 keeps it within the ring:
        // size 13 gives a circle 12 across, from 2.5 to 14.5.
        const QRectF well(ring.left + 0.5, ring.top + 0.5, size - 1, size - 1);
        QLinearGradient rim(well.topLeft(), well.bottomRight());
        rim.setColorAt(0, QColor::fromRgb(RasterPainter::toRgb(PanelLook::shade(face, -0.6))));
        rim.setColorAt(1, QColor::fromRgb(RasterPainter::toRgb(PanelLook::shade(face, 0.8))));
        smooth.setPen(QPen(QBrush(rim), 1.2));
        smooth.setBrush(isEnabled() ? QColor(255, 255, 255)
                                    : QColor::fromRgb(RasterPainter::toRgb(PanelLook::shade(face, 0.5))));
        smooth.drawEllipse(well);
        if (value_) {
            smooth.setPen(Qt::NoPen);
            smooth.setBrush(isEnabled()
                                ? QColor(32, 32, 32)
                                : QColor::fromRgb(RasterPainter::toRgb(PanelLook::shade(face, -0.45))));
            // The dot scales with the ring: size 13 gives an inset of 3.9 and a dot 4.2 across,
            // and at the smallest size, 5, a dot of 1 remains.
            const double inset = size * 0.3;
            smooth.drawEllipse(well.adjusted(inset, inset, -inset, -inset));
        }
        textLeft = ring.right + 4;
    }
    PixelRect text{textLeft, 0, all.right, all.bottom};
    PanelLook::drawCaption(painter, text, Caption(), captionFont(), captionColour(), face, TextStyle(),
                           PanelLook::textFlags(Alignment()));
    if (hasFocus() && !Caption().isEmpty()) painter.DrawFocusRect(text.inflated(0, -1));
}

QAccessible::Role SSOption::assistiveRole() const {
    return QAccessible::RadioButton;
}

void SSOption::addAssistiveState(QAccessible::State& state) const {
    state.checkable = true;
    state.checked = value_;
}

QString SSOption::assistiveAction() const {
    // The action is a press and not a toggle, because activating a selected button does not clear
    // it.
    return QAccessibleActionInterface::pressAction();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_SSOption.cpp"
