/*
 * Checks reading and writing of single settings, first on bytes in memory and then on files.
 * lookup() finds a value, withValue() answers the whole content with one value changed, and
 * readString() and writeString() do the same for a file. The tables fix which lines match and
 * which bytes must stay untouched. The file functions each work in a fresh temporary folder and
 * cover cut answers, replacement in one step, and paths or disks that refuse a write.
 */
#include <sys/stat.h>
#include <QtTest>

#include "FileSizeLimit.h"

#include "IniFile.h"

namespace {
// Stands for "not found" in the tables, so that a key with an empty value can be told from a
// missing key.
const QString kMissing = QStringLiteral("<missing>");
}

class tst_IniFile : public QObject {
    Q_OBJECT
private slots:
    void lookup_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QByteArray("[Solvanti]\r\nTRAY=True\r\n") << "Solvanti"
                               << "TRAY"
                               << "True";
        // Blanks round the section's name, the key and the value all go, and the blanks in the key
        // asked for as well: " TRAY " finds "tray" and answers "True".
        QTest::newRow("names ignore case and blanks")
            << QByteArray("  [ solvanti ]  \n\t tray = True \n") << "Solvanti"
            << " TRAY "
            << "True";
        // The blanks inside the quotes stay, so quoting is the way to keep a value's outer blanks.
        QTest::newRow("double quotes stripped") << QByteArray("[S]\nK=\" a b \"\n") << "S"
                                                << "K"
                                                << " a b ";
        QTest::newRow("single quotes stripped") << QByteArray("[S]\nK='x'\n") << "S"
                                                << "K"
                                                << "x";
        // The value starts with a double and ends with a single quote; as they are no pair, all
        // three characters stay.
        QTest::newRow("unmatched quotes kept") << QByteArray("[S]\nK=\"x'\n") << "S"
                                               << "K"
                                               << "\"x'";
        // The line is split at its first equals sign only.
        QTest::newRow("value keeps later equals signs") << QByteArray("[S]\nK=a=b\n") << "S"
                                                        << "K"
                                                        << "a=b";
        // An empty value ends the search; the later K is not used in its place.
        QTest::newRow("empty value is found") << QByteArray("[S]\nK=\nK=later\n") << "S"
                                              << "K"
                                              << "";
        QTest::newRow("first key wins") << QByteArray("[S]\nK=1\nK=2\n") << "S"
                                        << "K"
                                        << "1";
        QTest::newRow("first section wins") << QByteArray("[S]\nK=1\n[S]\nK=2\n") << "S"
                                            << "K"
                                            << "1";
        QTest::newRow("key of another section") << QByteArray("[A]\nK=1\n[S]\nJ=2\n") << "S"
                                                << "K" << kMissing;
        QTest::newRow("key before any section") << QByteArray("K=1\n[S]\n") << "S"
                                                << "K" << kMissing;
        QTest::newRow("line without equals is no key") << QByteArray("[S]\nK\n") << "S"
                                                       << "K" << kMissing;
        QTest::newRow("missing section") << QByteArray("[A]\nK=1\n") << "S"
                                         << "K" << kMissing;
        // A lone CR ends a line too; otherwise the whole content would be one line and [S] would
        // not be found.
        QTest::newRow("CR line ends") << QByteArray("[A]\rK=1\r[S]\rK=2\r") << "S"
                                      << "K"
                                      << "2";
        QTest::newRow("no line end at the end") << QByteArray("[S]\nK=last") << "S"
                                                << "K"
                                                << "last";
        // The single byte e9 is no valid UTF-8, yet must come back as the one Latin-1 character.
        QTest::newRow("Latin-1 bytes") << QByteArray("[S]\nK=caf\xe9\n") << "S"
                                       << "K" << QString::fromLatin1("caf\xe9");
    }
    void lookup() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(IniFile::lookup(content, section, key).value_or(kMissing), expected);
    }

    void withValue_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty file") << QByteArray() << "Solvanti"
                                    << "TRAY"
                                    << "False" << QByteArray("[Solvanti]\r\nTRAY=False\r\n");
        // The changed line is written anew, without its indent and the blanks round the equals
        // sign, but the header keeps its own spelling. The byte ff and the lone CR at the end show
        // that the rest is not decoded and encoded again.
        QTest::newRow("replaced in place, other lines byte for byte")
            << QByteArray("; note\n[solvanti]\r\n  TRAY = true \r\nOther=1\n\xff\r") << "Solvanti"
            << "TRAY"
            << "False" << QByteArray("; note\n[solvanti]\r\nTRAY=False\r\nOther=1\n\xff\r");
        QTest::newRow("last line without line end stays so") << QByteArray("[S]\r\nK=1") << "S"
                                                             << "K"
                                                             << "2" << QByteArray("[S]\r\nK=2");
        // Section "a" is found as [A]. The new line goes after x=1 and before the blank line, so
        // the gap in front of [B] stays.
        QTest::newRow("new key after the section's last line, blank lines stay")
            << QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n") << "a"
            << "z"
            << "3" << QByteArray("[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=2\r\n");
        // The header first gets the line end it lacks; otherwise the key would stand on the
        // header's line.
        QTest::newRow("new key in an empty last section without line end")
            << QByteArray("[A]") << "A"
            << "k"
            << "v" << QByteArray("[A]\r\nk=v\r\n");
        // The last line is closed with CR LF before the new section, although the line above it
        // ends in LF alone: new line ends are CR LF whatever the file uses.
        QTest::newRow("new section appended")
            << QByteArray("[A]\nx=1") << "Solvanti"
            << "TRAY"
            << "True" << QByteArray("[A]\nx=1\r\n[Solvanti]\r\nTRAY=True\r\n");
        // The replaced line keeps its own LF, unlike an added one.
        QTest::newRow("only the first of two sections changes") << QByteArray("[S]\nK=1\n[S]\nK=2\n") << "S"
                                                                << "K"
                                                                << "9" << QByteArray("[S]\nK=9\n[S]\nK=2\n");
    }
    void withValue() {
        QFETCH(QByteArray, content);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, expected);
        const QByteArray result = IniFile::withValue(content, section, key, value);
        QCOMPARE(result, expected);
        // What was written must be found again. The values in the table have no outer blanks or
        // quotes, which lookup() would strip.
        QCOMPARE(IniFile::lookup(result, section, key).value_or(kMissing), value);
    }

    void readStringFromFiles() {
        QTemporaryDir dir;
        IniFile missing(dir.filePath("none.ini"));
        QCOMPARE(missing.readString("S", "K", "fallback", 50), QStringLiteral("fallback"));
        // Reading must not create the file.
        QVERIFY(!QFile::exists(missing.path()));

        // Answers are cut to the buffer less its terminating character; the default too.
        const QString sixty = QString(60, u'v');
        IniFile file(dir.filePath("a.ini"));
        QVERIFY(file.writeString("S", "K", sixty));
        // A size of 50 leaves 49 characters and the terminating one, so 60 are cut to 49.
        QCOMPARE(file.readString("S", "K", "", 50), sixty.left(49));
        QCOMPARE(file.readString("S", "missing", sixty, 50), sixty.left(49));
        // Size 1 has room for the terminating character alone, and size 0 for nothing; both answer
        // an empty text.
        QCOMPARE(file.readString("S", "K", "", 1), QString());
        QCOMPARE(file.readString("S", "K", "", 0), QString());
        // The path is a folder, which counts as a file without the key: the default comes back.
        QCOMPARE(IniFile(dir.path()).readString("S", "K", "d", 50), QStringLiteral("d"));
    }

    void writeStringCreatesAndReplacesTheFile() {
        QTemporaryDir dir;
        IniFile file(dir.filePath("VelquinSV.ini"));
        QVERIFY(file.writeString("Solvanti", "TRAY", "True"));
        QVERIFY(file.writeString("Solvanti", "TRAY", "False"));
        QFile written(file.path());
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), QByteArray("[Solvanti]\r\nTRAY=False\r\n"));
        // Replaced in one step: nothing else is left in the folder.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"VelquinSV.ini"});
    }

    // A full disk while the option is written (a file size limit stands in for it): false, and the old
    // file stays whole although the new one fits the save buffer.
    void aFullDiskKeepsTheOldFile() {
        QTemporaryDir dir;
        IniFile file(dir.filePath("VelquinSV.ini"));
        QVERIFY(file.writeString("Solvanti", "TRAY", "True"));
        // Starts as true, so that the false checked below can come only from writeString().
        bool written = true;
        {
            // With a limit of 0 not a single byte can be written to a file. The block ends before
            // the checks, so that the limit's object is gone by then.
            FileSizeLimit full(0);
            QVERIFY(full.active());
            written = file.writeString("Solvanti", "TRAY", "False");
        }
        QVERIFY(!written);
        QCOMPARE(file.readString("Solvanti", "TRAY", "missing", 50), QStringLiteral("True"));
        // The failed attempt must leave no half-written file beside the old one.
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"VelquinSV.ini"});
    }

    // What is no settings file is neither read (a pipe would wait for a writer for ever) nor replaced.
    void noSettingsFileIsReadOrReplaced_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("far too large") << "huge.ini";
    }
    void noSettingsFileIsReadOrReplaced() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // Both the pipe and the large file are made for each row; the name picks the one that is
        // used.
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath("pipe")).constData(), 0600), 0);
        QFile huge(dir.filePath("huge.ini"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // The key asked for stands at the very start, so the answer "default" shows that the file
        // was refused, not that the key was missing.
        QVERIFY(huge.write("[S]\r\nK=found\r\n") > 0);
        // Grows the file to 2 << 20 = 2097152 bytes, a size checked again at the end to show that
        // nothing replaced it.
        QVERIFY(huge.resize(2 << 20));
        huge.close();

        IniFile file(dir.filePath(name));
        QCOMPARE(file.readString("S", "K", "default", 50), QStringLiteral("default"));
        QVERIFY(!file.writeString("S", "K", "V"));
        QVERIFY(!QFileInfo(dir.filePath("pipe")).isFile());
        QCOMPARE(QFileInfo(dir.filePath("huge.ini")).size(), 2 << 20);
    }

    void writeStringReportsFailure() {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A plain file stands where the path needs a folder.
        QVERIFY(!IniFile(dir.filePath("plain/VelquinSV.ini")).writeString("S", "K", "V"));
        // A missing folder is a failure and is not created, as the next check shows.
        QVERIFY(!IniFile(dir.filePath("missing/VelquinSV.ini")).writeString("S", "K", "V"));
        QVERIFY(!QDir(dir.filePath("missing")).exists());
        // Here the path itself is an existing folder.
        QVERIFY(!IniFile(dir.path()).writeString("S", "K", "V"));
    }
};

QTEST_APPLESS_MAIN(tst_IniFile)
#include "tst_IniFile.moc"
