/*
 * Remembers a left press in pressed_ and runs the subclass's click() on the matching release, so
 * dragging off the control before letting go cancels it; Space clicks at once on key down.
 */
#include "MarkControl.h"

#include "PanelLook.h"
#include "RasterPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>

MarkControl::MarkControl(QWidget* parent) : ThreeDControl(parent) {
    setHoverHighlight(true);
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

int MarkControl::drawPictureMark(RasterPainter& painter, const PixelRect& all) {
    if (Picture().isNull()) return -1;
    QImage shown = PanelLook::fitted(Picture(), all.width() / 2, all.height());
    if (!isEnabled()) shown = PanelLook::greyed(shown);
    painter.DrawImage(2, (all.height() - shown.height()) / 2, shown);
    // Two pixels before the picture and four after it: one 16 pixels wide starts the caption at
    // 22.
    return 2 + shown.width() + 4;
}

void MarkControl::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void MarkControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) click();
}

void MarkControl::keyPressEvent(QKeyEvent* event) {
    // A held Space clicks once; its repeats go to the base class.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        click();
    else
        ThreeDControl::keyPressEvent(event);
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_MarkControl.cpp"
