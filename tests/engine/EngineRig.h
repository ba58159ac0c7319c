#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

#include "DeviceCommands.h"
#include "Globals.h"
#include "MainState.h"
#include "MemoryRouteSteps.h"
#include "PacerRecorder.h"
#include "RecordingMessageBox.h"
#include "RecordingRunDisplay.h"
#include "RouteRunner.h"
#include "TestProgramFolder.h"
#include "Timer.h"
#include "VirtualClock.h"

// Fires once, `afterMs` from now, and runs `action` inside whatever wait is going on then (a stop button,
// a timer or learn and play acting in the middle of a run).
struct OneShot {
    Timer timer;
    OneShot(int afterMs, std::function<void()> action) : timer(nullptr, afterMs) {
        QObject::connect(&timer, &Timer::Tick, [this, action] {
            timer.setEnabled(false);
            action();
        });
        timer.setEnabled(true);
    }
};

// The route engine with no window: virtual time, recorded boxes, a private program folder, a route in
// memory, a recording display, and the command station's line recorded with the tick of each byte. Power
// is on and a run is in progress, as when the runner calls the device commands.
struct EngineRig {
    TestProgramFolder folder;
    VirtualClock clock;
    RecordingMessageBox boxes;
    MainState state;
    MemoryRouteSteps steps;
    RecordingRunDisplay display;
    DeviceCommands commands{state, steps, display};
    RouteRunner runner{state, steps, display, commands};
    PacerRecorder line;
    qint64 start = 0;

    explicit EngineRig(const QDateTime& startTime = QDateTime(QDate(2026, 12, 17), QTime(8, 0)))
        : folder(false), clock(startTime) {
        Globals::reset();
        Globals::TrainDirection = QStringLiteral("Forward");
        Globals::MomentumFactor = 0;
        state.PowerIsOn = true;
        state.RouteRunning = true;
        state.StopRequested = false;
        boxes.clear();
        start = clock.tickCount();
    }
    qint64 elapsed() const { return clock.tickCount() - start; }

    // The steps of the route; the current step is the last one, as when the runner is at it.
    void route(const QStringList& lines) {
        steps.clear();
        for (const QString& text : lines) steps.append(text, 2, 10);
        steps.setCurrent(int(lines.size()) - 1);
    }

    // A run as the execute button starts one: a route file to save into, the flag set, then the runner.
    void run(const QStringList& lines) {
        route(lines);
        state.CurrentRouteFile = folder.file(QStringLiteral("runner test.txt"));
        state.RouteRunning = true;
        runner.RunRoute();
    }

    // Notes a caption of the display as each byte goes out.
    QStringList captionsAtBytes;
    void noteCaptions(const QString& caption) {
        line.onSend([this, &caption](int) { captionsAtBytes.append(caption); });
    }
};

inline QString trainStep(int address, const QString& direction, int speed, const QString& function = "OFF",
                         const QString& momentum = "OFF") {
    return QStringLiteral("Train/Engine #;%1;Direction;%2;Speed:;%3;Function:;%4;Momentum;%5")
        .arg(address)
        .arg(direction)
        .arg(speed)
        .arg(function, momentum);
}
