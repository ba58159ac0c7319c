#pragma once

#include <functional>

class DeviceCommands;
struct MainState;
class RouteRunner;
class RouteSteps;
class RunButtonsDisplay;
class RunDisplay;

// The decisions of the run panel: Execute runs the route from its first step, Resume from the step where
// the last run stopped, and a second click of either stops its run. The click that starts a run returns
// when the run has ended, and the stop click runs inside it. A run that an error in a step ended leaves
// its button as a stop click would.
class RunStarter {
public:
    // stopSchedule ends an armed schedule along with the run Execute stops.
    RunStarter(MainState& state, RouteSteps& route, RunDisplay& display, RunButtonsDisplay& buttons,
               DeviceCommands& commands, RouteRunner& runner, std::function<void()> stopSchedule);

    void ExecuteClick();
    void ResumeClick();

private:
    // The run button stops blinking, with its blink phase reset.
    void stopBlinking();
    // The runner refused the run (track power off): the buttons go back as they were.
    void restore();

    MainState& state_;
    RouteSteps& route_;
    RunDisplay& display_;
    RunButtonsDisplay& buttons_;
    DeviceCommands& commands_;
    RouteRunner& runner_;
    std::function<void()> stopSchedule_;
};
