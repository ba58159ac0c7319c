// The route engine over the command station link, without a window: the runner, the device commands, the
// pacer and the link's writer with the real serial port on a pseudo-terminal, and the same engine on the
// virtual clock when the link's port goes away in the middle of a run.
#include <QTimer>
#include <QtTest>
#include <memory>

#include "CommandStationLink.h"
#include "DeviceCommands.h"
#include "EngineRig.h"
#include "FakeCommDevice.h"
#include "Globals.h"
#include "LinkOnPeer.h"
#include "MainState.h"
#include "MemoryRouteSteps.h"
#include "RecordingBugReport.h"
#include "RecordingMessageBox.h"
#include "RecordingRunDisplay.h"
#include "RouteRunner.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"

namespace {

const QString kLostTitle = QStringLiteral("Velquin Intelligence - Communication Port Lost");
const QString kComplete = QStringLiteral("Route Execution is Complete!");

// The engine on the machine's clock, its bytes going out through the link's writer as in the program,
// and the link's lost-port notice handed to the runner as the program's set-up hands it.
struct EngineOnLine {
    TestProgramFolder folder{false};
    TestRegistry registry;
    RecordingMessageBox boxes;
    LinkOnPeer line{registry};
    MainState state;
    MemoryRouteSteps steps;
    RecordingRunDisplay display;
    RecordingBugReport bugReports;
    DeviceCommands commands{state, steps, display};
    RouteRunner runner{state, steps, display, commands, bugReports};
    std::unique_ptr<PacerOnWriter> writer;

    bool start() {
        if (!line.peer.isOpen() || !line.open()) return false;
        writer = std::make_unique<PacerOnWriter>(line.link);
        QObject::connect(&line.link, &CommandStationLink::PortLost, [this] { runner.LineLost(); });
        Globals::reset();
        Globals::TrainDirection = QStringLiteral("Forward");
        state.PowerIsOn = true;
        return true;
    }
    void run(const QStringList& lines) {
        for (const QString& text : lines) steps.append(text, 2, 10);
        state.CurrentRouteFile = folder.file(QStringLiteral("serial.txt"));
        state.RouteRunning = true;
        runner.RunRoute();
    }
};

}  // namespace

class tst_RouteRunnerSerial : public QObject {
    Q_OBJECT
private slots:
    // The one run on real time: every byte of a short route reaches the line, in order and on time.
    void aShortRouteReachesTheLineInOrderAndOnTime() {
        EngineOnLine w;
        if (!w.line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(w.start());
        Globals::MomentumFactor = 150;
        w.run({"Turnout #;5;Position-;Curve", "#;then a train",
               "Train/Engine #;12;Direction;Forward;Speed:;2;Function:;ON;Momentum;ON",
               "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF"});

        PseudoTerminalPeer& peer = w.line.peer;
        QVERIFY(peer.waitForBytes(9, 5000));
        QCOMPARE(peer.bytes(), QByteArray("\x22\x05\x20\x11\x0c\x12\x0c\x45\x03", 9));
        QVERIFY2(w.boxes.shown().isEmpty(), qPrintable(w.boxes.prompts().join(" | ")));
        QCOMPARE(w.display.routeCaption, kComplete);
        // The pause before each byte: 300 ms within a command, the momentum factor after a train's address,
        // and the one-second step pause before a step's first byte. The virtual clock checks the exact
        // pauses and the benchmark their accuracy; here the margins are for the far end's reader, which
        // notes a byte late on a busy machine (and so shortens the gap after it).
        const QList<double> expected = {300, 300, 300 + 1000, 300, 150, 300, 150 + 1000, 300};
        const QList<PseudoTerminalPeer::Arrival> arrivals = peer.arrivals();
        for (int i = 1; i < arrivals.size(); ++i) {
            const double gap = arrivals[i].ms - arrivals[i - 1].ms;
            QVERIFY2(
                gap >= expected[i - 1] - 100 && gap <= expected[i - 1] + 250,
                qPrintable(
                    QStringLiteral("pause %1: %2 ms, expected %3").arg(i).arg(gap).arg(expected[i - 1])));
        }
    }

    // The command station unplugged after the first byte of a route: the run ends as a stop ends it, with
    // one box that says the port was lost. Nothing more is tried on the line, so no box per byte left, and
    // the run does not claim to be complete.
    void aPortLostOnTheLineEndsTheRunWithOneBox() {
        EngineOnLine w;
        if (!w.line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(w.start());
        QTimer unplug;
        QObject::connect(&unplug, &QTimer::timeout, [&] {
            if (w.line.peer.bytes().isEmpty()) return;
            unplug.stop();
            w.line.peer.vanish();
        });
        unplug.start(1);
        w.run({"Turnout #;5;Position-;Curve", "Turnout #;6;Position-;Straight",
               "Train/Engine #;12;Direction;Forward;Speed:;2;Function:;OFF;Momentum;OFF",
               "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF"});

        QCOMPARE(w.boxes.shown().size(), 1);
        QCOMPARE(w.boxes.last().title, kLostTitle);
        QVERIFY(!w.state.RouteRunning);
        QVERIFY(w.runner.EndedByError());
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        QVERIFY(!w.display.infos.contains(kComplete));
        QVERIFY(!w.display.calls.contains(QStringLiteral("ended")));
        QCOMPARE(w.state.CurrentStep, 0);  // a resume sends the turnout the loss cut short again
    }

    // The same on the virtual clock, byte by byte: the port goes as the second byte of the second step goes
    // out; what was still on its way is dropped, the rest of the route sends nothing.
    void aPortLostInTheMiddleOfACommandSendsNothingMore() {
        EngineRig w;
        TestRegistry registry;
        auto fakeLine = std::make_shared<FakeLine>();
        CommandStationLink link;
        link.setPortFactory(FakeCommDevice::factory(fakeLine));
        link.ensureLoaded();
        QObject::connect(&link, &CommandStationLink::PortLost, [&w] { w.runner.LineLost(); });
        w.line.onSend([&](int) {
            if (w.line.sent().size() == 5) fakeLine->device->vanish();
        });
        w.run({"Turnout #;5;Position-;Curve", "Turnout #;6;Position-;Straight", "Wait Time-;2;Units-Seconds",
               trainStep(12, "Forward", 5), "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF"});

        QCOMPARE(w.line.bytes(), (QList<int>{34, 5, 32, 33, 6}));
        QCOMPARE(w.boxes.shown().size(), 1);
        QCOMPARE(w.boxes.last().title, kLostTitle);
        QCOMPARE(w.boxes.last().style, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly);
        QVERIFY(w.runner.EndedByError());
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        QCOMPARE(w.display.info, QStringLiteral("Route Stopped!"));
        QVERIFY(!w.display.infos.contains(kComplete));
        QCOMPARE(w.state.CurrentStep, 1);
        // The run's end: the editor unlocked, the waiting step never begun.
        QVERIFY(!w.display.locked);
        // Each step's pause ends at the first poll past its second; nothing after the fifth byte.
        QCOMPARE(w.elapsed(), 1050 + 300 + 300 + 300 + 1050 + 300);

        // Another run, the port open again: its bytes go out as ever.
        w.line.clear();
        w.boxes.clear();
        w.state.StopRequested = false;
        w.run({"Turnout #;7;Position-;Curve"});
        QCOMPARE(w.line.bytes(), (QList<int>{34, 7, 32}));
        QVERIFY(w.boxes.shown().isEmpty());
        QCOMPARE(w.display.routeCaption, kComplete);
    }

    // A port lost while no route runs ends nothing and says nothing here (the setup window shows it).
    void aPortLostWithoutARunChangesNothing() {
        EngineRig w;
        w.state.RouteRunning = false;
        w.runner.LineLost();
        QVERIFY(w.boxes.shown().isEmpty());
        QVERIFY(!w.state.StopRequested);
        w.commands.ToCurve(5);  // learn and play's turnouts still go out
        QCOMPARE(w.line.bytes(), (QList<int>{34, 5, 32}));
    }
};

QTEST_MAIN(tst_RouteRunnerSerial)
#include "tst_RouteRunnerSerial.moc"
