// The menu items, toolbar buttons, the Learn/Play tab and the step editor's search button that open the
// program's other windows.
#include <QAction>
#include <QApplication>
#include <QtTest>

#include <QLineEdit>
#include "AGauge.h"
#include "CommandStationLink.h"
#include "CoolList.h"
#include "EndProgram.h"
#include "MainUpdateWindow.h"
#include "MainWindowProbe.h"
#include "RecordingShell.h"
#include "RouteScheduler.h"
#include "RunRig.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSOption.h"
#include "Toolbar.h"
#include "WindowOpener.h"
#include "frmAbout.h"
#include "frmCalendar.h"
#include "frmCom.h"
#include "frmConfirmAutoRoute.h"
#include "frmContact.h"
#include "frmCredits.h"
#include "frmCustomerSupport.h"
#include "frmEditSearch.h"
#include "frmFernwick.h"
#include "frmGenSetup.h"
#include "frmLearnPlay.h"

namespace {

QStringList visibleWindows() {
    QStringList names;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible()) names << window->objectName();
    names.sort();
    return names;
}

// Acts as the user on one trigger: "mnuX" a menu item, "Toolbar1:n" or "Toolbar2:n" a toolbar button, any
// other name a button of the window.
void pull(frmMain& main, const QString& trigger) {
    if (trigger.startsWith(QLatin1String("mnu"))) {
        windowControl<QAction>(main, qPrintable(trigger)).trigger();
        return;
    }
    const QStringList toolbar = trigger.split(u':');
    if (toolbar.size() == 2) {
        windowControl<Toolbar>(main, qPrintable(toolbar[0])).clickButton(toolbar[1].toInt());
        return;
    }
    windowControl<SSCommand>(main, qPrintable(trigger)).click();
}

// The route launcher's pictures, which the launcher and the about window check for as they load.
void provideLauncherPictures(const TestProgramFolder& folder) {
    for (const char* name : {"GRANITE.BMP", "FXFIRE1.BMP"}) {
        QFile built(TestProgramFolder::builtProgramFolder() + QStringLiteral("/Media/Images/") +
                    QLatin1String(name));
        QVERIFY(built.open(QIODevice::ReadOnly));
        folder.write(QStringLiteral("Media/Images/") + QLatin1String(name), built.readAll());
    }
}

void closeWindows() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() != QLatin1String("frmMain")) window->close();
    // The about window loads the route launcher without showing it.
    frmConfirmAutoRoute::instance().unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class tst_WindowOpener : public QObject {
    Q_OBJECT
private slots:
    // Which window each trigger opens; the buttons beside them open none.
    void eachTriggerOpensItsWindow_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("window");  // -1: none
        const auto row = [](const char* trigger, int window) {
            QTest::newRow(trigger) << QString::fromLatin1(trigger) << window;
        };
        row("mnuGenSetup", int(AppWindow::GeneralSetup));
        row("Toolbar1:9", int(AppWindow::GeneralSetup));
        row("mnuCom", int(AppWindow::CommunicationSetup));
        row("Toolbar1:11", int(AppWindow::CommunicationSetup));
        row("mnuTechSup", int(AppWindow::CustomerSupport));
        row("Toolbar1:15", int(AppWindow::CustomerSupport));
        row("mnuAbout", int(AppWindow::About));
        row("Toolbar1:17", int(AppWindow::About));
        row("Toolbar1:19", int(AppWindow::Contact));
        row("Toolbar1:23", int(AppWindow::Calendar));
        row("mnuFernwick", int(AppWindow::Fernwick));
        row("Toolbar1:27", int(AppWindow::Fernwick));
        row("mnuCredits", int(AppWindow::Credits));
        row("LearnPlayCategoryLabel", int(AppWindow::LearnPlay));
        row("Toolbar2:12", int(AppWindow::StepSearch));
        row("Toolbar1:13", -1);         // the bug report mail
        row("Toolbar1:25", -1);         // the clock program
        row("Toolbar2:14", -1);         // the editor's help page
        row("mnuToGetYou", -1);         // a help page, not the getting-started window
        row("cmsLaunchAutoRoute", -1);  // the schedule's Start arms the schedule itself
    }
    void eachTriggerOpensItsWindow() {
        QFETCH(QString, trigger);
        QFETCH(int, window);
        RunRig rig;
        RecordingShell shell;
        // The schedule's Start does its work only while the track power is on.
        rig.powerOn();
        QList<int> opened;
        WindowOpener& opener = MainWindowProbe::windows(*rig.main);
        for (int w = 0; w < kAppWindowCount; ++w)
            opener.setOpener(AppWindow(w), [&opened, w] { opened << w; });
        pull(*rig.main, trigger);
        QCOMPARE(opened, window < 0 ? QList<int>{} : QList<int>{window});
    }

    // The information windows and the credits, each from its menu item and its toolbar button.
    void informationWindowsAndCredits_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("window");
        QTest::newRow("mnuTechSup") << "mnuTechSup"
                                    << "frmCustomerSupport";
        QTest::newRow("Toolbar1:15") << "Toolbar1:15"
                                     << "frmCustomerSupport";
        QTest::newRow("mnuAbout") << "mnuAbout"
                                  << "frmAbout";
        QTest::newRow("Toolbar1:17") << "Toolbar1:17"
                                     << "frmAbout";
        QTest::newRow("Toolbar1:19") << "Toolbar1:19"
                                     << "frmContact";
        QTest::newRow("mnuCredits") << "mnuCredits"
                                    << "frmCredits";
    }
    void informationWindowsAndCredits() {
        QFETCH(QString, trigger);
        QFETCH(QString, window);
        QList<int> endings;
        EndProgram::setTerminator([&](int code) { endings << code; });
        {
            RunRig rig;
            provideLauncherPictures(rig.folder);
            rig.main->show();
            pull(*rig.main, trigger);
            QStringList shown = visibleWindows();
            shown.removeAll(QStringLiteral("frmMain"));
            QCOMPARE(shown, QStringList{window});
            QVERIFY(rig.boxes.shown().isEmpty());
            // Closing the credits ends the program; the other windows only close.
            closeWindows();
            QCOMPARE(endings, window == QLatin1String("frmCredits") ? QList<int>{0} : QList<int>{});
        }
        EndProgram::setTerminator({});
    }

    // The schedule's Start arms the schedule itself and opens no window, in a program folder without the
    // route launcher's pictures too (loading the launcher there ends the program).
    void startArmsTheScheduleWithoutAWindow() {
        QList<int> endings;
        EndProgram::setTerminator([&](int code) { endings << code; });
        {
            RunRig rig;
            rig.main->show();
            rig.powerOn();
            rig.setRoute({RunRigLines::turnoutCurve5});
            windowControl<SSCommand>(*rig.main, "cmsLaunchAutoRoute").click();
            QVERIFY(windowControl<Timer>(*rig.main, "DailyStartLaunchTimer").isEnabled());
            QVERIFY(rig.main->scheduler().AutoRouteActive());
            QCOMPARE(visibleWindows(), QStringList{"frmMain"});
            QVERIFY(!frmConfirmAutoRoute::instance().exists());
            QVERIFY(rig.boxes.shown().isEmpty());
            QCOMPARE(endings, QList<int>{});
        }
        EndProgram::setTerminator({});
    }

    void communicationSetupWindow() {
        RunRig rig;
        CommandStationLink link;
        frmCom::instance().setMaker([&link] { return new frmCom(link); });
        windowControl<QAction>(*rig.main, "mnuCom").trigger();
        QVERIFY(frmCom::instance().existing());
        QVERIFY(frmCom::instance().existing()->isVisible());
        frmCom::instance().existing()->hide();
        windowControl<Toolbar>(*rig.main, "Toolbar1").clickButton(11);
        QVERIFY(frmCom::instance().existing()->isVisible());
        frmCom::instance().unload();
        frmCom::instance().setMaker({});
    }

    // General Setups from the menu and from toolbar button 9, one window; Done shows the units on the main
    // window's speed gauge and the run mode on its tray item at once.
    void generalSetupWindow() {
        RunRig rig;
        windowControl<QAction>(*rig.main, "mnuGenSetup").trigger();
        frmGenSetup* window = frmGenSetup::instance().existing();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        window->hide();
        windowControl<Toolbar>(*rig.main, "Toolbar1").clickButton(9);
        QCOMPARE(frmGenSetup::instance().existing(), window);
        QVERIFY(window->isVisible());

        windowControl<SSCheck>(*window, "chkEnglish").click();
        windowControl<SSOption>(*window, "TrayOption").click();
        windowControl<SSCommand>(*window, "cmdDone").click();
        AGauge& gauge = windowControl<AGauge>(*rig.main, "SpeedMeter");
        QCOMPARE(gauge.Caption(), QStringLiteral("MPH"));
        QCOMPARE(gauge.ScaleMaximum(), 280.0);
        QVERIFY(windowControl<QAction>(*rig.main, "mnuTray").isChecked());
        QCOMPARE(rig.folder.read(QStringLiteral("solvsetup.txt")),
                 QByteArray("False;Lights;True;0;Tray;False\r\n"));
        QTRY_VERIFY(!frmGenSetup::instance().exists());
    }

    // The Learn/Play tab opens the learn-and-play window over a new, empty route; what it records lands in
    // the main window's list.
    void learnPlayWindow() {
        RunRig rig;
        rig.setRoute({RunRigLines::turnoutCurve5});
        rig.main->RouteEdited = false;
        windowControl<SSCommand>(*rig.main, "LearnPlayCategoryLabel").click();
        frmLearnPlay* window = frmLearnPlay::instance().existing();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(windowControl<CoolList>(*rig.main, "StepList").ListCount(), 0);
        windowControl<SSCommand>(*window, "StartLearn").click();
        windowControl<QLineEdit>(*window, "LearningTurnoutAddress").setText(QStringLiteral("7"));
        windowControl<SSCommand>(*window, "LearnStraight").click();
        rig.clock.advance(3000);
        QCOMPARE(windowControl<CoolList>(*rig.main, "StepList").ItemText(0),
                 QStringLiteral("Turnout #;7;Position-;Straight"));
        windowControl<SSCommand>(*window, "cmdDone").click();
        QTRY_VERIFY(!frmLearnPlay::instance().exists());
    }

    void updateWindow() {
        RunRig rig;
        windowControl<QAction>(*rig.main, "mnuFernwick").trigger();
        frmFernwick* window = MainUpdateWindow::instance().existing();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        window->hide();
        windowControl<Toolbar>(*rig.main, "Toolbar1").clickButton(27);
        QCOMPARE(MainUpdateWindow::instance().existing(), window);
        QVERIFY(window->isVisible());
        MainUpdateWindow::instance().unload();
    }

    void calendarWindow() {
        RunRig rig;
        windowControl<Toolbar>(*rig.main, "Toolbar1").clickButton(23);
        QVERIFY(frmCalendar::instance().existing());
        QVERIFY(frmCalendar::instance().existing()->isVisible());
        delete frmCalendar::instance().existing();
    }

    // The editor's Search button opens the search over the window's own step list: a hit becomes the list's
    // current item, the end of the walk leaves none current. The search goes with the main window.
    void stepSearchOverTheStepList() {
        RunRig rig;
        rig.setRoute({RunRigLines::train12, QStringLiteral("#;look out"), RunRigLines::waitSeconds(2)});
        CoolList& list = windowControl<CoolList>(*rig.main, "StepList");
        windowControl<Toolbar>(*rig.main, "Toolbar2").clickButton(12);
        frmEditSearch* search = frmEditSearch::instance().existing();
        QVERIFY(search);
        QVERIFY(search->isVisible());
        windowControl<SSOption>(*search, "RemarkOption").click();
        windowControl<SSCommand>(*search, "cmdSearch").click();
        QCOMPARE(list.ListIndex(), 1);
        windowControl<SSCommand>(*search, "cmdSearchNext").click();
        QCOMPARE(list.ListIndex(), 3);
        QCOMPARE(list.ListCount(), 3);
        rig.main.reset();
        QVERIFY(!frmEditSearch::instance().exists());
    }
};

QTEST_MAIN(tst_WindowOpener)
#include "tst_WindowOpener.moc"
