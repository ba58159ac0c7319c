#include "WindowInstance.h"

#include <QCloseEvent>
#include <functional>

namespace {

// Lets the window decide on its close event first, so that a close its handler refuses keeps the
// instance, and an accepted one drops it before the window's deferred deletion.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QWidget* window, std::function<void()> onClosed)
        : QObject(window), window_(window), onClosed_(std::move(onClosed)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_ || event->type() != QEvent::Close) return false;
        // QObject::event is public; the call still reaches the window's own handler.
        static_cast<QObject*>(window_)->event(event);
        if (event->isAccepted()) onClosed_();
        return true;
    }

private:
    QWidget* window_;
    std::function<void()> onClosed_;
};

}  // namespace

void WindowInstanceBase::adopt(QWidget* window) {
    *slot_ = window;
    if (onClose_ == OnClose::Keep) return;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QWidget> adopted(window);
    std::weak_ptr<QPointer<QWidget>> weakSlot = slot_;
    window->installEventFilter(new CloseWatcher(window, [weakSlot, adopted] {
        // Only the instance the holder still refers to is dropped.
        if (auto slot = weakSlot.lock(); slot && *slot == adopted) *slot = nullptr;
    }));
}

void WindowInstanceBase::unload() {
    if (QWidget* window = slot_->data()) window->close();
}
