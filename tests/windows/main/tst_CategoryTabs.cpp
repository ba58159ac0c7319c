/*
 * Drives the main window's category tabs by clicking their buttons and checks which entry panel
 * shows, where the keyboard goes, how the buttons look under the mouse and how the help texts
 * rotate. Every test builds its own RunRig, so the rotation runs on virtual time and a wait of
 * several seconds costs nothing. The table-driven tests take their rows from the slot of the same
 * name ending in _data. Three pieces of state tie the panels together: the Auto Info flag, the
 * hint step counter and the edited mark of the route. The tests set these to telling values first,
 * because a tab click may change one and must leave another alone.
 */
#include <QLineEdit>
#include <QtTest>

#include "CategoryTabs.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "ReSize.h"
#include "RunRig.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "WindowControl.h"

namespace {

// Object names of the seven hint timers, as timerNamed looks them up. The learn-and-play row also
// uses the whole list as its set of timers that keep running, so a name added here is expected to
// survive that tab too.
const QStringList kHintTimers = {QStringLiteral("TrainsTimer"),    QStringLiteral("TurnoutTimer"),
                                 QStringLiteral("FunctionsTimer"), QStringLiteral("WaitTimer"),
                                 QStringLiteral("SensorsTimer"),   QStringLiteral("RemarkTimer"),
                                 QStringLiteral("RunTimer")};

// Searches the window's own timers by object name. The callers use the result without a check, so
// a name must be one that the window really has.
Timer* timerNamed(frmMain& main, const QString& name) {
    for (Timer* t : MainWindowProbe::timers(main))
        if (t->objectName() == name) return t;
    return nullptr;
}

// Lists the entry panels that would show if the main window did. isVisibleTo ignores whether the
// window itself is on the screen, which lets tests that never show it use this as well. Comparing
// the whole list with one name also proves that no second panel is open.
QStringList visiblePanels(frmMain& main) {
    QStringList shown;
    for (SSPanel* p : MainWindowProbe::tabs(main).entryAreaPanels())
        if (p->isVisibleTo(&main)) shown << p->objectName();
    return shown;
}

}  // namespace

// The slots ending in _data aren't tests themselves: Qt Test calls each one to fill the table and
// then runs the slot it belongs to once for every row.
class tst_CategoryTabs : public QObject {
    Q_OBJECT

private slots:
    void tabShowsItsPanel_data();
    void tabShowsItsPanel();
    void ribbonAndExitButtonsActAsTabs_data();
    void ribbonAndExitButtonsActAsTabs();
    void hoverLooks_data();
    void hoverLooks();
    void hintsRotate_data();
    void hintsRotate();
    void anotherTabStopsTheRotation();
    void helpButtonsShareOneFlag();
    void trainLabelOwnRotation();
};

// One row for each tab. The order of the values in a row has to follow the order of the columns,
// and the types have to match what QFETCH asks for.
void tst_CategoryTabs::tabShowsItsPanel_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("stillRunning");  // hint timers the click leaves on
    QTest::addColumn<QString>("focus");
    QTest::addColumn<bool>("stepTab");  // resets the hint counter and marks the route edited
    // Opening a tab stops the hint timers but spares the sensors one, so this is the usual
    // expectation. The exceptions are the sensors tab, which stops that one too, and learn and
    // play, which stops none.
    const QStringList sensorsOnly{QStringLiteral("SensorsTimer")};
    QTest::newRow("trains") << "TrainsLabel"
                            << "TrainsPanel" << sensorsOnly << "TrainAddress" << true;
    QTest::newRow("turnouts") << "TurnOutsLabel"
                              << "TurnoutsPanel" << sensorsOnly << "TurnoutDigitalAddressText" << true;
    QTest::newRow("functions") << "AccLabel"
                               << "FunctionAccPanel" << sensorsOnly << "DecoderDigAdd" << true;
    QTest::newRow("wait") << "LabelTime"
                          << "WaitPanel" << sensorsOnly << "txtWaitTime" << true;
    QTest::newRow("remark") << "RemLabel"
                            << "RemarkPanel" << sensorsOnly << "RemarkText" << true;
    // The only row in which no timer is left running.
    QTest::newRow("sensors") << "SensorsLabel"
                             << "SensorsPanel" << QStringList() << "txtSensorNumber" << true;
    // Run and Schedule show panels without a step to enter: no field is expected to take the
    // keyboard, the counter stays and the route isn't marked as edited.
    QTest::newRow("run") << "RunLabel"
                         << "RunPanel" << sensorsOnly << QString() << false;
    QTest::newRow("schedule") << "ScheduleLabel"
                              << "SchedulePanel" << sensorsOnly << QString() << false;
    QTest::newRow("learn and play") << "LearnPlayCategoryLabel"
                                    << "CoverPanel" << kHintTimers << QString() << false;
}

// One panel shows; the hint timers listed for the tab stop, the others keep running; the keyboard goes to
// the panel's first field; a step tab resets the hints and counts as an edit even with nothing typed.
void tst_CategoryTabs::tabShowsItsPanel() {
    QFETCH(QString, tab);
    QFETCH(QString, panel);
    QFETCH(QStringList, stillRunning);
    QFETCH(QString, focus);
    QFETCH(bool, stepTab);
    RunRig rig;
    frmMain& main = *rig.main;
    main.show();
    windowControl<SSPanel>(main, "RunPanel").show();  // something else was open before
    // All seven timers are switched on by hand, so the click has something to stop in every row.
    for (const QString& name : kHintTimers) timerNamed(main, name)->setEnabled(true);
    // Any value but 0 would do: a step tab must bring it to 0, while the other tabs must leave the
    // 3 in place.
    MainWindowProbe::tabs(main).setHintStep(3);
    main.RouteEdited = false;
    // Switched on so that the check after the click can show that changing tabs leaves the flag
    // alone.
    MainWindowProbe::tabs(main).setAutoInfo(true);

    main.findChild<SSCommand*>(tab)->click();

    QCOMPARE(visiblePanels(main), QStringList{panel});
    // Checks each timer both ways: those listed in the row must still run and those not listed
    // must have stopped. The message names the timer that failed.
    for (const QString& name : kHintTimers)
        QVERIFY2(timerNamed(main, name)->isEnabled() == stillRunning.contains(name), qPrintable(name));
    // QCOMPARE wants the same type on both sides, hence the cast of the plain int.
    QCOMPARE(main.tabs().HintStep(), std::int16_t(stepTab ? 0 : 3));
    QCOMPARE(main.RouteEdited, stepTab);
    QVERIFY(main.tabs().AutoInfo());
    // The first field of each step panel. For tabs without a field of their own the test can only
    // say that the keyboard is in none of these, since another widget may hold it.
    const QList<QWidget*> stepFields = {&windowControl<QLineEdit>(main, "TrainAddress"),
                                        &windowControl<QLineEdit>(main, "TurnoutDigitalAddressText"),
                                        &windowControl<QLineEdit>(main, "DecoderDigAdd"),
                                        &windowControl<QLineEdit>(main, "txtWaitTime"),
                                        &windowControl<QLineEdit>(main, "RemarkText"),
                                        &windowControl<QLineEdit>(main, "txtSensorNumber")};
    // An empty focus column stands for a tab that moves the keyboard to no step field.
    if (focus.isEmpty())
        QVERIFY(!stepFields.contains(main.focusWidget()));
    else
        QCOMPARE(main.focusWidget(), main.findChild<QWidget*>(focus));
}

// PanelRun_0 to PanelRun_6 are ribbon buttons and the rest are the exit buttons of five step
// panels. The order on the ribbon isn't the order of the tabs, so each index is paired with its
// panel by hand.
void tst_CategoryTabs::ribbonAndExitButtonsActAsTabs_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("panel");
    QTest::newRow("ribbon trains") << "PanelRun_0"
                                   << "TrainsPanel";
    QTest::newRow("ribbon turnouts") << "PanelRun_1"
                                     << "TurnoutsPanel";
    QTest::newRow("ribbon functions") << "PanelRun_2"
                                      << "FunctionAccPanel";
    // Expected to stay on the sensors panel, where the test starts, as does PanelRun_6 below.
    QTest::newRow("ribbon timing") << "PanelRun_3"
                                   << "SensorsPanel";
    QTest::newRow("ribbon wait") << "PanelRun_4"
                                 << "WaitPanel";
    QTest::newRow("ribbon remark") << "PanelRun_5"
                                   << "RemarkPanel";
    QTest::newRow("ribbon init") << "PanelRun_6"
                                 << "SensorsPanel";
    // From here on the rows name exit buttons, which are of type SSCommand. That difference in
    // type is what sends them through the other branch of the test.
    QTest::newRow("exit trains") << "CmdTrainsExitSensors"
                                 << "SensorsPanel";
    QTest::newRow("exit turnouts") << "CmdTurnoutExitSensor"
                                   << "SensorsPanel";
    QTest::newRow("exit functions") << "CmdFunctionsExitSensor"
                                    << "SensorsPanel";
    QTest::newRow("exit wait") << "CmdWaitExitSensor"
                               << "SensorsPanel";
    QTest::newRow("exit remark") << "CmdRemarkExitSensor"
                                 << "SensorsPanel";
}

// Starting from the sensors panel: the ribbon jumps to the step panels (Timing and Init. stay), and every
// "Exit Sensor" button comes back to the sensors panel from wherever it is.
void tst_CategoryTabs::ribbonAndExitButtonsActAsTabs() {
    QFETCH(QString, control);
    QFETCH(QString, panel);
    RunRig rig;
    frmMain& main = *rig.main;
    // The ribbon rows need this start. It also marks the route as edited, which is why the other
    // branch clears the mark before its own check.
    windowControl<SSCommand>(main, "SensorsLabel").click();
    // findChild matches the type as well as the name, so it returns null for an exit button. The
    // row needs no extra column to say which kind of control it names.
    if (auto* ribbon = main.findChild<SSRibbon*>(control)) {
        ribbon->click();
    } else {
        // Moves to the run panel first. Without this step the sensors panel would already be
        // showing and the exit button would have nothing to prove.
        windowControl<SSCommand>(main, "RunLabel").click();
        // Cleared after the tab clicks, so that only the exit button itself can set it again.
        main.RouteEdited = false;
        main.findChild<SSCommand*>(control)->click();
        QVERIFY(main.RouteEdited);
    }
    QCOMPARE(visiblePanels(main), QStringList{panel});
}

// The digits at the end of the picture names don't tell which look is which: the hover picture
// ends in 2 for trains and in 1 for functions. Each row therefore spells out both.
void tst_CategoryTabs::hoverLooks_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("onto");
    QTest::addColumn<QString>("off");
    QTest::newRow("trains") << "TrainsLabel"
                            << "PicTrains2"
                            << "PicTrains1";
    QTest::newRow("turnouts") << "TurnOutsLabel"
                              << "PicTo2"
                              << "PicTo1";
    QTest::newRow("functions") << "AccLabel"
                               << "PicFunctions1"
                               << "PicFunctions2";
    QTest::newRow("wait") << "LabelTime"
                          << "PicWait2"
                          << "PicWait1";
    QTest::newRow("remark") << "RemLabel"
                            << "PicRemark1"
                            << "PicRemark2";
    QTest::newRow("sensors") << "SensorsLabel"
                             << "PicSensors2"
                             << "PicSensors1";
    QTest::newRow("run") << "RunLabel"
                         << "PicRun1"
                         << "PicRun2";
    QTest::newRow("schedule") << "ScheduleLabel"
                              << "PicSch2"
                              << "PicSch1";
    QTest::newRow("learn and play") << "LearnPlayCategoryLabel"
                                    << "PicLearn1"
                                    << "PicLearn2";
}

// Sends the button an enter and a leave event and checks size, colour and picture after each. The
// expected pictures are read from the window's own image controls, so replacing an image needs no
// change here.
void tst_CategoryTabs::hoverLooks() {
    QFETCH(QString, tab);
    QFETCH(QString, onto);
    QFETCH(QString, off);
    RunRig rig;
    frmMain& main = *rig.main;
    auto* button = main.findChild<SSCommand*>(tab);
    const QImage ontoPicture = main.findChild<FXImage*>(onto)->Picture();
    const QImage offPicture = main.findChild<FXImage*>(off)->Picture();
    // A precondition of the picture checks: if both images were equal, or both empty, those checks
    // would pass whether or not the button changed.
    QVERIFY(ontoPicture != offPicture);
    // The sizes as the window sets them, before the resizer fits them to the window's size.
    windowControl<ReSize>(main, "ReSize1").setScaleFonts(false);

    // Built and delivered by hand, so neither a shown window nor a real pointer is needed.
    // sendEvent returns after the event was handled, so the look can be checked at once.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(button, &enter);
    QCOMPARE(button->FontSize(), 10.0);
    QCOMPARE(button->ForeColor(), 0xFF0000u);
    QVERIFY(button->Picture() == ontoPicture);

    // Leaving has to undo all three changes: size 10 back to 8, the colour back to 0 and the
    // picture back to the resting one.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QCOMPARE(button->FontSize(), 8.0);
    QCOMPARE(button->ForeColor(), 0u);
    QVERIFY(button->Picture() == offPicture);
}

// Each list of ticks goes one period past the last line, so its final entry repeats the first one
// and shows the wrap. Turnouts, for example, has four lines and five ticks. The caption shown
// right after the help button is a separate column, because the rotation doesn't have to return to
// it: for trains it never comes back within the ticks listed.
void tst_CategoryTabs::hintsRotate_data() {
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("first");      // the caption right after the help button
    QTest::addColumn<QStringList>("ticks");  // the caption after each period of five seconds
    QTest::newRow("trains") << "TrainsLabel"
                            << "HelpCmdTrains"
                            << "TrainsInfoLabel"
                            << "Trains/Engine's Automation"
                            << QStringList{"Train/Engine's Setup",
                                           "Type the Train/Engine's Digital Address,",
                                           "Set the desired Train/Engine's Speed,",
                                           "Set the Function: ON/OFF,",
                                           "Set the desired Train/Engine's Direction,",
                                           "Set the desired Momentum.",
                                           "Train/Engine's Setup"};
    QTest::newRow("turnouts") << "TurnOutsLabel"
                              << "HelpToCmd"
                              << "ToLabel"
                              << "Turnouts Automation Setup"
                              << QStringList{"Turnout Initialization", "Type the Turnout's Digital Address,",
                                             "Set the desired Turnout's Position,",
                                             "Position Options are Straight or Curve.",
                                             "Turnout Initialization"};
    QTest::newRow("functions") << "AccLabel"
                               << "HelpFunctionsCmd"
                               << "FunctionsLabel"
                               << "Functions Setup"
                               << QStringList{"Functions Initialization",
                                              "Type the Function Decoder's Digital Address,",
                                              "Simply Check/UnCheck the desired Function,",
                                              "to be Activated or Deactivated.",
                                              "Marklin Central Control (6021)",
                                              "includes four (4) Functions!",
                                              "Functions Initialization"};
    // Here the caption after the help button equals the first tick, as it does for sensors. The
    // first period then changes nothing that can be seen, and the second tick is the first visible
    // step.
    QTest::newRow("wait") << "LabelTime"
                          << "cmdHelpWait"
                          << "WaitInfoLabel"
                          << "Wait Setup"
                          << QStringList{"Wait Setup", "Type the Waiting Time Value,",
                                         "Set the desired units (Seconds/Minutes).", "Wait Setup"};
    // The last remark line stays for two periods.
    QTest::newRow("remark") << "RemLabel"
                            << "HelpRemCmd"
                            << "RemarkLabel"
                            << "Remarks (Comments)"
                            << QStringList{"Remarks Setup",
                                           "Type the desired remark in the 'Remark' field.",
                                           "Keep the remark short and informative.",
                                           "Remember:",
                                           "It is for your reference only!",
                                           "It is for your reference only!",
                                           "Remarks Setup"};
    // The longest rotation: ten lines and the wrap, so the row covers eleven periods or 55 seconds
    // of virtual time.
    QTest::newRow("sensors") << "SensorsLabel"
                             << "SensorsHelpCmd"
                             << "SensorsInfoLabel"
                             << "Sensors Setup"
                             << QStringList{"Sensors Setup",
                                            "Type the Sensor's Number,",
                                            "Set the desired Activation Mode,",
                                            "Triggered - The highest Priority Mode,",
                                            "When Sensor is Triggered,",
                                            "Commands will be executed at all times!",
                                            "Wait Mode - System is waiting,",
                                            "for Sensor to be triggered,",
                                            "Only after Sensor Triggering,",
                                            "Commands will be executed.",
                                            "Sensors Setup"};
}

// Auto Info on: the help button's look changes and the label steps through its lines every five seconds
// and starts again; off: the rotation stops where it stands.
void tst_CategoryTabs::hintsRotate() {
    QFETCH(QString, tab);
    QFETCH(QString, help);
    QFETCH(QString, label);
    QFETCH(QString, first);
    QFETCH(QStringList, ticks);
    RunRig rig;
    frmMain& main = *rig.main;
    auto* button = main.findChild<SSCommand*>(help);
    auto* hints = main.findChild<FXLabel*>(label);
    // The tab is opened before the help button is pressed: opening a step tab stops the hint
    // timers and resets the counter, so doing it afterwards could disturb the rotation.
    main.findChild<SSCommand*>(tab)->click();
    // A new window starts with Auto Info off, so the click below is the one that turns it on.
    QCOMPARE(button->toolTip(), QStringLiteral("Auto Info is OFF"));
    QVERIFY(button->Picture() == windowControl<FXImage>(main, "HelpPicMan").Picture());

    button->click();
    QVERIFY(main.tabs().AutoInfo());
    QCOMPARE(button->toolTip(), QStringLiteral("Auto Info is ON"));
    QVERIFY(button->Picture() == windowControl<FXImage>(main, "HelpPicAuto").Picture());
    QCOMPARE(hints->Caption(), first);
    // One millisecond short of the period. The loop adds the missing one in its first round, which
    // pins the first change to exactly 5000 ms after the click.
    rig.clock.advance(4999);
    QCOMPARE(hints->Caption(), first);
    QStringList seen;
    for (int i = 0; i < ticks.size(); ++i) {
        // The first round completes the 4999 ms already spent; the later ones each wait a whole
        // period.
        rig.clock.advance(i == 0 ? 1 : 5000);
        seen << hints->Caption();
    }
    // The captions are collected first and compared as a whole, so a failure shows a line that was
    // skipped or repeated in its place in the sequence.
    QCOMPARE(seen, ticks);

    // The same button switches the flag off again.
    button->click();
    QVERIFY(!main.tabs().AutoInfo());
    // Stopping also puts the counter back to 0, though the label keeps the line it was showing.
    QCOMPARE(main.tabs().HintStep(), std::int16_t(0));
    QCOMPARE(button->toolTip(), QStringLiteral("Auto Info is OFF"));
    QVERIFY(button->Picture() == windowControl<FXImage>(main, "HelpPicMan").Picture());
    // Four whole periods: if the timer were still running, the caption would have moved on.
    rig.clock.advance(20000);
    QCOMPARE(hints->Caption(), ticks.last());
}

// The train rotation stops and its counter starts from the beginning when the turnouts tab opens; the
// sensors rotation alone runs on behind another tab.
void tst_CategoryTabs::anotherTabStopsTheRotation() {
    RunRig rig;
    frmMain& main = *rig.main;
    windowControl<SSCommand>(main, "TrainsLabel").click();
    windowControl<SSCommand>(main, "HelpCmdTrains").click();
    // Three periods of five seconds, which brings up the third line of the train rotation.
    rig.clock.advance(15000);
    QCOMPARE(windowControl<FXLabel>(main, "TrainsInfoLabel").Caption(),
             QStringLiteral("Set the desired Train/Engine's Speed,"));
    windowControl<SSCommand>(main, "TurnOutsLabel").click();
    // The timer is checked directly and then once more by its effect: after two further periods
    // the caption of the train panel is still the same.
    QVERIFY(!windowControl<Timer>(main, "TrainsTimer").isEnabled());
    QCOMPARE(main.tabs().HintStep(), std::int16_t(0));
    rig.clock.advance(10000);
    QCOMPARE(windowControl<FXLabel>(main, "TrainsInfoLabel").Caption(),
             QStringLiteral("Set the desired Train/Engine's Speed,"));

    windowControl<SSCommand>(main, "SensorsLabel").click();
    // The flag is still on from the train panel's help button, and a help button flips it. Without
    // this line the click below would switch Auto Info off and the sensors rotation would never
    // start.
    MainWindowProbe::tabs(main).setAutoInfo(false);
    windowControl<SSCommand>(main, "SensorsHelpCmd").click();
    // Run is a tab that spares the sensors timer. It also leaves the counter alone, so the
    // rotation goes on from where it was.
    windowControl<SSCommand>(main, "RunLabel").click();
    rig.clock.advance(10000);
    // Two periods have passed with the run panel open, so the label of the panel behind it has
    // reached its second line.
    QCOMPARE(windowControl<FXLabel>(main, "SensorsInfoLabel").Caption(),
             QStringLiteral("Type the Sensor's Number,"));
}

// One flag for all panels: the second panel's help button switches it off, stops only its own timer and
// shows the "off" look.
void tst_CategoryTabs::helpButtonsShareOneFlag() {
    RunRig rig;
    frmMain& main = *rig.main;
    // The flag starts off, so this first help button turns it on and starts the train timer. No
    // tab is opened in this test, since that would stop the timer.
    windowControl<SSCommand>(main, "HelpCmdTrains").click();
    QVERIFY(windowControl<Timer>(main, "TrainsTimer").isEnabled());
    // Flips the shared flag back to off. For this button it is the first click, yet it acts as a
    // second one because the flag doesn't belong to a panel.
    windowControl<SSCommand>(main, "HelpToCmd").click();
    QVERIFY(!main.tabs().AutoInfo());
    QCOMPARE(windowControl<SSCommand>(main, "HelpToCmd").toolTip(), QStringLiteral("Auto Info is OFF"));
    QVERIFY(windowControl<SSCommand>(main, "HelpToCmd").Picture() ==
            windowControl<FXImage>(main, "HelpPicMan").Picture());
    QVERIFY(!windowControl<Timer>(main, "TurnoutTimer").isEnabled());
    // The train panel isn't touched by the other panel's button: its timer runs on and its tooltip
    // keeps saying ON although the shared flag is off.
    QVERIFY(windowControl<Timer>(main, "TrainsTimer").isEnabled());
    QCOMPARE(windowControl<SSCommand>(main, "HelpCmdTrains").toolTip(), QStringLiteral("Auto Info is ON"));
}

// TrainsInfoLabel_Event is called directly, because it turns the lines without the timer: one call
// is one step. Its texts are its own, without the commas at the end and without the momentum line
// of the timed rotation, so the two lists have to be maintained separately.
void tst_CategoryTabs::trainLabelOwnRotation() {
    RunRig rig;
    frmMain& main = *rig.main;
    // With Auto Info off the call leaves the counter at 0 and shows the opening caption.
    MainWindowProbe::tabs(main).TrainsInfoLabel_Event();
    QCOMPARE(main.tabs().HintStep(), std::int16_t(0));
    QCOMPARE(windowControl<FXLabel>(main, "TrainsInfoLabel").Caption(),
             QStringLiteral("Trains/Engine's Automation"));
    MainWindowProbe::tabs(main).setAutoInfo(true);
    QStringList seen;
    // Five lines and one call more, which shows that the sixth call starts again at the first
    // line.
    for (int i = 0; i < 6; ++i) {
        MainWindowProbe::tabs(main).TrainsInfoLabel_Event();
        seen << windowControl<FXLabel>(main, "TrainsInfoLabel").Caption();
    }
    QCOMPARE(seen, (QStringList{"Train/Engine's Setup", "Type the Train/Engine's Digital Address",
                                "Set the desired Train/Engine's Speed", "Set the Function : ON/OFF",
                                "Set the desired Train/Engine's Direction", "Train/Engine's Setup"}));
    QCOMPARE(windowControl<FXLabel>(main, "TrainsInfoLabel").Effect(), 1);
}

// Creates the QApplication that the windows need and runs the slots. The include below brings in
// the moc code for the class defined in this source file.
QTEST_MAIN(tst_CategoryTabs)
#include "tst_CategoryTabs.moc"
