// What the main window shows of the settings file as it is set up (the file's rules are tested with
// SettingsFile), and the start information.
#include <sys/stat.h>
#include <QAction>
#include <QFile>
#include <QtTest>
#include <memory>

#include "AGauge.h"
#include "BugReport.h"
#include "FileReader.h"
#include "Globals.h"
#include "MainWindowProbe.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "SharedProcedures.h"
#include "ShownBugReports.h"
#include "StartupSettings.h"
#include "TestProgramFolder.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmMain.h"

namespace {
const QString kSettings = QStringLiteral("solvsetup.txt");
const QString kStartInfo = QStringLiteral("StartInfoReq.txt");
// Holds the tray option. init() removes it, so its existence after a load shows that the option
// was written.
const QString kIni = QStringLiteral("VelquinSV.ini");
// Lies outside the 0 and 1 used for the tray option, so a row can say that the load must not touch
// it.
constexpr int kTrayUntouched = -1;
}  // namespace

// Runs LoadSetups and CheckStartInfo on a real main window, reached through MainWindowProbe, and
// compares the outcome in Globals, the gauge, the tray menu item, the files and the recorded
// reports and boxes. Qt Test calls init() and cleanup() around every table row, so each row gets a
// new window and folder.
class StartupSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void settingsFileToState_data();
    void settingsFileToState();
    void missingSettingsFileIsCreatedEmpty();
    void settingsFileThatCannotBeCreatedOpensTheBugReport();
    void startInfo_data();
    void startInfo();
    void filesThatAreNoSettingsAreRefused_data();
    void filesThatAreNoSettingsAreRefused();

private:
    // A state that no row of the tables produces, so "left as it was" shows.
    void setStateBefore();

    // These are declared in the order init() creates them. cleanup() releases them in reverse, and
    // plain destruction of the class would do the same, so the window goes before the things it
    // was built on.
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<RecordingMessageBox> boxes_;
    std::unique_ptr<RecordingSoundPlayer> sound_;
    std::unique_ptr<frmMain> main_;
    // The errors the bug report window shows, and every box.
    QStringList bugReports() const { return shownBugReports(); }
    QStringList otherBoxes() const { return boxes_->prompts(); }
};

// The clock, the folder and the recorders must stand before the window is built, because its
// constructor may already read files or show something.
void StartupSettingsTest::init() {
    clock_ = std::make_unique<VirtualClock>();
    folder_ = std::make_unique<TestProgramFolder>();
    QFile::remove(folder_->file(kSettings));
    QFile::remove(folder_->file(kStartInfo));
    boxes_ = std::make_unique<RecordingMessageBox>();
    sound_ = std::make_unique<RecordingSoundPlayer>();
    // Globals outlive the window, so values from an earlier row would leak into this one without
    // the reset.
    Globals::reset();
    main_ = std::make_unique<frmMain>();
    // Drops what building the window recorded, so that the counts in a test cover only its own
    // calls.
    boxes_->clear();
    closeBugReports();
    // Whatever the window's own set-up read, each case starts from its own files.
    QFile::remove(folder_->file(kSettings));
    QFile::remove(folder_->file(kIni));
}

// Closes the reports and destroys the window while the recorders, folder and clock still exist.
// Globals are reset last, after nothing is left here that could change them.
void StartupSettingsTest::cleanup() {
    closeBugReports();
    main_.reset();
    sound_.reset();
    boxes_.reset();
    folder_.reset();
    clock_.reset();
    Globals::reset();
}

void StartupSettingsTest::setStateBefore() {
    Globals::SoundOn = true;
    Globals::FunctionKind = QStringLiteral("Before");
    Globals::EnglishUnits = false;
    // No table row has 77 in its file, so finding it afterwards means the momentum was not
    // assigned.
    Globals::MomentumFactor = 77;
    Globals::RunMode = QStringLiteral("Before");
    Globals::SchedulePowerControl = true;
    windowControl<AGauge>(*main_, "SpeedMeter").setCaption(QStringLiteral("before"));
    windowControl<AGauge>(*main_, "SpeedMeter").setScaleMaximum(100);
    // 33 fits the scale of 100 and differs from the 0 that an applied file leaves, so a gauge that
    // was not reset is noticed.
    windowControl<AGauge>(*main_, "SpeedMeter").setValue(33);
}

void StartupSettingsTest::settingsFileToState_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("soundOn");
    QTest::addColumn<QString>("functionKind");
    QTest::addColumn<bool>("englishUnits");
    QTest::addColumn<int>("momentum");
    QTest::addColumn<QString>("runMode");
    QTest::addColumn<bool>("powerControl");
    QTest::addColumn<QString>("caption");  // "before": the gauge was not touched
    QTest::addColumn<int>("tray");         // kTrayUntouched, 0 or 1
    QTest::addColumn<bool>("bugReport");

    // The fields are, in order, sound, function kind, English units, momentum, run mode and power
    // control. Here True in the third gives the MPH gauge, and Tray in the fifth switches the tray
    // option on.
    QTest::newRow("one record") << QByteArray("True;Smoke;True;250;Tray;False\r\n") << true << "Smoke" << true
                                << 250 << "Tray" << false << "MPH" << 1 << false;
    // Every line is a full record that overwrites the one before. Only the second shows in the
    // result: momentum 20, not 10, and TaskBar switches the tray option off.
    QTest::newRow("the last line wins")
        << QByteArray("True;Lights;True;10;Tray;True\r\nFalse;Telex;False;20;TaskBar;False\r\n") << false
        << "Telex" << false << 20 << "TaskBar" << false << "Km/H" << 0 << false;
    // 13.5 lies midway between 13 and 14 and goes to the even 14; the text after the number is
    // ignored. The empty second field replaces "Before" with nothing, and Hidden is neither Tray
    // nor TaskBar, so the tray option stays as it was.
    QTest::newRow("any letter case, halves to even, other run mode")
        << QByteArray("tRUE;;FALSE;13.5 ms;Hidden;false\n") << true << "" << false << 14 << "Hidden" << false
        << "Km/H" << kTrayUntouched << false;
    // Without a record the switches and texts keep their earlier values, but the load still
    // finishes: momentum becomes 0, and the gauge is set to Km/H from the English units value of
    // false already in Globals.
    QTest::newRow("empty file") << QByteArray("") << true << "Before" << false << 0 << "Before" << true
                                << "Km/H" << kTrayUntouched << false;
    // Faults: the bug report opens; gauge, tray and momentum are left alone, except where only the momentum
    // cannot be read.
    QTest::newRow("three fields: the sixth is empty")
        << QByteArray("True;Smoke;True\r\n") << true << "Smoke" << true << 77 << "" << true << "before"
        << kTrayUntouched << true;
    // No field of such a line is taken: the third says True, yet English units stays false.
    QTest::newRow("a line too long to split")
        << "True;" + QByteArray(100000, 'L') + ";True;50;Interactive;False\r\n"
        << true << "Before" << false << 77 << "Before" << true << "before" << kTrayUntouched << true;
    // 99999999999 is above 2147483647, the largest 32-bit value. The other fields, gauge and tray
    // are applied all the same, the momentum stays 77, and the report opens.
    QTest::newRow("momentum beyond 32 bits: gauge and tray applied, momentum kept")
        << QByteArray("True;Lights;True;99999999999;Tray;False\r\n") << true << "Lights" << true << 77
        << "Tray" << false << "MPH" << 1 << true;
}

void StartupSettingsTest::settingsFileToState() {
    QFETCH(QByteArray, file);
    QFETCH(bool, soundOn);
    QFETCH(QString, functionKind);
    QFETCH(bool, englishUnits);
    QFETCH(int, momentum);
    QFETCH(QString, runMode);
    QFETCH(bool, powerControl);
    QFETCH(QString, caption);
    QFETCH(int, tray);
    QFETCH(bool, bugReport);

    folder_->write(kSettings, file);
    setStateBefore();
    // For tray 1 the item starts unchecked and for 0 checked, so only a real change can pass. For
    // kTrayUntouched it starts checked and must still be checked at the end.
    windowControl<QAction>(*main_, "mnuTray")
        .setChecked(tray != 1);  // the opposite of what the file asks for
    MainWindowProbe::settings(*main_).LoadSetups();

    // Loading also stores the full path of the settings file, which is compared here with the test
    // folder's path.
    QCOMPARE(Globals::SetupFile, folder_->file(kSettings));
    QCOMPARE(Globals::SoundOn, soundOn);
    QCOMPARE(Globals::FunctionKind, functionKind);
    QCOMPARE(Globals::EnglishUnits, englishUnits);
    QCOMPARE(Globals::MomentumFactor, momentum);
    QCOMPARE(Globals::RunMode, runMode);
    QCOMPARE(Globals::SchedulePowerControl, powerControl);

    AGauge& gauge = windowControl<AGauge>(*main_, "SpeedMeter");
    QCOMPARE(gauge.Caption(), caption);
    // The caption column selects the checks: "before" means that scale and needle must be
    // untouched too, otherwise the caption decides which scale is due.
    if (caption == QLatin1String("before")) {
        QCOMPARE(gauge.ScaleMaximum(), 100.0);
        QCOMPARE(gauge.Value(), 33.0);
    } else {
        const bool mph = caption == QLatin1String("MPH");
        // 448 is 280 times 1.6, but the step in the next check does not follow that factor: it is
        // 64, where 50 times 1.6 would be 80.
        QCOMPARE(gauge.ScaleMaximum(), mph ? 280.0 : 448.0);
        QCOMPARE(gauge.ScaleStep(), mph ? 50.0 : 64.0);
        QCOMPARE(gauge.Value(), 0.0);
    }

    if (tray == kTrayUntouched) {
        QVERIFY2(!QFile::exists(folder_->file(kIni)), "the tray option was written");
        QCOMPARE(windowControl<QAction>(*main_, "mnuTray").isChecked(), true);
    } else {
        // The stored option and the menu item are checked separately, since a load has to bring
        // both to the same value.
        QCOMPARE(Globals::GetTrayOption(), tray == 1);
        QCOMPARE(windowControl<QAction>(*main_, "mnuTray").isChecked(), tray == 1);
    }

    // One report per load, even when several fields are missing as in the three-field row. The
    // size check also protects the call to first() below, because a failed QCOMPARE returns at
    // once.
    QCOMPARE(bugReports().size(), bugReport ? 1 : 0);
    if (bugReport) QVERIFY2(bugReports().first().contains(kSettings), qPrintable(bugReports().first()));
    QCOMPARE(folder_->read(kSettings), file);  // reading never changes the file
    QVERIFY(otherBoxes().isEmpty());
}

// init() has removed the file, so LoadSetups has to create it. The load then goes on as with an
// empty file: momentum drops from 77 to 0 and the gauge changes to Km/H, with no report.
void StartupSettingsTest::missingSettingsFileIsCreatedEmpty() {
    setStateBefore();
    MainWindowProbe::settings(*main_).LoadSetups();
    QVERIFY(QFile::exists(folder_->file(kSettings)));
    QCOMPARE(QFileInfo(folder_->file(kSettings)).size(), 0);
    QCOMPARE(Globals::MomentumFactor, 0);
    QCOMPARE(windowControl<AGauge>(*main_, "SpeedMeter").Caption(), QStringLiteral("Km/H"));
    QCOMPARE(windowControl<AGauge>(*main_, "SpeedMeter").ScaleMaximum(), 448.0);
    QVERIFY(!QFile::exists(folder_->file(kIni)));
    QVERIFY(bugReports().isEmpty());
}

void StartupSettingsTest::settingsFileThatCannotBeCreatedOpensTheBugReport() {
    // A program folder path that runs through a plain file: nothing can be created there, by anyone.
    folder_->write(QStringLiteral("plain.txt"), "x");
    // Set only after plain.txt is written and the window is built, as both need the usable folder.
    // The test relies on LoadSetups looking the program folder up again when it runs.
    qputenv("SOLVANTI_PROGRAM_DIR", folder_->file(QStringLiteral("plain.txt")).toLocal8Bit());
    setStateBefore();
    MainWindowProbe::settings(*main_).LoadSetups();
    QCOMPARE(bugReports().size(), 1);
    QVERIFY2(bugReports().first().contains(kSettings), qPrintable(bugReports().first()));
    // A failed creation ends the load before momentum and gauge are applied, unlike the case of a
    // file that was created empty.
    QCOMPARE(Globals::MomentumFactor, 77);
    QCOMPARE(windowControl<AGauge>(*main_, "SpeedMeter").Caption(), QStringLiteral("before"));
}

// The "before" column is the value of ShowStartInfo ahead of the call. It matters where the file
// gives no value of its own: a missing file and one with only blank lines both keep it.
void StartupSettingsTest::startInfo_data() {
    QTest::addColumn<QByteArray>("file");  // null: no file
    QTest::addColumn<bool>("before");
    QTest::addColumn<bool>("showStartInfo");
    QTest::addColumn<bool>("opened");
    QTest::newRow("missing file") << QByteArray() << false << false << false;
    QTest::newRow("True and an empty line") << QByteArray("True\r\n\r\n") << false << true << true;
    QTest::newRow("False") << QByteArray("False\r\n") << true << false << false;
    // The line of two blanks is skipped and not taken as False; the result comes from the third
    // line.
    QTest::newRow("the last non-blank line wins")
        << QByteArray("True\r\n  \r\nFalse\r\n") << false << false << false;
    QTest::newRow("blank lines keep the value") << QByteArray(" \r\n\r\n") << true << true << true;
    QTest::newRow("numbers and letter case") << QByteArray("0\r\ntRUE\r\n") << false << true << true;
    // Any number other than 0 would count as True in the usual Boolean reading; -1 does so here,
    // and the last line is read although it has no line end.
    QTest::newRow("a number") << QByteArray("-1") << false << true << true;
    // The first line has already set the value to True when the second fails, so ShowStartInfo
    // ends true while the call returns false. The two results have to be checked separately.
    QTest::newRow("not a Boolean: the value read stays, nothing opens")
        << QByteArray("True\r\nperhaps\r\n") << false << true << false;
}

void StartupSettingsTest::startInfo() {
    QFETCH(QByteArray, file);
    QFETCH(bool, before);
    QFETCH(bool, showStartInfo);
    QFETCH(bool, opened);
    // A null array means no file at all, whereas an empty but non-null one would write a file of
    // zero bytes; isNull() keeps these apart where isEmpty() would not.
    if (!file.isNull()) folder_->write(kStartInfo, file);
    Globals::ShowStartInfo = before;
    QCOMPARE(MainWindowProbe::settings(*main_).CheckStartInfo(), opened);
    QCOMPARE(Globals::ShowStartInfo, showStartInfo);
    QCOMPARE(QFile::exists(folder_->file(kStartInfo)), !file.isNull());  // never created
    // Unreadable start information stays silent: no report and no box, in contrast to a faulty
    // settings file.
    QVERIFY(bugReports().isEmpty());
    QVERIFY(boxes_->shown().isEmpty());
}

void StartupSettingsTest::filesThatAreNoSettingsAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("over a megabyte") << "huge";
}

// A pipe under a settings file's name never hangs start-up, and a file far beyond any real record is not
// read whole: the settings file is reported and left as it was, the start information opens nothing.
void StartupSettingsTest::filesThatAreNoSettingsAreRefused() {
    QFETCH(QString, kind);
    for (const QString& name : {kSettings, kStartInfo}) {
        const QString path = folder_->file(name);
        // mkfifo fails when the path already exists, so anything under this name has to go first.
        QFile::remove(path);
        if (kind == QLatin1String("pipe")) {
            // Opening a pipe for reading normally waits until someone opens it for writing. Nobody
            // does here, so a reader that opened it like a plain file would hang the test instead
            // of failing it.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            QByteArray huge("True;Smoke;True;250;Tray;False\r\n");
            // The blanks alone reach the limit, and the 32 bytes of the record put the file above
            // it. The record itself is valid, so if it were read the momentum would become 250
            // instead of staying 77.
            huge.append(QByteArray(FileReader::kLargestSettingsFile, ' '));
            folder_->write(name, huge);
        }
    }
    setStateBefore();
    // Starts as true so that the false returned below can only come from refusing the file: with
    // true and nothing but blank lines, CheckStartInfo returns true.
    Globals::ShowStartInfo = true;
    MainWindowProbe::settings(*main_).LoadSetups();
    QVERIFY(!MainWindowProbe::settings(*main_).CheckStartInfo());
    // Counted after both calls: the single report belongs to the settings file, and the start
    // information adds none.
    QCOMPARE(bugReports().size(), 1);
    QVERIFY2(bugReports().first().contains(kSettings), qPrintable(bugReports().first()));
    QCOMPARE(Globals::MomentumFactor, 77);
    QVERIFY(boxes_->shown().isEmpty());
}

// The window and its controls need a full GUI application object, so the main without a GUI would
// not do here.
QTEST_MAIN(StartupSettingsTest)
#include "tst_StartupSettings.moc"
