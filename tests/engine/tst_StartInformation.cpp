// The start information file: the rules its two readers share, and the record its writer leaves.
#include <sys/stat.h>
#include <QFile>
#include <QtTest>

#include "ProgramFolder.h"
#include "StartInformation.h"
#include "TestProgramFolder.h"

using StartInformation::ReadResult;

// The flag given to read() is both input and output: lines that hold a value overwrite it, and
// otherwise the caller's value survives. That is why the tests choose its starting value with
// care, mostly the opposite of the expected one, so that a change can only come from the file.
class tst_StartInformation : public QObject {
    Q_OBJECT
private slots:
    void lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("after");
        // The results are kept as int because the table column then needs no meta-type declared
        // for the enum.
        const int read = int(ReadResult::Read), bad = int(ReadResult::BadLine);
        QTest::newRow("True and an empty line") << QByteArray("True\r\n\r\n") << false << read << true;
        QTest::newRow("False") << QByteArray("False\r\n") << true << read << false;
        QTest::newRow("the last non-blank line wins")
            << QByteArray("True\r\n\r\nFalse") << true << read << false;
        QTest::newRow("any letter case, blanks around") << QByteArray("  tRUE \n") << false << read << true;
        // A lone CR ends a line too. The 0 gives False, then -1 gives True, and the later line
        // wins.
        QTest::newRow("numbers") << QByteArray("0\r-1\r") << false << read << true;
        QTest::newRow("zero") << QByteArray("0") << true << read << false;
        QTest::newRow("blank lines keep a set True") << QByteArray("  \r\n\t\r\n") << true << read << true;
        QTest::newRow("blank lines keep a set False") << QByteArray("\r\n\r\n") << false << read << false;
        QTest::newRow("empty file") << QByteArray() << true << read << true;
        // The first line has already set True when "maybe" stops the reading. The value is not
        // rolled back, and the False after it is never reached.
        QTest::newRow("a bad line stops the reading")
            << QByteArray("True\r\nmaybe\r\nFalse\r\n") << false << bad << true;
        QTest::newRow("a bad first line") << QByteArray("Yes\r\n") << false << bad << false;
    }
    void lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, before);
        QFETCH(int, result);
        QFETCH(bool, after);
        TestProgramFolder folder(false);
        folder.write(QStringLiteral("StartInfoReq.txt"), bytes);
        bool value = before;
        QCOMPARE(int(StartInformation::read(value)), result);
        QCOMPARE(value, after);
    }

    void missingOrNoPlainFileReadsNothing() {
        TestProgramFolder folder(false);
        bool value = true;
        QCOMPARE(StartInformation::read(value), ReadResult::NoFile);
        QVERIFY(value);
        // A pipe under the file's name is not waited on.
        QCOMPARE(mkfifo(QFile::encodeName(folder.file(QStringLiteral("StartInfoReq.txt"))).constData(), 0600),
                 0);
        // The flag is flipped so that, across the two NoFile cases, both starting values are seen
        // to survive.
        value = false;
        QCOMPARE(StartInformation::read(value), ReadResult::NoFile);
        QVERIFY(!value);
    }

    // The writer replaces the whole file with one line; what it writes reads back as the box's state.
    void writtenRecordReadsBack() {
        TestProgramFolder folder(false);
        // Three old lines, longer than any new record, so that a write which appended or did not
        // shorten the file would show in the comparison.
        folder.write(QStringLiteral("StartInfoReq.txt"), "True\r\nTrue\r\nsomething else\r\n");
        const struct {
            int check;
            QByteArray bytes;
        } cases[] = {{0, "False\r\n"}, {1, "True\r\n"}, {2, "\r\n"}};
        // A check state of 2 is written as an empty line, which by the reading rules leaves the
        // reader's flag as it was.
        for (const auto& c : cases) {
            QVERIFY(StartInformation::write(c.check));
            QCOMPARE(folder.read(QStringLiteral("StartInfoReq.txt")), c.bytes);
        }
        // The loop ended on the empty line, which could not change the flag. Writing 0 again gives
        // the read a False to find.
        QVERIFY(StartInformation::write(0));
        bool value = true;
        QCOMPARE(StartInformation::read(value), ReadResult::Read);
        QVERIFY(!value);
    }

    void aFailedWriteSaysWhy() {
        TestProgramFolder folder(false);
        // A folder under the file's name cannot be replaced by a file.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("StartInfoReq.txt/kept")));
        QString problem;
        // The second argument is optional, as the calls above show; when given, it receives a text
        // for the failure.
        QVERIFY(!StartInformation::write(0, &problem));
        QVERIFY(!problem.isEmpty());
        // The folder and what it holds must outlive the failed write.
        QVERIFY(QFileInfo(folder.file(QStringLiteral("StartInfoReq.txt/kept"))).isDir());
    }
};

QTEST_MAIN(tst_StartInformation)
#include "tst_StartInformation.moc"
