/*
 * Drives the main window's menus and toolbar as a user would and checks what comes out of them.
 * Each test triggers an action or clicks a button in a real window, then looks at the recorded
 * dialogs, message boxes and shell calls, at the files in a private program folder and at the
 * window's own state. Answers to dialogs and questions are queued before the click that will use
 * them, in the order in which they will be asked for. The tests cover the route file commands, the
 * tray option, the pages and programs opened from the menus, the power buttons and ending the
 * program with unsaved edits.
 */
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "BugReport.h"
#include "CommandStationLink.h"
#include "CoolList.h"
#include "EndProgram.h"
#include "FakeFileDialog.h"
#include "FileDialog.h"
#include "Globals.h"
#include "ImageList.h"
#include "MainWindowProbe.h"
#include "PowerSequence.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "RecordingSoundPlayer.h"
#include "RouteFileMenus.h"
#include "RouteFileTexts.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "SharedProcedures.h"
#include "ShownBugReports.h"
#include "TestProgramFolder.h"
#include "Toolbar.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmMain.h"

namespace {

QStringList items(CoolList& list) {
    QStringList result;
    for (int i = 0; i < list.ListCount(); ++i) result.append(list.ItemText(i));
    return result;
}

// A real main window over a private program folder, with every outside effect
// recorded.
struct Window {
    // The members exist before this body runs, so the folder is ready to take site.inf and the
    // file is in place when the window is made. The links and the mail address that the shell
    // tests expect come from these lines.
    Window() {
        Globals::reset();
        folder.write("site.inf",
                     "SupportAddress=bugs@railway.example\r\n"
                     "MakerWebSite=http://maker.example/\r\n"
                     "ProductPage=http://maker.example/solvanti/\r\n"
                     "HobbyRailwayPage=http://maker.example/hobby/\r\n");
        main = std::make_unique<frmMain>();
        // Whatever the window showed or played while starting is dropped, so a test counts just
        // what its own steps cause.
        boxes.clear();
        sound.clear();
    }
    // This body runs before any member is destroyed, so the bug reports are closed while the
    // window and the fakes still exist.
    ~Window() { closeBugReports(); }

    CoolList& list() { return windowControl<CoolList>(*main, "StepList"); }
    QString route(const QString& name) const { return folder.file("RouteFiles/" + name); }

    TestProgramFolder folder;
    VirtualClock clock;
    RecordingMessageBox boxes;
    RecordingSoundPlayer sound;
    FakeFileDialog dialog;
    RecordingShell shell;
    // Declared last and therefore destroyed first: the window goes while the folder, the clock and
    // the recorders are still there.
    std::unique_ptr<frmMain> main;
};

}  // namespace

// Most tests make a Window of their own; trayMarkFollowsTheStoredOption() sets up its parts by
// hand, because its INI file must exist before the main window does.
class tst_RouteFileMenus : public QObject {
    Q_OBJECT
private slots:
    void menuTree() {
        Window w;
        QStringList tree;
        for (QAction* menuAction : w.main->menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            // Each entry of the menu bar must open a menu; a plain action there would give a null
            // pointer and stop the test here.
            QVERIFY(menu);
            tree.append(menu->objectName() + " " + menu->title());
            // Separators are left out of the list, so moving one does not fail the comparison. The
            // two leading spaces tell an item from a menu.
            for (QAction* item : menu->actions())
                if (!item->isSeparator()) tree.append("  " + item->objectName() + " " + item->text());
        }
        const QStringList expected{
            "mnuFIle &Auto Route File",
            "  mnuNewAR &New",
            "  mnuOpen &Open",
            "  mnuSave &Save",
            "  mnuSaveAs &Save As",
            "  mnuTray &Minimize to System Tray",
            "  mnuExit &Exit",
            "mnuSetups &Setups",
            "  mnuGenSetup &General Setups",
            "  mnuCom &Communication Setup",
            "  mnuFernwick &Fernwick",
            "mnuSV &Solvanti",
            "  mnuToGetYou &To Get You Started",
            "  mnuTechSup &Technical Support",
            "  mnuBugRep &Report Bugs",
            "  mnuQuorvexWeb &Quorvex Web Site",
            "  mnuSVPage &Solvanti Special Page",
            "  mnuAbout &About Solvanti",
            "  mnuCredits &Solvanti - Credits",
            "mnuHelp &Help",
            "  mnuCon &Table of Contents",
        };
        QCOMPARE(tree, expected);
        QVERIFY(windowControl<QAction>(*w.main, "mnuTray").isCheckable());
    }

    void toolbarButtons() {
        Window w;
        const QStringList texts{"New Auto Route",
                                "Open Auto Route",
                                "Save Auto Route",
                                "Save As Auto Route",
                                "General Setup",
                                "Communication Setup",
                                "Report Bugs",
                                "Technical Support",
                                "About Solvanti",
                                "Contact Us",
                                "Quorvex Web Site",
                                "Calendar",
                                "Clock",
                                "Fernwick",
                                "Quorvex Design - Hobby RR Web Page",
                                "Velquin Solvanti Special Web Page",
                                "System Power OFF",
                                "System Power ON",
                                "Help"};
        Toolbar& toolbar = windowControl<Toolbar>(*w.main, "Toolbar1");
        QCOMPARE(toolbar.ButtonCount(), 37);
        QStringList commands;
        // Buttons count from 1, with a separator at each even index. The 19 commands thus sit at
        // 1, 3, 5 and so on up to 37, and command n of the list is button 2n - 1: Save is third,
        // hence button 5, and Report Bugs is seventh, hence button 13. The other tests click by
        // these indexes, so a button put in between would shift them all.
        for (int index = 1; index <= 37; ++index) {
            const ToolbarButton& button = toolbar.Buttons(index);
            if (index % 2 == 0) {
                QCOMPARE(button.Style(), int(ToolbarButtonStyle::Separator));
                continue;
            }
            QCOMPARE(button.Style(), int(ToolbarButtonStyle::Default));
            // The key and the tip must be the same text, so a change to one needs the same change
            // to the other.
            QCOMPARE(button.ToolTipText(), button.Key());
            // The button's image must lead to a real picture in the icon list; otherwise the
            // button would appear blank.
            QVERIFY2(!windowControl<ImageList>(*w.main, "imlToolbarIcons").Image(button.Image()).isNull(),
                     qPrintable(button.ToolTipText()));
            commands.append(button.ToolTipText());
        }
        QCOMPARE(commands, texts);
    }

    // Each menu item of the route files runs its command, which shows the route file dialog under its
    // own title.
    void fileMenuItemsRunTheRouteFileCommands_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("title");
        QTest::newRow("new") << "mnuNewAR" << kNewTitle;
        QTest::newRow("open") << "mnuOpen" << kOpenTitle;
        QTest::newRow("save without a file") << "mnuSave" << kSaveNewTitle;
        QTest::newRow("save as") << "mnuSaveAs" << kSaveAsTitle;
    }
    void fileMenuItemsRunTheRouteFileCommands() {
        QFETCH(QString, item);
        QFETCH(QString, title);
        Window w;
        windowControl<QAction>(*w.main, qPrintable(item)).trigger();
        // The count makes sure that the command stops after its first dialog when no file has been
        // chosen.
        QCOMPARE(w.dialog.requests().size(), 1);
        QCOMPARE(w.dialog.last().title, title);
    }

    // The route read goes into the step list, and the schedule panel shows the file's name.
    void openFillsTheStepListAndNamesTheFile_data() {
        QTest::addColumn<bool>("runPanel");
        QTest::newRow("menu") << false;
        QTest::newRow("run panel's open button") << true;
    }
    void openFillsTheStepListAndNamesTheFile() {
        QFETCH(bool, runPanel);
        Window w;
        w.folder.write("RouteFiles/B.txt", crlf({kTurnoutLine, kWaitLine}));
        // The choice is queued before the click, because the command asks for the file while the
        // click is still being handled.
        w.dialog.chooseNext(w.route("B.txt"));
        runPanel ? windowControl<SSCommand>(*w.main, "cmdOpenAutoFile").click()
                 : windowControl<QAction>(*w.main, "mnuOpen").trigger();
        QCOMPARE(items(w.list()), (QStringList{kTurnoutLine, kWaitLine}));
        // The list's icon depends on the kind of step; 3 is also the icon with which the tests
        // below add a turnout line by hand.
        QCOMPARE(w.list().ItemIcon(0), 3);
        QCOMPARE(windowControl<QLineEdit>(*w.main, "CurrentAutoFile").text(), QStringLiteral("B.txt"));
        // The window keeps the full path for later saving, while the field checked above shows the
        // bare file name.
        QCOMPARE(w.main->CurrentRouteFile, w.route("B.txt"));
    }

    // The Learn/Play tab empties the step list as a new, unnamed route: with unsaved edits it asks first as
    // New and Open do, and Save afterwards asks for a name instead of writing the empty list over the file
    // that was open; a cancel at the question keeps the route, its file and the panel shown.
    void learnPlayTabNeverWritesAnEmptyRouteOverTheOpenFile_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");  // 0: no question
        QTest::newRow("no edits") << false << 0;
        QTest::newRow("edits, saved first") << true << int(MsgBoxAnswer::Yes);
        QTest::newRow("edits, not saved") << true << int(MsgBoxAnswer::No);
        QTest::newRow("edits, cancelled") << true << int(MsgBoxAnswer::Cancel);
    }
    void learnPlayTabNeverWritesAnEmptyRouteOverTheOpenFile() {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        Window w;
        const QStringList seven{kTrainLine,   kTurnoutLine, kWaitLine, kTrainLine,
                                kTurnoutLine, kWaitLine,    kTrainLine};
        w.folder.write("RouteFiles/Seven.txt", crlf(seven));
        w.dialog.chooseNext(w.route("Seven.txt"));
        windowControl<QAction>(*w.main, "mnuOpen").trigger();
        QCOMPARE(items(w.list()), seven);
        // Brings the run panel to the front, so that the cancel case can check that it is still
        // the panel shown.
        windowControl<SSCommand>(*w.main, "RunLabel").click();
        // The flag is set directly and the list is left as it was read. Saving after a Yes
        // therefore writes the same seven lines, and one expected content serves each answer.
        w.main->RouteEdited = edited;
        w.boxes.clear();
        // An answer of 0 queues nothing; that row expects no question at all.
        if (answer) w.boxes.answerNext(answer);

        windowControl<SSCommand>(*w.main, "LearnPlayCategoryLabel").click();
        QCOMPARE(w.boxes.promptsTitled(kSaveTitle), answer ? QStringList{kSavePrompt} : QStringList{});
        // After a cancel nothing may have moved: the list, the path, the shown name, the panel and
        // the file are each checked, and the rest of the test, which needs the emptied list, is
        // skipped.
        if (answer == MsgBoxAnswer::Cancel) {
            QCOMPARE(items(w.list()), seven);
            QCOMPARE(w.main->CurrentRouteFile, w.route("Seven.txt"));
            QCOMPARE(windowControl<QLineEdit>(*w.main, "CurrentAutoFile").text(),
                     QStringLiteral("Seven.txt"));
            QVERIFY(windowControl<SSPanel>(*w.main, "RunPanel").isVisibleTo(w.main.get()));
            QCOMPARE(w.folder.read("RouteFiles/Seven.txt"), crlf(seven));
            return;
        }
        QCOMPARE(w.list().ListCount(), 0);
        QVERIFY(windowControl<SSPanel>(*w.main, "CoverPanel").isVisibleTo(w.main.get()));
        QCOMPARE(w.main->CurrentRouteFile, QString());
        QCOMPARE(windowControl<QLineEdit>(*w.main, "CurrentAutoFile").text(), QString());
        // This is the central check: the list is empty by now, and an empty route written to the
        // old path would show here.
        QCOMPARE(w.folder.read("RouteFiles/Seven.txt"), crlf(seven));

        // Save, from the toolbar: it asks for a name; cancelled, nothing is written and nothing claimed.
        w.boxes.clear();
        w.dialog.cancelNext();
        // Button 5 is Save. With no current file it has to ask for a name under the title used for
        // a new file, which proves that the old path was forgotten.
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(5);
        QCOMPARE(w.dialog.last().title, kSaveNewTitle);
        QCOMPARE(w.folder.read("RouteFiles/Seven.txt"), crlf(seven));
        QVERIFY(w.boxes.shown().isEmpty());

        // Open's question answered Yes saves the learned route only under the name then given.
        w.list().AddItem(kTurnoutLine, 3, 11);
        w.main->RouteEdited = true;
        w.boxes.answerNext(MsgBoxAnswer::Yes);
        // Two choices for one command: the first answers the save that follows the Yes, the second
        // answers Open itself. In the other order the learned route would be written over
        // Seven.txt.
        w.dialog.chooseNext(w.route("Learned.txt"));
        w.dialog.chooseNext(w.route("Seven.txt"));
        windowControl<QAction>(*w.main, "mnuOpen").trigger();
        QCOMPARE(w.folder.read("RouteFiles/Learned.txt"), crlf({kTurnoutLine}));
        QCOMPARE(w.folder.read("RouteFiles/Seven.txt"), crlf(seven));
        QCOMPARE(items(w.list()), seven);
    }

    // A file error of the route file commands opens the bug report, and nothing claims a save.
    void failedSaveOpensTheBugReport() {
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        w.main->RouteEdited = true;
        // The folder in this path does not exist, so the file cannot be created and the save fails
        // after a name was given.
        w.dialog.chooseNext(w.folder.file("NoSuchFolder/Route.txt"));
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(7);
        QCOMPARE(shownBugReports().size(), 1);
        QVERIFY(w.boxes.shown().isEmpty());
        // The edits still count as unsaved, so a later New, Open or Exit asks about them again.
        QVERIFY(w.main->RouteEdited);
    }

    void trayOptionInTheIniFile() {
        Window w;
        // Reads the INI file anew at each call, so it sees what was stored and not what the menu
        // shows. It takes the text from "TRAY=" up to the line feed and trims the carriage return;
        // a file without the entry gives an empty array.
        const auto trayLine = [&w] {
            const QByteArray ini = w.folder.read("VelquinSV.ini");
            const qsizetype at = ini.indexOf("TRAY=");
            return at < 0 ? QByteArray() : ini.mid(at, ini.indexOf('\n', at) - at).trimmed();
        };
        QAction* tray = &windowControl<QAction>(*w.main, "mnuTray");
        QVERIFY(!tray->isChecked());
        tray->trigger();  // the user's click on the menu item
        QVERIFY(tray->isChecked());
        QCOMPARE(trayLine(), QByteArray("TRAY=True"));
        QVERIFY(w.folder.read("VelquinSV.ini").contains("[Solvanti]"));
        tray->trigger();
        QVERIFY(!tray->isChecked());
        QCOMPARE(trayLine(), QByteArray("TRAY=False"));
    }

    // An INI file that cannot be written leaves the menu as the next start will read it, and says so.
    void trayOptionThatCannotBeStoredIsNotShownAsSet() {
        Window w;
        // The window's start wrote the file; a folder in its place cannot be written as one.
        QVERIFY(QFile::remove(w.folder.file("VelquinSV.ini")));
        QVERIFY(QDir(w.folder.file(QString())).mkdir(QStringLiteral("VelquinSV.ini")));
        QAction* tray = &windowControl<QAction>(*w.main, "mnuTray");
        QVERIFY(!tray->isChecked());
        w.boxes.clear();
        tray->trigger();
        // Triggering a checkable action turns its mark on before the command runs, so the command
        // has to take the mark back when the storing fails.
        QVERIFY(!tray->isChecked());
        QCOMPARE(w.boxes.shown().size(), 1);
        QVERIFY(w.boxes.shown().first().prompt.startsWith(
            QStringLiteral("The Minimize to System Tray option could not be stored in ")));
    }

    void trayMarkFollowsTheStoredOption() {
        TestProgramFolder folder;
        // The option is written before the window is made, since the mark is set from the stored
        // value at the start. Triggering the item then turns the option off, which is read back
        // through Globals.
        folder.write("VelquinSV.ini", "[Solvanti]\r\nTRAY=True\r\n");
        VirtualClock clock;
        RecordingMessageBox boxes;
        RecordingSoundPlayer sound;
        frmMain main;
        QVERIFY(windowControl<QAction>(main, "mnuTray").isChecked());
        windowControl<QAction>(main, "mnuTray").trigger();
        QVERIFY(!Globals::GetTrayOption());
    }

    // Documents, pages and programs handed to the shell, from the menus and from
    // the toolbar.
    void shellCalls_data() {
        QTest::addColumn<QString>("trigger");  // a menu item's name, or a toolbar button's index
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");  // "<folder>" stands for the program folder
        // The address is the SupportAddress from the site.inf that Window writes. The two literals
        // join into one string, so the space at the end of the first is part of the subject.
        const QString mail =
            "mailto:bugs@railway.example?subject=Velquin "
            "Intelligence Solvanti - Bug Report";
        QTest::newRow("contents") << "mnuCon"
                                  << "open"
                                  << "<folder>/Docs/CONTENTS.HTM";
        QTest::newRow("toolbar help") << "37"
                                      << "open"
                                      << "<folder>/Docs/CONTENTS.HTM";
        QTest::newRow("getting started page") << "mnuToGetYou"
                                              << "open"
                                              << "<folder>/Docs/ToGetYouStarted.HTM";
        QTest::newRow("bug report") << "mnuBugRep"
                                    << "open" << mail;
        QTest::newRow("toolbar bug report") << "13"
                                            << "open" << mail;
        QTest::newRow("maker") << "mnuQuorvexWeb"
                               << "open"
                               << "http://maker.example/";
        QTest::newRow("toolbar maker") << "21"
                                       << "open"
                                       << "http://maker.example/";
        QTest::newRow("product") << "mnuSVPage"
                                 << "open"
                                 << "http://maker.example/solvanti/";
        QTest::newRow("toolbar product") << "31"
                                         << "open"
                                         << "http://maker.example/solvanti/";
        QTest::newRow("toolbar hobby page") << "29"
                                            << "open"
                                            << "http://maker.example/hobby/";
        QTest::newRow("toolbar clock") << "25"
                                       << "start"
                                       << "<folder>/Vantor";
    }
    void shellCalls() {
        QFETCH(QString, trigger);
        QFETCH(QString, kind);
        QFETCH(QString, target);
        Window w;
        bool isIndex = false;
        // The conversion itself tells the two kinds of trigger apart: "37" is a number and clicks
        // that button, while "mnuCon" is not and is looked up as a menu item.
        const int index = trigger.toInt(&isIndex);
        if (isIndex)
            windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(index);
        else
            w.main->findChild<QAction*>(trigger)->trigger();
        // The private folder's path is not known until the Window exists, so the data rows carry a
        // placeholder that is filled in here.
        target.replace("<folder>", w.folder.path());
        // Exactly one call: a click that opened its page twice would fail here.
        QCOMPARE(w.shell.calls().size(), 1);
        QCOMPARE(w.shell.calls().first().kind,
                 kind == "open" ? RecordingShell::Kind::Open : RecordingShell::Kind::Start);
        QCOMPARE(w.shell.calls().first().target, target);
        QVERIFY(w.boxes.shown().isEmpty());
    }

    // A bug report mail that cannot start, refused at once or given up by the mail program later, is
    // told: from the toolbar with its own reminder, from the menu with the address.
    void bugReportMailThatCannotStart_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("later");
        QTest::newRow("toolbar, refused") << "toolbar" << false;
        QTest::newRow("toolbar, given up later") << "toolbar" << true;
        QTest::newRow("menu, refused") << "menu" << false;
        QTest::newRow("menu, given up later") << "menu" << true;
    }
    void bugReportMailThatCannotStart() {
        QFETCH(QString, trigger);
        QFETCH(bool, later);
        Window w;
        // One flag sets up both failures. With false the shell refuses at once; with true it
        // accepts the call, and openerFails() reports the failure afterwards.
        w.shell.setSucceeds(later);
        trigger == "toolbar" ? windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(13)
                             : windowControl<QAction>(*w.main, "mnuBugRep").trigger();
        QCOMPARE(w.shell.opened().size(), 1);
        if (later) {
            // While the mail program still seems to be starting, nothing may be shown; the box
            // belongs to the failure that follows.
            QVERIFY(w.boxes.shown().isEmpty());
            w.shell.openerFails();
        }
        QCOMPARE(w.boxes.shown().size(), 1);
        const MessageBoxRequest& shown = w.boxes.last();
        // The menu's message names the mail link, so that the user can still copy it. The
        // toolbar's message has a fixed text, style, title and cursor, which are checked below.
        if (trigger == "menu") {
            QVERIFY2(shown.prompt.startsWith("The e-mail could not be started.\r\n\r\n" +
                                             RouteFileMenus::bugReportLink() + "\r\n"),
                     qPrintable(shown.prompt));
            return;
        }
        QCOMPARE(shown.prompt, QStringLiteral("Please make sure that you are ON-Line and have "
                                              "Email program installed!!"));
        QCOMPARE(shown.style, 64);
        QCOMPARE(shown.title, QStringLiteral("Velquin Intelligence - Information"));
        QCOMPARE(QFileInfo(shown.cursorFile).fileName(), QStringLiteral("GLOBE.ani"));
        QCOMPARE(QFileInfo(shown.cursorFile).dir().dirName(), QStringLiteral("AnimatedCursors"));
        QCOMPARE(MainWindowProbe::fileMenus(*w.main).MailResult, QStringLiteral("1"));
    }

    // Web pages and help pages that cannot be opened name their address, from the menus and the toolbar.
    void pagesThatCannotOpenSaySo_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("named");
        QTest::newRow("maker") << "mnuQuorvexWeb"
                               << "http://maker.example/";
        QTest::newRow("toolbar hobby page") << "29"
                                            << "http://maker.example/hobby/";
        QTest::newRow("toolbar help") << "37"
                                      << "<folder>/Docs/CONTENTS.HTM";
    }
    void pagesThatCannotOpenSaySo() {
        QFETCH(QString, trigger);
        QFETCH(QString, named);
        Window w;
        named.replace("<folder>", w.folder.path());
        // The help page is there, so the failure tested is that of the shell and not of a missing
        // file.
        w.folder.write("Docs/CONTENTS.HTM", "<html></html>");
        // Both kinds of failure run in the same window, so the boxes are cleared at the start of
        // each round; the count of 1 below would otherwise include the box from the first round.
        for (const bool later : {false, true}) {
            w.boxes.clear();
            w.shell.setSucceeds(later);
            bool isIndex = false;
            const int index = trigger.toInt(&isIndex);
            if (isIndex)
                windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(index);
            else
                w.main->findChild<QAction*>(trigger)->trigger();
            if (later) w.shell.openerFails();
            QCOMPARE(w.boxes.shown().size(), 1);
            // The address must stand in a paragraph of its own, with a blank line before and after
            // it.
            QVERIFY2(w.boxes.last().prompt.contains("\r\n\r\n" + named + "\r\n\r\n"),
                     qPrintable(w.boxes.last().prompt));
        }
    }

    void clockStartsOneMoreCopyEachPressAndIsSilentWhenMissing() {
        Window w;
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(25);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(25);
        // The second press starts the program again instead of being ignored, so the same path is
        // recorded twice.
        QCOMPARE(w.shell.started(), (QStringList{w.folder.file("Vantor"), w.folder.file("Vantor")}));
        w.shell.setSucceeds(false);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(25);
        // Unlike the pages and the mail, a clock program that cannot start brings up no message.
        QVERIFY(w.boxes.shown().isEmpty());
    }

    void toolbarFileButtonsRunTheFileCommands() {
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        w.dialog.chooseNext(w.route("T.txt"));
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(5);  // Save, with no file yet: asks for one
        QCOMPARE(w.dialog.last().title, kSaveNewTitle);
        // The file holds the one line added above, so the button saved the list and did more than
        // show the dialog.
        QCOMPARE(w.folder.read("RouteFiles/T.txt"), crlf({kTrainLine}));
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(7);
        QCOMPARE(w.dialog.last().title, kSaveAsTitle);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(3);
        QCOMPARE(w.dialog.last().title, kOpenTitle);
        // Requests pile up over the whole test, so the count before the click is the index of the
        // first one that the click makes.
        const int before = w.dialog.requests().size();
        windowControl<Toolbar>(*w.main, "Toolbar1")
            .clickButton(1);  // cancelled: the dialog still holds T.txt, which exists
        // One click on New gives two requests: New's own dialog, then Open's, as the two titles
        // below confirm.
        QCOMPARE(w.dialog.requests().size(), before + 2);
        QCOMPARE(w.dialog.requests()[before].title, kNewTitle);
        QCOMPARE(w.dialog.requests()[before + 1].title, kOpenTitle);
    }

    void powerButtons() {
        Window w;
        // Button 35 switches the power on and button 33 switches it off; the caption names the
        // switch that the next press will make.
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(35);
        QVERIFY(w.main->PowerIsOn);
        QCOMPARE(windowControl<SSCommand>(*w.main, "PowerCmd").Caption(), QStringLiteral("Turn Power OFF"));
        // Switching on lights ten lamps, one every 100 ms, so 1500 ms of virtual time is enough
        // for the sequence to end before the power is switched off.
        w.clock.advance(1500);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(33);
        QVERIFY(!w.main->PowerIsOn);
        QCOMPARE(windowControl<SSCommand>(*w.main, "PowerCmd").Caption(), QStringLiteral("Turn Power ON"));
    }

    // Closing the main window and Exit end the program, but a route with unsaved edits is asked about
    // first, with New's and Open's question: Yes saves and ends, No ends, Cancel keeps the program running.
    // A Yes whose save does not happen (a name not given, a file that cannot be written) keeps it running
    // too, with the edits.
    void endingFromTheWindowAsksAboutUnsavedEdits_data() {
        QTest::addColumn<QString>("way");  // close box or Exit
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");     // 0: no question expected
        QTest::addColumn<QString>("file");   // the route's current file; "" none yet
        QTest::addColumn<QString>("named");  // the name Save's dialog gets; "" cancelled
        QTest::addColumn<bool>("ends");
        QTest::addColumn<QStringList>("notes");  // the boxes after the question
        // This is a marker and not the text of a box: the real message contains the file's path,
        // so the test checks just its ending when it meets this word.
        const QString saved = QStringLiteral("saved");
        const QString notSaved = QStringLiteral("Current Route File was NOT Saved !");
        const QString cancelled = QStringLiteral("Cancel !. Returning to Current Route File.");
        // The same seven cases run for both ways of ending, which gives 14 rows. The two ways must
        // agree in what they ask, save and report.
        for (const char* way : {"close box", "Exit"}) {
            const QString w = QString::fromLatin1(way);
            QTest::addRow("%s, no edits", way) << w << false << 0 << "R.txt"
                                               << "" << true << QStringList{};
            QTest::addRow("%s, yes, to its file", way) << w << true << int(MsgBoxAnswer::Yes) << "R.txt"
                                                       << "" << true << QStringList{saved};
            QTest::addRow("%s, yes, named", way) << w << true << int(MsgBoxAnswer::Yes) << ""
                                                 << "R.txt" << true << QStringList{saved};
            QTest::addRow("%s, yes, naming cancelled", way) << w << true << int(MsgBoxAnswer::Yes) << ""
                                                            << "" << false << QStringList{};
            // The current file lies in a folder that does not exist, so Save needs no dialog and
            // fails when writing. The program has to stay open, and the bug report takes the place
            // of a box.
            QTest::addRow("%s, yes, cannot be written", way)
                << w << true << int(MsgBoxAnswer::Yes) << "NoSuchFolder/R.txt"
                << "" << false << QStringList{};
            QTest::addRow("%s, no", way) << w << true << int(MsgBoxAnswer::No) << "R.txt"
                                         << "" << true << QStringList{notSaved};
            QTest::addRow("%s, cancel", way) << w << true << int(MsgBoxAnswer::Cancel) << "R.txt"
                                             << "" << false << QStringList{cancelled};
        }
    }
    void endingFromTheWindowAsksAboutUnsavedEdits() {
        QFETCH(QString, way);
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(QString, file);
        QFETCH(QString, named);
        QFETCH(bool, ends);
        QFETCH(QStringList, notes);
        Window w;
        w.main->show();
        w.list().AddItem(kTurnoutLine, 3, 11);
        w.main->RouteEdited = edited;
        // Set directly to stand for a route opened earlier. With an empty path, Save has to ask
        // for a name first.
        w.main->CurrentRouteFile = file.isEmpty() ? QString() : w.route(file);
        if (!named.isEmpty()) w.dialog.chooseNext(w.route(named));
        if (answer) w.boxes.answerNext(answer);
        int endings = 0;
        // The real ending would take the test program down with it, so a counter stands in its
        // place. It refers to a local variable and must not stay installed after this function.
        EndProgram::setTerminator([&endings](int) { ++endings; });
        bool closed = true;
        if (way == QLatin1String("close box"))
            closed = w.main->close();
        else
            windowControl<QAction>(*w.main, "mnuExit").trigger();
        // Taken out before the first check, because a failed check returns at once and would leave
        // the counter referring to a variable that no longer exists.
        EndProgram::setTerminator({});

        QCOMPARE(endings, ends ? 1 : 0);
        if (way == QLatin1String("close box")) {
            // The window's answer to the close request must match the outcome: it accepts and
            // disappears when the program ends, and refuses and stays visible when it does not.
            QCOMPARE(closed, ends);
            QCOMPARE(w.main->isVisible(), !ends);
        }
        // The prompts are in the order shown. The question is taken off the front when one was
        // expected, and what remains is compared with the row's notes; in the row without edits
        // nothing may remain at all.
        QStringList shown = w.boxes.prompts();
        if (answer) {
            QVERIFY(!shown.isEmpty());
            QCOMPARE(shown.takeFirst(), kSavePrompt);
            QCOMPARE(w.boxes.shown().first().title, kSaveTitle);
        }
        if (notes == QStringList{QStringLiteral("saved")}) {
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown.first().endsWith(QStringLiteral(" was saved successfully !")),
                     qPrintable(shown.first()));
            // Both saving rows lead to R.txt, one through the current file and the other through
            // the name given in the dialog.
            QCOMPARE(w.folder.read("RouteFiles/R.txt"), crlf({kTurnoutLine}));
        } else {
            QCOMPARE(shown, notes);
        }
        // Just a Yes whose save succeeded clears the flag. After a No the program ends with the
        // flag still set, and after a Cancel or a failed save the edits are kept for another try.
        QCOMPARE(w.main->RouteEdited, edited && !(answer == MsgBoxAnswer::Yes && ends));
        // A bug report appears in the row whose file cannot be written and in no other; a
        // cancelled name is not an error.
        QCOMPARE(shownBugReports().size(), file.startsWith(QLatin1String("NoSuchFolder")) ? 1 : 0);
    }
};

QTEST_MAIN(tst_RouteFileMenus)
#include "tst_RouteFileMenus.moc"
