// The menu items, toolbar buttons, the Learn/Play tab and the step editor's search button that open the
// program's other windows.
#include <QAction>
#include <QApplication>
#include <QtTest>

#include "MainWindowProbe.h"
#include "RecordingShell.h"
#include "RunRig.h"
#include "SSCommand.h"
#include "Toolbar.h"
#include "WindowOpener.h"
#include "frmCom.h"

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

}  // namespace

class tst_WindowOpener : public QObject {
    Q_OBJECT
private slots:
    // Which window each trigger opens, the windows still to come included; the buttons beside them open none.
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
        row("Toolbar1:13", -1);  // the bug report mail
        row("Toolbar1:25", -1);  // the clock program
        row("Toolbar2:14", -1);  // the editor's help page
        row("mnuToGetYou", -1);  // a help page, not the getting-started window
    }
    void eachTriggerOpensItsWindow() {
        QFETCH(QString, trigger);
        QFETCH(int, window);
        RunRig rig;
        RecordingShell shell;
        QList<int> opened;
        WindowOpener& opener = MainWindowProbe::windows(*rig.main);
        for (int w = 0; w < kAppWindowCount; ++w)
            opener.setOpener(AppWindow(w), [&opened, w] { opened << w; });
        pull(*rig.main, trigger);
        QCOMPARE(opened, window < 0 ? QList<int>{} : QList<int>{window});
    }

    // The windows that are not built yet: their items open nothing and say nothing.
    void windowsStillToComeOpenNothing() {
        RunRig rig;
        RecordingShell shell;
        const QStringList before = visibleWindows();
        for (const char* trigger : {"mnuGenSetup", "Toolbar1:9", "mnuTechSup", "Toolbar1:15", "mnuAbout",
                                    "Toolbar1:17", "Toolbar1:19", "Toolbar1:23", "mnuFernwick", "Toolbar1:27",
                                    "mnuCredits", "LearnPlayCategoryLabel", "Toolbar2:12"})
            pull(*rig.main, QLatin1String(trigger));
        QCOMPARE(visibleWindows(), before);
        QVERIFY(rig.boxes.shown().isEmpty());
        QVERIFY(shell.calls().isEmpty());
    }

    void communicationSetupWindow() {
        RunRig rig;
        windowControl<QAction>(*rig.main, "mnuCom").trigger();
        QVERIFY(frmCom::instance().existing());
        QVERIFY(frmCom::instance().existing()->isVisible());
        frmCom::instance().existing()->hide();
        windowControl<Toolbar>(*rig.main, "Toolbar1").clickButton(11);
        QVERIFY(frmCom::instance().existing()->isVisible());
        frmCom::instance().unload();
    }
};

QTEST_MAIN(tst_WindowOpener)
#include "tst_WindowOpener.moc"
