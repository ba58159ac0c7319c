/*
 * Checks that a file is replaced completely or not at all. Each test works in a fresh temporary
 * folder, calls SafeSave, and then compares the file's bytes and usually the folder's full
 * listing, so a leftover temporary file counts as a failure. A refused write must return false and
 * explain itself in the problem text.
 */
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "FileSizeLimit.h"
#include "SafeSave.h"

namespace {

// The marker text tells a missing file from an empty one, which matters where an empty file is the
// expected result.
QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Hidden entries are listed as well, so a temporary file whose name starts with a dot is noticed.
// The list is sorted by name, which the comparisons rely on.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

const QByteArray kOld = QByteArrayLiteral("old content\r\n");

}  // namespace

class tst_SafeSave : public QObject {
    Q_OBJECT
private slots:
    void replacesTheFileWhole() {
        QTemporaryDir dir;
        const QString path = dir.filePath("settings.txt");
        QString problem = "untouched";
        QVERIFY(SafeSave::write(path, "first\r\n", &problem));
        QVERIFY(SafeSave::write(path, "second", &problem));
        // Success leaves the caller's problem text as it was.
        QCOMPARE(problem, "untouched");
        QCOMPARE(readBytes(path), "second");
        QVERIFY(SafeSave::write(path, QByteArray()));
        QCOMPARE(readBytes(path), QByteArray());
        QCOMPARE(entries(dir.path()), QStringList{"settings.txt"});
    }

    // The disk is full (or fills up) while the new content is written: the old file stays as it was and
    // no temporary file is left behind, whether the content fits the save file's buffer or not.
    void aFullDiskKeepsTheOldFile_data() {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("room");
        QTest::newRow("24 bytes, no room") << 24 << 0;
        // The write starts well and fails partway, after 8 of 24 bytes.
        QTest::newRow("24 bytes, room for 8") << 24 << 8;
        QTest::newRow("16,000 bytes, no room") << 16000 << 0;
        QTest::newRow("17,000 bytes, room for 4 KB") << 17000 << 4096;
        QTest::newRow("1 MB, room for 64 KB") << (1 << 20) << (64 << 10);
    }
    void aFullDiskKeepsTheOldFile() {
        QFETCH(int, size);
        QFETCH(int, room);
        QTemporaryDir dir;
        const QString path = dir.filePath("route.txt");
        QVERIFY(SafeSave::write(path, kOld));

        QString problem;
        bool written = true;
        {
            FileSizeLimit full(room);
            QVERIFY(full.active());
            written = SafeSave::write(path, QByteArray(size, 'x'), &problem);
        }
        QVERIFY(!written);
        QVERIFY(!problem.isEmpty());
        QCOMPARE(readBytes(path), kOld);
        QCOMPARE(entries(dir.path()), QStringList{"route.txt"});
    }

    void refusesWhatCannotBeWritten_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("in a missing folder") << "missing/file.txt";
        QTest::newRow("under a plain file") << "plain.txt/file.txt";
        QTest::newRow("onto a folder") << "folder";
    }
    void refusesWhatCannotBeWritten() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(SafeSave::write(dir.filePath("plain.txt"), kOld));
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QString problem;
        QVERIFY(!SafeSave::write(dir.filePath(name), "new", &problem));
        QVERIFY(!problem.isEmpty());
        // The advance check must give the same answer as the write itself.
        QVERIFY(!SafeSave::canReplace(dir.filePath(name)));
        QCOMPARE(readBytes(dir.filePath("plain.txt")), kOld);
        QCOMPARE(entries(dir.path()), (QStringList{"folder", "plain.txt"}));
        QVERIFY(QDir(dir.filePath("folder")).isEmpty());
    }

    void canReplaceWritesNothing() {
        QTemporaryDir dir;
        QVERIFY(SafeSave::canReplace(dir.filePath("new.txt")));
        // Asking about a file that does not exist yet must neither create it nor leave a trial
        // file.
        QVERIFY(QDir(dir.path()).isEmpty());
    }
};

// Runs without an application object, so saving must not depend on one.
QTEST_APPLESS_MAIN(tst_SafeSave)
#include "tst_SafeSave.moc"
