#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

#include "CoolList.h"
#include "Globals.h"
#include "PacerRecorder.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "SSPanel.h"
#include "TestProgramFolder.h"
#include "Timer.h"
#include "VirtualClock.h"
#include "frmMain.h"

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

// A main window with every outside service replaced: virtual time, recorded boxes and sounds, a private
// program folder, and the command station's line recorded with the tick of each byte. Power is on and a
// run is in progress, as when the runner calls the device commands.
struct PacedWindow {
    TestProgramFolder folder;
    VirtualClock clock;
    RecordingMessageBox boxes;
    RecordingSoundPlayer sound;
    frmMain main;
    PacerRecorder line;
    qint64 start = 0;

    explicit PacedWindow(const QDateTime& startTime = QDateTime(QDate(2026, 12, 17), QTime(8, 0)))
        : clock(startTime) {
        Globals::reset();
        Globals::TrainDirection = QStringLiteral("Forward");
        Globals::MomentumFactor = 0;
        main.PowerIsOn = true;
        main.RouteRunning = true;
        main.StopRequested = false;
        boxes.clear();
        sound.clear();
        start = clock.tickCount();
    }
    qint64 elapsed() const { return clock.tickCount() - start; }

    // The steps of the route; the current item is the last one, as when the runner is at it.
    void route(const QStringList& lines) {
        main.StepList->Clear();
        for (const QString& text : lines) main.StepList->AddItem(text, 2, 10);
        main.StepList->setListIndex(int(lines.size()) - 1);
    }

    // The four pieces a run picks its music from (the player is a recorder: any bytes do), and sound on.
    void provideMusic() {
        for (const char* name : {"ThePinkPanther.mid", "HotelCalifornia.mid", "BackSnd1.wav", "BackSnd2.wav"})
            folder.write(QStringLiteral("Media/Sounds/") + QLatin1String(name), "music");
        Globals::SoundOn = true;
    }

    // Notes a panel's caption as each byte goes out.
    QStringList captionsAtBytes;
    void noteCaptions(SSPanel* panel) {
        line.onSend([this, panel](int) { captionsAtBytes.append(panel->Caption()); });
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
