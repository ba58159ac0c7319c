#include <QtTest>

#include "BugReport.h"
#include "EngineRig.h"
#include "RunButtonsDisplay.h"
#include "RunStarter.h"

namespace {

const QString turnoutCurve5 = QStringLiteral("Turnout #;5;Position-;Curve");
const QString turnoutStraight6 = QStringLiteral("Turnout #;6;Position-;Straight");

// The run panel's buttons as calls, in order; the looks a refused run puts back are counted.
struct RecordingButtons : RunButtonsDisplay {
    QStringList calls;
    QString routeFileAnswer;
    bool loop = false;
    int keptLooks = 0;

    QString askForRouteFile() override {
        calls << QStringLiteral("ask");
        return routeFileAnswer;
    }
    bool loopChecked() const override { return loop; }
    void keepIdleLook() override {
        ++keptLooks;
        calls << QStringLiteral("keep");
    }
    void restoreIdleLook() override {
        --keptLooks;
        calls << QStringLiteral("restore");
    }
    void dropIdleLook() override {
        --keptLooks;
        calls << QStringLiteral("drop");
    }
    void blinkRunButton(bool on) override {
        calls << (on ? QStringLiteral("blink") : QStringLiteral("no blink"));
    }
    void showExecutePreparing() override { calls << QStringLiteral("execute preparing"); }
    void showExecuteRunning() override { calls << QStringLiteral("execute running"); }
    void showExecuteAsStopButton() override { calls << QStringLiteral("execute is stop"); }
    void showExecuteStopped() override { calls << QStringLiteral("execute stopped"); }
    void showResumeAsStopButton() override { calls << QStringLiteral("resume is stop"); }
    void showResumeRunning() override { calls << QStringLiteral("resume running"); }
    void showResumeStopped() override { calls << QStringLiteral("resume stopped"); }
};

struct StarterRig : EngineRig {
    RecordingButtons buttons;
    int scheduleStops = 0;
    RunStarter starter{state, steps, display, buttons, commands, runner, [this] { ++scheduleStops; }};
    StarterRig() {
        state.RouteRunning = false;
        state.CurrentRouteFile = folder.file(QStringLiteral("starter test.txt"));
    }
};

}  // namespace

class tst_RunStarter : public QObject {
    Q_OBJECT
private slots:
    // Without a route file the user is reminded and asked for one; the run waits for the next click.
    void aRouteFileIsAskedForFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::newRow("chosen") << "/routes/new.txt";
        QTest::newRow("cancelled") << "";
    }
    void aRouteFileIsAskedForFirst() {
        QFETCH(QString, answer);
        StarterRig w;
        w.route({turnoutCurve5});
        w.state.CurrentRouteFile.clear();
        w.buttons.routeFileAnswer = answer;
        w.starter.ExecuteClick();
        QCOMPARE(w.boxes.prompts(), QStringList{"Please Open or Create a New Auto File first !"});
        QCOMPARE(w.buttons.calls, QStringList{"ask"});
        QCOMPARE(w.state.CurrentRouteFile, answer);
        QVERIFY(w.line.sent().isEmpty());
    }

    void anEmptyRouteIsRefused() {
        StarterRig w;
        w.starter.ExecuteClick();
        w.starter.ResumeClick();
        QCOMPARE(w.boxes.prompts(), (QStringList{"Route is Empty!", "Route is Empty!"}));
        QCOMPARE(w.boxes.last().title, QStringLiteral("Velquin Solvanti - Information"));
        QVERIFY(w.buttons.calls.isEmpty());
    }

    // Execute prepares for 100 ms, runs the route as a stop button, and a second click inside the run stops
    // it and the schedule: the step under way cuts its pause short but still sends its command. Resume then
    // goes on with the step that was not carried out.
    void executeStopThenResume() {
        StarterRig w;
        w.route({turnoutCurve5, turnoutStraight6, turnoutCurve5});
        w.state.StopRequested = true;  // left over from an earlier stop
        QStringList atStop;
        OneShot stopClick(2500, [&] {
            atStop = w.buttons.calls;
            w.starter.ExecuteClick();
        });
        w.starter.ExecuteClick();
        QCOMPARE(atStop,
                 (QStringList{"keep", "execute preparing", "execute running", "execute is stop", "blink"}));
        QCOMPARE(w.buttons.calls.mid(atStop.size()), (QStringList{"no blink", "execute stopped", "drop"}));
        QCOMPARE(w.line.trace(w.start), QStringLiteral("34@1150 5@1450 32@1750 33@2500 6@2800 32@3100"));
        QCOMPARE(w.scheduleStops, 1);
        QVERIFY(!w.state.RouteRunning);
        QCOMPARE(w.buttons.keptLooks, 0);

        w.line.clear();
        w.buttons.calls.clear();
        w.buttons.loop = false;
        w.starter.ResumeClick();
        QCOMPARE(w.line.bytes(), (QList<int>{34, 5, 32}));
        QCOMPARE(w.buttons.calls, (QStringList{"keep", "resume is stop", "blink", "resume running", "drop"}));
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Execution is Complete!"));
    }

    // The runner refuses a run with the power off, Execute's save of the route file fails, or the user
    // declines to save a route read only in part over its file: the buttons are put back as they were,
    // nothing blinks.
    void aRefusedRunPutsTheButtonsBack_data() {
        QTest::addColumn<bool>("resume");
        QTest::addColumn<QString>("cause");
        QTest::newRow("execute, power off") << false << "power off";
        QTest::newRow("resume, power off") << true << "power off";
        QTest::newRow("execute, save fails") << false << "save fails";
        QTest::newRow("execute, save over a partly read file declined") << false << "declined";
    }
    void aRefusedRunPutsTheButtonsBack() {
        QFETCH(bool, resume);
        QFETCH(QString, cause);
        StarterRig w;
        if (cause == "save fails")
            w.state.CurrentRouteFile = w.folder.file(QStringLiteral("no such folder/route.txt"));
        else if (cause == "power off")
            w.state.PowerIsOn = false;
        const QByteArray onDisk = "#;1\r\n#;2\r\n";
        if (cause == "declined") {
            w.folder.write(QStringLiteral("starter test.txt"), onDisk);
            w.state.IncompleteRouteFile = w.state.CurrentRouteFile;
            w.boxes.answerNext(MsgBoxAnswer::No);
        }
        w.route({turnoutCurve5});
        resume ? w.starter.ResumeClick() : w.starter.ExecuteClick();
        QVERIFY(!w.state.RouteRunning);
        QVERIFY(!w.state.RunBlinkPhase);
        QCOMPARE(w.buttons.calls.mid(w.buttons.calls.size() - 2), (QStringList{"no blink", "restore"}));
        QCOMPARE(w.buttons.keptLooks, 0);
        QVERIFY(w.line.sent().isEmpty());
        QCOMPARE(w.bugReports.problems.size(), cause == "save fails" ? 1 : 0);
        if (cause == "declined") QCOMPARE(w.folder.read(QStringLiteral("starter test.txt")), onDisk);
    }

    // A step that cannot be read ends the run; its button is given back as a stop click leaves it, and
    // the next click starts a new run instead of stopping one that is over.
    void anErrorInTheRunGivesTheButtonBack_data() {
        QTest::addColumn<bool>("resume");
        QTest::newRow("execute") << false;
        QTest::newRow("resume") << true;
    }
    void anErrorInTheRunGivesTheButtonBack() {
        QFETCH(bool, resume);
        StarterRig w;
        w.route({turnoutCurve5, "Wait Time-;" + QString(40000, u'9') + ";Units-Seconds", turnoutStraight6});
        w.state.CurrentStep = 1;
        resume ? w.starter.ResumeClick() : w.starter.ExecuteClick();
        QCOMPARE(w.buttons.calls.mid(w.buttons.calls.size() - 3),
                 (QStringList{"no blink", resume ? "resume stopped" : "execute stopped", "drop"}));
        QCOMPARE(w.buttons.keptLooks, 0);
        QVERIFY(!w.state.RouteRunning);
        QVERIFY(!w.state.RunBlinkPhase);
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        QCOMPARE(w.line.bytes(), resume ? QList<int>{} : (QList<int>{34, 5, 32}));

        w.buttons.calls.clear();
        w.steps.steps.removeAt(1);
        w.starter.ExecuteClick();
        QCOMPARE(w.buttons.calls.first(), QStringLiteral("keep"));
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Execution is Complete!"));
    }

    // A ticked loop box runs the route in loop mode until the stop click (after the 100 ms of preparing).
    void theLoopBoxSetsLoopMode() {
        StarterRig w;
        w.route({"#;remark"});
        w.buttons.loop = true;
        OneShot stopClick(200, [&] { w.starter.ExecuteClick(); });
        w.starter.ExecuteClick();
        QVERIFY(w.state.LoopMode);
        QVERIFY(w.display.progress >= 1);
    }
};

QTEST_MAIN(tst_RunStarter)
#include "tst_RunStarter.moc"
