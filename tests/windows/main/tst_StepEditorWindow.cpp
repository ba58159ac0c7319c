#include <QLineEdit>
#include <QtTest>

#include "FXImage.h"
#include "FXLabel.h"
#include "MorphButton.h"
#include "RecordingShell.h"
#include "RouteFileMenus.h"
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

namespace {

QStringList lines(CoolList* list) {
    QStringList all;
    for (int i = 0; i < list->ListCount(); ++i) all << list->ItemText(i);
    return all;
}

QStringList icons(CoolList* list) {
    QStringList all;
    for (int i = 0; i < list->ListCount(); ++i)
        all << QStringLiteral("%1/%2").arg(list->ItemIcon(i)).arg(list->ItemIconSelected(i));
    return all;
}

QStringList shownPanels(frmMain& main) {
    QStringList shown;
    for (SSPanel* p : main.entryAreaPanels())
        if (p->isVisibleTo(&main)) shown << p->objectName();
    return shown;
}

// The user clicks a step of the list.
void clickStep(frmMain& main, int index) {
    main.StepList->setListIndex(index);
    emit main.StepList->Click();
}

QList<SSCommand*> exitButtons(frmMain& m) {
    return {m.CmdTrainsExitSensors, m.CmdTurnoutExitSensor, m.CmdFunctionsExitSensor, m.CmdWaitExitSensor,
            m.CmdRemarkExitSensor};
}

struct EditorRig : RunRig {
    EditorRig() { main->resize(1024, 768); }
    RecordingShell shell;
};

}  // namespace

class tst_StepEditorWindow : public QObject {
    Q_OBJECT
private slots:
    // A short route composed through the panels, as the user types, chooses and presses Set.
    void composeARoute() {
        EditorRig rig;
        frmMain& m = *rig.main;
        m.show();

        m.TrainsLabel->click();
        m.TrainAddress->setText("12");
        m.TrainSpeed->setText("7");
        m.ReverseOption->click();
        m.FunctionCheck->click();
        QCOMPARE(m.FunctionCheck->Picture(), m.PicOn->Picture());
        m.chkMomentumTrains->click();
        m.TrainAdd->click();

        m.TurnOutsLabel->click();
        m.TurnoutDigitalAddressText->setText("25");
        m.TOCurveOption->click();
        m.TurnoutAdd->click();

        m.AccLabel->click();
        m.DecoderDigAdd->setText("3");
        m.chkF2->click();
        QCOMPARE(m.chkF2->Picture(), m.PicFcnOn->Picture());
        QCOMPARE(m.chkF1->Picture(), m.PicFcnOff->Picture());
        m.FunctionsAdd->click();

        // The sensor block: the tabs lock, the ribbon and the exit buttons lead in and out of the panels.
        m.SensorsLabel->click();
        m.txtSensorNumber->setText("17");
        m.TriggeredOption->click();
        m.SensorSetupCmd->click();
        QCOMPARE(m.SensorSetupCmd->Caption(), QString("End Setup"));
        QCOMPARE(m.SensorSetupCmd->ForeColor(), 255u);
        for (SSCommand* tab : m.setupButtons()) QVERIFY(!tab->isEnabled());
        for (SSCommand* exit : exitButtons(m)) QVERIFY(!exit->isHidden());
        QVERIFY(!m.SensorsRunPanel->isHidden());
        QVERIFY(m.CoveragePanel->isHidden());
        QVERIFY(m.SensorsInfoLabel->isHidden());
        m.PanelRun[4]->click();
        QCOMPARE(shownPanels(m), QStringList{"WaitPanel"});
        m.txtWaitTime->setText("3");
        m.cmdWaitAdd->click();
        m.CmdWaitExitSensor->click();
        QCOMPARE(shownPanels(m), QStringList{"SensorsPanel"});
        m.SensorSetupCmd->click();
        QCOMPARE(m.SensorSetupCmd->Caption(), QString("Start Setup"));
        QCOMPARE(m.SensorSetupCmd->ForeColor(), 65280u);
        for (SSCommand* tab : m.setupButtons()) QVERIFY(tab->isEnabled());
        for (SSCommand* exit : exitButtons(m)) QVERIFY(exit->isHidden());
        QVERIFY(m.SensorsRunPanel->isHidden());
        QVERIFY(!m.CoveragePanel->isHidden());
        QVERIFY(!m.SensorsInfoLabel->isHidden());

        m.RemLabel->click();
        QTest::mouseClick(m.CmdLine, Qt::LeftButton, {}, m.CmdLine->rect().center());
        QCOMPARE(m.RemarkText->text(), QString(94, u'-'));
        QTest::mouseClick(m.CmdClearRemark, Qt::LeftButton, {}, m.CmdClearRemark->rect().center());
        QCOMPARE(m.RemarkText->text(), QString());
        QCOMPARE(m.focusWidget(), m.RemarkText);
        m.RemarkText->setText("Yard shuttle, second loop");
        m.RemarkAdd->click();

        QCOMPARE(lines(m.StepList),
                 QStringList({"Train/Engine #;12;Direction;Reverse;Speed:;7;Function:;ON;Momentum;ON",
                              "Turnout #;25;Position-;Curve",
                              "Function Decoder #;3;F1-;OFF;F2-;ON;F3-;OFF;F4-;OFF",
                              "Start Sensor #;17; Setup : Mode-;Triggered", "    Wait Time-;3;Units-Seconds",
                              "End Sensor #;17; Setup : Mode-;Triggered", "#;Yard shuttle, second loop"}));
        QCOMPARE(icons(m.StepList), QStringList({"2/10", "3/11", "4/12", "5/13", "7/15", "5/13", "8/16"}));
        QCOMPARE(m.StepList->ListIndex(), 6);
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    // A refusal is a box and nothing else.
    void aRefusalAddsNothing() {
        EditorRig rig;
        frmMain& m = *rig.main;
        m.TrainAddress->setText("81");
        m.TrainSpeed->setText("3");
        m.TrainAdd->click();
        QCOMPARE(rig.boxes.prompts(),
                 QStringList{"Trains/Engine's Digital Address Range is between: 0 - 80 "});
        QCOMPARE(rig.boxes.last().title, QString("Solvanti"));
        QCOMPARE(m.StepList->ListCount(), 0);
    }

    // Selecting a step, its blinking edit button, editing it in its panel, moving and deleting.
    void editMoveAndDelete() {
        EditorRig rig;
        frmMain& m = *rig.main;
        m.show();
        rig.setRoute({RunRigLines::train12, RunRigLines::turnoutCurve5, RunRigLines::waitSeconds(2)});
        for (int i = 0; i < 3; ++i) {
            m.StepList->setItemIcon(i, QList<int>{2, 3, 7}[i]);
            m.StepList->setItemIconSelected(i, QList<int>{10, 11, 15}[i]);
        }

        clickStep(m, 1);
        for (int index : {6, 8, 10}) QVERIFY(m.Toolbar2->Buttons(index).Enabled());
        QVERIFY(m.EditTimer->isEnabled());
        rig.clock.advance(800);
        QCOMPARE(m.Toolbar2->Buttons(6).Image(), 9);
        rig.clock.advance(800);
        QCOMPARE(m.Toolbar2->Buttons(6).Image(), 6);
        rig.clock.advance(800);

        m.Toolbar2->clickButton(6);
        QCOMPARE(m.Toolbar2->Buttons(6).Image(), 6);
        QVERIFY(!m.EditTimer->isEnabled());
        QVERIFY(!m.Toolbar2->Buttons(6).Enabled());
        QVERIFY(m.Toolbar2->Buttons(8).Enabled());
        QCOMPARE(shownPanels(m), QStringList{"TurnoutsPanel"});
        QCOMPARE(m.TurnoutDigitalAddressText->text(), QString("5"));
        QVERIFY(m.TOCurveOption->Value());
        m.TurnoutDigitalAddressText->setText("30");
        m.TOStraightOption->click();
        m.TurnoutAdd->click();
        QCOMPARE(lines(m.StepList), QStringList({RunRigLines::train12, "Turnout #;30;Position-;Straight",
                                                 RunRigLines::waitSeconds(2)}));
        QVERIFY(!m.EditMode);

        m.RouteEdited = false;
        clickStep(m, 2);
        m.Toolbar2->clickButton(2);
        QCOMPARE(lines(m.StepList).at(1), RunRigLines::waitSeconds(2));
        QCOMPARE(icons(m.StepList), QStringList({"2/10", "7/15", "3/11"}));
        QCOMPARE(m.StepList->ListIndex(), 1);
        QVERIFY(m.RouteEdited);

        clickStep(m, 0);
        rig.boxes.answerNext(MsgBoxAnswer::Yes);
        m.Toolbar2->clickButton(10);
        QCOMPARE(rig.boxes.last().title, QString("Velquin Intelligence - Deleting Command"));
        QCOMPARE(lines(m.StepList),
                 QStringList({RunRigLines::waitSeconds(2), "Turnout #;30;Position-;Straight"}));
        QVERIFY(!m.Toolbar2->Buttons(6).Enabled());
        QVERIFY(!m.Toolbar2->Buttons(8).Enabled());

        m.Toolbar2->clickButton(14);
        QCOMPARE(rig.shell.opened().size(), 1);
        QVERIFY(rig.shell.opened().first().endsWith("Docs/AutoRouteEditor.HTM"));
    }

    // Cancelling an edit puts the step panels away and shows the cover.
    void cancelEdit() {
        EditorRig rig;
        frmMain& m = *rig.main;
        rig.setRoute({"#;note"});
        clickStep(m, 0);
        m.Toolbar2->clickButton(6);
        QCOMPARE(shownPanels(m), QStringList{"RemarkPanel"});
        QCOMPARE(m.RemarkText->text(), QString("note"));
        m.Toolbar2->clickButton(8);
        QCOMPARE(shownPanels(m), QStringList{"CoverPanel"});
        QVERIFY(!m.EditMode);
        for (int index : {6, 8, 10}) QVERIFY(!m.Toolbar2->Buttons(index).Enabled());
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
        rig.folder.write("RouteFiles/Other.txt", "#;other\r\n");
        rig.setRoute({"#;a", "#;b"});
        clickStep(m, 1);
        m.Toolbar2->clickButton(6);
        QVERIFY(m.EditMode);
        m.RouteEdited = false;
        if (how == "new") {
            rig.dialogs.chooseNext(rig.folder.file("RouteFiles/New.txt"));
            m.fileMenus().mnuNewAR_Click();
        } else if (how == "open") {
            rig.dialogs.chooseNext(rig.folder.file("RouteFiles/Other.txt"));
            m.fileMenus().mnuOpen_Click();
        } else {
            m.LearnPlayCategoryLabel->click();
        }
        QVERIFY(!m.EditMode);
        for (int index : {6, 8, 10}) QVERIFY(!m.Toolbar2->Buttons(index).Enabled());
        m.RemarkText->setText("after");
        m.RemarkAdd->click();
        QCOMPARE(lines(m.StepList).last(), QString("#;after"));
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    void modeIndicator() {
        EditorRig rig;
        frmMain& m = *rig.main;
        m.InsertOption->click();
        QVERIFY(m.InsertMode);
        QCOMPARE(m.StepMode->Caption(), QString("Insert Mode"));
        QCOMPARE(m.StepMode->TextStyle(), 3);
        QVERIFY(m.InsertOption->FontBold());
        QCOMPARE(m.InsertOption->ForeColor(), 255u);
        QCOMPARE(m.AppendOption->ForeColor(), 0xC00000u);
        rig.clock.advance(3000);
        QCOMPARE(m.StepMode->TextStyle(), 0);
        QVERIFY(!m.ModeTimer->isEnabled());
        m.AppendOption->click();
        QVERIFY(!m.InsertMode);
        QCOMPARE(m.StepMode->Caption(), QString("Append Mode"));
        QVERIFY(!m.InsertOption->FontBold());
        // Bold on and off leaves the two options' text the same size.
        QCOMPARE(m.InsertOption->font().pointSizeF(), m.AppendOption->font().pointSizeF());
    }

    void hoverLooksOfTheOptions() {
        EditorRig rig;
        frmMain& m = *rig.main;
        emit m.TOCurveOption->MouseOver();
        QVERIFY(m.TOCurveOption->FontBold());
        emit m.TOCurveOption->MouseOut();
        QVERIFY(!m.TOCurveOption->FontBold());
        emit m.SensorWaitOption->MouseOver();
        QCOMPARE(m.SensorWaitOption->ForeColor(), 0xFF0000u);
        emit m.SensorWaitOption->MouseOut();
        QCOMPARE(m.SensorWaitOption->ForeColor(), 0u);
    }

    // The open sensor block at 1024x768: the sensors panel with its ribbon, and a step panel with its
    // exit button.
    void looksAt1024x768() {
        EditorRig rig;
        frmMain& m = *rig.main;
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.SensorsLabel->click();
        m.txtSensorNumber->setText("17");
        m.SensorSetupCmd->click();
        m.PanelRun[0]->click();
        m.TrainAddress->setText("12");
        m.TrainSpeed->setText("7");
        m.TrainAdd->click();
        const QString folder = qEnvironmentVariable("SOLVANTI_SCREENSHOTS");
        if (!folder.isEmpty()) m.grab().save(folder + "/editor-trains-in-block.png");
        m.CmdTrainsExitSensors->click();
        QCoreApplication::processEvents();
        if (!folder.isEmpty()) m.grab().save(folder + "/editor-sensors-open.png");
        QVERIFY(m.CmdTrainsExitSensors->isHidden() == false);
        QVERIFY(m.SensorsRunPanel->geometry().bottom() < m.SensorsPanel->height());
    }
};

QTEST_MAIN(tst_StepEditorWindow)
#include "tst_StepEditorWindow.moc"
