/*
 * Turns mouse and key input into the Click signal and paints the button raised or sunken. Two
 * flags carry a mouse press: pressed_ lasts from the left press to its release, while down_
 * follows whether the pointer is over the button and decides the drawing. Mouse and keyboard both
 * end in click(), where the enabled test is made.
 */
#include "SSCommand.h"

#include "PanelLook.h"

#include <QKeyEvent>
#include <QMouseEvent>

SSCommand::SSCommand(QWidget* parent) : ThreeDControl(parent) {
    setHoverHighlight(true);
    setFocusPolicy(Qt::StrongFocus);
}

SSCommand::SSCommand(const QString& caption, QWidget* parent) : SSCommand(parent) {
    setCaption(caption);
}

void SSCommand::click() {
    if (isEnabled()) emit Click();
}

void SSCommand::setDown(bool down) {
    // Mouse moves call this repeatedly; without the test each of them would ask for a repaint.
    if (down == down_) return;
    down_ = down;
    invalidate();
}

void SSCommand::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    setDown(true);
}

void SSCommand::mouseMoveEvent(QMouseEvent* event) {
    // Dragging off the button lets it rise and dragging back sinks it again, since pressed_ stays
    // set in between.
    if (pressed_) setDown(rect().contains(event->position().toPoint()));
}

void SSCommand::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    const bool inside = rect().contains(event->position().toPoint());
    // The button is raised and both flags are cleared before click(), so slots find it already at
    // rest.
    setDown(false);
    if (inside) click();
}

void SSCommand::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Holding the key down raises one Click; the repeats are swallowed here and not passed
            // to the base class.
            if (!event->isAutoRepeat()) click();
            break;
        default:
            ThreeDControl::keyPressEvent(event);
    }
}

void SSCommand::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = BackColor();
    PanelLook::drawFace(painter, all, face, down_);
    // A dark outline all round, then the moulded edge inside it.
    painter.FrameRect(all, PanelLook::shade(face, -0.8));
    PixelRect inside = PanelLook::drawBevel(painter, all.inflated(-1, -1),
                                            down_ ? Bevel::Inset : Bevel::Raised, down_ ? 1 : 2, face);
    if (hasFocus()) painter.DrawFocusRect(inside.inflated(-1, -1));
    inside = inside.inflated(-2, -1);
    // On a 100 x 30 button the content area runs from 5,4 to 95,26 when raised and from 5,4 to
    // 97,28 when pressed, where the bevel is one pixel thinner. Its centre thus moves one pixel
    // right and down.
    if (down_) inside = inside.offset(1, 1);
    PanelLook::drawContent(painter, inside, Picture(), Caption(), captionFont(), captionColour(), face,
                           TextStyle(), Alignment(), isEnabled());
}

QAccessible::Role SSCommand::assistiveRole() const {
    return QAccessible::Button;
}

void SSCommand::addAssistiveState(QAccessible::State& state) const {
    state.pressed = down_;
}

QString SSCommand::assistiveAction() const {
    return QAccessibleActionInterface::pressAction();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_SSCommand.cpp"
