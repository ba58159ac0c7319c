/*
 * Drives the main window's run controls through a RunRig and checks what reaches the line, the
 * message boxes and the file dialogs. A click on Execute or Resume does not return until the run
 * it starts has ended, so whatever must happen or be seen in the middle of a run is handed to
 * rig.at before the click. Times are read from the rig's tick, and the bytes sent are compared as
 * whole lists, so an extra or missing step shows up. Each test builds its own rig and shares
 * nothing with the others except the helpers at the top.
 */
#include <QLineEdit>
#include <QtTest>

#include "AnimatedPanel.h"
#include "CoolList.h"
#include "CoolProgressBar.h"
#include "FXImage.h"
#include "RouteScheduler.h"
#include "RunControls.h"
#include "RunRig.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Toolbar.h"
#include "WindowControl.h"

using namespace RunRigLines;

namespace {
// The run panel's two buttons, which the window keeps to itself.
SSCommand& executeButton(frmMain& main) {
    return windowControl<SSCommand>(main, "cmdExecute");
}
SSCommand& resumeButton(frmMain& main) {
    return windowControl<SSCommand>(main, "cmdResume");
}

// True only when every control listed is enabled, so it proves a full unlock. Its negation would
// prove little, since one disabled control is enough to make it false; executeRunsAndEnds
// therefore tests the locked state on single controls instead.
bool editingUnlocked(frmMain& main) {
    // Only these six even-numbered buttons of Toolbar2 are looked at; the state of the odd ones
    // has no bearing on the result.
    for (int button : {2, 4, 6, 8, 10, 12})
        if (!windowControl<Toolbar>(main, "Toolbar2").Buttons(button).Enabled()) return false;
    return windowControl<CoolList>(main, "StepList").isEnabled() &&
           windowControl<SSCheck>(main, "DailyOption").isEnabled() &&
           windowControl<SSCommand>(main, "cmdOpenAutoFile").isEnabled() &&
           windowControl<QLineEdit>(main, "CurrentAutoFile").isEnabled() &&
           windowControl<QLineEdit>(main, "StartTimeText").isEnabled() &&
           windowControl<QLineEdit>(main, "StopTimeText").isEnabled() &&
           windowControl<SSCommand>(main, "TrainsLabel").isEnabled();
}
}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is not a test of its
// own: it fills the table first, and the slot it is named after then runs once per row, reading
// the row with QFETCH.
class tst_RunControls : public QObject {
    Q_OBJECT

private slots:
    void executeWithoutRouteFile_data();
    void executeWithoutRouteFile();
    void emptyRouteIsRefused_data();
    void emptyRouteIsRefused();
    void executeRunsAndEnds();
    void stopThenResume();
    void newRunClearsTheStopRequest();
    void anErrorInAStepGivesTheWindowBack();
    void aStopPassesOverALineItCannotRead();
    void refusedForPowerOffLeavesTheIdleLook_data();
    void refusedForPowerOffLeavesTheIdleLook();
    void resumeStopEndsARunningWait();
    void loopRunsUntilStopped();
    void loopCheckAnimates();
    void executeHoverLooks();
    void resumeAutoRouteArmsOnce();
};

void tst_RunControls::executeWithoutRouteFile_data() {
    QTest::addColumn<bool>("choose");
    QTest::newRow("a file is chosen") << true;
    QTest::newRow("the dialog is cancelled") << false;
}

// The reminder, then the dialog; the run waits for the next press.
void tst_RunControls::executeWithoutRouteFile() {
    QFETCH(bool, choose);
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    // Cleared after the route is filled in, so the route has a step and only the file is missing.
    // With no step as well, the press could be refused for the empty route instead.
    main.CurrentRouteFile.clear();
    const QString chosen = rig.folder.file(QStringLiteral("RouteFiles/new route.txt"));
    // The answer is queued before the click because the dialog is asked for, and answered, inside
    // it.
    if (choose)
        rig.dialogs.chooseNext(chosen);
    else
        rig.dialogs.cancelNext();
    executeButton(main).click();
    QCOMPARE(rig.boxes.prompts(),
             QStringList{QStringLiteral("Please Open or Create a New Auto File first !")});
    QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Exclamation));
    QCOMPARE(rig.boxes.last().title, QStringLiteral("Velquin Solvanti - Friendly Reminder"));
    QCOMPARE(rig.dialogs.requests().size(), 1);
    const FileDialogRequest& request = rig.dialogs.last();
    QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
    QCOMPARE(request.title, QStringLiteral("Velquin Intelligence - Solvanti - Save New Route Setup File"));
    QCOMPARE(request.filter, QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat"));
    QCOMPARE(request.filterIndex, 1);
    // Both sides are made canonical so that links or relative parts in one spelling of the folder
    // do not make the same place look different.
    QCOMPARE(QDir(request.initialFolder).canonicalPath(),
             QDir(rig.folder.file("RouteFiles")).canonicalPath());
    // Cancelling leaves the name empty, so a later press would ask again; choosing only stores the
    // name and sends nothing yet.
    QCOMPARE(main.CurrentRouteFile, choose ? chosen : QString());
    QVERIFY(rig.line->bytes().isEmpty());
    QCOMPARE(executeButton(main).Caption(), QStringLiteral(" Execute"));

    if (!choose) return;
    executeButton(main).click();
    // One turnout step is three bytes with the turnout's number in the middle: 5 here, and 33, 6,
    // 32 for turnoutStraight6 in the tests below.
    QCOMPARE(rig.line->bytes(), (QList<int>{34, 5, 32}));
    // The press that runs the route also writes it to the newly chosen file, one line per step,
    // each ended by CR LF.
    QCOMPARE(rig.folder.read(QStringLiteral("RouteFiles/new route.txt")),
             (turnoutCurve5 + "\r\n").toLatin1());
}

void tst_RunControls::emptyRouteIsRefused_data() {
    QTest::addColumn<QString>("button");
    QTest::newRow("execute") << "cmdExecute";
    QTest::newRow("resume") << "cmdResume";
}

void tst_RunControls::emptyRouteIsRefused() {
    QFETCH(QString, button);
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    // Enabled up front so that the checks at the end can tell that a refusal leaves both buttons
    // on, whichever of them was pressed.
    resumeButton(main).setEnabled(true);
    SSCommand* pressed = &windowControl<SSCommand>(main, qPrintable(button));
    // Read before the press, so the check compares the button with itself and holds for both rows
    // without spelling out either caption.
    const QString caption = pressed->Caption();
    pressed->click();
    QCOMPARE(rig.boxes.prompts(), QStringList{QStringLiteral("Route is Empty!")});
    QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Critical));
    QCOMPARE(rig.boxes.last().title, QStringLiteral("Velquin Solvanti - Information"));
    QCOMPARE(pressed->Caption(), caption);
    QVERIFY(executeButton(main).isEnabled());
    QVERIFY(resumeButton(main).isEnabled());
    QVERIFY(!main.RouteRunning);
}

// Execute's look while the route runs, the bytes with their pauses, and the
// look after the normal end.
void tst_RunControls::executeRunsAndEnds() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.provideMusic();
    rig.powerOn();
    rig.setRoute({turnoutCurve5, turnoutStraight6});
    // A failed QCOMPARE inside the lambda leaves only the lambda, and a callback that never ran
    // would fail nothing at all. The flag is set first and checked after the click, so a look that
    // was never taken counts as a failure.
    bool seen = false;
    // Half a second in, the run is still in the pauses before its first step, as the first byte
    // comes no earlier than 1100 ms. The running look must therefore be in place before anything
    // is sent.
    rig.at(500, [&] {
        seen = true;
        // The run on the window: the notice, the animation, the locked editor.
        QCOMPARE(windowControl<SSPanel>(main, "RunNotifyPanel").Caption(), QStringLiteral("Running..."));
        QCOMPARE(windowControl<SSPanel>(main, "RunPanel").Caption(), QStringLiteral("Running..."));
        QCOMPARE(windowControl<CoolList>(main, "StepList").BackSelectedG1(), 0x00FF00u);
        QVERIFY(windowControl<Timer>(main, "tmrAnimate").isEnabled());
        QVERIFY(!windowControl<CoolList>(main, "StepList").isEnabled());
        QVERIFY(!windowControl<SSCommand>(main, "TrainsLabel").isEnabled());
        QVERIFY(rig.sound.isPlaying());
        QCOMPARE(executeButton(main).Caption(), QStringLiteral("    Stop"));
        // Colours hold red in the lowest byte, so 255 is red and the 0x80FFFF of the hover test is
        // light yellow.
        QCOMPARE(executeButton(main).ForeColor(), 255u);
        QCOMPARE(executeButton(main).TextStyle(), 3);
        QCOMPARE(executeButton(main).Picture(), windowControl<FXImage>(main, "RunOffPic").Picture());
        QVERIFY(!resumeButton(main).isEnabled());
        QVERIFY(windowControl<Timer>(main, "RunButtonTimer").isEnabled());
        QVERIFY(main.RouteRunning);
    });
    const qint64 start = rig.tick();
    executeButton(main).click();
    QVERIFY(seen);
    QCOMPARE(rig.line->bytes(), (QList<int>{34, 5, 32, 33, 6, 32}));
    // The first gap runs from start to the first byte, and each later one from a byte to the next.
    // For two steps, gaps 1 and 2 lie inside the first step and gap 3 lies between the steps.
    const QList<qint64> gaps = rig.line->gaps(start);
    QVERIFY2(gaps[0] >= 1100,
             qPrintable(rig.line->trace(start)));  // 100 ms preparing, 1 s before the step
    QCOMPARE(gaps.mid(1, 2), (QList<qint64>{300, 300}));
    // From the last byte of step one to the first of step two: the usual 300 ms after a byte and
    // the 1 s before a step make 1300.
    QVERIFY2(gaps[3] >= 1300, qPrintable(rig.line->trace(start)));
    QCOMPARE(executeButton(main).Caption(), QStringLiteral(" Execute"));
    QCOMPARE(executeButton(main).ForeColor(), 0x00FF00u);
    QVERIFY(executeButton(main).isEnabled());
    QVERIFY(!main.RouteRunning);
    QVERIFY(rig.boxes.shown().isEmpty());
    // The window at the normal end.
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(),
             QStringLiteral("Route Execution is Complete!"));
    QCOMPARE(windowControl<SSPanel>(main, "InfoPanel").Caption(),
             QStringLiteral("Route Execution is Complete!"));
    QCOMPARE(windowControl<SSPanel>(main, "RunNotifyPanel").Caption(), QStringLiteral("Idle"));
    QCOMPARE(windowControl<SSPanel>(main, "RunPanel").Caption(), QStringLiteral("Route Run"));
    QCOMPARE(windowControl<CoolList>(main, "StepList").BackSelectedG1(), 0xFFC0C0u);
    // The bar ends at the number of steps in the route, two here.
    QCOMPARE(windowControl<CoolProgressBar>(main, "RunProgressBar").Value(), 2);
    QVERIFY(!resumeButton(main).isEnabled());
    QVERIFY(editingUnlocked(main));
    QVERIFY(!windowControl<Timer>(main, "tmrAnimate").isEnabled());
    QVERIFY(!windowControl<Timer>(main, "TrafficTimer").isEnabled());
    QVERIFY(!windowControl<AnimatedPanel>(main, "AniPanel1").Animated());
    QCOMPARE(main.windowTitle(), QStringLiteral("Velquin Intelligence - Solvanti"));
    // Music played for the run and silenced at its end; the route was saved as
    // it started.
    QCOMPARE(rig.sound.played().size(), 1);
    QVERIFY(!rig.sound.isPlaying());
    QVERIFY(rig.folder.read("RouteFiles/Test route.txt").startsWith("Turnout #;5;"));
}

// A second press of Execute stops the run; Resume then goes on with the step
// that was not carried out.
void tst_RunControls::stopThenResume() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5, turnoutStraight6, turnoutCurve5, turnoutStraight6});
    // Step one sends its bytes at about 1100, 1400 and 1700 ms and step two starts at about 3000,
    // so 2500 falls between them. This nested click is handled while the outer one is still
    // running the route.
    rig.at(2500, [&] { executeButton(main).click(); });  // during the second step's pause
    executeButton(main).click();
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(), QStringLiteral("Route Stopped!"));
    QCOMPARE(executeButton(main).Caption(), QStringLiteral(" Execute"));
    QCOMPARE(executeButton(main).ForeColor(), 0x00FF00u);
    QCOMPARE(resumeButton(main).ForeColor(), 0xFFFFFFu);
    QVERIFY(resumeButton(main).isEnabled());
    QCOMPARE(resumeButton(main).TextStyle(), 3);
    QCOMPARE(windowControl<SSPanel>(main, "RunNotifyPanel").Caption(), QStringLiteral("Idle"));
    QVERIFY(editingUnlocked(main));
    QVERIFY(!main.RouteRunning);
    const QList<int> first = rig.line->bytes();
    // Step two's bytes are there although the stop came before them: the stop cuts the pause
    // short, the step already begun is still carried out, and the run ends before step three.
    QCOMPARE(first, (QList<int>{34, 5, 32, 33, 6, 32}));
    // Steps three and four send the same bytes as one and two, so the count is what tells them
    // apart. After the clear, a resume that wrongly began at step one would send twelve bytes
    // rather than six.
    rig.line->clear();

    bool seen = false;
    rig.at(500, [&] {
        seen = true;
        QCOMPARE(resumeButton(main).Caption(), QStringLiteral(" Stop"));
        QCOMPARE(resumeButton(main).ForeColor(), 255u);
        QCOMPARE(resumeButton(main).TextStyle(), 3);
        QCOMPARE(resumeButton(main).Picture(), windowControl<FXImage>(main, "ResumeOffPic").Picture());
        // In a resumed run the two buttons change roles: Resume becomes the stop button and
        // Execute is locked until the run is over.
        QVERIFY(!executeButton(main).isEnabled());
    });
    resumeButton(main).click();
    QVERIFY(seen);
    QCOMPARE(rig.line->bytes(), (QList<int>{34, 5, 32, 33, 6, 32}));
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(),
             QStringLiteral("Route Execution is Complete!"));
    QVERIFY(executeButton(main).isEnabled());
}

// A stop leaves the stop request set; the next run must not inherit it, or its
// first pause is cut short.
void tst_RunControls::newRunClearsTheStopRequest() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    // Set by hand to stand for what an earlier stop leaves behind, without having to run and stop
    // a route first.
    main.StopRequested = true;
    const qint64 start = rig.tick();
    executeButton(main).click();
    QCOMPARE(rig.line->bytes(), (QList<int>{34, 5, 32}));
    // 100 ms of preparing and the full 1 s pause make 1100; a leftover request would bring the
    // first byte sooner.
    QVERIFY2(rig.line->sent().first().tick - start >= 1100, qPrintable(rig.line->trace(start)));
}

// A step no one can read (a train address of 40,000 characters) stops the trains and gives the window
// back as a stop does, with the error told once; nothing stays locked in a run that is over.
void tst_RunControls::anErrorInAStepGivesTheWindowBack() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute(
        {train12,
         "Train/Engine #;" + QString(40000, u'1') + ";Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF",
         turnoutCurve5});
    executeButton(main).click();
    // The first step sends 7, 12 and the stop adds 0, 12 for the same train. The turnout's 34, 5,
    // 32 is absent, so the run ended at the unreadable step and did not skip over it.
    QCOMPARE(rig.line->bytes(), (QList<int>{7, 12, 0, 12}));
    QCOMPARE(rig.boxes.prompts(), QStringList{"Run-time error '6':\r\n\r\nOverflow"});
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(), QStringLiteral("Route Stopped!"));
    QCOMPARE(windowControl<SSPanel>(main, "InfoPanel").Caption(), QStringLiteral("Route Stopped!"));
    QCOMPARE(windowControl<SSPanel>(main, "RunNotifyPanel").Caption(), QStringLiteral("Idle"));
    QCOMPARE(windowControl<SSPanel>(main, "RunPanel").Caption(), QStringLiteral("Route Run"));
    QCOMPARE(executeButton(main).Caption(), QStringLiteral(" Execute"));
    QCOMPARE(executeButton(main).Picture(), windowControl<FXImage>(main, "RunOnPic").Picture());
    QVERIFY(executeButton(main).isEnabled());
    QVERIFY(!windowControl<Timer>(main, "RunButtonTimer").isEnabled());
    // An error leaves Resume on, as a stop does and a normal end does not.
    QVERIFY(resumeButton(main).isEnabled());
    QVERIFY(editingUnlocked(main));
    QVERIFY(!main.RouteRunning);
}

// The stop click stops every train of the route; a train line further on that no one can read is passed
// over, not raised as an error in the middle of the stop.
void tst_RunControls::aStopPassesOverALineItCannotRead() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({train12, waitSeconds(10),
                  "Train/Engine #;" + QString(40000, u'1') +
                      ";Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF"});
    // At three seconds the train's bytes are out and the ten-second wait still keeps the run from
    // its third line. The unreadable line is therefore met only by the stop, as it goes through
    // the route for trains.
    rig.at(3000, [&] { executeButton(main).click(); });
    executeButton(main).click();
    QVERIFY2(rig.boxes.shown().isEmpty(), qPrintable(rig.boxes.prompts().join(u'|')));
    QCOMPARE(rig.line->bytes(), (QList<int>{7, 12, 0, 12}));
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(), QStringLiteral("Route Stopped!"));
    QVERIFY(executeButton(main).isEnabled());
    QVERIFY(editingUnlocked(main));
}

// Both buttons give the same refusal text; only the title of the box tells which one was pressed.
void tst_RunControls::refusedForPowerOffLeavesTheIdleLook_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::newRow("execute") << "cmdExecute"
                             << "Velquin Intelligence - Route Run Information";
    QTest::newRow("resume") << "cmdResume"
                            << "Velquin Intelligence - Resume Route Information";
}

void tst_RunControls::refusedForPowerOffLeavesTheIdleLook() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    RunRig rig;
    frmMain& main = *rig.main;
    // The route is filled in but the power is left off, so the power is the only reason for the
    // refusal.
    rig.setRoute({turnoutCurve5});
    resumeButton(main).setEnabled(true);
    SSCommand* pressed = &windowControl<SSCommand>(main, qPrintable(button));
    const QString caption = pressed->Caption();
    // Caption and colour are noted before the press because the two buttons have different idle
    // looks.
    const quint32 colour = pressed->ForeColor();
    pressed->click();
    QCOMPARE(rig.boxes.prompts(), QStringList{QStringLiteral("Power is OFF! Please Turn Power ON "
                                                             "before activating Digital Devices.")});
    QCOMPARE(rig.boxes.last().title, title);
    QCOMPARE(pressed->Caption(), caption);
    QCOMPARE(pressed->ForeColor(), colour);
    QCOMPARE(pressed->TextStyle(), 0);
    QVERIFY(executeButton(main).isEnabled());
    QVERIFY(resumeButton(main).isEnabled());
    QVERIFY(!windowControl<Timer>(main, "RunButtonTimer").isEnabled());
    QVERIFY(!main.RunBlinkPhase);
    QVERIFY(!main.RouteRunning);

    // With the power on, the same press runs the route.
    rig.powerOn();
    // Execute is pressed in both rows, after a refused Resume too, which shows that neither
    // refusal blocks a later run.
    executeButton(main).click();
    QCOMPARE(rig.line->bytes(), (QList<int>{34, 5, 32}));
}

// Stopping a resumed run ends a wait at once instead of sitting out its minute.
void tst_RunControls::resumeStopEndsARunningWait() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({waitSeconds(60), turnoutCurve5});
    // Stands in for an earlier stopped run: Resume goes on from CurrentStep, and 0 makes it begin
    // with the wait.
    main.CurrentStep = 0;
    qint64 stopped = 0;
    rig.at(5000, [&] {
        // Noted just before the stopping click. The outer click returns when the run is over, so
        // the difference below is the time the stop took; a wait sat out to its end would make it
        // more than 50 seconds.
        stopped = rig.tick();
        resumeButton(main).click();
    });
    resumeButton(main).click();
    QVERIFY2(rig.tick() - stopped < 1000, qPrintable(QString::number(rig.tick() - stopped)));
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(), QStringLiteral("Route Stopped!"));
    QCOMPARE(resumeButton(main).Caption(), QStringLiteral(" Resume"));
    QCOMPARE(resumeButton(main).ForeColor(), 0xFFFFFFu);
    QVERIFY(executeButton(main).isEnabled());
    QVERIFY(rig.line->bytes().isEmpty());
    // The wait that was cut short counts as done: CurrentStep has moved from 0 to 1, the turnout,
    // whose bytes were not sent.
    QCOMPARE(main.CurrentStep, 1);
}

// Loop checked before Execute: the route runs again from its first step until
// Execute is pressed again.
void tst_RunControls::loopRunsUntilStopped() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    windowControl<SSCheck>(main, "LoopCheck").click();
    QVERIFY(main.LoopMode);
    rig.at(6000, [&] { executeButton(main).click(); });
    executeButton(main).click();
    const QList<int> bytes = rig.line->bytes();
    // With the pauses seen in executeRunsAndEnds, rounds begin sending at about 1100, 3000 and
    // 4900 ms, so three rounds of three bytes fit before the stop at 6000. A multiple of three
    // means that no round was broken off between its bytes.
    QVERIFY2(bytes.size() >= 9 && bytes.size() % 3 == 0, qPrintable(rig.line->trace()));
    for (int i = 0; i < bytes.size(); i += 3) QCOMPARE(bytes.mid(i, 3), (QList<int>{34, 5, 32}));
    QVERIFY(!main.RouteRunning);
    QVERIFY(!main.LoopMode);  // the stop also ends any schedule, which leaves
                              // loop mode off
}

void tst_RunControls::loopCheckAnimates() {
    RunRig rig;
    frmMain& main = *rig.main;
    windowControl<SSCheck>(main, "LoopCheck").click();
    QVERIFY(main.LoopMode);
    QVERIFY(windowControl<Timer>(main, "LoopTimer").isEnabled());
    // Ten ticks for eight pictures, so the wrap is covered: the first tick shows LoopPic_0, the
    // eighth LoopPic_7, and the last two show 0 and 1 again.
    for (int tick = 0; tick < 10; ++tick) {
        rig.clock.advance(400);
        QCOMPARE(
            windowControl<SSCheck>(main, "LoopCheck").Picture(),
            windowControl<FXImage>(main, qPrintable(QStringLiteral("LoopPic_%1").arg(tick % 8))).Picture());
    }
    windowControl<SSCheck>(main, "LoopCheck").click();
    QVERIFY(!main.LoopMode);
    QVERIFY(!windowControl<Timer>(main, "LoopTimer").isEnabled());
    // The animation stood at LoopPic_1, so picture 7 is set by the switch-off itself. The frame
    // goes back to 0, so the next start begins with the first picture.
    QCOMPARE(windowControl<SSCheck>(main, "LoopCheck").Picture(),
             windowControl<FXImage>(main, "LoopPic_7").Picture());
    QCOMPARE(main.runControls().LoopFrame(), 0);
}

void tst_RunControls::executeHoverLooks() {
    RunRig rig;
    frmMain& main = *rig.main;
    SSCommand& execute = executeButton(main);
    // The signals are emitted directly, so the looks are tested without a real pointer or a window
    // on the screen.
    emit execute.MouseOver();
    QCOMPARE(execute.ForeColor(), 0x80FFFFu);
    QCOMPARE(execute.TextStyle(), 3);
    emit execute.MouseOut();
    QCOMPARE(execute.ForeColor(), 0x00FF00u);
    QCOMPARE(execute.TextStyle(), 0);

    // Only the flag and the colour are set, as they would be during a run; no route is started.
    // The handlers go by RouteRunning when they decide whether to touch the colour.
    main.RouteRunning = true;  // a run keeps its red text under the pointer
    execute.setForeColor(255);
    emit execute.MouseOver();
    QCOMPARE(execute.ForeColor(), 255u);
    emit execute.MouseOut();
    QCOMPARE(execute.ForeColor(), 255u);
    // Leaving the button still takes the highlight away during a run; only the colour is kept.
    QCOMPARE(execute.TextStyle(), 0);
    main.RouteRunning = false;

    // Resume works the other way round from Execute: style 3 is what a stop gives it to draw
    // attention, and the pointer coming over it clears that style.
    resumeButton(main).setTextStyle(3);
    emit resumeButton(main).MouseOver();
    QCOMPARE(resumeButton(main).TextStyle(), 0);
}

void tst_RunControls::resumeAutoRouteArmsOnce() {
    RunRig rig;
    frmMain& main = *rig.main;
    windowControl<QLineEdit>(main, "StartTimeText").setText(QStringLiteral("12:00"));
    windowControl<QLineEdit>(main, "StopTimeText").setText(QStringLiteral("13:00"));
    windowControl<SSCommand>(main, "cmdResumeAutoRoute").setEnabled(true);
    windowControl<SSCommand>(main, "cmdResumeAutoRoute").click();
    QVERIFY(main.scheduler().AutoRouteResume());
    QVERIFY(main.scheduler().AutoRouteActive());
    QVERIFY(main.RouteRunning);
    QCOMPARE(windowControl<SSPanel>(main, "RunNotifyPanel").Caption(), QStringLiteral("Resuming..."));
    QCOMPARE(windowControl<SSCommand>(main, "cmsLaunchAutoRoute").Caption(), QStringLiteral(" Stop"));
    QVERIFY(!windowControl<SSCommand>(main, "cmdResumeAutoRoute").isEnabled());
    // isHidden tells whether the indicator itself was hidden, while isVisible would also be false
    // whenever the window is not on the screen.
    QVERIFY(!windowControl<FXImage>(main, "ResumeIndOn").isHidden());
    QVERIFY(windowControl<FXImage>(main, "ResumeIndOff").isHidden());
    QVERIFY(windowControl<Timer>(main, "DailyStartLaunchTimer").isEnabled());

    // A marker text: arming the schedule a second time would show itself by writing over it. The
    // button was disabled by the first press and has to be enabled again for the second one to
    // count.
    windowControl<SSPanel>(main, "InfoPanel").setCaption(QStringLiteral("unchanged"));
    windowControl<SSCommand>(main, "cmdResumeAutoRoute").setEnabled(true);
    windowControl<SSCommand>(main, "cmdResumeAutoRoute").click();
    QCOMPARE(windowControl<SSPanel>(main, "InfoPanel").Caption(), QStringLiteral("unchanged"));
    QVERIFY(rig.boxes.shown().isEmpty());
}

// Widgets need the QApplication that QTEST_MAIN sets up. The moc output is included below it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_RunControls)
#include "tst_RunControls.moc"
