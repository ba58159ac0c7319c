// The settings file's rules without a window: what a read takes into the shared settings, where it stops,
// and the bytes a write leaves.
#include <sys/stat.h>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "FileReader.h"
#include "Globals.h"
#include "SettingsFile.h"
#include "TestProgramFolder.h"

namespace {
// Also the text the failure checks search for: a message that gives the file's path contains it.
const QString kSettings = QStringLiteral("solvsetup.txt");
// Rows whose read fails carry it too, as a filler that is not looked at. No row may therefore use
// -999 as a real factor.
constexpr int kNoMomentum = -999;  // the momentum does not fit 32 bits

// A state that no row of the tables produces, so "left as it was" shows.
void setStateBefore() {
    // A Boolean has no spare value, so an untouched state shows mainly by the two "Before" texts
    // and by the factor 77.
    Globals::SoundOn = true;
    Globals::FunctionKind = QStringLiteral("Before");
    Globals::EnglishUnits = false;
    Globals::MomentumFactor = 77;
    Globals::RunMode = QStringLiteral("Before");
    Globals::SchedulePowerControl = true;
}
}  // namespace

class tst_SettingsFile : public QObject {
    Q_OBJECT
private slots:
    // QTest calls init before and cleanup after each test, and for each row of a table, so
    // settings taken in one row cannot pass as the result of the next.
    void init() { Globals::reset(); }
    void cleanup() { Globals::reset(); }

    void readIntoTheSettings_data() {
        // A line in the file holds sound, function kind, units, momentum, run mode and power
        // control. The columns put momentum after power control, so in the first row 250 follows
        // "Tray" and false although it is the fourth field of the file.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QString>("functionKind");
        QTest::addColumn<bool>("englishUnits");
        QTest::addColumn<QString>("runMode");
        QTest::addColumn<bool>("powerControl");
        QTest::addColumn<int>("momentum");  // what the read offers; kNoMomentum: nothing
        QTest::addColumn<bool>("ok");

        QTest::newRow("one record") << QByteArray("True;Smoke;True;250;Tray;False\r\n") << true << "Smoke"
                                    << true << "Tray" << false << 250 << true;
        // The lines are taken one after another into the same settings, so the second overwrites
        // all six values of the first.
        QTest::newRow("the last line wins")
            << QByteArray("True;Lights;True;10;Tray;True\r\nFalse;Telex;False;20;TaskBar;False\r\n") << false
            << "Telex" << false << "TaskBar" << false << 20 << true;
        // Any number other than 0 reads as True, so both 1 and -1 switch on. The 12.5 lies midway
        // and goes to the even 12.
        QTest::newRow("interactive, no line end, numbers as Booleans")
            << QByteArray("1;Lights;0;12.5;Interactive;-1") << true << "Lights" << false << "Interactive"
            << true << 12 << true;
        // The empty second field is a valid text and replaces "Before". In 13.5 ms the letters are
        // ignored and the half goes to the even 14. The run mode is taken without checking that it
        // is a known one.
        QTest::newRow("any letter case, halves to even, other run mode")
            << QByteArray("tRUE;;FALSE;13.5 ms;Hidden;false\n") << true << "" << false << "Hidden" << false
            << 14 << true;
        // The lone CR ends the line without starting another. An empty second record would fail
        // the read, as the blank line below does.
        QTest::newRow("negative momentum, lone CR")
            << QByteArray("False;Smoke;True;-30;TaskBar;True\r") << false << "Smoke" << true << "TaskBar"
            << true << -30 << true;
        // With no record to take, the settings stay as they were, yet the read succeeds and offers
        // 0 as momentum.
        QTest::newRow("empty file: the momentum becomes 0")
            << QByteArray("") << true << "Before" << false << "Before" << true << 0 << true;
        // Faults: the values read before the bad field stay.
        QTest::newRow("three fields: the sixth is empty")
            << QByteArray("True;Smoke;True\r\n") << true << "Smoke" << true << "" << true << kNoMomentum
            << false;
        // The first field is converted before anything else is stored, so this line changes
        // nothing.
        QTest::newRow("not a Boolean in field 1")
            << QByteArray("Yes;Lights;True;5;Tray;False\r\n") << true << "Before" << false << "Before" << true
            << kNoMomentum << false;
        // The fields are stored one by one and not taken back: sound is already off and "Lights"
        // in place when field 3 fails, and the run mode is not reached.
        QTest::newRow("not a Boolean in field 3")
            << QByteArray("False;Lights;maybe;5;Tray;False\r\n") << false << "Lights" << false << "Before"
            << true << kNoMomentum << false;
        // A blank line is a record whose first field is empty, and that is no Boolean. The values
        // of the first line stay, but the failed read offers no momentum.
        QTest::newRow("a blank line after a good one")
            << QByteArray("False;Lights;True;5;Tray;False\r\n\r\n") << false << "Lights" << true << "Tray"
            << false << kNoMomentum << false;
        // The field splitter cannot reach field 2 of this line: it is reported like any other bad record
        // instead of ending the program.
        QTest::newRow("a line too long to split")
            << "True;" + QByteArray(100000, 'L') + ";True;50;Interactive;False\r\n"
            << true << "Before" << false << "Before" << true << kNoMomentum << false;
        // 99999999999 is above 2147483647, the largest 32-bit value. This holds back the momentum
        // alone: the fields after it are still taken, the read counts as successful, and the fault
        // is told in momentumProblem.
        QTest::newRow("momentum beyond 32 bits")
            << QByteArray("True;Lights;True;99999999999;Tray;False\r\n") << true << "Lights" << true << "Tray"
            << false << kNoMomentum << true;
    }
    void readIntoTheSettings() {
        QFETCH(QByteArray, file);
        QFETCH(bool, soundOn);
        QFETCH(QString, functionKind);
        QFETCH(bool, englishUnits);
        QFETCH(QString, runMode);
        QFETCH(bool, powerControl);
        QFETCH(int, momentum);
        QFETCH(bool, ok);
        TestProgramFolder folder(false);
        folder.write(kSettings, file);
        setStateBefore();

        const SettingsFile::Reading reading = SettingsFile::Read();

        // The path is recorded whether or not the read succeeds, so this check stands outside the
        // ok branch.
        QCOMPARE(Globals::SetupFile, folder.file(kSettings));
        QCOMPARE(reading.ok(), ok);
        if (!ok) QVERIFY2(reading.problem.contains(kSettings), qPrintable(reading.problem));
        QCOMPARE(Globals::SoundOn, soundOn);
        QCOMPARE(Globals::FunctionKind, functionKind);
        QCOMPARE(Globals::EnglishUnits, englishUnits);
        QCOMPARE(Globals::RunMode, runMode);
        QCOMPARE(Globals::SchedulePowerControl, powerControl);
        // After a failed read the table makes no claim about the momentum, so it is compared for
        // successful reads alone.
        if (ok) {
            QCOMPARE(reading.momentumFactor.has_value(), momentum != kNoMomentum);
            if (momentum != kNoMomentum)
                QCOMPARE(*reading.momentumFactor, momentum);
            else
                QVERIFY2(reading.momentumProblem.contains(kSettings), qPrintable(reading.momentumProblem));
        }
        QCOMPARE(Globals::MomentumFactor, 77);   // each reader applies it itself
        QCOMPARE(folder.read(kSettings), file);  // reading never changes the file
    }

    // The file's text and its name stand in a message as they are: a "%1" or "%4" in them is no place for
    // a number. "<file>" stands for the settings file's path.
    void messagesQuoteTheFileAsItIs_data() {
        // The name of a subfolder that serves as the program folder, so that placeholders can also
        // get into the message by way of the path.
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");
        // With chained QString::arg calls, a "%1" inside a value already inserted would be filled
        // by the next call. The quoted field must come out unchanged.
        QTest::newRow("a placeholder in field 1")
            << "Program" << QByteArray("Tr%1ue;Lights;True;50;Tray;False")
            << "The settings file \"<file>\" holds \"Tr%1ue\" in field 1 of line 1, where True or False "
               "belongs.";
        // Lines and fields are counted from 1. The first line is good and the "%1" in field 2 is a
        // valid text, so the message is about field 3 alone.
        QTest::newRow("placeholders in field 3 of line 2")
            << "Program" << QByteArray("True;Lights;True;5;Tray;False\r\nFalse;%1;%4%3;5;Tray;False\r\n")
            << "The settings file \"<file>\" holds \"%4%3\" in field 3 of line 2, where True or False "
               "belongs.";
        QTest::newRow("placeholders in the folder's name")
            << "Pro%1gr%3am%4" << QByteArray("Yes;Lights;True;5;Tray;False")
            << "The settings file \"<file>\" holds \"Yes\" in field 1 of line 1, where True or False "
               "belongs.";
        // The digits before the "%" already overflow, and the message quotes the whole field, not
        // just the part read as a number.
        QTest::newRow("a momentum too large")
            << "%1" << QByteArray("True;Lights;True;99999999999%2;Tray;False")
            << "The momentum factor \"99999999999%2\" in the settings file \"<file>\" is too large.";
        QTest::newRow("a line too long to split")
            << "%2%1"
            << "True;%1" + QByteArray(40000, 'L') + ";True;50;Interactive;False\r\n"
            << "The settings file \"<file>\" could not be read: line 1 is too long to split into its fields "
               "(Overflow)";
    }
    void messagesQuoteTheFileAsItIs() {
        QFETCH(QString, folder);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        TestProgramFolder programs(false);
        QVERIFY(QDir(programs.path()).mkdir(folder));
        // Read looks for the settings file in the folder named by this variable, so it has to be
        // set before the call below.
        qputenv("SOLVANTI_PROGRAM_DIR", programs.file(folder).toLocal8Bit());
        programs.write(folder + "/" + kSettings, file);

        const SettingsFile::Reading reading = SettingsFile::Read();

        // The temporary path differs from run to run, so it is put in here. This is a plain text
        // replacement, which leaves percent signs in the path alone.
        const QString expected = message.replace("<file>", programs.file(folder + "/" + kSettings));
        // A momentum that is too large leaves the read successful, so its message is in
        // momentumProblem; the other rows fail and fill problem.
        QCOMPARE(reading.ok() ? reading.momentumProblem : reading.problem, expected);
        QCOMPARE(programs.read(folder + "/" + kSettings), file);
    }

    void missingFileIsCreatedEmpty() {
        TestProgramFolder folder(false);
        // Read creates the missing file and then treats it like any empty one, which is why the
        // momentum is 0 and not absent.
        const SettingsFile::Reading reading = SettingsFile::Read();
        QVERIFY(reading.ok());
        QVERIFY(QFile::exists(folder.file(kSettings)));
        QCOMPARE(QFileInfo(folder.file(kSettings)).size(), 0);
        QCOMPARE(reading.momentumFactor, std::optional<std::int32_t>(0));
    }

    // A program folder path that runs through a plain file: nothing can be created there, by anyone.
    void fileThatCannotBeCreatedIsReported() {
        TestProgramFolder folder(false);
        folder.write(QStringLiteral("plain.txt"), "x");
        qputenv("SOLVANTI_PROGRAM_DIR", folder.file(QStringLiteral("plain.txt")).toLocal8Bit());
        setStateBefore();
        const SettingsFile::Reading reading = SettingsFile::Read();
        QVERIFY(!reading.ok());
        QVERIFY2(reading.problem.contains(kSettings), qPrintable(reading.problem));
        // Unlike a missing file that could be created, a failure offers no momentum at all, so a
        // caller can tell it from a real 0.
        QVERIFY(!reading.momentumFactor);
        QCOMPARE(Globals::FunctionKind, QStringLiteral("Before"));
    }

    void unreadableFileIsNeverEmptied() {
        TestProgramFolder folder(false);
        const QByteArray record("True;Smoke;True;250;Tray;False\r\n");
        folder.write(kSettings, record);
        // With write permission alone, reading fails but opening for writing would succeed and
        // empty the file. A Read that took "cannot be opened" for "missing" would destroy the
        // record here.
        QFile::setPermissions(folder.file(kSettings), QFileDevice::WriteOwner);
        if (QFile(folder.file(kSettings)).open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission (running as root)");
        const SettingsFile::Reading reading = SettingsFile::Read();
        // Permission is given back before the checks, because the last one reads the file and a
        // failed check leaves the function at once.
        QFile::setPermissions(folder.file(kSettings), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(!reading.ok());
        QCOMPARE(folder.read(kSettings), record);
    }

    // A pipe under the file's name never hangs the read, and a file far beyond any real record is not read
    // whole: both are reported and left as they were.
    void filesThatAreNoSettingsAreRefused_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("named pipe") << "pipe";
        QTest::newRow("over a megabyte") << "huge";
    }
    void filesThatAreNoSettingsAreRefused() {
        QFETCH(QString, kind);
        TestProgramFolder folder(false);
        const QString path = folder.file(kSettings);
        if (kind == QLatin1String("pipe")) {
            // Opening a pipe for reading normally waits until someone writes to it, and nobody
            // does here. Mode 0600 lets the owner read it, so the refusal cannot come from missing
            // permission.
            QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
        } else {
            // The file starts with a good record of 32 bytes and is then filled with as many
            // blanks as the limit allows, so it ends 32 bytes over. The "Before" below shows that
            // not even the good first line was taken.
            QByteArray huge("True;Smoke;True;250;Tray;False\r\n");
            huge.append(QByteArray(FileReader::kLargestSettingsFile, ' '));
            folder.write(kSettings, huge);
        }
        setStateBefore();
        const SettingsFile::Reading reading = SettingsFile::Read();
        QVERIFY(!reading.ok());
        QVERIFY2(reading.problem.contains(kSettings), qPrintable(reading.problem));
        QCOMPARE(Globals::FunctionKind, QStringLiteral("Before"));
    }

    // The one line a write leaves, whatever the file held, and what the next read takes from it.
    void writeLeavesOneRecordLine_data() {
        QTest::addColumn<QByteArray>("before");  // null: no file
        QTest::addColumn<bool>("soundOn");
        QTest::addColumn<QString>("functionKind");
        QTest::addColumn<bool>("englishUnits");
        QTest::addColumn<int>("momentum");
        QTest::addColumn<QString>("runMode");
        QTest::addColumn<bool>("powerControl");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("the example record, no file yet")
            << QByteArray() << true << "Lights" << true << 50 << "Tray" << false
            << QByteArray("True;Lights;True;50;Tray;False\r\n");
        // The whole file is replaced: neither old line survives, and the new record is not added
        // after them.
        QTest::newRow("two lines become one")
            << QByteArray("True;Lights;True;10;Tray;True\r\nFalse;Telex;False;20;TaskBar;False\r\n") << false
            << "Smoke" << false << -30 << "Interactive" << true
            << QByteArray("False;Smoke;False;-30;Interactive;True\r\n");
        // Empty texts leave empty fields, while Booleans and the momentum still have a written
        // form, False and 0.
        QTest::newRow("nothing chosen yet: empty fields") << QByteArray("") << false << "" << false << 0 << ""
                                                          << false << QByteArray("False;;False;0;;False\r\n");
        // The lowest 32-bit number is used because its digits, taken without the sign, no longer
        // fit a positive 32-bit value. It has to survive both writing and reading.
        QTest::newRow("the largest factors")
            << QByteArray() << true << "Telex" << false << int(INT32_MIN) << "TaskBar" << true
            << QByteArray("True;Telex;False;-2147483648;TaskBar;True\r\n");
    }
    void writeLeavesOneRecordLine() {
        QFETCH(QByteArray, before);
        QFETCH(bool, soundOn);
        QFETCH(QString, functionKind);
        QFETCH(bool, englishUnits);
        QFETCH(int, momentum);
        QFETCH(QString, runMode);
        QFETCH(bool, powerControl);
        QFETCH(QByteArray, bytes);
        TestProgramFolder folder(false);
        // QByteArray() is null and leaves the folder without the file, while QByteArray("") is not
        // null and creates an empty one.
        if (!before.isNull()) folder.write(kSettings, before);
        // The values are given by position, in the order of the fields in the file. Two swapped
        // Booleans would still compile and show up as wrong bytes.
        const SettingsFile::SetupRecord record{soundOn, functionKind, englishUnits, std::int32_t(momentum),
                                               runMode, powerControl};
        QString problem;
        QVERIFY2(SettingsFile::Write(record, &problem), qPrintable(problem));
        QCOMPARE(Globals::SetupFile, folder.file(kSettings));
        QCOMPARE(folder.read(kSettings), bytes);

        // Overwrites the settings first, so that the values compared below come from the file.
        setStateBefore();
        const SettingsFile::Reading reading = SettingsFile::Read();
        QVERIFY(reading.ok());
        QCOMPARE(Globals::SoundOn, soundOn);
        QCOMPARE(Globals::FunctionKind, functionKind);
        QCOMPARE(Globals::EnglishUnits, englishUnits);
        // The momentum comes back in the result; the other five values are compared in Globals.
        QCOMPARE(reading.momentumFactor, std::optional<std::int32_t>(momentum));
        QCOMPARE(Globals::RunMode, runMode);
        QCOMPARE(Globals::SchedulePowerControl, powerControl);
    }

    // The record takes its momentum from Globals::MomentumFactor, which Read leaves alone, so a
    // factor just read must be put there before saving or the old one is written. The line has no
    // line end yet; the CR LF appears in the written file.
    void recordFromTheSharedSettings() {
        Globals::SoundOn = true;
        Globals::FunctionKind = QStringLiteral("Smoke");
        Globals::EnglishUnits = false;
        Globals::MomentumFactor = 250;
        Globals::RunMode = QStringLiteral("TaskBar");
        Globals::SchedulePowerControl = true;
        QCOMPARE(SettingsFile::SetupRecord::fromGlobals().line(),
                 QStringLiteral("True;Smoke;False;250;TaskBar;True"));
    }

    // A write that cannot finish leaves the old file whole and says why.
    void failedWriteKeepsTheOldFile() {
        TestProgramFolder folder(false);
        const QByteArray old("True;Smoke;True;250;Tray;False\r\n");
        folder.write(kSettings, old);
        // Without write permission on the folder no file can be created or renamed in it, though
        // the old file itself could still be overwritten. The expected failure therefore depends
        // on Write needing a new file beside the old one.
        QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Tries a real write, because some users, root among them, are not held back by
        // permissions, and then Write would succeed.
        if (canWriteFile(folder.file(QStringLiteral("probe"))))
            QSKIP("this user writes into read-only folders (running as root)");
        QString problem;
        QVERIFY(!SettingsFile::Write(SettingsFile::SetupRecord{}, &problem));
        QVERIFY(!problem.isEmpty());
        // Removing files from a folder takes write permission on it, so it is restored before the
        // folder object goes out of scope.
        QFile::setPermissions(folder.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QCOMPARE(folder.read(kSettings), old);
    }

    void trayOptionOfARunMode_data() {
        QTest::addColumn<QString>("runMode");
        QTest::addColumn<int>("tray");  // -1: nothing asked
        QTest::newRow("Tray") << "Tray" << 1;
        QTest::newRow("TaskBar") << "TaskBar" << 0;
        QTest::newRow("Interactive") << "Interactive" << 0;
        // Run modes must match exactly, whereas True and False in the file are read in any letter
        // case.
        QTest::newRow("letter case counts") << "tray" << -1;
        QTest::newRow("empty") << "" << -1;
    }
    void trayOptionOfARunMode() {
        QFETCH(QString, runMode);
        QFETCH(int, tray);
        const std::optional<bool> asked = SettingsFile::trayOptionFor(runMode);
        QCOMPARE(asked.has_value(), tray != -1);
        // This tests whether an answer is present, not what it is: "TaskBar" holds false and is
        // still compared, with 0.
        if (asked) QCOMPARE(int(*asked), tray);
    }

private:
    // Opening for writing creates or empties the file and the probe is deleted afterwards, so the
    // path must not be that of a file still needed.
    static bool canWriteFile(const QString& path) {
        QFile probe(path);
        const bool written = probe.open(QIODevice::WriteOnly);
        probe.remove();
        return written;
    }
};

QTEST_MAIN(tst_SettingsFile)
#include "tst_SettingsFile.moc"
