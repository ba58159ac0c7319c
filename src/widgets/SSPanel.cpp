/*
 * Draws a flat face with up to two bevels around a caption and picture, and turns a left press and
 * release over it into Click. The setters check their range, store the value and invalidate, so
 * render() reads the new values at the next paint. innerRect() works out by arithmetic the area
 * that render() reaches by drawing from the edge inwards; a change to one needs the same change in
 * the other. pressed_ carries the state from the press to the release.
 */
#include "SSPanel.h"

#include <QMouseEvent>

#include "ControlError.h"
#include "PanelLook.h"

SSPanel::SSPanel(QWidget* parent) : ThreeDControl(parent) {}

SSPanel::SSPanel(const QString& caption, QWidget* parent) : ThreeDControl(parent) {
    setCaption(caption);
}

void SSPanel::setBevelOuter(int style) {
    if (style < Bevel::None || style > Bevel::Raised) throw ControlError::invalidPropertyValue(objectName());
    bevelOuter_ = style;
    invalidate();
}

void SSPanel::setBevelInner(int style) {
    if (style < Bevel::None || style > Bevel::Raised) throw ControlError::invalidPropertyValue(objectName());
    bevelInner_ = style;
    invalidate();
}

void SSPanel::setBevelWidth(int pixels) {
    if (pixels < 0 || pixels > 30) throw ControlError::invalidPropertyValue(objectName());
    bevelWidth_ = pixels;
    invalidate();
}

void SSPanel::setBorderWidth(int pixels) {
    if (pixels < 0 || pixels > 30) throw ControlError::invalidPropertyValue(objectName());
    borderWidth_ = pixels;
    invalidate();
}

// A bevel set to None takes no room. With only the outer bevel, width 1 and border 3, the inset is
// 3 + 1 = 4, so a 100 x 40 panel leaves 92 x 32.
QRect SSPanel::innerRect() const {
    int inset = borderWidth_;
    if (bevelOuter_ != Bevel::None) inset += bevelWidth_;
    if (bevelInner_ != Bevel::None) inset += bevelWidth_;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void SSPanel::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    painter.FillRect(all, BackColor());
    PixelRect inside = PanelLook::drawBevel(painter, all, bevelOuter_, bevelWidth_, BackColor());
    inside = inside.inflated(-borderWidth_, -borderWidth_);
    inside = PanelLook::drawBevel(painter, inside, bevelInner_, bevelWidth_, BackColor());
    PanelLook::drawContent(painter, inside.inflated(-1, 0), Picture(), Caption(), captionFont(),
                           captionColour(), BackColor(), TextStyle(), Alignment(), isEnabled());
}

void SSPanel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
    ThreeDControl::mousePressEvent(event);
}

void SSPanel::mouseReleaseEvent(QMouseEvent* event) {
    // Worked out before pressed_ is cleared. A press that is dragged off the panel and released
    // outside gives no Click, yet still clears pressed_, so it cannot pair with a later release.
    const bool clicked =
        event->button() == Qt::LeftButton && pressed_ && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) pressed_ = false;
    ThreeDControl::mouseReleaseEvent(event);
    // Raised last, when pressed_ is already reset and the base class has handled the release.
    if (clicked) emit Click();
}

QAccessible::Role SSPanel::assistiveRole() const {
    return QAccessible::Pane;
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_SSPanel.cpp"
