#include <QtTest>

#include "BugReport.h"
#include "EngineRig.h"
#include "RouteRunner.h"

namespace {

const QString turnoutCurve5 = QStringLiteral("Turnout #;5;Position-;Curve");

void run(EngineRig& w, const QStringList& lines) {
    w.run(lines);
}

}  // namespace

class tst_RouteRunner : public QObject {
    Q_OBJECT
private slots:
    // Train, turnout, remark, decoder, wait and a train reversing: every byte with its time, the step's
    // caption while it goes out, and what the display shows at the normal end.
    void aWholeRoute() {
        EngineRig w;
        Globals::MomentumFactor = 100;
        w.noteCaptions(w.display.routeCaption);
        QStringList seen;
        OneShot duringTheWait(7000, [&] {
            seen << w.display.info << QString::number(w.display.waiting) << QString::number(!w.display.locked)
                 << QString::number(w.display.progress) << QString::number(w.display.running);
        });
        run(w, {trainStep(12, "Forward", 5), turnoutCurve5, "#;Yard shuttle",
                "Function Decoder #;3;F1-;OFF;F2-;ON;F3-;OFF;F4-;ON", "Wait Time-;2;Units-Seconds",
                trainStep(12, "Reverse", 0)});

        QCOMPARE(w.line.trace(w.start),
                 QStringLiteral("5@1050 12@1350 34@2500 5@2800 32@3100 74@4450 3@4750 15@8900 12@9200 0@9500 "
                                "12@9800"));
        const QString train = QStringLiteral("Running Train/Engine #: 12");
        const QString turnout = QStringLiteral("Turnout # 5 Position: Curve");
        const QString decoder = QStringLiteral("Decoder #:3 F1=OFF; F2=ON; F3=OFF; F4=ON");
        QCOMPARE(w.captionsAtBytes, (QStringList{train, train, turnout, turnout, turnout, decoder, decoder,
                                                 train, train, train, train}));
        QCOMPARE(seen, (QStringList{"Waiting: 1 Seconds", "1", "0", "5", "1"}));
        QCOMPARE(w.elapsed(), 9900);

        // The normal end.
        QVERIFY(!w.state.RouteRunning);
        QVERIFY(!w.state.StopRequested);
        QCOMPARE(w.state.CurrentStep, 6);
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Execution is Complete!"));
        QCOMPARE(w.display.info, QStringLiteral("Route Execution is Complete!"));
        QCOMPARE(w.display.progress, 6);
        QVERIFY(!w.display.waiting);
        QCOMPARE(w.display.calls, (QStringList{"lock", "running", "forward", "speed", "reverse", "speed",
                                               "idle", "unlock", "ended"}));
        // Music played for the run and silenced at its end; the route was saved as it started.
        QCOMPARE(w.display.musicStarts, 1);
        QVERIFY(!w.display.musicOn);
        QVERIFY(w.folder.read("runner test.txt").startsWith("Train/Engine #;12;"));
    }

    // A stop during a wait ends it at the next poll; resuming continues with the step after the wait.
    void stopDuringAWaitAndResume() {
        EngineRig w;
        OneShot stopButton(3010, [&] {
            w.state.RouteRunning = false;
            w.state.StopRequested = true;
        });
        run(w,
            {trainStep(12, "Forward", 3), "Wait Time-;10;Units-Seconds", "Turnout #;7;Position-;Straight"});
        QCOMPARE(w.line.bytes(), (QList<int>{3, 12}));
        QCOMPARE(w.elapsed(), 3050);
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        QCOMPARE(w.display.info, QStringLiteral("Route Stopped!"));
        QCOMPARE(w.steps.currentIndex, 1);
        QCOMPARE(w.state.CurrentStep, 2);
        QVERIFY(w.state.StopRequested);
        QCOMPARE(w.display.calls.mid(w.display.calls.size() - 4),
                 (QStringList{"resume offered", "stopped", "idle", "unlock"}));
        QVERIFY(!w.display.locked);
        QVERIFY(!w.display.musicOn);

        w.line.clear();
        w.display.calls.clear();
        w.state.StopRequested = false;
        w.state.RouteRunning = true;
        w.runner.ResumeRoute();
        QCOMPARE(w.line.bytes(), (QList<int>{33, 7, 32}));
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Execution is Complete!"));
        QCOMPARE(w.display.calls.mid(w.display.calls.size() - 5),
                 (QStringList{"idle", "unlock", "ended", "loop enabled", "execute enabled"}));
        QCOMPARE(w.display.progress, 3);
    }

    // A step with a value no step can read (a line edited by hand) ends the run as a stop does: every train
    // of the route is stopped, passing over the line that cannot be read, the window is given back with
    // "Route Stopped!", and only then is the error told. A resume goes on after the step that failed.
    void anUnreadableStepEndsTheRunAsAStop_data() {
        QTest::addColumn<QString>("badLine");
        QTest::addColumn<QString>("skippedInfo");
        QTest::newRow("train address of 40000 characters")
            << "Train/Engine #;" + QString(40000, u'7') +
                   ";Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF"
            << "Not sent: the train address of step 2 cannot be read (Overflow)";
        QTest::newRow("wait of 40000 digits") << "Wait Time-;" + QString(40000, u'9') + ";Units-Seconds"
                                              << "";
    }
    void anUnreadableStepEndsTheRunAsAStop() {
        QFETCH(QString, badLine);
        QFETCH(QString, skippedInfo);
        EngineRig w;
        QString infoAtTheBox;
        qsizetype bytesAtTheBox = -1;
        w.boxes.whileOpen([&](const MessageBoxRequest&) {
            infoAtTheBox = w.display.info;
            bytesAtTheBox = w.line.sent().size();
        });
        run(w, {trainStep(3, "Forward", 7), badLine, trainStep(4, "Forward", 5), turnoutCurve5});

        // Train 3 was started; then both trains of the route get speed 0, train 4 without ever starting.
        QCOMPARE(w.line.trace(w.start), QStringLiteral("7@1050 3@1350 0@1400 3@1700 0@2100 4@2400"));
        QVERIFY(!w.state.RouteRunning);
        QVERIFY(w.runner.EndedByError());
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        QCOMPARE(w.display.info, QStringLiteral("Route Stopped!"));
        const qsizetype stopping = w.display.calls.indexOf("trains stopping");
        QVERIFY(stopping > 0);
        QCOMPARE(w.display.calls.mid(stopping),
                 (QStringList{"trains stopping", "speed", "speed", "trains stopped", "resume offered",
                              "stopped", "idle", "unlock"}));
        QVERIFY(!w.display.locked);
        QVERIFY(!w.display.musicOn);
        QCOMPARE(w.display.infos.contains(skippedInfo), !skippedInfo.isEmpty());
        QCOMPARE(w.boxes.prompts(), QStringList{"Run-time error '6':\r\n\r\nOverflow"});
        QCOMPARE(infoAtTheBox, QStringLiteral("Route Stopped!"));
        QCOMPARE(bytesAtTheBox, 6);
        QCOMPARE(w.state.CurrentStep, 2);
        QCOMPARE(w.steps.currentIndex, 1);
    }

    // In loop mode the run starts again from the first step with the same music, until stopped.
    void loopModeRunsAgainUntilStopped() {
        EngineRig w;
        w.state.LoopMode = true;
        OneShot stopButton(5000, [&] {
            w.state.RouteRunning = false;
            w.state.StopRequested = true;
        });
        run(w, {turnoutCurve5});
        QCOMPARE(w.line.trace(w.start),
                 QStringLiteral("34@1050 5@1350 32@1650 34@3000 5@3300 32@3600 34@4950 5@5250 32@5550"));
        QCOMPARE(w.display.musicStarts, 1);
        // The pass after the stop finds the run over and gives the window back.
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        QVERIFY(!w.display.locked);
        QVERIFY(!w.display.musicOn);
    }

    // A looping route that never waits still lets the stop button in, and counts every step.
    void aLoopOfRemarksCanBeStopped() {
        EngineRig w;
        w.state.LoopMode = true;
        OneShot stopButton(20, [&] { w.state.RouteRunning = false; });
        run(w, {"#;first", "Start Sensor #;1; Setup : Mode-;Wait", "    #;inside",
                "End Sensor #;1; Setup : Mode-;Wait"});
        QVERIFY(w.line.sent().isEmpty());
        QVERIFY(w.elapsed() >= 20 && w.elapsed() < 40);
        QCOMPARE(w.display.progress, 4);
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        QVERIFY(!w.display.locked);
    }

    void timingSteps_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("trace");
        QTest::addColumn<QStringList>("boxes");
        QTest::newRow("daily drives the train forward")
            << "Train/Engine # ;5;Time; 10:30 ;Date; Daily ;Speed;9;Function;ON;Momentum;OFF"
            << "25@1050 5@1350"
            << QStringList{"Target Date: Daily", "TargetTime: 10:30", "Address5", "Speed:9",
                           "FunctionTrue",       "MomentumOFF"};
        QTest::newRow("a date only shows the boxes")
            << "    Train/Engine # ;5;Time;10:30;Date;6/1/2024;Speed;9;Function;OFF;Momentum;ON"
            << "" << QStringList{"Target Date: 6/1/2024", "TargetTime: 10:30", "Address5", "Speed:9",
                                 "FunctionFalse",         "MomentumON"};
        QTest::newRow("unknown momentum keeps the last")
            << "Train/Engine # ;5;Time;10:30;Date;Daily;Speed;9;Function;OFF;Momentum;maybe"
            << "" << QStringList{"Target Date: Daily", "TargetTime: 10:30", "Address5", "Speed:9",
                                 "FunctionFalse",      "MomentumFalse"};
    }
    void timingSteps() {
        QFETCH(QString, line);
        QFETCH(QString, trace);
        QFETCH(QStringList, boxes);
        EngineRig w;
        run(w, {line});
        QCOMPARE(w.line.trace(w.start), trace);
        QCOMPARE(w.boxes.prompts(), boxes);
        for (const MessageBoxRequest& box : w.boxes.shown()) {
            QCOMPARE(box.style, 0);
            QCOMPARE(box.title, programTitle());
        }
    }

    void powerOffRefusesARun_data() {
        QTest::addColumn<bool>("resume");
        QTest::addColumn<QString>("title");
        QTest::newRow("run") << false << "Velquin Intelligence - Route Run Information";
        QTest::newRow("resume") << true << "Velquin Intelligence - Resume Route Information";
    }
    void powerOffRefusesARun() {
        QFETCH(bool, resume);
        QFETCH(QString, title);
        EngineRig w;
        w.state.PowerIsOn = false;
        w.steps.append(turnoutCurve5, 3, 11);
        if (resume)
            w.runner.ResumeRoute();
        else
            w.runner.RunRoute();
        QVERIFY(w.line.sent().isEmpty());
        QCOMPARE(w.boxes.prompts(),
                 QStringList{"Power is OFF! Please Turn Power ON before activating Digital Devices."});
        QCOMPARE(w.boxes.last().title, title);
        QCOMPARE(w.boxes.last().style, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly);
        QVERIFY(!w.display.locked);
        QVERIFY(w.display.musicStarts == 0);
        QCOMPARE(w.elapsed(), 0);
    }

    // Waits in minutes are counted up in whole seconds and waited in full, also when the step's number or
    // its length in seconds does not fit in 16 bits.
    void longWaits() {
        EngineRig w;
        QString counted;
        OneShot look(1050 + 61000, [&] { counted = w.display.info; });
        run(w, {"Wait Time-;2;Units-Minutes", turnoutCurve5});
        QCOMPARE(w.line.sent().first().tick - w.start, 1050 + 120050 + 1050);
        QCOMPARE(counted, QStringLiteral("Waiting: 60 Seconds"));

        // 547 minutes are more seconds than 16 bits hold.
        const qint64 start = w.clock.tickCount();
        w.runner.WaitAnalysisRoutine(547, "Minutes");
        QCOMPARE(w.clock.tickCount() - start, 547 * 60000LL + 50);
        QVERIFY(!w.display.waiting);

        // A step of 40000 seconds runs as a wait (until the stop button ends it).
        w.line.clear();
        OneShot stopButton(5000, [&] {
            counted = w.display.info;
            w.state.RouteRunning = false;
            w.state.StopRequested = true;
        });
        run(w, {"Wait Time-;40000;Units-Seconds", turnoutCurve5});
        QCOMPARE(counted, QStringLiteral("Waiting: 3 Seconds"));
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
    }

    // A wait line without units of its own takes those of the wait step before it in the same run.
    void aWaitWithoutUnitsKeepsThePreviousUnits() {
        EngineRig w;
        run(w, {"Wait Time-;1;Units-Minutes", "Wait Time-;1;", turnoutCurve5});
        QCOMPARE(w.line.sent().first().tick - w.start, 1050 + 60050 + 1050 + 60050 + 1050);
    }

    // Numbers a route file edited by hand can hold never reach the line; the run goes on.
    void outOfRangeStepsSendNothing_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("why");
        QTest::newRow("train 81") << trainStep(81, "Forward", 5)
                                  << "Not sent: train address 81 is outside 0 to 80";
        QTest::newRow("speed 15") << trainStep(12, "Forward", 15)
                                  << "Not sent: speed step 15 is outside 0 to 14";
        QTest::newRow("train 99999")
            << "Train/Engine #;99999;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF"
            << "Not sent: train address 99999 is outside 0 to 80";
        QTest::newRow("speed 1e6")
            << "Train/Engine #;3;Direction;Forward;Speed:;1e6;Function:;OFF;Momentum;ON"
            << "Not sent: speed step 1000000 is outside 0 to 14";
        QTest::newRow("turnout 0") << "Turnout #;0;Position-;Curve"
                                   << "Not sent: turnout address 0 is outside 1 to 256";
        QTest::newRow("turnout 257") << "    Turnout #;257;Position-;Straight"
                                     << "Not sent: turnout address 257 is outside 1 to 256";
        QTest::newRow("decoder 256") << "Function Decoder #;256;F1-;ON;F2-;OFF;F3-;OFF;F4-;OFF"
                                     << "Not sent: decoder address 256 is outside 0 to 255";
    }
    void outOfRangeStepsSendNothing() {
        QFETCH(QString, line);
        QFETCH(QString, why);
        EngineRig w;
        w.noteCaptions(w.display.info);
        run(w, {line, turnoutCurve5});
        QCOMPARE(w.line.bytes(), (QList<int>{34, 5, 32}));
        QCOMPARE(w.captionsAtBytes.first(), why);
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Execution is Complete!"));
    }

    // Resuming after the list was cut below the step the run stopped at ends at once, normally.
    void resumeAfterTheListWasShortened() {
        EngineRig w;
        w.steps.append(turnoutCurve5, 3, 11);
        w.steps.append("#;remark", 8, 16);
        w.state.CurrentStep = 5;
        w.runner.ResumeRoute();
        QVERIFY(w.line.sent().isEmpty());
        QVERIFY(!w.state.RouteRunning);
        QCOMPARE(w.state.CurrentStep, 2);
        QCOMPARE(w.display.info, QStringLiteral("Route Execution is Complete!"));
        QVERIFY(!w.display.locked);
    }

    // A route file that cannot be saved ends the run before its first step; the window is given back and the
    // music stopped.
    void aFailedSaveGivesTheWindowBack() {
        EngineRig w;
        w.steps.append(turnoutCurve5, 3, 11);
        w.state.CurrentRouteFile = w.folder.file("no such folder/route.txt");
        w.state.RouteRunning = true;
        w.runner.RunRoute();
        QCOMPARE(w.bugReports.problems.size(), 1);
        QVERIFY(w.line.sent().isEmpty());
        QVERIFY(!w.state.RouteRunning);
        QVERIFY(!w.display.locked);
        QVERIFY(!w.display.musicOn);
        QCOMPARE(w.display.calls, (QStringList{"lock", "resume offered", "stopped", "idle", "unlock"}));
    }

    void lastSpeedAndDirectionComeFromEarlierSteps() {
        EngineRig w;
        w.route({trainStep(12, "Reverse", 9), "    " + trainStep(7, "Forward", 4),
                 trainStep(12, "Forward", 2), turnoutCurve5, trainStep(7, "Forward", 1)});
        w.commands.CheckForLastSpeed(12);
        w.commands.CheckForLastDirection(12);
        QCOMPARE(int(w.commands.LastSpeed()), 2);
        QCOMPARE(w.commands.LastDirection(), QStringLiteral("Forward"));
        w.commands.CheckForLastSpeed(7);
        QCOMPARE(int(w.commands.LastSpeed()), 4);
        // No earlier step for the train: the answer stays as it was.
        w.commands.CheckForLastSpeed(30);
        QCOMPARE(int(w.commands.LastSpeed()), 4);
        QCOMPARE(w.state.StepKind, QStringLiteral("Turnout #"));
        w.steps.setCurrent(0);
        w.commands.CheckForLastSpeed(12);
        w.commands.CheckForLastDirection(12);
        QCOMPARE(int(w.commands.LastSpeed()), 0);
        QCOMPARE(w.commands.LastDirection(), QStringLiteral("Forward"));
    }
};

QTEST_MAIN(tst_RouteRunner)
#include "tst_RouteRunner.moc"
