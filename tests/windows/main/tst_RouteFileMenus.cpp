#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include "BugReport.h"
#include "CoolList.h"
#include "EndProgram.h"
#include "FakeFileDialog.h"
#include "FileDialog.h"
#include "FileSizeLimit.h"
#include "Globals.h"
#include "ImageList.h"
#include "PowerSequence.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "RecordingSoundPlayer.h"
#include "RouteFileMenus.h"
#include "SSCommand.h"
#include "SharedProcedures.h"
#include "ShownBugReports.h"
#include "TestProgramFolder.h"
#include "Toolbar.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmMain.h"

namespace {

const QString kTrainLine =
    QStringLiteral("Train/Engine #;3;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF");
const QString kTurnoutLine = QStringLiteral("Turnout #;12;Position-;Curve");
const QString kWaitLine = QStringLiteral("    Wait Time-;2;Units-Seconds");
const QString kSavePrompt = QStringLiteral(
    "You Made some EDITS to your Current Route File !.\rDo you "
    "want to Save it before Quiting ?\r");
const QString kSaveTitle = QStringLiteral("Velquin Solvanti - Save before Opening a New Auto Route File ?");
const QString kNotSaved = QStringLiteral("Current Route File was NOT Saved !");
const QString kCancelled = QStringLiteral("Cancel !. Returning to Current Route File.");
const QString kSystemInformation = QStringLiteral("Velquin Solvanti - System Information");
const QString kSavedTitle = QStringLiteral("Velquin Intelligence - Solvanti : System Information");
const QString kNewTitle = QStringLiteral("Velquin Solvanti - Create New Auto Route Setup File");
const QString kOpenTitle = QStringLiteral("Velquin Solvanti - Open Auto Route Setup File");
const QString kSaveNewTitle = QStringLiteral("Velquin Intelligence - Solvanti - Save New Route Setup File");
const QString kSaveAsTitle = QStringLiteral("Velquin Solvanti - Save As Auto Route Setup File");

QString savedMessage(const QString& path) {
    return QStringLiteral("Current Auto Setup File : ") + path +
           QStringLiteral("\r was saved successfully !");
}

QByteArray crlf(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// One box as a line of text, so a whole sequence compares at once and a failure
// shows where it differs.
QString describe(const MessageBoxRequest& box) {
    return QStringLiteral("%1 | %2 | %3").arg(box.prompt, QString::number(box.style), box.title);
}

QStringList describeAll(const QList<MessageBoxRequest>& boxes) {
    QStringList result;
    for (const MessageBoxRequest& box : boxes) result.append(describe(box));
    return result;
}

QString box(const QString& prompt, int style, const QString& title) {
    return QStringLiteral("%1 | %2 | %3").arg(prompt, QString::number(style), title);
}

QStringList items(CoolList& list) {
    QStringList result;
    for (int i = 0; i < list.ListCount(); ++i) result.append(list.ItemText(i));
    return result;
}

// A real main window over a private program folder, with every outside effect
// recorded.
struct Window {
    Window() {
        Globals::reset();
        folder.write("site.inf",
                     "SupportAddress=bugs@railway.example\r\n"
                     "MakerWebSite=http://maker.example/\r\n"
                     "ProductPage=http://maker.example/solvanti/\r\n"
                     "HobbyRailwayPage=http://maker.example/hobby/\r\n");
        main = std::make_unique<frmMain>();
        boxes.clear();
        sound.clear();
    }
    ~Window() { closeBugReports(); }

    RouteFileMenus& menus() { return main->fileMenus(); }
    CoolList& list() { return windowControl<CoolList>(*main, "StepList"); }
    QString route(const QString& name) const { return folder.file("RouteFiles/" + name); }

    // An open route A.txt of two steps to which a third was added since.
    void editedRouteOpen() {
        folder.write("RouteFiles/A.txt", crlf({kTrainLine, kTurnoutLine}));
        folder.write("RouteFiles/B.txt", crlf({kTurnoutLine}));
        dialog.chooseNext(route("A.txt"));
        menus().mnuOpen_Click();
        list().AddItem(kWaitLine, 7, 15);
        main->RouteEdited = true;
        boxes.clear();
    }

    TestProgramFolder folder;
    VirtualClock clock;
    RecordingMessageBox boxes;
    RecordingSoundPlayer sound;
    FakeFileDialog dialog;
    RecordingShell shell;
    std::unique_ptr<frmMain> main;
};

}  // namespace

class tst_RouteFileMenus : public QObject {
    Q_OBJECT
private slots:
    void menuTree() {
        Window w;
        QStringList tree;
        for (QAction* menuAction : w.main->menuBar()->actions()) {
            QMenu* menu = menuAction->menu();
            QVERIFY(menu);
            tree.append(menu->objectName() + " " + menu->title());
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
        for (int index = 1; index <= 37; ++index) {
            const ToolbarButton& button = toolbar.Buttons(index);
            if (index % 2 == 0) {
                QCOMPARE(button.Style(), int(ToolbarButtonStyle::Separator));
                continue;
            }
            QCOMPARE(button.Style(), int(ToolbarButtonStyle::Default));
            QCOMPARE(button.ToolTipText(), button.Key());
            QVERIFY2(!windowControl<ImageList>(*w.main, "imlToolbarIcons").Image(button.Image()).isNull(),
                     qPrintable(button.ToolTipText()));
            commands.append(button.ToolTipText());
        }
        QCOMPARE(commands, texts);
    }

    // Every route file command shows the one dialog with the same folder and
    // filter, in its open form.
    void routeDialog_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("title");
        QTest::newRow("new") << "new" << kNewTitle;
        QTest::newRow("open") << "open" << kOpenTitle;
        QTest::newRow("save without a file") << "save" << kSaveNewTitle;
        QTest::newRow("save as") << "saveas" << kSaveAsTitle;
    }
    void routeDialog() {
        QFETCH(QString, command);
        QFETCH(QString, title);
        Window w;
        w.main->Dialog2->setFileName(w.route("Earlier.txt"));
        if (command == "new") w.menus().mnuNewAR_Click();
        if (command == "open") w.menus().mnuOpen_Click();
        if (command == "save") w.menus().mnuSave_Click();
        if (command == "saveas") w.menus().mnuSaveAs_Click();
        QCOMPARE(w.dialog.requests().size(), 1);
        const FileDialogRequest& request = w.dialog.last();
        QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
        QCOMPARE(request.title, title);
        QCOMPARE(QFileInfo(request.initialFolder).canonicalFilePath(),
                 QFileInfo(w.folder.file("RouteFiles")).canonicalFilePath());
        QCOMPARE(request.filter, QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat"));
        QCOMPARE(request.filterIndex, 1);
        QCOMPARE(request.fileName, w.route("Earlier.txt"));
    }

    // New and Open with unsaved edits: the question, its three answers, and what
    // each leaves behind. New names a route that does not exist yet (C.txt), Open
    // an existing one (B.txt).
    void saveBeforeOpening_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("followingBoxes");
        QTest::addColumn<bool>("aSaved");
        QTest::addColumn<QStringList>("listAfter");
        QTest::addColumn<QString>("fileAfter");
        QTest::addColumn<bool>("editedAfter");

        const QStringList edited{kTrainLine, kTurnoutLine, kWaitLine};
        const QString saved = "saved";  // placeholder for the success box of A.txt
        const QString notSaved = box(kNotSaved, 48, kSystemInformation);
        const QString cancelled = box(kCancelled, 48, kSystemInformation);
        QTest::newRow("new, yes") << "new" << MsgBoxAnswer::Yes << QStringList{saved} << true << QStringList{}
                                  << "C.txt" << true;
        QTest::newRow("new, no") << "new" << MsgBoxAnswer::No << QStringList{notSaved} << false
                                 << QStringList{} << "C.txt" << true;
        QTest::newRow("new, cancel") << "new" << MsgBoxAnswer::Cancel << QStringList{cancelled} << false
                                     << edited << "A.txt" << true;
        QTest::newRow("open, yes") << "open" << MsgBoxAnswer::Yes << QStringList{saved} << true
                                   << QStringList{kTurnoutLine} << "B.txt" << false;
        QTest::newRow("open, no") << "open" << MsgBoxAnswer::No << QStringList{notSaved} << false
                                  << QStringList{kTurnoutLine} << "B.txt" << true;
        QTest::newRow("open, cancel")
            << "open" << MsgBoxAnswer::Cancel << QStringList{cancelled} << false << edited << "A.txt" << true;
    }
    void saveBeforeOpening() {
        QFETCH(QString, command);
        QFETCH(int, answer);
        QFETCH(QStringList, followingBoxes);
        QFETCH(bool, aSaved);
        QFETCH(QStringList, listAfter);
        QFETCH(QString, fileAfter);
        QFETCH(bool, editedAfter);
        Window w;
        w.editedRouteOpen();
        const int dialogsBefore = w.dialog.requests().size();
        w.boxes.answerNext(answer);
        w.dialog.chooseNext(w.route(command == "new" ? "C.txt" : "B.txt"));
        command == "new" ? w.menus().mnuNewAR_Click() : w.menus().mnuOpen_Click();

        QStringList expected{box(kSavePrompt, 3 + 16 + 256, kSaveTitle)};
        for (const QString& following : followingBoxes)
            expected.append(following == "saved" ? box(savedMessage(w.route("A.txt")), 64, kSavedTitle)
                                                 : following);
        QCOMPARE(describeAll(w.boxes.shown()), expected);
        QCOMPARE(w.dialog.requests().size() - dialogsBefore, answer == MsgBoxAnswer::Cancel ? 0 : 1);
        QCOMPARE(w.folder.read("RouteFiles/A.txt"),
                 aSaved ? crlf({kTrainLine, kTurnoutLine, kWaitLine}) : crlf({kTrainLine, kTurnoutLine}));
        QCOMPARE(items(w.list()), listAfter);
        QCOMPARE(w.main->CurrentRouteFile, w.route(fileAfter));
        QCOMPARE(windowControl<QLineEdit>(*w.main, "CurrentAutoFile").text(), fileAfter);
        QCOMPARE(w.main->RouteEdited, editedAfter);
        QVERIFY(!QFile::exists(w.route("C.txt")));  // a new route's file waits for its first save
    }

    void newWithAnExistingNameSwitchesToOpen() {
        Window w;
        w.editedRouteOpen();
        w.boxes.answerNext(MsgBoxAnswer::No);
        w.boxes.answerNext(MsgBoxAnswer::OK);
        w.boxes.answerNext(MsgBoxAnswer::No);
        w.dialog.chooseNext(w.route("B.txt"));
        w.dialog.cancelNext();  // the open dialog, cancelled, still holds B.txt
        w.menus().mnuNewAR_Click();

        const QString notSaved = box(kNotSaved, 48, kSystemInformation);
        QCOMPARE(describeAll(w.boxes.shown()),
                 (QStringList{box(kSavePrompt, 275, kSaveTitle), notSaved,
                              box("File is already Exists !. Switching to 'Open File'.", 48,
                                  "Velquin Solvanti - Information"),
                              box(kSavePrompt, 275, kSaveTitle), notSaved}));
        QCOMPARE(w.dialog.requests().last().title, kOpenTitle);
        QCOMPARE(items(w.list()), QStringList{kTurnoutLine});
        QCOMPARE(windowControl<QLineEdit>(*w.main, "CurrentAutoFile").text(), QStringLiteral("B.txt"));
    }

    void openWithoutEditsAsksNothingAndCancelBeforeAnyChoiceKeepsTheRoute() {
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        w.menus().mnuOpen_Click();  // the dialog is cancelled with no name yet
        QVERIFY(w.boxes.shown().isEmpty());
        QCOMPARE(items(w.list()), QStringList{kTrainLine});
        QCOMPARE(w.main->CurrentRouteFile, QString());

        w.folder.write("RouteFiles/B.txt", crlf({kTurnoutLine, "not a step", kWaitLine}));
        w.dialog.chooseNext(w.route("B.txt"));
        w.menus().mnuOpen_Click();
        QVERIFY(w.boxes.shown().isEmpty());
        QCOMPARE(items(w.list()), (QStringList{kTurnoutLine, kWaitLine}));
        QCOMPARE(w.main->RouteEdited, false);
    }

    // The run panel's open button runs Open and reads the chosen route again, also when the dialog was
    // cancelled; before any route was chosen it ends after the dialog.
    void runPanelOpenButton() {
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        windowControl<SSCommand>(*w.main, "cmdOpenAutoFile").click();
        QCOMPARE(w.dialog.last().title, kOpenTitle);
        QCOMPARE(items(w.list()), QStringList{kTrainLine});
        QCOMPARE(windowControl<QLineEdit>(*w.main, "CurrentAutoFile").text(), QString());

        w.folder.write("RouteFiles/B.txt", crlf({kTurnoutLine}));
        w.dialog.chooseNext(w.route("B.txt"));
        windowControl<SSCommand>(*w.main, "cmdOpenAutoFile").click();
        QCOMPARE(items(w.list()), QStringList{kTurnoutLine});
        QCOMPARE(windowControl<QLineEdit>(*w.main, "CurrentAutoFile").text(), QStringLiteral("B.txt"));
        w.folder.write("RouteFiles/B.txt", crlf({kTurnoutLine, kTrainLine}));
        windowControl<SSCommand>(*w.main, "cmdOpenAutoFile")
            .click();  // cancelled: the current route is read again
        QCOMPARE(items(w.list()), (QStringList{kTurnoutLine, kTrainLine}));
        // Each click read the route twice, once in Open and once more; every line read counts.
        QCOMPARE(int(w.main->NextStepIndex), (1 + 1) + (2 + 2));
    }

    void newRouteIsWrittenByTheFirstSave() {
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        w.dialog.chooseNext(w.route("Fresh.txt"));
        w.menus().mnuNewAR_Click();
        QCOMPARE(w.list().ListCount(), 0);
        QVERIFY(w.main->RouteEdited);
        QVERIFY(!QFile::exists(w.route("Fresh.txt")));

        w.list().AddItem(kTurnoutLine, 3, 11);
        w.menus().mnuSave_Click();  // the file is known: no dialog
        QCOMPARE(w.dialog.requests().size(), 1);
        QCOMPARE(w.folder.read("RouteFiles/Fresh.txt"), crlf({kTurnoutLine}));
        QCOMPARE(describeAll(w.boxes.shown()),
                 QStringList{box(savedMessage(w.route("Fresh.txt")), 64, kSavedTitle)});
        QVERIFY(!w.main->RouteEdited);
    }

    void saveBeforeAnyFileAsksForAName_data() {
        QTest::addColumn<bool>("chosen");
        QTest::newRow("name given") << true;
        QTest::newRow("dialog cancelled") << false;
    }
    void saveBeforeAnyFileAsksForAName() {
        QFETCH(bool, chosen);
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        w.main->RouteEdited = true;
        if (chosen) w.dialog.chooseNext(w.route("Named.txt"));
        w.menus().mnuSave_Click();
        QCOMPARE(w.dialog.last().title, kSaveNewTitle);
        QCOMPARE(QFile::exists(w.route("Named.txt")), chosen);
        QCOMPARE(
            describeAll(w.boxes.shown()),
            chosen ? QStringList{box(savedMessage(w.route("Named.txt")), 64, kSavedTitle)} : QStringList{});
        QCOMPARE(w.main->RouteEdited, !chosen);
    }

    // What a save writes: every line as it stands in the list, indents and
    // Latin-1 letters included, each ended by CR LF; Save As writes to the new
    // name and leaves the old file alone.
    void savedBytes() {
        Window w;
        w.editedRouteOpen();
        w.list().AddItem(QString::fromUtf8("#;Gare de l'Est - d\u00e9part; quai 2"), 8, 16);
        w.dialog.chooseNext(w.route("Copy.dat"));
        w.menus().mnuSaveAs_Click();
        QCOMPARE(w.folder.read("RouteFiles/Copy.dat"),
                 QByteArray("Train/Engine "
                            "#;3;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF\r\n"
                            "Turnout #;12;Position-;Curve\r\n"
                            "    Wait Time-;2;Units-Seconds\r\n"
                            "#;Gare de l'Est - d\xe9part; quai 2\r\n"));
        QCOMPARE(w.folder.read("RouteFiles/A.txt"), crlf({kTrainLine, kTurnoutLine}));
        QCOMPARE(w.main->CurrentRouteFile, w.route("Copy.dat"));
        QCOMPARE(describeAll(w.boxes.shown()),
                 QStringList{box(savedMessage(w.route("Copy.dat")), 64, kSavedTitle)});
        QVERIFY(!w.main->RouteEdited);

        // Reading the copy back gives the same steps.
        w.dialog.chooseNext(w.route("Copy.dat"));
        const QStringList before = items(w.list());
        w.menus().mnuOpen_Click();
        QCOMPARE(items(w.list()), before);
    }

    // Cancelled before any file was chosen, and with a route open (the dialog still holds its name): no
    // file is written, the current file stays current and the edits stay unsaved.
    void saveAsCancelled_data() {
        QTest::addColumn<bool>("routeOpen");
        QTest::newRow("no route open") << false;
        QTest::newRow("route open") << true;
    }
    void saveAsCancelled() {
        QFETCH(bool, routeOpen);
        Window w;
        if (routeOpen)
            w.editedRouteOpen();
        else
            w.list().AddItem(kTrainLine, 2, 10);
        const QString currentBefore = w.main->CurrentRouteFile;
        const bool editedBefore = w.main->RouteEdited;
        const QStringList routesBefore = QDir(w.folder.file("RouteFiles")).entryList(QDir::Files);
        const QByteArray openFileBefore = w.folder.read("RouteFiles/A.txt");
        w.dialog.cancelNext();
        w.menus().mnuSaveAs_Click();
        QCOMPARE(describeAll(w.boxes.shown()),
                 QStringList{box("No Auto Route File Name was Specify! Please provide File Name!", 16,
                                 "Velquin Solvanti - Save As Auto Route was Canceled")});
        QCOMPARE(QDir(w.folder.file("RouteFiles")).entryList(QDir::Files), routesBefore);
        QCOMPARE(w.folder.read("RouteFiles/A.txt"), openFileBefore);
        QCOMPARE(w.main->CurrentRouteFile, currentBefore);
        QCOMPARE(w.main->RouteEdited, editedBefore);
    }

    // A save that fails opens the bug report; it is not confirmed and the edits
    // stay unsaved.
    void failedSaveIsNotReportedAsSaved_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("save") << "save";
        QTest::newRow("save as") << "saveas";
    }
    void failedSaveIsNotReportedAsSaved() {
        QFETCH(QString, command);
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        w.main->RouteEdited = true;
        const QString unreachable = w.folder.file("NoSuchFolder/Route.txt");
        if (command == "save")
            w.main->CurrentRouteFile = unreachable;
        else
            w.dialog.chooseNext(unreachable);
        command == "save" ? w.menus().mnuSave_Click() : w.menus().mnuSaveAs_Click();
        QCOMPARE(shownBugReports().size(), 1);
        QVERIFY(w.boxes.shown().isEmpty());
        QVERIFY(w.main->RouteEdited);
    }

    // A save that fails with the route unchanged since it was read: the file already holds the same lines,
    // which must not pass for a save.
    void failedSaveOfAnUnchangedRouteIsNotReportedAsSaved() {
        Window w;
        w.folder.write("RouteFiles/Route.txt", crlf({kTrainLine}));
        w.dialog.chooseNext(w.route("Route.txt"));
        w.menus().mnuOpen_Click();
        w.boxes.clear();
        {
            FileSizeLimit fullDisk(8);  // no file can take the route
            QVERIFY(fullDisk.active());
            w.menus().mnuSave_Click();
        }
        QCOMPARE(shownBugReports().size(), 1);
        QVERIFY2(w.boxes.shown().isEmpty(), qPrintable(w.boxes.prompts().join(u'|')));
        QCOMPARE(w.folder.read("RouteFiles/Route.txt"), crlf({kTrainLine}));
    }

    // A route read only in part (a line too long to split ends the load) is not saved over its file
    // without a question: No writes nothing and claims nothing, Yes saves and says so.
    void incompleteRouteIsNotSavedOverItsFileUnasked_data() {
        QTest::addColumn<bool>("runPanel");
        QTest::newRow("opened from the menu") << false;
        QTest::newRow("opened with the run panel's button") << true;
    }
    void incompleteRouteIsNotSavedOverItsFileUnasked() {
        QFETCH(bool, runPanel);
        Window w;
        const QByteArray onDisk = crlf({kTrainLine, QString(40000, u'x') + u';', kTurnoutLine});
        w.folder.write("RouteFiles/Long.txt", onDisk);
        w.dialog.chooseNext(w.route("Long.txt"));
        runPanel ? windowControl<SSCommand>(*w.main, "cmdOpenAutoFile").click() : w.menus().mnuOpen_Click();
        QCOMPARE(items(w.list()), QStringList{kTrainLine});
        w.main->RouteEdited = true;
        w.boxes.clear();

        const QString question = "Velquin Solvanti - Save over an Incomplete Auto Route File ?";
        w.boxes.answerNext(MsgBoxAnswer::No);
        w.menus().mnuSave_Click();
        QCOMPARE(w.boxes.promptsNotTitled(question), QStringList{});
        QCOMPARE(w.boxes.promptsTitled(question).size(), 1);
        QCOMPARE(w.folder.read("RouteFiles/Long.txt"), onDisk);
        QVERIFY(w.main->RouteEdited);

        w.boxes.clear();
        w.boxes.answerNext(MsgBoxAnswer::Yes);
        w.menus().mnuSave_Click();
        QCOMPARE(w.boxes.promptsNotTitled(question), QStringList{savedMessage(w.route("Long.txt"))});
        QCOMPARE(w.folder.read("RouteFiles/Long.txt"), crlf({kTrainLine}));
        QVERIFY(!w.main->RouteEdited);
    }

    void trayOptionInTheIniFile() {
        Window w;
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

    void trayMarkFollowsTheStoredOption() {
        TestProgramFolder folder;
        folder.write("VelquinSV.ini", "[Solvanti]\r\nTRAY=True\r\n");
        VirtualClock clock;
        RecordingMessageBox boxes;
        RecordingSoundPlayer sound;
        frmMain main;
        QVERIFY(windowControl<QAction>(main, "mnuTray").isChecked());
        main.fileMenus().mnuTray_Click();
        QVERIFY(!Globals::GetTrayOption());
    }

    // Documents, pages and programs handed to the shell, from the menus and from
    // the toolbar.
    void shellCalls_data() {
        QTest::addColumn<QString>("trigger");  // a menu item's name, or a toolbar button's index
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("target");  // "<folder>" stands for the program folder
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
        const int index = trigger.toInt(&isIndex);
        if (isIndex)
            windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(index);
        else
            w.main->findChild<QAction*>(trigger)->trigger();
        target.replace("<folder>", w.folder.path());
        QCOMPARE(w.shell.calls().size(), 1);
        QCOMPARE(w.shell.calls().first().kind,
                 kind == "open" ? RecordingShell::Kind::Open : RecordingShell::Kind::Start);
        QCOMPARE(w.shell.calls().first().target, target);
        QVERIFY(w.boxes.shown().isEmpty());
    }

    void bugReportMailThatCannotStart_data() {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("told");
        QTest::newRow("toolbar: the user is told") << "toolbar" << true;
        QTest::newRow("menu: nothing is checked") << "menu" << false;
    }
    void bugReportMailThatCannotStart() {
        QFETCH(QString, trigger);
        QFETCH(bool, told);
        Window w;
        w.shell.setSucceeds(false);
        trigger == "toolbar" ? windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(13)
                             : windowControl<QAction>(*w.main, "mnuBugRep").trigger();
        QCOMPARE(w.shell.opened().size(), 1);
        QCOMPARE(w.boxes.shown().size(), told ? 1 : 0);
        if (!told) return;
        const MessageBoxRequest& shown = w.boxes.last();
        QCOMPARE(shown.prompt, QStringLiteral("Please make sure that you are ON-Line and have "
                                              "Email program installed!!"));
        QCOMPARE(shown.style, 64);
        QCOMPARE(shown.title, QStringLiteral("Velquin Intelligence - Information"));
        QCOMPARE(QFileInfo(shown.cursorFile).fileName(), QStringLiteral("GLOBE.ani"));
        QCOMPARE(QFileInfo(shown.cursorFile).dir().dirName(), QStringLiteral("AnimatedCursors"));
        QCOMPARE(w.menus().MailResult, QStringLiteral("1"));
    }

    void clockStartsOneMoreCopyEachPressAndIsSilentWhenMissing() {
        Window w;
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(25);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(25);
        QCOMPARE(w.shell.started(), (QStringList{w.folder.file("Vantor"), w.folder.file("Vantor")}));
        w.shell.setSucceeds(false);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(25);
        QVERIFY(w.boxes.shown().isEmpty());
    }

    void toolbarFileButtonsRunTheFileCommands() {
        Window w;
        w.list().AddItem(kTrainLine, 2, 10);
        w.dialog.chooseNext(w.route("T.txt"));
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(5);  // Save, with no file yet: asks for one
        QCOMPARE(w.dialog.last().title, kSaveNewTitle);
        QCOMPARE(w.folder.read("RouteFiles/T.txt"), crlf({kTrainLine}));
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(7);
        QCOMPARE(w.dialog.last().title, kSaveAsTitle);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(3);
        QCOMPARE(w.dialog.last().title, kOpenTitle);
        const int before = w.dialog.requests().size();
        windowControl<Toolbar>(*w.main, "Toolbar1")
            .clickButton(1);  // cancelled: the dialog still holds T.txt, which exists
        QCOMPARE(w.dialog.requests().size(), before + 2);
        QCOMPARE(w.dialog.requests()[before].title, kNewTitle);
        QCOMPARE(w.dialog.requests()[before + 1].title, kOpenTitle);
    }

    void powerButtons() {
        Window w;
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(35);
        QVERIFY(w.main->PowerIsOn);
        QCOMPARE(windowControl<SSCommand>(*w.main, "PowerCmd").Caption(), QStringLiteral("Turn Power OFF"));
        w.clock.advance(1500);
        windowControl<Toolbar>(*w.main, "Toolbar1").clickButton(33);
        QVERIFY(!w.main->PowerIsOn);
        QCOMPARE(windowControl<SSCommand>(*w.main, "PowerCmd").Caption(), QStringLiteral("Turn Power ON"));
    }

    void exitEndsTheProgramWithoutAsking() {
        Window w;
        w.main->RouteEdited = true;
        int endings = 0;
        EndProgram::setTerminator([&endings](int) { ++endings; });
        windowControl<QAction>(*w.main, "mnuExit").trigger();
        EndProgram::setTerminator({});
        QCOMPARE(endings, 1);
        QVERIFY(w.boxes.shown().isEmpty());
    }
};

QTEST_MAIN(tst_RouteFileMenus)
#include "tst_RouteFileMenus.moc"
