#pragma once

#include <QString>
#include <cstdint>

// The run state the main window owns and the route engine reads and writes: the current route file, the
// running and stop flags, power, the editor's modes and the schedule flags.
struct MainState {
    bool RouteRunning = false;
    bool StopRequested = false;
    std::int32_t CurrentStep = 0;
    QString StepKind;
    std::int16_t NextStepIndex = 0;
    QString CurrentRouteFile;
    // The route file the last load read only in part (or not at all); empty after a whole load. A save
    // over it would cut the file down to the steps the route holds, so it is asked for first.
    QString IncompleteRouteFile;
    bool RouteEdited = false;
    bool EditMode = false;
    bool InsertMode = false;
    bool InSensorBlock = false;
    bool PowerIsOn = false;
    bool RunBlinkPhase = false;
    bool DailyMode = false;
    bool AutoRouteActive = false;
    bool AutoRouteResume = false;
};
