#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The one shared instance of a window: created on first use, and by default released the moment the window
// is closed (and deleted once control is back in the event loop), so the next use creates it afresh. A
// window kept on close stays with all its variables and is only hidden. Code that waits and lets events
// run holds a QPointer to its window and checks it after every wait.
class WindowInstanceBase {
public:
    enum class OnClose { Release, Keep };

    bool exists() const { return !slot_->isNull(); }
    // Unload: closes the window (its close handler may refuse); a released window is gone from here at once.
    void unload();

protected:
    explicit WindowInstanceBase(OnClose onClose) : onClose_(onClose) {}
    ~WindowInstanceBase() = default;

    void adopt(QWidget* window);
    QWidget* window() const { return slot_->data(); }

private:
    // Shared with the close watcher, which may outlive a holder that a test made on the stack.
    std::shared_ptr<QPointer<QWidget>> slot_ = std::make_shared<QPointer<QWidget>>();
    OnClose onClose_;
};

template <class Window>
class WindowInstance : public WindowInstanceBase {
public:
    using Maker = std::function<Window*()>;

    explicit WindowInstance(OnClose onClose = OnClose::Release) : WindowInstanceBase(onClose) {}
    // For a window that is built with what its user hands it.
    explicit WindowInstance(Maker create, OnClose onClose = OnClose::Release)
        : WindowInstanceBase(onClose), maker_(std::move(create)) {}

    // How the window is made, for a window that is handed what it works on (the program's set-up says
    // it once); without a maker the window is made with its default constructor.
    void setMaker(Maker maker) { maker_ = std::move(maker); }

    // The window, created (loaded) on first use: from the arguments given, or else by its maker or its
    // default constructor; a window that exists is answered as it is and the arguments go unused.
    template <class... Args>
    Window* get(Args&&... args) {
        if (!exists()) {
            if constexpr (sizeof...(Args) == 0)
                adopt(make());
            else
                adopt(new Window(std::forward<Args>(args)...));
        }
        return static_cast<Window*>(window());
    }
    Window* operator->() { return get(); }
    Window& operator*() { return *get(); }
    // The window when it exists, without creating it.
    Window* existing() const { return static_cast<Window*>(window()); }

private:
    Window* make() {
        if (maker_) return maker_();
        if constexpr (std::is_default_constructible_v<Window>)
            return new Window;
        else
            qFatal("a window that is handed what it works on was used before the program set it up");
    }

    Maker maker_;
};
