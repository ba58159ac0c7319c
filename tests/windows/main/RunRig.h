#pragma once

// A main window with every outside service replaced, for the tests of the run,
// schedule and power controls: virtual time, recorded message boxes, file
// dialogs, sounds and tray, a private program folder with neutral settings, and
// the command station line recorded byte by byte with its times.

#include <QFile>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "CoolList.h"
#include "FakeFileDialog.h"
#include "FakeNotificationArea.h"
#include "Globals.h"
#include "MainWindowProbe.h"
#include "PacerRecorder.h"
#include "PowerSequence.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "TestProgramFolder.h"
#include "Timer.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmMain.h"

namespace RunRigLines {
inline const QString turnoutCurve5 = QStringLiteral("Turnout #;5;Position-;Curve");
inline const QString turnoutStraight6 = QStringLiteral("Turnout #;6;Position-;Straight");
inline const QString train12 =
    QStringLiteral("Train/Engine #;12;Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF");
inline QString waitSeconds(int seconds) {
    return QStringLiteral("Wait Time-;%1;Units-Seconds").arg(seconds);
}
}  // namespace RunRigLines

class RunRig {
public:
    explicit RunRig(const QDateTime& start = QDateTime(QDate(2026, 12, 17), QTime(11, 59, 0)))
        : clock(start), folder(false) {
        Globals::reset();
        // An empty folder but for what the window reads as it loads: nothing to
        // copy, so each case starts quickly.
        folder.write(QStringLiteral("StartInfoReq.txt"), "False\r\n");
        folder.write(QStringLiteral("solvsetup.txt"), "False;Lights;False;0;Interactive;False\r\n");
        main = std::make_unique<frmMain>();
        // The clocks of the window tick every few milliseconds; the tests that need
        // them run them by hand.
        for (const char* clock : {"SchTimer", "DigitalClockTimer", "VantorTimer"})
            windowControl<Timer>(*main, clock).setEnabled(false);
        line = std::make_unique<PacerRecorder>();
        folder.write(QStringLiteral("RouteFiles/Test route.txt"), QByteArray());
        main->CurrentRouteFile = folder.file(QStringLiteral("RouteFiles/Test route.txt"));
        boxes.clear();
    }
    ~RunRig() {
        moments.clear();
        line.reset();
        main.reset();
    }

    void setRoute(const QStringList& lines) {
        CoolList& list = windowControl<CoolList>(*main, "StepList");
        list.Clear();
        for (const QString& text : lines) list.AddItem(text);
    }

    // The four pieces a run picks its music from (the player is a recorder: any bytes do), and sound on.
    void provideMusic() {
        for (const char* name : {"ThePinkPanther.mid", "HotelCalifornia.mid", "BackSnd1.wav", "BackSnd2.wav"})
            folder.write(QStringLiteral("Media/Sounds/") + QLatin1String(name), "music");
        Globals::SoundOn = true;
    }

    // Switches the track power on and lets its sequence and byte pass, then
    // forgets that byte.
    void powerOn() {
        MainWindowProbe::power(*main).SystemPowerOn();
        clock.advance(1000);
        line->clear();
    }

    // Runs action once when the virtual clock reaches now + ms (from inside
    // whatever is waiting then).
    void at(qint64 ms, std::function<void()> action) {
        Timer* timer = moments.emplace_back(std::make_unique<Timer>(nullptr, int(ms))).get();
        QObject::connect(timer, &Timer::Tick, timer, [timer, action = std::move(action)] {
            timer->setEnabled(false);
            action();
        });
        timer->setEnabled(true);
    }

    qint64 tick() const { return clock.tickCount(); }
    QDateTime now() const { return clock.now(); }
    // The tick at which the clock shows the given moment.
    qint64 tickAt(const QDateTime& moment) const { return clock.tickCount() + clock.now().msecsTo(moment); }

    VirtualClock clock;
    TestProgramFolder folder;
    RecordingMessageBox boxes;
    RecordingSoundPlayer sound;
    FakeNotificationArea tray;
    FakeFileDialog dialogs;
    std::unique_ptr<frmMain> main;
    std::unique_ptr<PacerRecorder> line;
    std::vector<std::unique_ptr<Timer>> moments;
};
