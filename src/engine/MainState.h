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
