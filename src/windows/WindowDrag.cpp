#include "WindowDrag.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

// Moves a window with the mouse until the left button is released; used where the window system offers no
// move of its own (no window manager, or one that does not support it).
class WindowDrag : public QObject {
public:
    WindowDrag(QWidget* window, QPoint grabOffset)
        : QObject(window), window_(window), grabOffset_(grabOffset) {
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (finished_ || !window_) return false;
        if (event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (!(mouse->buttons() & Qt::LeftButton)) {
                finish();
                return false;
            }
            window_->move(mouse->globalPosition().toPoint() - grabOffset_);
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease) finish();
        return false;
    }

    void finish() {
        finished_ = true;
        qApp->removeEventFilter(this);
        deleteLater();
    }

private:
    QPointer<QWidget> window_;
    QPoint grabOffset_;
    bool finished_ = false;
};

QPointer<WindowDrag> currentDrag;

}  // namespace

namespace Globals {

void DragWindow(QWidget* form) {
    if (!form) return;
    QWidget* window = form->window();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
    if (QWindow* handle = window->windowHandle(); handle && handle->startSystemMove()) return;
    if (currentDrag) currentDrag->finish();
    currentDrag = new WindowDrag(window, QCursor::pos() - window->pos());
}

}  // namespace Globals
