#include <sys/stat.h>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "FakeFileDialog.h"
#include "FileDialog.h"
#include "FileSizeLimit.h"
#include "Globals.h"
#include "MainState.h"
#include "MemoryRouteSteps.h"
#include "RecordingBugReport.h"
#include "RecordingMessageBox.h"
#include "RouteFile.h"
#include "RouteStepLine.h"

namespace {

using Item = MemoryRouteSteps::Step;

QList<Item> itemsOf(const MemoryRouteSteps& route) {
    return route.steps;
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A route of remarks "#;1" to "#;count", as a file holds it.
QByteArray numberedRemarks(int count) {
    QByteArray bytes;
    for (int n = 1; n <= count; ++n) bytes += "#;" + QByteArray::number(n) + "\r\n";
    return bytes;
}

// One line of every kind the route file keeps, plain and indented, as the editor and older files hold them.
const QList<Item> everyKnownKind = {
    {"Initializing Train/Engine #;3", 1, 9},
    {"    Initializing Train/Engine #;3", 1, 9},
    {"Train/Engine #;12;Direction;Forward;Speed:;7;Function:;ON;Momentum;OFF", 2, 10},
    {"    Train/Engine #;12;Direction;Reverse;Speed:;0;Function:;OFF;Momentum;ON", 2, 10},
    {"Turnout #;12.5;Position-;Curve", 3, 11},
    {"    Turnout #;256;Position-;Straight", 3, 11},
    {"Function Decoder #;3;F1-;ON;F2-;OFF;F3-;OFF;F4-;ON", 4, 12},
    {"    Function Decoder #;7;F1-;OFF;F2-;ON;F3-;ON;F4-;OFF", 4, 12},
    {"Start Sensor #;17; Setup : Mode-;Wait", 5, 13},
    {"End Sensor #;17; Setup : Mode-;Triggered", 5, 13},
    {"Train/Engine # ;5;Time;10:30;Date;Daily;Speed;9;Function;ON;Momentum;OFF", 6, 14},
    {"    Train/Engine # ;5;Time;10:30;Date;6/1/2024;Speed;9;Function;OFF;Momentum;OFF", 6, 14},
    {"Wait Time-;2.5;Units-Minutes", 7, 15},
    {"    Wait Time-;0;Units-Seconds", 7, 15},
    {"#;Yard shuttle, second loop; caf\u00e9 \u00a7 \u00ff", 8, 16},
    {"    #;", 8, 16},
};

}  // namespace

class tst_RouteFile : public QObject {
    Q_OBJECT

    QTemporaryDir folder_;
    MainState main_;
    MemoryRouteSteps* list_ = nullptr;
    RecordingBugReport reported_;

    QString path(const QString& name) const { return folder_.filePath(name); }
    void fill(const QList<Item>& items) { list_->steps = items; }

private slots:
    void init() {
        QVERIFY(folder_.isValid());
        main_ = MainState{};
        Globals::reset();
        list_ = new MemoryRouteSteps;
        reported_.problems.clear();
    }
    void cleanup() {
        delete list_;
        QDir(folder_.path()).removeRecursively();
        QDir().mkpath(folder_.path());
    }

    // Saving writes every item and CR LF, byte for byte; loading gives the same items with their icons, and a
    // second save the same bytes.
    void roundTripKeepsEveryKnownKind() {
        fill(everyKnownKind);
        main_.CurrentRouteFile = path("Route.txt");
        QVERIFY(RouteFile::SaveData(main_, *list_, reported_));
        QVERIFY(reported_.problems.isEmpty());

        QByteArray expected;
        for (const Item& item : everyKnownKind) expected += item.text.toLatin1() + "\r\n";
        QCOMPARE(readBytes(main_.CurrentRouteFile), expected);

        list_->clear();
        QVERIFY(RouteFile::LoadItems(main_, *list_, reported_));
        QVERIFY(reported_.problems.isEmpty());
        QCOMPARE(itemsOf(*list_), everyKnownKind);
        QCOMPARE(int(main_.NextStepIndex), everyKnownKind.size());
        QCOMPARE(main_.StepKind, "    #");

        RouteFile::SaveData(main_, *list_, reported_);
        QCOMPARE(readBytes(main_.CurrentRouteFile), expected);
    }

    // Which lines a load keeps, with which icons, and how it counts the lines it reads. Dropping lines says
    // nothing; but a file that yields no step although it holds lines, or one with a zero byte, is not
    // taken as the whole route (a save over it asks first).
    void loadKeepsKnownLinesOnly_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QList<int>>("icons");
        QTest::addColumn<int>("linesRead");
        QTest::addColumn<QString>("stepKind");
        QTest::addColumn<bool>("whole");

        QTest::newRow("only unknown and empty lines")
            << QByteArray("Hello\r\n\r\ntrain/engine #;1\r\nStart Sensor\r\n") << QStringList{}
            << QList<int>{} << 4 << "Start Sensor" << false;
        QTest::newRow("indented sensor dropped, indented train kept")
            << QByteArray("    Start Sensor #;1; Setup : Mode-;Wait\r\n    Train/Engine #;1\r\n")
            << QStringList{"    Train/Engine #;1"} << QList<int>{2} << 2 << "    Train/Engine #" << true;
        QTest::newRow("train and timing tags differ by a blank")
            << QByteArray("Train/Engine #;1\r\nTrain/Engine # ;1\r\nTrain/Engine #  ;1\r\n")
            << QStringList{"Train/Engine #;1", "Train/Engine # ;1"} << QList<int>{2, 6} << 3
            << "Train/Engine #  " << true;
        QTest::newRow("CR only") << QByteArray("#;a\r#;b\r") << QStringList{"#;a", "#;b"} << QList<int>{8, 8}
                                 << 2 << "#" << true;
        QTest::newRow("LF only") << QByteArray("#;a\nWait Time-;1;Units-Seconds\n")
                                 << QStringList{"#;a", "Wait Time-;1;Units-Seconds"} << QList<int>{8, 7} << 2
                                 << "Wait Time-" << true;
        QTest::newRow("CR CR LF is a line and an empty one")
            << QByteArray("#;a\r\r\n#;b\r\n") << QStringList{"#;a", "#;b"} << QList<int>{8, 8} << 3 << "#"
            << true;
        QTest::newRow("LF CR is two line ends")
            << QByteArray("\n\r") << QStringList{} << QList<int>{} << 2 << "" << false;
        QTest::newRow("last line without its end") << QByteArray("#;a\r\nTurnout #;4;Position-;Curve")
                                                   << QStringList{"#;a", "Turnout #;4;Position-;Curve"}
                                                   << QList<int>{8, 3} << 2 << "Turnout #" << true;
        QTest::newRow("tag alone without a separator")
            << QByteArray("#\r\n") << QStringList{"#"} << QList<int>{8} << 1 << "#" << true;
        QTest::newRow("NUL and high bytes kept as they are")
            << QByteArray("#;a\0b\xe9\xff\r\n", 9) << QStringList{QString::fromLatin1("#;a\0b\xe9\xff", 7)}
            << QList<int>{8} << 1 << "#" << false;
        QTest::newRow("empty file") << QByteArray() << QStringList{} << QList<int>{} << 0 << "untouched"
                                    << true;
        QTest::newRow("byte-order mark before the first line")
            << QByteArray("\xEF\xBB\xBF#;a\r\nWait Time-;1;Units-Seconds\r\n")
            << QStringList{"#;a", "Wait Time-;1;Units-Seconds"} << QList<int>{8, 7} << 2 << "Wait Time-"
            << true;
        QTest::newRow("byte-order mark alone")
            << QByteArray("\xEF\xBB\xBF") << QStringList{} << QList<int>{} << 0 << "untouched" << true;
        QTest::newRow("the same bytes further on are text")
            << QByteArray("#;a\r\n\xEF\xBB\xBF#;b\r\n") << QStringList{"#;a"} << QList<int>{8} << 2
            << QString::fromLatin1("\xEF\xBB\xBF#") << true;
    }
    void loadKeepsKnownLinesOnly() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, kept);
        QFETCH(QList<int>, icons);
        QFETCH(int, linesRead);
        QFETCH(QString, stepKind);
        QFETCH(bool, whole);

        main_.CurrentRouteFile = path("Route.txt");
        writeBytes(main_.CurrentRouteFile, bytes);
        fill({{"#;left over", 8, 16}});
        main_.NextStepIndex = 5;  // what an earlier load or add left: this load counts its own lines
        main_.StepKind = "untouched";
        main_.IncompleteRouteFile = whole ? path("Other.txt") : QString();

        QCOMPARE(RouteFile::LoadItems(main_, *list_, reported_), whole);
        QVERIFY(reported_.problems.isEmpty());
        QCOMPARE(main_.IncompleteRouteFile, whole ? QString() : main_.CurrentRouteFile);
        QList<Item> expected;
        for (qsizetype i = 0; i < kept.size(); ++i) expected.append({kept[i], icons[i], icons[i] + 8});
        QCOMPARE(itemsOf(*list_), expected);
        QCOMPARE(int(main_.NextStepIndex), linesRead);
        QCOMPARE(main_.StepKind, stepKind);
    }

    void loadCreatesAMissingFileEmpty() {
        main_.CurrentRouteFile = path("New Route.txt");
        fill({{"#;old", 8, 16}});
        QVERIFY(RouteFile::LoadItems(main_, *list_, reported_));
        QVERIFY(reported_.problems.isEmpty());
        QVERIFY(QFileInfo(main_.CurrentRouteFile).isFile());
        QCOMPARE(QFileInfo(main_.CurrentRouteFile).size(), 0);
        QCOMPARE(list_->count(), 0);
        QCOMPARE(int(main_.NextStepIndex), 0);
    }

    // A file that can be neither read nor created, or that is no route file at all (a pipe, which would
    // wait for a writer for ever; a device; a file far too large), reports once, answers that the list
    // is not the file, and leaves the list as it was.
    void loadErrorsOpenTheBugReport_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no file name") << "";
        QTest::newRow("under a regular file") << "plain.txt/Route.txt";
        QTest::newRow("in a missing folder") << "missing/Route.txt";
        QTest::newRow("a folder") << "folder";
        QTest::newRow("a pipe") << "pipe";
        QTest::newRow("a device") << "/dev/zero";
        QTest::newRow("far too large") << "huge.txt";
    }
    void loadErrorsOpenTheBugReport() {
        QFETCH(QString, name);
        writeBytes(path("plain.txt"), "keep me");
        QDir(folder_.path()).mkdir("folder");
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
        {
            QFile huge(path("huge.txt"));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.resize(RouteFile::kLargestFile + 1));  // sparse: costs no disk
        }
        main_.CurrentRouteFile = name.isEmpty() ? QString() : name.startsWith('/') ? name : path(name);
        fill({{"#;old", 8, 16}});

        QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));
        QCOMPARE(reported_.problems.size(), 1);
        QCOMPARE(itemsOf(*list_), (QList<Item>{{"#;old", 8, 16}}));
        QCOMPARE(readBytes(path("plain.txt")), "keep me");
        QVERIFY(!QFileInfo::exists(path("missing")));
    }

    // The line count is a 16-bit number: 32,767 lines load whole; the line that would pass it ends the
    // load, after its item.
    void loadStopsWhereTheLineCountOverflows() {
        main_.CurrentRouteFile = path("Route.txt");
        writeBytes(main_.CurrentRouteFile, numberedRemarks(32767));
        QVERIFY(RouteFile::LoadItems(main_, *list_, reported_));
        QCOMPARE(list_->count(), 32767);
        QCOMPARE(int(main_.NextStepIndex), 32767);

        writeBytes(main_.CurrentRouteFile, numberedRemarks(32770));
        QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));
        QCOMPARE(reported_.problems.size(), 1);
        QCOMPARE(list_->count(), 32768);
        QCOMPARE(list_->text(32767), "#;32768");
        QCOMPARE(int(main_.NextStepIndex), 32767);
    }

    // A long file read before spoils no later open: two long routes in a row, then a short one after a file
    // too long to read whole, each load counting its own lines.
    void eachLoadCountsItsOwnLines() {
        main_.CurrentRouteFile = path("Long.txt");
        writeBytes(main_.CurrentRouteFile, numberedRemarks(20000));
        QVERIFY(RouteFile::LoadItems(main_, *list_, reported_));
        QVERIFY(RouteFile::LoadItems(main_, *list_, reported_));
        QCOMPARE(list_->count(), 20000);
        QCOMPARE(int(main_.NextStepIndex), 20000);

        main_.CurrentRouteFile = path("Too long.txt");
        writeBytes(main_.CurrentRouteFile, numberedRemarks(40000));
        QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));

        main_.CurrentRouteFile = path("Short.txt");
        writeBytes(main_.CurrentRouteFile, numberedRemarks(2));
        QVERIFY(RouteFile::LoadItems(main_, *list_, reported_));
        QCOMPARE(reported_.problems.size(), 1);  // the file too long, and nothing since
        QCOMPARE(itemsOf(*list_), (QList<Item>{{"#;1", 8, 16}, {"#;2", 8, 16}}));
        QCOMPARE(int(main_.NextStepIndex), 2);
        QVERIFY(main_.IncompleteRouteFile.isEmpty());
    }

    // A line whose first separator lies beyond what the field splitter counts ends the load the same way.
    void loadStopsAtALineTooLongToSplit() {
        main_.CurrentRouteFile = path("Route.txt");
        writeBytes(main_.CurrentRouteFile, "#;1\r\n" + QByteArray(40000, 'x') + ";\r\n#;3\r\n");
        QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));
        QCOMPARE(reported_.problems.size(), 1);
        QCOMPARE(itemsOf(*list_), (QList<Item>{{"#;1", 8, 16}}));
        QCOMPARE(int(main_.NextStepIndex), 1);
    }

    // After a load that stopped early, a save over the same file asks first: No keeps the file and answers
    // false as a failed save does (no run starts), Yes writes the route and asks no more.
    void saveOverAnIncompleteLoadAsksFirst_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("answer");
        const QByteArray longLine = "#;1\r\n" + QByteArray(40000, 'x') + ";\r\n#;3\r\n";
        QTest::newRow("line count overflow, No") << numberedRemarks(32770) << 7;
        QTest::newRow("line count overflow, Yes") << numberedRemarks(32770) << 6;
        QTest::newRow("line too long to split, No") << longLine << 7;
        QTest::newRow("line too long to split, Yes") << longLine << 6;
    }
    void saveOverAnIncompleteLoadAsksFirst() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, answer);
        RecordingMessageBox boxes;
        main_.CurrentRouteFile = path("Route.txt");
        writeBytes(main_.CurrentRouteFile, bytes);
        QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));
        QStringList lines;
        for (const Item& item : list_->steps) lines.append(item.text);
        const QByteArray kept = RouteFile::joinLines(lines);
        QVERIFY(kept.size() < bytes.size());

        main_.RouteRunning = true;
        main_.LoopMode = true;
        boxes.answerNext(answer);
        const bool saved = RouteFile::SaveData(main_, *list_, reported_);
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().title, "Velquin Solvanti - Save over an Incomplete Auto Route File ?");
        QCOMPARE(boxes.last().prompt,
                 "Current Auto Setup File : " + main_.CurrentRouteFile +
                     "\r was NOT read completely !. Saving it now writes the shorter Route over the File and "
                     "the rest of it is lost.\rDo you want to Save it anyway ?");
        QCOMPARE(boxes.last().style,
                 MsgBoxStyle::YesNo | MsgBoxStyle::Exclamation | MsgBoxStyle::DefaultButton2);
        QCOMPARE(reported_.problems.size(), 1);  // the load's, and nothing for the answer
        if (answer == MsgBoxAnswer::No) {
            QVERIFY(!saved);
            QCOMPARE(readBytes(main_.CurrentRouteFile), bytes);
            QVERIFY(!main_.RouteRunning);
            QVERIFY(!main_.LoopMode);
            return;
        }
        QVERIFY(saved);
        QCOMPARE(readBytes(main_.CurrentRouteFile), kept);
        QVERIFY(main_.RouteRunning);
        QVERIFY(RouteFile::SaveData(main_, *list_, reported_));
        QCOMPARE(boxes.shown().size(), 1);
    }

    // The question belongs to the file that was read in part: the same file by another spelling still asks;
    // a save to another file, or a whole load, ends it.
    void aWholeLoadOrASaveElsewhereEndsTheQuestion() {
        RecordingMessageBox boxes;
        const QByteArray partly = "#;1\r\n" + QByteArray(40000, 'x') + ";\r\n#;3\r\n";
        const auto loadPartly = [&] {
            main_.CurrentRouteFile = path("Route.txt");
            writeBytes(main_.CurrentRouteFile, partly);
            QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));
        };
        loadPartly();
        main_.CurrentRouteFile = folder_.path() + "/./Route.txt";
        boxes.answerNext(MsgBoxAnswer::No);
        QVERIFY(!RouteFile::SaveData(main_, *list_, reported_));
        QCOMPARE(boxes.shown().size(), 1);

        main_.CurrentRouteFile = path("Copy.txt");
        QVERIFY(RouteFile::SaveData(main_, *list_, reported_));
        main_.CurrentRouteFile = path("Route.txt");
        QVERIFY(RouteFile::SaveData(main_, *list_, reported_));
        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(readBytes(path("Route.txt")), "#;1\r\n");

        loadPartly();
        main_.CurrentRouteFile = path("Copy.txt");
        QVERIFY(RouteFile::LoadItems(main_, *list_, reported_));
        main_.CurrentRouteFile = path("Route.txt");
        QVERIFY(RouteFile::SaveData(main_, *list_, reported_));
        QCOMPARE(boxes.shown().size(), 1);
    }

    // A file's name stands in the messages about it as it is: a "%1" in it is no place for other text.
    // "<file>" stands for the route file's path.
    void messagesQuoteTheFileNameAsItIs_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");  // the whole message, or its start when it ends in "..."
        QTest::newRow("loading a folder")
            << "Ro%1ute %2"
            << "load"
            << "The route file \"<file>\": not a plain file (a folder, a pipe or a device)";
        QTest::newRow("too many lines") << "%3 Ro%1ute.txt"
                                        << "load"
                                        << "The route file \"<file>\": more than 32767 lines (Overflow)";
        QTest::newRow("saving onto a folder") << "Ro%1ute %2"
                                              << "save"
                                              << "Saving the route file \"<file>\": ...";
        QTest::newRow("saving over a file of unknown lines")
            << "%1 Ro%2ute %3.txt"
            << "ask"
            << "Current Auto Setup File : <file>\r was NOT read completely !. Saving it now writes the "
               "shorter "
               "Route over the File and the rest of it is lost.\rDo you want to Save it anyway ?";
    }
    void messagesQuoteTheFileNameAsItIs() {
        QFETCH(QString, name);
        QFETCH(QString, action);
        QFETCH(QString, message);
        RecordingMessageBox boxes;
        main_.CurrentRouteFile = path(name);
        message.replace("<file>", main_.CurrentRouteFile);
        if (action == "ask") {
            writeBytes(main_.CurrentRouteFile, "Hello\r\n");
            QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));
            boxes.answerNext(MsgBoxAnswer::No);
            QVERIFY(!RouteFile::SaveData(main_, *list_, reported_));
            QCOMPARE(boxes.shown().size(), 1);
            QCOMPARE(boxes.last().prompt, message);
            return;
        }
        if (name.endsWith(".txt"))
            writeBytes(main_.CurrentRouteFile, numberedRemarks(32770));
        else
            QVERIFY(QDir(folder_.path()).mkdir(name));
        if (action == "load")
            QVERIFY(!RouteFile::LoadItems(main_, *list_, reported_));
        else
            QVERIFY(!RouteFile::SaveData(main_, *list_, reported_));
        QCOMPARE(reported_.problems.size(), 1);
        if (message.endsWith("..."))
            QVERIFY2(reported_.problems.first().startsWith(message.chopped(3)),
                     qPrintable(reported_.problems.first()));
        else
            QCOMPARE(reported_.problems.first(), message);
    }

    void saveReplacesTheWholeFile() {
        main_.CurrentRouteFile = path("Route.txt");
        writeBytes(main_.CurrentRouteFile, QByteArray(5000, 'x'));
        fill({{"#;short", 8, 16}});
        QVERIFY(RouteFile::SaveData(main_, *list_, reported_));
        QVERIFY(reported_.problems.isEmpty());
        QCOMPARE(readBytes(main_.CurrentRouteFile), "#;short\r\n");

        list_->clear();
        RouteFile::SaveData(main_, *list_, reported_);
        QCOMPARE(readBytes(main_.CurrentRouteFile), QByteArray());
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Route.txt"});
    }

    // A failed save leaves every file as it was, creates nothing, clears loop mode and the run flag, and
    // reports once.
    void saveFailuresKeepTheOldFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("no file name") << "";
        QTest::newRow("in a missing folder") << "missing/Route.txt";
        QTest::newRow("under a regular file") << "plain.txt/Route.txt";
        QTest::newRow("onto a folder") << "folder";
    }
    void saveFailuresKeepTheOldFiles() {
        QFETCH(QString, name);
        writeBytes(path("plain.txt"), "old route\r\n");
        QDir(folder_.path()).mkdir("folder");
        const QStringList before =
            QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        main_.CurrentRouteFile = name.isEmpty() ? QString() : path(name);
        main_.RouteRunning = true;
        main_.LoopMode = true;
        fill(everyKnownKind);

        QVERIFY(!RouteFile::SaveData(main_, *list_, reported_));
        QCOMPARE(reported_.problems.size(), 1);
        QVERIFY(!main_.RouteRunning);
        QVERIFY(!main_.LoopMode);
        QCOMPARE(readBytes(path("plain.txt")), "old route\r\n");
        QCOMPARE(QDir(folder_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 before);
        QVERIFY(QDir(path("folder")).isEmpty());
        QCOMPARE(list_->count(), everyKnownKind.size());
    }

    // The disk fills up while the new route is written (a file size limit stands in for a full disk, which
    // even root cannot write past): the old route stays whole, for a route that fits the save buffer too.
    void aFullDiskKeepsTheOldRoute_data() {
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("room");
        QTest::newRow("one step, no room") << 1 << 0;
        QTest::newRow("three steps, room for 8 bytes") << 3 << 8;
        QTest::newRow("2000 steps, room for 4 KB") << 2000 << 4096;
    }
    void aFullDiskKeepsTheOldRoute() {
        QFETCH(int, steps);
        QFETCH(int, room);
        main_.CurrentRouteFile = path("Route.txt");
        writeBytes(main_.CurrentRouteFile, "#;old route\r\n");
        main_.RouteRunning = true;
        QList<Item> many;
        for (int i = 0; i < steps; ++i) many.append({QString("#;step %1").arg(i), 8, 16});
        fill(many);

        bool saved = true;
        {
            FileSizeLimit full(room);
            QVERIFY(full.active());
            saved = RouteFile::SaveData(main_, *list_, reported_);
        }
        QVERIFY(!saved);
        QCOMPARE(reported_.problems.size(), 1);
        QVERIFY(!main_.RouteRunning);
        QCOMPARE(readBytes(main_.CurrentRouteFile), "#;old route\r\n");
        QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Route.txt"});
    }

    // Characters the route file's code page cannot hold are written as "?" rather than dropping the step.
    void saveWritesLatin1() {
        main_.CurrentRouteFile = path("Route.txt");
        fill({{"#;\u00e9\u20ac", 8, 16}});
        RouteFile::SaveData(main_, *list_, reported_);
        QCOMPARE(readBytes(main_.CurrentRouteFile), "#;\xe9?\r\n");
    }

    void isFileThere_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("expected");
        QTest::newRow("existing file") << "plain.txt" << true;
        QTest::newRow("empty file") << "empty.txt" << true;
        QTest::newRow("missing file") << "nothing.txt" << false;
        QTest::newRow("folder") << "folder" << false;
        QTest::newRow("under a regular file") << "plain.txt/x" << false;
        QTest::newRow("no name") << "" << false;
        QTest::newRow("pipe") << "pipe" << false;
        QTest::newRow("device") << "/dev/null" << false;
    }
    void isFileThere() {
        QFETCH(QString, name);
        QFETCH(bool, expected);
        writeBytes(path("plain.txt"), "x");
        writeBytes(path("empty.txt"), "");
        QDir(folder_.path()).mkdir("folder");
        QCOMPARE(::mkfifo(QFile::encodeName(path("pipe")).constData(), 0600), 0);
        QCOMPARE(RouteFile::IsFileThere(name.isEmpty()         ? QString()
                                        : name.startsWith('/') ? name
                                                               : path(name)),
                 expected);
        QVERIFY(!QFileInfo::exists(path("nothing.txt")));
    }

    void getfilename_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        QTest::newRow("backslashes") << "C:\\Routes\\Demo.txt"
                                     << "Demo.txt";
        QTest::newRow("slashes") << "/home/user/RouteFiles/Demo.txt"
                                 << "Demo.txt";
        QTest::newRow("mixed, slash last") << "C:\\Routes/Sub/Demo.txt"
                                           << "Demo.txt";
        QTest::newRow("mixed, backslash last") << "/srv/Routes\\Demo.txt"
                                               << "Demo.txt";
        QTest::newRow("no separator") << "Demo.txt"
                                      << "Demo.txt";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("ends in a backslash") << "C:\\Routes\\"
                                             << "Routes\\";
        QTest::newRow("ends in a slash") << "/srv/Routes/"
                                         << "Routes/";
        QTest::newRow("separator alone") << "/"
                                         << "/";
        QTest::newRow("two separators at the end") << "a//"
                                                   << "/";
        QTest::newRow("blanks kept") << "/r/ My Route .txt"
                                     << " My Route .txt";
    }
    void getfilename() {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(RouteFile::Getfilename(path), expected);
    }

    // The run panel's open button with a File Open command that asks the file dialog, as the route menus
    // do: a choice is shown and read, a cancel reads the current file again, and nothing is read while no
    // route has been chosen.
    void openButtonReadsTheChosenRoute() {
        FakeFileDialog dialogs;
        FileDialog dialog;
        int opens = 0;
        const auto fileOpen = [&] {
            ++opens;
            dialog.title = "Velquin Solvanti - Open Auto Route Setup File";
            const QString name = dialog.showOpen();
            if (!name.isEmpty()) main_.CurrentRouteFile = name;
            return true;
        };
        QString currentAutoFile = "unchanged";
        const auto showAutoFile = [&](const QString& text) { currentAutoFile = text; };

        // Cancelled before any route was chosen: the name box is emptied and nothing is read.
        fill({{"#;being edited", 8, 16}});
        dialogs.cancelNext();
        RouteFile::cmdOpenAutoFileClick(main_, *list_, reported_, fileOpen, showAutoFile);
        QCOMPARE(opens, 1);
        QCOMPARE(currentAutoFile, "");
        QCOMPARE(list_->count(), 1);
        QVERIFY(QDir(folder_.path()).isEmpty());

        writeBytes(path("Demo.txt"), "#;first\r\nnoise\r\nTurnout #;3;Position-;Curve\r\n");
        dialogs.chooseNext(path("Demo.txt"));
        RouteFile::cmdOpenAutoFileClick(main_, *list_, reported_, fileOpen, showAutoFile);
        QCOMPARE(main_.CurrentRouteFile, path("Demo.txt"));
        QCOMPARE(currentAutoFile, "Demo.txt");
        QCOMPARE(itemsOf(*list_), (QList<Item>{{"#;first", 8, 16}, {"Turnout #;3;Position-;Curve", 3, 11}}));

        // Cancelled now: the dialog answers the route it was opened with, which is read afresh.
        writeBytes(path("Demo.txt"), "#;changed on disk\r\n");
        dialogs.cancelNext();
        RouteFile::cmdOpenAutoFileClick(main_, *list_, reported_, fileOpen, showAutoFile);
        QCOMPARE(dialogs.last().fileName, path("Demo.txt"));
        QCOMPARE(currentAutoFile, "Demo.txt");
        QCOMPARE(itemsOf(*list_), (QList<Item>{{"#;changed on disk", 8, 16}}));

        // A new name that does not exist yet becomes an empty route.
        dialogs.chooseNext(path("Fresh.txt"));
        RouteFile::cmdOpenAutoFileClick(main_, *list_, reported_, fileOpen, showAutoFile);
        QCOMPARE(currentAutoFile, "Fresh.txt");
        QCOMPARE(list_->count(), 0);
        QVERIFY(QFileInfo(path("Fresh.txt")).isFile());
        QVERIFY(reported_.problems.isEmpty());
    }
};

QTEST_MAIN(tst_RouteFile)
#include "tst_RouteFile.moc"
