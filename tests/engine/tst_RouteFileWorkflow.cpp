// New, Open, Save and Save As, the run panel's open button and the new route of learn and play, without a
// window: the route in memory, the dialog, the boxes and the bug report recorded.
#include <QDir>
#include <QFileInfo>
#include <QtTest>
#include <optional>

#include "FakeFileDialog.h"
#include "FileDialog.h"
#include "FileSizeLimit.h"
#include "Globals.h"
#include "MainState.h"
#include "MemoryRouteSteps.h"
#include "RecordingBugReport.h"
#include "RecordingMessageBox.h"
#include "RouteFileTexts.h"
#include "RouteFileView.h"
#include "RouteFileWorkflow.h"
#include "TestProgramFolder.h"

namespace {

const QString kNotSaved = QStringLiteral("Current Route File was NOT Saved !");
const QString kCancelled = QStringLiteral("Cancel !. Returning to Current Route File.");
const QString kSystemInformation = QStringLiteral("Velquin Solvanti - System Information");
const QString kSavedTitle = QStringLiteral("Velquin Intelligence - Solvanti : System Information");
const QString kIncompleteTitle =
    QStringLiteral("Velquin Solvanti - Save over an Incomplete Auto Route File ?");

QString savedMessage(const QString& path) {
    return QStringLiteral("Current Auto Setup File : ") + path +
           QStringLiteral("\r was saved successfully !");
}

// One box as a line of text, so a whole sequence compares at once and a failure shows where it differs.
QString box(const QString& prompt, int style, const QString& title) {
    return QStringLiteral("%1 | %2 | %3").arg(prompt, QString::number(style), title);
}

QStringList describeAll(const QList<MessageBoxRequest>& boxes) {
    QStringList result;
    for (const MessageBoxRequest& shown : boxes) result.append(box(shown.prompt, shown.style, shown.title));
    return result;
}

QStringList items(const MemoryRouteSteps& route) {
    QStringList result;
    for (const MemoryRouteSteps::Step& step : route.steps) result.append(step.text);
    return result;
}

// What the window would show: the current file's name, how often the route was replaced as a whole, and
// how often the pointer was put back.
class RecordingRouteFileView : public RouteFileView {
public:
    void showRouteFileName(const QString& name) override { shownName = name; }
    void routeReplaced() override { ++replaced; }
    void restorePointer() override { ++pointerRestored; }

    QString shownName = QStringLiteral("(nothing shown)");
    int replaced = 0;
    int pointerRestored = 0;
};

// The workflow over a private program folder, every outside effect recorded.
struct Rig {
    Rig() { Globals::reset(); }

    QString route(const QString& name) const { return folder.file("RouteFiles/" + name); }
    void add(const QString& line) { steps.append(line, 2, 10); }

    // An open route A.txt of two steps to which a third was added since.
    void editedRouteOpen() {
        folder.write("RouteFiles/A.txt", crlf({kTrainLine, kTurnoutLine}));
        folder.write("RouteFiles/B.txt", crlf({kTurnoutLine}));
        dialogs.chooseNext(route("A.txt"));
        files.OpenRoute();
        add(kWaitLine);
        state.RouteEdited = true;
        boxes.clear();
    }

    TestProgramFolder folder{false};
    RecordingMessageBox boxes;
    FakeFileDialog dialogs;
    RecordingBugReport bugs;
    MemoryRouteSteps steps;
    MainState state;
    FileDialog dialog;
    RecordingRouteFileView view;
    RouteFileWorkflow files{state, steps, bugs, dialog, view};
};

}  // namespace

class tst_RouteFileWorkflow : public QObject {
    Q_OBJECT
private slots:
    // Every route file command shows the one dialog with the same folder and filter, in its open form.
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
        Rig rig;
        rig.folder.write("RouteFiles/.keep", QByteArray());
        rig.dialog.setFileName(rig.route("Earlier.txt"));
        if (command == "new") rig.files.NewRoute();
        if (command == "open") rig.files.OpenRoute();
        if (command == "save") rig.files.SaveRoute();
        if (command == "saveas") rig.files.SaveRouteAs();
        QCOMPARE(rig.dialogs.requests().size(), 1);
        const FileDialogRequest& request = rig.dialogs.last();
        QCOMPARE(request.kind, FileDialogRequest::Kind::Open);
        QCOMPARE(request.title, title);
        QCOMPARE(QFileInfo(request.initialFolder).canonicalFilePath(),
                 QFileInfo(rig.folder.file("RouteFiles")).canonicalFilePath());
        QCOMPARE(request.filter, QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat"));
        QCOMPARE(request.filterIndex, 1);
        QCOMPARE(request.fileName, rig.route("Earlier.txt"));
    }

    // New and Open with unsaved edits: the question, its three answers, and what each leaves behind. New
    // names a route that does not exist yet (C.txt), Open an existing one (B.txt).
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
        Rig rig;
        rig.editedRouteOpen();
        const int dialogsBefore = rig.dialogs.requests().size();
        const int replacedBefore = rig.view.replaced;
        rig.boxes.answerNext(answer);
        rig.dialogs.chooseNext(rig.route(command == "new" ? "C.txt" : "B.txt"));
        command == "new" ? rig.files.NewRoute() : rig.files.OpenRoute();

        QStringList expected{box(kSavePrompt, 3 + 16 + 256, kSaveTitle)};
        for (const QString& following : followingBoxes)
            expected.append(following == "saved" ? box(savedMessage(rig.route("A.txt")), 64, kSavedTitle)
                                                 : following);
        QCOMPARE(describeAll(rig.boxes.shown()), expected);
        QCOMPARE(rig.dialogs.requests().size() - dialogsBefore, answer == MsgBoxAnswer::Cancel ? 0 : 1);
        QCOMPARE(rig.folder.read("RouteFiles/A.txt"),
                 aSaved ? crlf({kTrainLine, kTurnoutLine, kWaitLine}) : crlf({kTrainLine, kTurnoutLine}));
        QCOMPARE(items(rig.steps), listAfter);
        QCOMPARE(rig.state.CurrentRouteFile, rig.route(fileAfter));
        QCOMPARE(rig.view.shownName, fileAfter);
        QCOMPARE(rig.state.RouteEdited, editedAfter);
        // A route replaced leaves no step in edit; a cancel replaces nothing.
        QCOMPARE(rig.view.replaced - replacedBefore, answer == MsgBoxAnswer::Cancel ? 0 : 1);
        QVERIFY(rig.view.pointerRestored > 0);
        QVERIFY(!QFile::exists(rig.route("C.txt")));  // a new route's file waits for its first save
    }

    // Yes to the question, and the save does not happen: the file is a folder now, the disk is full, or an
    // unnamed route's name dialog is cancelled. The route, its file and its edits stay; nothing is chosen
    // in its place, though the next dialog would choose B.txt (or C.txt for New). The run panel's button
    // does not read the route's file over the edits either, after such a Yes or after Cancel.
    void yesWhoseSaveFailsReplacesNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("failure");
        for (const QString command : {"new", "open", "run panel", "learn and play"}) {
            for (const QString failure : {"file is a folder", "disk full", "name dialog cancelled"})
                QTest::addRow("%s, %s", qPrintable(command), qPrintable(failure)) << command << failure;
        }
        QTest::newRow("run panel, cancel") << "run panel"
                                           << "cancel";
    }
    void yesWhoseSaveFailsReplacesNothing() {
        QFETCH(QString, command);
        QFETCH(QString, failure);
        Rig rig;
        rig.editedRouteOpen();
        const QStringList edits = items(rig.steps);
        if (failure == "file is a folder") {
            QVERIFY(QFile::remove(rig.route("A.txt")));
            QVERIFY(QDir().mkdir(rig.route("A.txt")));
        }
        if (failure == "name dialog cancelled") {
            rig.state.CurrentRouteFile.clear();
            rig.dialogs.cancelNext();
        }
        const QString fileBefore = rig.state.CurrentRouteFile;
        const int dialogsBefore = rig.dialogs.requests().size();
        const int replacedBefore = rig.view.replaced;
        rig.dialogs.chooseNext(rig.route(command == "new" ? "C.txt" : "B.txt"));
        rig.boxes.answerNext(failure == "cancel" ? MsgBoxAnswer::Cancel : MsgBoxAnswer::Yes);
        bool started = false;
        {
            std::optional<FileSizeLimit> fullDisk;
            if (failure == "disk full") QVERIFY(fullDisk.emplace(8).active());
            if (command == "new") rig.files.NewRoute();
            if (command == "open") rig.files.OpenRoute();
            if (command == "run panel") rig.files.OpenAutoFile();
            if (command == "learn and play") started = rig.files.StartUnnamedRoute();
        }

        QVERIFY(!started);
        QCOMPARE(rig.boxes.promptsTitled(kSaveTitle), QStringList{kSavePrompt});
        QCOMPARE(rig.boxes.promptsNotTitled(kSaveTitle),
                 failure == "cancel" ? QStringList{kCancelled} : QStringList{});
        QCOMPARE(rig.bugs.problems.size(), failure == "file is a folder" || failure == "disk full" ? 1 : 0);
        // Only the save's own name dialog, when it needed one.
        QCOMPARE(rig.dialogs.requests().size() - dialogsBefore, failure == "name dialog cancelled" ? 1 : 0);
        if (failure == "name dialog cancelled") QCOMPARE(rig.dialogs.last().title, kSaveNewTitle);
        QCOMPARE(items(rig.steps), edits);
        QCOMPARE(rig.state.CurrentRouteFile, fileBefore);
        QVERIFY(rig.state.RouteEdited);
        QCOMPARE(rig.view.replaced, replacedBefore);
        QCOMPARE(rig.folder.read("RouteFiles/B.txt"), crlf({kTurnoutLine}));
        QVERIFY(!QFile::exists(rig.route("C.txt")));
    }

    void newWithAnExistingNameSwitchesToOpen() {
        Rig rig;
        rig.editedRouteOpen();
        rig.boxes.answerNext(MsgBoxAnswer::No);
        rig.boxes.answerNext(MsgBoxAnswer::OK);
        rig.boxes.answerNext(MsgBoxAnswer::No);
        rig.dialogs.chooseNext(rig.route("B.txt"));
        rig.dialogs.cancelNext();  // the open dialog, cancelled, still holds B.txt
        rig.files.NewRoute();

        const QString notSaved = box(kNotSaved, 48, kSystemInformation);
        QCOMPARE(describeAll(rig.boxes.shown()),
                 (QStringList{box(kSavePrompt, 275, kSaveTitle), notSaved,
                              box("File is already Exists !. Switching to 'Open File'.", 48,
                                  "Velquin Solvanti - Information"),
                              box(kSavePrompt, 275, kSaveTitle), notSaved}));
        QCOMPARE(rig.dialogs.requests().last().title, kOpenTitle);
        QCOMPARE(items(rig.steps), QStringList{kTurnoutLine});
        QCOMPARE(rig.view.shownName, QStringLiteral("B.txt"));
    }

    void openWithoutEditsAsksNothingAndCancelBeforeAnyChoiceKeepsTheRoute() {
        Rig rig;
        rig.add(kTrainLine);
        rig.files.OpenRoute();  // the dialog is cancelled with no name yet
        QVERIFY(rig.boxes.shown().isEmpty());
        QCOMPARE(items(rig.steps), QStringList{kTrainLine});
        QCOMPARE(rig.state.CurrentRouteFile, QString());
        QCOMPARE(rig.view.replaced, 0);

        rig.folder.write("RouteFiles/B.txt", crlf({kTurnoutLine, "not a step", kWaitLine}));
        rig.dialogs.chooseNext(rig.route("B.txt"));
        rig.files.OpenRoute();
        QVERIFY(rig.boxes.shown().isEmpty());
        QCOMPARE(items(rig.steps), (QStringList{kTurnoutLine, kWaitLine}));
        QCOMPARE(rig.steps.steps.first().icon, 3);  // read with the icons of their kinds
        QCOMPARE(rig.state.RouteEdited, false);
    }

    // The run panel's open button runs Open and reads the chosen route again, also when the dialog was
    // cancelled; before any route was chosen it ends after the dialog.
    void runPanelOpenButton() {
        Rig rig;
        rig.add(kTrainLine);
        rig.files.OpenAutoFile();
        QCOMPARE(rig.dialogs.last().title, kOpenTitle);
        QCOMPARE(items(rig.steps), QStringList{kTrainLine});
        QCOMPARE(rig.view.shownName, QString());

        rig.folder.write("RouteFiles/B.txt", crlf({kTurnoutLine}));
        rig.dialogs.chooseNext(rig.route("B.txt"));
        rig.files.OpenAutoFile();
        QCOMPARE(items(rig.steps), QStringList{kTurnoutLine});
        QCOMPARE(rig.view.shownName, QStringLiteral("B.txt"));
        rig.folder.write("RouteFiles/B.txt", crlf({kTurnoutLine, kTrainLine}));
        rig.files.OpenAutoFile();  // cancelled: the current route is read again
        QCOMPARE(items(rig.steps), (QStringList{kTurnoutLine, kTrainLine}));
        // Each click read the route twice, once in Open and once more; each read counts only its own lines.
        QCOMPARE(int(rig.state.NextStepIndex), 2);
    }

    void newRouteIsWrittenByTheFirstSave() {
        Rig rig;
        rig.folder.write("RouteFiles/.keep", QByteArray());
        rig.add(kTrainLine);
        rig.dialogs.chooseNext(rig.route("Fresh.txt"));
        rig.files.NewRoute();
        QCOMPARE(rig.steps.count(), 0);
        QCOMPARE(rig.view.replaced, 1);
        QVERIFY(rig.state.RouteEdited);
        QVERIFY(!QFile::exists(rig.route("Fresh.txt")));

        rig.steps.append(kTurnoutLine, 3, 11);
        rig.files.SaveRoute();  // the file is known: no dialog
        QCOMPARE(rig.dialogs.requests().size(), 1);
        QCOMPARE(rig.folder.read("RouteFiles/Fresh.txt"), crlf({kTurnoutLine}));
        QCOMPARE(describeAll(rig.boxes.shown()),
                 QStringList{box(savedMessage(rig.route("Fresh.txt")), 64, kSavedTitle)});
        QVERIFY(!rig.state.RouteEdited);
    }

    // Save before any file was chosen asks for a name. Cancelled, nothing is written and nothing said, also
    // when the dialog still holds the name of another route from before (which a cancel answers).
    void saveBeforeAnyFileAsksForAName_data() {
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<bool>("dialogHeldAName");
        QTest::newRow("name given") << true << false;
        QTest::newRow("dialog cancelled") << false << false;
        QTest::newRow("dialog cancelled, holding another route's name") << false << true;
    }
    void saveBeforeAnyFileAsksForAName() {
        QFETCH(bool, chosen);
        QFETCH(bool, dialogHeldAName);
        Rig rig;
        rig.folder.write("RouteFiles/Other.txt", crlf({kTurnoutLine}));
        if (dialogHeldAName) rig.dialog.setFileName(rig.route("Other.txt"));
        rig.add(kTrainLine);
        rig.state.RouteEdited = true;
        if (chosen) rig.dialogs.chooseNext(rig.route("Named.txt"));
        rig.files.SaveRoute();
        QCOMPARE(rig.dialogs.last().title, kSaveNewTitle);
        QCOMPARE(QFile::exists(rig.route("Named.txt")), chosen);
        QCOMPARE(rig.folder.read("RouteFiles/Other.txt"), crlf({kTurnoutLine}));
        QCOMPARE(
            describeAll(rig.boxes.shown()),
            chosen ? QStringList{box(savedMessage(rig.route("Named.txt")), 64, kSavedTitle)} : QStringList{});
        QCOMPARE(rig.state.CurrentRouteFile, chosen ? rig.route("Named.txt") : QString());
        QCOMPARE(rig.state.RouteEdited, !chosen);
    }

    // Learn and play's new route: the question New and Open ask, then an empty route without a file name,
    // so that the first Save asks for one; a cancel keeps the route and its file.
    void startUnnamedRoute_data() {
        QTest::addColumn<bool>("edited");
        QTest::addColumn<int>("answer");  // 0: no question
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("aSaved");
        QTest::addColumn<bool>("editedAfter");
        QTest::newRow("no edits") << false << 0 << true << false << false;
        QTest::newRow("edits, yes") << true << int(MsgBoxAnswer::Yes) << true << true << false;
        QTest::newRow("edits, no") << true << int(MsgBoxAnswer::No) << true << false << true;
        QTest::newRow("edits, cancel") << true << int(MsgBoxAnswer::Cancel) << false << false << true;
    }
    void startUnnamedRoute() {
        QFETCH(bool, edited);
        QFETCH(int, answer);
        QFETCH(bool, started);
        QFETCH(bool, aSaved);
        QFETCH(bool, editedAfter);
        Rig rig;
        rig.editedRouteOpen();
        rig.state.RouteEdited = edited;
        const int replacedBefore = rig.view.replaced;
        if (answer) rig.boxes.answerNext(answer);

        QCOMPARE(rig.files.StartUnnamedRoute(), started);
        QCOMPARE(rig.boxes.promptsTitled(kSaveTitle), answer ? QStringList{kSavePrompt} : QStringList{});
        const QByteArray aBefore = rig.folder.read("RouteFiles/A.txt");
        QCOMPARE(aBefore,
                 aSaved ? crlf({kTrainLine, kTurnoutLine, kWaitLine}) : crlf({kTrainLine, kTurnoutLine}));
        const QStringList edits{kTrainLine, kTurnoutLine, kWaitLine};
        QCOMPARE(items(rig.steps), started ? QStringList{} : edits);
        QCOMPARE(rig.state.CurrentRouteFile, started ? QString() : rig.route("A.txt"));
        QCOMPARE(rig.view.shownName, started ? QString() : QStringLiteral("A.txt"));
        QCOMPARE(rig.view.replaced - replacedBefore, started ? 1 : 0);
        QCOMPARE(rig.state.RouteEdited, editedAfter);
        if (!started) return;

        // The first Save asks for a name; a cancel writes nothing, though the dialog still holds A.txt.
        rig.boxes.clear();
        rig.dialogs.cancelNext();
        rig.files.SaveRoute();
        QCOMPARE(rig.dialogs.last().title, kSaveNewTitle);
        QCOMPARE(rig.dialogs.last().fileName, rig.route("A.txt"));
        QCOMPARE(rig.folder.read("RouteFiles/A.txt"), aBefore);
        QVERIFY(rig.boxes.shown().isEmpty());
        QCOMPARE(rig.state.CurrentRouteFile, QString());
    }

    // What a save writes: every line as it stands in the route, indents and Latin-1 letters included, each
    // ended by CR LF; Save As writes to the new name and leaves the old file alone.
    void savedBytes() {
        Rig rig;
        rig.editedRouteOpen();
        rig.steps.append(QString::fromUtf8("#;Gare de l'Est - d\u00e9part; quai 2"), 8, 16);
        rig.dialogs.chooseNext(rig.route("Copy.dat"));
        rig.files.SaveRouteAs();
        QCOMPARE(rig.folder.read("RouteFiles/Copy.dat"),
                 QByteArray("Train/Engine "
                            "#;3;Direction;Forward;Speed:;5;Function:;OFF;Momentum;OFF\r\n"
                            "Turnout #;12;Position-;Curve\r\n"
                            "    Wait Time-;2;Units-Seconds\r\n"
                            "#;Gare de l'Est - d\xe9part; quai 2\r\n"));
        QCOMPARE(rig.folder.read("RouteFiles/A.txt"), crlf({kTrainLine, kTurnoutLine}));
        QCOMPARE(rig.state.CurrentRouteFile, rig.route("Copy.dat"));
        QCOMPARE(describeAll(rig.boxes.shown()),
                 QStringList{box(savedMessage(rig.route("Copy.dat")), 64, kSavedTitle)});
        QVERIFY(!rig.state.RouteEdited);

        // Reading the copy back gives the same steps.
        rig.dialogs.chooseNext(rig.route("Copy.dat"));
        const QStringList before = items(rig.steps);
        rig.files.OpenRoute();
        QCOMPARE(items(rig.steps), before);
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
        Rig rig;
        rig.folder.write("RouteFiles/.keep", QByteArray());
        if (routeOpen)
            rig.editedRouteOpen();
        else
            rig.add(kTrainLine);
        const QString currentBefore = rig.state.CurrentRouteFile;
        const bool editedBefore = rig.state.RouteEdited;
        const QStringList routesBefore = QDir(rig.folder.file("RouteFiles")).entryList(QDir::Files);
        const QByteArray openFileBefore = rig.folder.read("RouteFiles/A.txt");
        rig.dialogs.cancelNext();
        rig.files.SaveRouteAs();
        QCOMPARE(describeAll(rig.boxes.shown()),
                 QStringList{box("No Auto Route File Name was Specify! Please provide File Name!", 16,
                                 "Velquin Solvanti - Save As Auto Route was Canceled")});
        QCOMPARE(QDir(rig.folder.file("RouteFiles")).entryList(QDir::Files), routesBefore);
        QCOMPARE(rig.folder.read("RouteFiles/A.txt"), openFileBefore);
        QCOMPARE(rig.state.CurrentRouteFile, currentBefore);
        QCOMPARE(rig.state.RouteEdited, editedBefore);
    }

    // A save that fails goes to the bug report; it is not confirmed and the edits stay unsaved.
    void failedSaveIsNotReportedAsSaved_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("save") << "save";
        QTest::newRow("save as") << "saveas";
    }
    void failedSaveIsNotReportedAsSaved() {
        QFETCH(QString, command);
        Rig rig;
        rig.add(kTrainLine);
        rig.state.RouteEdited = true;
        const QString unreachable = rig.folder.file("NoSuchFolder/Route.txt");
        if (command == "save")
            rig.state.CurrentRouteFile = unreachable;
        else
            rig.dialogs.chooseNext(unreachable);
        command == "save" ? rig.files.SaveRoute() : rig.files.SaveRouteAs();
        QCOMPARE(rig.bugs.problems.size(), 1);
        QVERIFY(rig.boxes.shown().isEmpty());
        QVERIFY(rig.state.RouteEdited);
    }

    // A save that fails with the route unchanged since it was read: the file already holds the same lines,
    // which must not pass for a save.
    void failedSaveOfAnUnchangedRouteIsNotReportedAsSaved() {
        Rig rig;
        rig.folder.write("RouteFiles/Route.txt", crlf({kTrainLine}));
        rig.dialogs.chooseNext(rig.route("Route.txt"));
        rig.files.OpenRoute();
        rig.boxes.clear();
        {
            FileSizeLimit fullDisk(8);  // no file can take the route
            QVERIFY(fullDisk.active());
            rig.files.SaveRoute();
        }
        QCOMPARE(rig.bugs.problems.size(), 1);
        QVERIFY2(rig.boxes.shown().isEmpty(), qPrintable(rig.boxes.prompts().join(u'|')));
        QCOMPARE(rig.folder.read("RouteFiles/Route.txt"), crlf({kTrainLine}));
    }

    // A route read only in part (a line too long to split ends the load) is not saved over its file
    // without a question: No writes nothing and claims nothing, Yes saves and says so.
    void incompleteRouteIsNotSavedOverItsFileUnasked_data() {
        QTest::addColumn<bool>("runPanel");
        QTest::newRow("opened with Open") << false;
        QTest::newRow("opened with the run panel's button") << true;
    }
    void incompleteRouteIsNotSavedOverItsFileUnasked() {
        QFETCH(bool, runPanel);
        Rig rig;
        const QByteArray onDisk = crlf({kTrainLine, QString(40000, u'x') + u';', kTurnoutLine});
        rig.folder.write("RouteFiles/Long.txt", onDisk);
        rig.dialogs.chooseNext(rig.route("Long.txt"));
        runPanel ? rig.files.OpenAutoFile() : rig.files.OpenRoute();
        QCOMPARE(items(rig.steps), QStringList{kTrainLine});
        QVERIFY(!rig.bugs.problems.isEmpty());
        rig.state.RouteEdited = true;
        rig.boxes.clear();

        rig.boxes.answerNext(MsgBoxAnswer::No);
        rig.files.SaveRoute();
        QCOMPARE(rig.boxes.promptsNotTitled(kIncompleteTitle), QStringList{});
        QCOMPARE(rig.boxes.promptsTitled(kIncompleteTitle).size(), 1);
        QCOMPARE(rig.folder.read("RouteFiles/Long.txt"), onDisk);
        QVERIFY(rig.state.RouteEdited);

        rig.boxes.clear();
        rig.boxes.answerNext(MsgBoxAnswer::Yes);
        rig.files.SaveRoute();
        QCOMPARE(rig.boxes.promptsNotTitled(kIncompleteTitle),
                 QStringList{savedMessage(rig.route("Long.txt"))});
        QCOMPARE(rig.folder.read("RouteFiles/Long.txt"), crlf({kTrainLine}));
        QVERIFY(!rig.state.RouteEdited);
    }

    // A file that yields no step (UTF-16 text, a binary file, only unknown lines), or one with a zero byte,
    // opens as it always did, but is not saved over unasked: No keeps it byte for byte, Yes writes the
    // route and says so. Unknown lines beside steps are dropped without a question, as ever.
    void fileWithNoRouteIsNotSavedOverUnasked_data() {
        QTest::addColumn<QByteArray>("onDisk");
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<bool>("asks");
        const auto utf16 = [](const QString& text, bool littleEndian) {
            QByteArray bytes = littleEndian ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
            for (const QChar c : text) {
                const char low = char(c.unicode() & 0xFF), high = char(c.unicode() >> 8);
                bytes += littleEndian ? QByteArray{&low, 1} + QByteArray{&high, 1}
                                      : QByteArray{&high, 1} + QByteArray{&low, 1};
            }
            return bytes;
        };
        const QString route = kTrainLine + "\r\n" + kTurnoutLine + "\r\n";
        QByteArray binary(4096, '\0');
        for (int i = 0; i < binary.size(); ++i) binary[i] = char((i * 37) % 256);
        QTest::newRow("UTF-16, little end first") << utf16(route, true) << QStringList{} << true;
        QTest::newRow("UTF-16, big end first") << utf16(route, false) << QStringList{} << true;
        QTest::newRow("binary with zero bytes") << binary << QStringList{} << true;
        QTest::newRow("a step among zero bytes")
            << crlf({kTurnoutLine}) + QByteArray(64, '\0') << QStringList{kTurnoutLine} << true;
        QTest::newRow("only unknown lines")
            << crlf({"Hello", "train/engine #;3", ""}) << QStringList{} << true;
        QTest::newRow("steps and unknown lines") << crlf({"noise", kTrainLine, "", kTurnoutLine})
                                                 << QStringList{kTrainLine, kTurnoutLine} << false;
    }
    void fileWithNoRouteIsNotSavedOverUnasked() {
        QFETCH(QByteArray, onDisk);
        QFETCH(QStringList, opened);
        QFETCH(bool, asks);
        Rig rig;
        rig.folder.write("RouteFiles/Odd.txt", onDisk);
        rig.dialogs.chooseNext(rig.route("Odd.txt"));
        rig.files.OpenRoute();
        QCOMPARE(items(rig.steps), opened);
        QVERIFY(rig.bugs.problems.isEmpty());
        QVERIFY(rig.boxes.shown().isEmpty());
        rig.state.RouteEdited = true;

        if (asks) {
            rig.boxes.answerNext(MsgBoxAnswer::No);
            rig.files.SaveRoute();
            QCOMPARE(rig.boxes.promptsTitled(kIncompleteTitle).size(), 1);
            QCOMPARE(rig.boxes.promptsNotTitled(kIncompleteTitle), QStringList{});
            QCOMPARE(rig.folder.read("RouteFiles/Odd.txt"), onDisk);
            QVERIFY(rig.state.RouteEdited);
            rig.boxes.clear();
            rig.boxes.answerNext(MsgBoxAnswer::Yes);
        }
        rig.files.SaveRoute();
        QCOMPARE(rig.boxes.promptsTitled(kIncompleteTitle).size(), asks ? 1 : 0);
        QCOMPARE(rig.boxes.promptsNotTitled(kIncompleteTitle),
                 QStringList{savedMessage(rig.route("Odd.txt"))});
        QCOMPARE(rig.folder.read("RouteFiles/Odd.txt"), crlf(opened));
        QVERIFY(!rig.state.RouteEdited);
        QVERIFY(rig.bugs.problems.isEmpty());
    }
};

QTEST_MAIN(tst_RouteFileWorkflow)
#include "tst_RouteFileWorkflow.moc"
