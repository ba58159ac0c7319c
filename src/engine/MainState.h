#pragma once

#include <QString>
#include <cstdint>

// The run state the main window owns and the route engine reads and writes: the current route file, the
// running, loop and stop flags, power, where the editor adds and whether the route was edited. State that
// one class uses alone is that class's own (the editor's edit, insert and sensor block modes are the step
// editor's, the schedule's mode and flags the scheduler's, the timing momentum the runner's).
struct MainState {
    bool RouteRunning = false;
    // After the last step the route starts again at step 0.
    bool LoopMode = false;
    bool StopRequested = false;
    std::int32_t CurrentStep = 0;
    QString StepKind;
    std::int16_t NextStepIndex = 0;
    QString CurrentRouteFile;
    // The route file the last load read only in part (or not at all, or found no route in); empty after a
    // whole load. A save over it would cut the file down to the steps the route holds, so it is asked for
    // first.
    QString IncompleteRouteFile;
    bool RouteEdited = false;
    bool PowerIsOn = false;
    bool RunBlinkPhase = false;
};
