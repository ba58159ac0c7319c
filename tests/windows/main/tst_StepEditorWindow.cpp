/*
 * Drives the step editor of a main window through its controls and checks the step list, panels,
 * toolbar and mode display that result. Each test builds its own EditorRig, whose EditorControls
 * looks the controls up by name and gives the tests pointers into that one window. A new step
 * travels from a panel's fields through its add button into the list; an edit first travels the
 * other way, from the selected line back into the fields. Timed effects are reached by advancing
 * the rig's clock, and message boxes, file dialogs and opened documents are answered or recorded
 * by the rig, so their answers must be queued before the click that needs them.
 */
#include <QAction>
#include <QLineEdit>
#include <QtTest>

#include "CategoryTabs.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "MainWindowProbe.h"
#include "MorphButton.h"
#include "RecordingShell.h"
#include "RunRig.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "StepEditorPanels.h"
#include "StepListEditor.h"
#include "Toolbar.h"
#include "ToolbarButton.h"
#include "WindowControl.h"

namespace {

// Returns the texts in list order, so one comparison checks count, order and wording together. An
// empty list gives an empty result.
QStringList lines(CoolList* list) {
    QStringList all;
    for (int i = 0; i < list->ListCount(); ++i) all << list->ItemText(i);
    return all;
}

// Joins each row's normal and selected icon numbers, so a row with icons 2 and 10 reads "2/10".
// Comparing the pairs shows whether icons travel with their texts when steps move.
QStringList icons(CoolList* list) {
    QStringList all;
    for (int i = 0; i < list->ListCount(); ++i)
        all << QStringLiteral("%1/%2").arg(list->ItemIcon(i)).arg(list->ItemIconSelected(i));
    return all;
}

// isVisibleTo() asks whether a panel would show if the window did, so the result also holds in
// tests that never show the window. The tests expect a single name, which proves that the other
// entry panels are hidden.
QStringList shownPanels(frmMain& main) {
    QStringList shown;
    for (SSPanel* p : MainWindowProbe::tabs(main).entryAreaPanels())
        if (p->isVisibleTo(&main)) shown << p->objectName();
    return shown;
}

// The editor's controls, which the window keeps to itself, found by their names.
struct EditorControls {
    explicit EditorControls(frmMain& window) : window(window) {}
    template <typename Control>
    Control* find(const char* name) const {
        // The address of a control that belongs to the window: it must not be deleted here, nor
        // used once the window is gone.
        return &windowControl<Control>(window, name);
    }
    SSRibbon* ribbon(int index) const {
        // Builds the name from the index, so 4 gives "PanelRun_4". The temporary behind qPrintable
        // lives until the end of the full expression, long enough for the lookup.
        return find<SSRibbon>(qPrintable(QStringLiteral("PanelRun_%1").arg(index)));
    }

    // Must stay declared ahead of the pointers below. Members are initialised in declaration
    // order, and the find() calls in their initialisers read this reference.
    frmMain& window;
    SSCommand* TrainsLabel = find<SSCommand>("TrainsLabel");
    SSCommand* TurnOutsLabel = find<SSCommand>("TurnOutsLabel");
    SSCommand* AccLabel = find<SSCommand>("AccLabel");
    SSCommand* RemLabel = find<SSCommand>("RemLabel");
    SSCommand* SensorsLabel = find<SSCommand>("SensorsLabel");
    SSCommand* LearnPlayCategoryLabel = find<SSCommand>("LearnPlayCategoryLabel");
    QLineEdit* TrainAddress = find<QLineEdit>("TrainAddress");
    QLineEdit* TrainSpeed = find<QLineEdit>("TrainSpeed");
    SSOption* ReverseOption = find<SSOption>("ReverseOption");
    SSCheck* FunctionCheck = find<SSCheck>("FunctionCheck");
    FXImage* PicOn = find<FXImage>("PicOn");
    SSCheck* chkMomentumTrains = find<SSCheck>("chkMomentumTrains");
    SSCommand* TrainAdd = find<SSCommand>("TrainAdd");
    SSCommand* CmdTrainsExitSensors = find<SSCommand>("CmdTrainsExitSensors");
    QLineEdit* TurnoutDigitalAddressText = find<QLineEdit>("TurnoutDigitalAddressText");
    SSOption* TOStraightOption = find<SSOption>("TOStraightOption");
    SSOption* TOCurveOption = find<SSOption>("TOCurveOption");
    SSCommand* TurnoutAdd = find<SSCommand>("TurnoutAdd");
    SSCommand* CmdTurnoutExitSensor = find<SSCommand>("CmdTurnoutExitSensor");
    QLineEdit* DecoderDigAdd = find<QLineEdit>("DecoderDigAdd");
    SSCheck* chkF1 = find<SSCheck>("chkF1");
    SSCheck* chkF2 = find<SSCheck>("chkF2");
    FXImage* PicFcnOn = find<FXImage>("PicFcnOn");
    FXImage* PicFcnOff = find<FXImage>("PicFcnOff");
    SSCommand* FunctionsAdd = find<SSCommand>("FunctionsAdd");
    SSCommand* CmdFunctionsExitSensor = find<SSCommand>("CmdFunctionsExitSensor");
    QLineEdit* txtWaitTime = find<QLineEdit>("txtWaitTime");
    SSCommand* cmdWaitAdd = find<SSCommand>("cmdWaitAdd");
    SSCommand* CmdWaitExitSensor = find<SSCommand>("CmdWaitExitSensor");
    SSPanel* SensorsPanel = find<SSPanel>("SensorsPanel");
    FXLabel* SensorsInfoLabel = find<FXLabel>("SensorsInfoLabel");
    QLineEdit* txtSensorNumber = find<QLineEdit>("txtSensorNumber");
    SSOption* SensorWaitOption = find<SSOption>("SensorWaitOption");
    SSOption* TriggeredOption = find<SSOption>("TriggeredOption");
    SSCommand* SensorSetupCmd = find<SSCommand>("SensorSetupCmd");
    SSPanel* SensorsRunPanel = find<SSPanel>("SensorsRunPanel");
    SSPanel* CoveragePanel = find<SSPanel>("CoveragePanel");
    QLineEdit* RemarkText = find<QLineEdit>("RemarkText");
    MorphButton* CmdLine = find<MorphButton>("CmdLine");
    MorphButton* CmdClearRemark = find<MorphButton>("CmdClearRemark");
    SSCommand* RemarkAdd = find<SSCommand>("RemarkAdd");
    SSCommand* CmdRemarkExitSensor = find<SSCommand>("CmdRemarkExitSensor");
    CoolList* StepList = find<CoolList>("StepList");
    Toolbar* Toolbar2 = find<Toolbar>("Toolbar2");
    SSOption* InsertOption = find<SSOption>("InsertOption");
    SSOption* AppendOption = find<SSOption>("AppendOption");
    SSPanel* StepMode = find<SSPanel>("StepMode");
    Timer* EditTimer = find<Timer>("EditTimer");
    Timer* ModeTimer = find<Timer>("ModeTimer");
};

// The user clicks a step of the list.
void clickStep(const EditorControls& ui, int index) {
    // The selection is in place before the signal goes out, so whatever is connected to Click
    // finds the step already current.
    ui.StepList->setListIndex(index);
    emit ui.StepList->Click();
}

// The exit buttons of the five step panels, gathered so that a test can check that they appear and
// disappear together with the sensor block.
QList<SSCommand*> exitButtons(const EditorControls& ui) {
    return {ui.CmdTrainsExitSensors, ui.CmdTurnoutExitSensor, ui.CmdFunctionsExitSensor, ui.CmdWaitExitSensor,
            ui.CmdRemarkExitSensor};
}

// The RunRig base is built first, so main already exists when ui searches the window for its
// controls. A member that needs the window can therefore be added here, but not one that the base
// would need.
struct EditorRig : RunRig {
    EditorRig() { main->resize(1024, 768); }
    RecordingShell shell;
    EditorControls ui{*main};
};

}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. No state is kept in the class, so the tests do not depend on their order.
class tst_StepEditorWindow : public QObject {
    Q_OBJECT
private slots:
    // A short route composed through the panels, as the user types, chooses and presses Set.
    void composeARoute() {
        EditorRig rig;
        frmMain& m = *rig.main;
        const EditorControls& ui = rig.ui;
        m.show();

        ui.TrainsLabel->click();
        ui.TrainAddress->setText("12");
        ui.TrainSpeed->setText("7");
        ui.ReverseOption->click();
        ui.FunctionCheck->click();
        // The box shows its state by taking over the picture of a hidden-away image control, so
        // comparing the two pictures checks the look without naming a file.
        QCOMPARE(ui.FunctionCheck->Picture(), ui.PicOn->Picture());
        ui.chkMomentumTrains->click();
        ui.TrainAdd->click();

        ui.TurnOutsLabel->click();
        ui.TurnoutDigitalAddressText->setText("25");
        ui.TOCurveOption->click();
        ui.TurnoutAdd->click();

        ui.AccLabel->click();
        ui.DecoderDigAdd->setText("3");
        // Just F2 is switched on. The line must still name all four functions, giving F1 OFF, F2
        // ON, F3 OFF and F4 OFF in the list below.
        ui.chkF2->click();
        QCOMPARE(ui.chkF2->Picture(), ui.PicFcnOn->Picture());
        QCOMPARE(ui.chkF1->Picture(), ui.PicFcnOff->Picture());
        ui.FunctionsAdd->click();

        // The sensor block: the tabs lock, the ribbon and the exit buttons lead in and out of the panels.
        ui.SensorsLabel->click();
        ui.txtSensorNumber->setText("17");
        // Chosen before the block opens, because both the start line and the end line carry the
        // mode: each ends in "Triggered" below.
        ui.TriggeredOption->click();
        // One button opens and closes the block. This press adds the start line and turns the
        // caption to "End Setup" in red; the second press adds the end line and turns it back in
        // green. Colours hold red in the lowest byte, so 255 is red and 65280 is green.
        ui.SensorSetupCmd->click();
        QCOMPARE(ui.SensorSetupCmd->Caption(), QString("End Setup"));
        QCOMPARE(ui.SensorSetupCmd->ForeColor(), 255u);
        for (SSCommand* tab : MainWindowProbe::tabs(m).setupButtons()) QVERIFY(!tab->isEnabled());
        for (SSCommand* exit : exitButtons(ui)) QVERIFY(!exit->isHidden());
        QVERIFY(!ui.SensorsRunPanel->isHidden());
        QVERIFY(ui.CoveragePanel->isHidden());
        QVERIFY(ui.SensorsInfoLabel->isHidden());
        // With the tabs locked, the ribbon is the way to a step panel. Index 4 leads to the wait
        // panel.
        ui.ribbon(4)->click();
        QCOMPARE(shownPanels(m), QStringList{"WaitPanel"});
        ui.txtWaitTime->setText("3");
        // A step added while the block is open is indented by four blanks, which is why the
        // expected line starts with "    Wait Time-".
        ui.cmdWaitAdd->click();
        // Leads back to the sensors panel, where the button that ends the block sits. The block
        // itself stays open until that button is pressed.
        ui.CmdWaitExitSensor->click();
        QCOMPARE(shownPanels(m), QStringList{"SensorsPanel"});
        ui.SensorSetupCmd->click();
        QCOMPARE(ui.SensorSetupCmd->Caption(), QString("Start Setup"));
        QCOMPARE(ui.SensorSetupCmd->ForeColor(), 65280u);
        for (SSCommand* tab : MainWindowProbe::tabs(m).setupButtons()) QVERIFY(tab->isEnabled());
        for (SSCommand* exit : exitButtons(ui)) QVERIFY(exit->isHidden());
        QVERIFY(ui.SensorsRunPanel->isHidden());
        QVERIFY(!ui.CoveragePanel->isHidden());
        QVERIFY(!ui.SensorsInfoLabel->isHidden());

        ui.RemLabel->click();
        // Sends real mouse events to the button's centre, where the other buttons here are clicked
        // through their click() method.
        QTest::mouseClick(ui.CmdLine, Qt::LeftButton, {}, ui.CmdLine->rect().center());
        QCOMPARE(ui.RemarkText->text(), QString(94, u'-'));
        QTest::mouseClick(ui.CmdClearRemark, Qt::LeftButton, {}, ui.CmdClearRemark->rect().center());
        QCOMPARE(ui.RemarkText->text(), QString());
        // Asks the window for its focus widget, not the application, so the check does not depend
        // on the window being the active one on the desktop.
        QCOMPARE(m.focusWidget(), ui.RemarkText);
        ui.RemarkText->setText("Yard shuttle, second loop");
        ui.RemarkAdd->click();

        // Seven lines for six additions by panel and block: the sensor block contributes two.
        // Fields are separated by semicolons, and the comma in the remark passes through
        // unchanged.
        QCOMPARE(lines(ui.StepList),
                 QStringList({"Train/Engine #;12;Direction;Reverse;Speed:;7;Function:;ON;Momentum;ON",
                              "Turnout #;25;Position-;Curve",
                              "Function Decoder #;3;F1-;OFF;F2-;ON;F3-;OFF;F4-;OFF",
                              "Start Sensor #;17; Setup : Mode-;Triggered", "    Wait Time-;3;Units-Seconds",
                              "End Sensor #;17; Setup : Mode-;Triggered", "#;Yard shuttle, second loop"}));
        // The start and end of the sensor block share the pair 5/13; the other kinds of step each
        // have their own.
        QCOMPARE(icons(ui.StepList), QStringList({"2/10", "3/11", "4/12", "5/13", "7/15", "5/13", "8/16"}));
        // The index counts from 0, so 6 is the seventh line: the step added last is the current
        // one.
        QCOMPARE(ui.StepList->ListIndex(), 6);
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    // A refusal is a box and nothing else.
    void aRefusalAddsNothing() {
        EditorRig rig;
        const EditorControls& ui = rig.ui;
        // One above the upper limit of 80. The speed is filled in as well, so the address is what
        // the refusal is about.
        ui.TrainAddress->setText("81");
        ui.TrainSpeed->setText("3");
        ui.TrainAdd->click();
        QCOMPARE(rig.boxes.prompts(),
                 QStringList{"Trains/Engine's Digital Address Range is between: 0 - 80 "});
        QCOMPARE(rig.boxes.last().title, QString("Solvanti"));
        QCOMPARE(ui.StepList->ListCount(), 0);
    }

    // Selecting a step, its blinking edit button, editing it in its panel, moving and deleting.
    void editMoveAndDelete() {
        EditorRig rig;
        frmMain& m = *rig.main;
        const EditorControls& ui = rig.ui;
        m.show();
        rig.setRoute({RunRigLines::train12, RunRigLines::turnoutCurve5, RunRigLines::waitSeconds(2)});
        // Gives the lines the icon pairs their kinds have in composeARoute, so the move below can
        // be checked by icon as well as by text.
        for (int i = 0; i < 3; ++i) {
            ui.StepList->setItemIcon(i, QList<int>{2, 3, 7}[i]);
            ui.StepList->setItemIconSelected(i, QList<int>{10, 11, 15}[i]);
        }

        clickStep(ui, 1);
        for (int index : {6, 8, 10}) QVERIFY(ui.Toolbar2->Buttons(index).Enabled());
        QVERIFY(ui.EditTimer->isEnabled());
        // One interval of the edit timer. The button's image turns to 9 on the first tick and back
        // to 6 on the second.
        rig.clock.advance(800);
        QCOMPARE(ui.Toolbar2->Buttons(6).Image(), 9);
        rig.clock.advance(800);
        QCOMPARE(ui.Toolbar2->Buttons(6).Image(), 6);
        // A third tick leaves the button on its other image, so the next check shows that pressing
        // it restores image 6 and does not pass by luck.
        rig.clock.advance(800);

        ui.Toolbar2->clickButton(6);
        QCOMPARE(ui.Toolbar2->Buttons(6).Image(), 6);
        QVERIFY(!ui.EditTimer->isEnabled());
        // While a step is being edited, the edit button is off and button 8, which cancels the
        // edit, stays on.
        QVERIFY(!ui.Toolbar2->Buttons(6).Enabled());
        QVERIFY(ui.Toolbar2->Buttons(8).Enabled());
        QCOMPARE(shownPanels(m), QStringList{"TurnoutsPanel"});
        // The fields are filled from the selected line: address 5 and the curve option, as in the
        // route set above.
        QCOMPARE(ui.TurnoutDigitalAddressText->text(), QString("5"));
        QVERIFY(ui.TOCurveOption->Value());
        ui.TurnoutDigitalAddressText->setText("30");
        ui.TOStraightOption->click();
        // In edit mode the add button replaces the selected line. The list keeps three lines, and
        // edit mode ends.
        ui.TurnoutAdd->click();
        QCOMPARE(lines(ui.StepList), QStringList({RunRigLines::train12, "Turnout #;30;Position-;Straight",
                                                  RunRigLines::waitSeconds(2)}));
        QVERIFY(!m.stepEditor().editor().EditMode());

        // Cleared so that the check after the move proves that moving a step marks the route as
        // edited.
        m.RouteEdited = false;
        clickStep(ui, 2);
        // Button 2 moves the current step up by one. The wait step goes from index 2 to 1, the
        // turnout slides down to 2, and the selection follows the moved step.
        ui.Toolbar2->clickButton(2);
        QCOMPARE(lines(ui.StepList).at(1), RunRigLines::waitSeconds(2));
        QCOMPARE(icons(ui.StepList), QStringList({"2/10", "7/15", "3/11"}));
        QCOMPARE(ui.StepList->ListIndex(), 1);
        QVERIFY(m.RouteEdited);

        clickStep(ui, 0);
        // Queued first, because the question is asked and answered inside the click on the delete
        // button.
        rig.boxes.answerNext(MsgBoxAnswer::Yes);
        ui.Toolbar2->clickButton(10);
        QCOMPARE(rig.boxes.last().title, QString("Velquin Intelligence - Deleting Command"));
        QCOMPARE(lines(ui.StepList),
                 QStringList({RunRigLines::waitSeconds(2), "Turnout #;30;Position-;Straight"}));
        QVERIFY(!ui.Toolbar2->Buttons(6).Enabled());
        QVERIFY(!ui.Toolbar2->Buttons(8).Enabled());

        ui.Toolbar2->clickButton(14);
        QCOMPARE(rig.shell.opened().size(), 1);
        QVERIFY(rig.shell.opened().first().endsWith("Docs/AutoRouteEditor.HTM"));
    }

    // Cancelling an edit puts the step panels away and shows the cover.
    void cancelEdit() {
        EditorRig rig;
        frmMain& m = *rig.main;
        const EditorControls& ui = rig.ui;
        rig.setRoute({"#;note"});
        clickStep(ui, 0);
        // The remark's "#;" prefix is taken off on the way into the field, so "#;note" is edited
        // as "note".
        ui.Toolbar2->clickButton(6);
        QCOMPARE(shownPanels(m), QStringList{"RemarkPanel"});
        QCOMPARE(ui.RemarkText->text(), QString("note"));
        ui.Toolbar2->clickButton(8);
        QCOMPARE(shownPanels(m), QStringList{"CoverPanel"});
        QVERIFY(!m.stepEditor().editor().EditMode());
        for (int index : {6, 8, 10}) QVERIFY(!ui.Toolbar2->Buttons(index).Enabled());
    }

    // A new or opened route, or the learning window's empty list, leaves nothing to replace: edit mode ends.
    void aNewListEndsEditMode_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("new route") << "new";
        QTest::newRow("open route") << "open";
        QTest::newRow("learn and play") << "learn";
    }
    void aNewListEndsEditMode() {
        QFETCH(QString, how);
        EditorRig rig;
        frmMain& m = *rig.main;
        const EditorControls& ui = rig.ui;
        rig.folder.write("RouteFiles/Other.txt", "#;other\r\n");
        rig.setRoute({"#;a", "#;b"});
        clickStep(ui, 1);
        ui.Toolbar2->clickButton(6);
        QVERIFY(m.stepEditor().editor().EditMode());
        // The route counts as unedited from here on, and the last check expects that none of the
        // three ways brought up a message box.
        m.RouteEdited = false;
        if (how == "new") {
            rig.dialogs.chooseNext(rig.folder.file("RouteFiles/New.txt"));
            windowControl<QAction>(m, "mnuNewAR").trigger();
        } else if (how == "open") {
            rig.dialogs.chooseNext(rig.folder.file("RouteFiles/Other.txt"));
            windowControl<QAction>(m, "mnuOpen").trigger();
        } else {
            ui.LearnPlayCategoryLabel->click();
        }
        QVERIFY(!m.stepEditor().editor().EditMode());
        for (int index : {6, 8, 10}) QVERIFY(!ui.Toolbar2->Buttons(index).Enabled());
        // With edit mode over, the remark must arrive as a new last line in whichever list is now
        // loaded, instead of replacing the step that was being edited.
        ui.RemarkText->setText("after");
        ui.RemarkAdd->click();
        QCOMPARE(lines(ui.StepList).last(), QString("#;after"));
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    // Switches to insert mode and back. The mode panel's caption, the options' bold type and their
    // colours must follow the editor's own flag each time.
    void modeIndicator() {
        EditorRig rig;
        frmMain& m = *rig.main;
        const EditorControls& ui = rig.ui;
        ui.InsertOption->click();
        QVERIFY(m.stepEditor().editor().InsertMode());
        QCOMPARE(ui.StepMode->Caption(), QString("Insert Mode"));
        QCOMPARE(ui.StepMode->TextStyle(), 3);
        QVERIFY(ui.InsertOption->FontBold());
        QCOMPARE(ui.InsertOption->ForeColor(), 255u);
        QCOMPARE(ui.AppendOption->ForeColor(), 0xC00000u);
        // The full interval of the mode timer: the panel's raised text style of 3 falls back to 0,
        // and the timer stops itself.
        rig.clock.advance(3000);
        QCOMPARE(ui.StepMode->TextStyle(), 0);
        QVERIFY(!ui.ModeTimer->isEnabled());
        ui.AppendOption->click();
        QVERIFY(!m.stepEditor().editor().InsertMode());
        QCOMPARE(ui.StepMode->Caption(), QString("Append Mode"));
        QVERIFY(!ui.InsertOption->FontBold());
        // Bold on and off leaves the two options' text the same size.
        QCOMPARE(ui.InsertOption->font().pointSizeF(), ui.AppendOption->font().pointSizeF());
    }

    // The hover signals are emitted directly, so the result does not depend on where the pointer
    // is. The turnout option answers with bold type, the sensor option with blue text that returns
    // to black.
    void hoverLooksOfTheOptions() {
        EditorRig rig;
        const EditorControls& ui = rig.ui;
        emit ui.TOCurveOption->MouseOver();
        QVERIFY(ui.TOCurveOption->FontBold());
        emit ui.TOCurveOption->MouseOut();
        QVERIFY(!ui.TOCurveOption->FontBold());
        emit ui.SensorWaitOption->MouseOver();
        QCOMPARE(ui.SensorWaitOption->ForeColor(), 0xFF0000u);
        emit ui.SensorWaitOption->MouseOut();
        QCOMPARE(ui.SensorWaitOption->ForeColor(), 0u);
    }

    // The open sensor block at 1024x768: the sensors panel with its ribbon, and a step panel with its
    // exit button.
    void looksAt1024x768() {
        EditorRig rig;
        frmMain& m = *rig.main;
        const EditorControls& ui = rig.ui;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        ui.SensorsLabel->click();
        ui.txtSensorNumber->setText("17");
        ui.SensorSetupCmd->click();
        ui.ribbon(0)->click();
        ui.TrainAddress->setText("12");
        ui.TrainSpeed->setText("7");
        ui.TrainAdd->click();
        // Pictures are saved when this variable names a folder. Without it the checks below still
        // run.
        const QString folder = qEnvironmentVariable("SOLVANTI_SCREENSHOTS");
        if (!folder.isEmpty()) m.grab().save(folder + "/editor-trains-in-block.png");
        ui.CmdTrainsExitSensors->click();
        // Lets pending layout and paint events finish, so the grab and the geometry check see the
        // settled panel.
        QCoreApplication::processEvents();
        if (!folder.isEmpty()) m.grab().save(folder + "/editor-sensors-open.png");
        QVERIFY(ui.CmdTrainsExitSensors->isHidden() == false);
        // bottom() is the last pixel row inside the ribbon panel, so it has to be smaller than the
        // height for the ribbon to fit without being cut off.
        QVERIFY(ui.SensorsRunPanel->geometry().bottom() < ui.SensorsPanel->height());
    }
};

// Supplies main() with an application object. The moc file is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(tst_StepEditorWindow)
#include "tst_StepEditorWindow.moc"
