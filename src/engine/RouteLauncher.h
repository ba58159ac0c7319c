#pragma once

#include <functional>

// What the route launcher decides: how the main window behaves while a scheduled route is launched, the
// hand-over to the scheduler, and the order of the launcher picture's transition effects. The launcher
// window shows the choices and forwards the clicks here.
class RouteLauncher {
public:
    // The main window and the scheduler as the launcher reaches them.
    struct Target {
        // The tray option's check mark on the main window's menu.
        std::function<void(bool tray)> showTrayOption;
        // Minimises the main window (with the tray option on it then hides behind its tray icon).
        std::function<void()> minimiseMainWindow;
        // The scheduler's launch and stop.
        std::function<void()> LaunchAutoFile;
        std::function<void()> StopAutoRouteExecution;
    };

    // The three ways of launching: the main window stays open, goes to the tray, goes to the task bar.
    enum class Mode { NoChange, SystemTray, TaskBar };

    // unload closes the launcher window; it runs before the scheduler is called, so that a launch that
    // waits finds the launcher gone.
    RouteLauncher(Target target, std::function<void()> unload);

    // Whom the choices reach. The window that opens the launcher sets it as it hands a launch over; the
    // launch then waits for one of the choices below.
    void setTarget(Target target) {
        target_ = std::move(target);
        pending_ = true;
    }

    // The choices: cmdNoChange, cmdSystemTray, cmdTaskBar.
    void launch(Mode mode);
    // cmdCancel: the launch is stopped.
    void cancel();
    // The launcher window closed: a launch still waiting for a choice is stopped, as by Exit, so that the
    // schedule is not left half armed.
    void closed();

    // The transition effects of the launcher's picture: thirteen presets, taken in turn from the second.
    static constexpr int kTransitions = 13;
    struct Transition {
        int effect;      // the picture's reveal pattern
        int steps;       // frames of the reveal
        int frameDelay;  // milliseconds between frames
    };
    static Transition transition(int index);
    // The index of the next transition: one up from the last, wrapping from 12 to 0 (the first is 1).
    int nextTransition();
    int transitionIndex() const { return transitionIndex_; }

private:
    Target target_;
    std::function<void()> unload_;
    bool pending_ = false;
    int transitionIndex_ = 0;
};
