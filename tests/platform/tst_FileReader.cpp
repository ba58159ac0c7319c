/*
 * Reads paths of different kinds through FileReader with a limit of 64 bytes and compares the
 * failure, the bytes and the problem text. initTestCase() builds the files, links, folder and pipe
 * once in a temporary folder that all rows share. Each row of readAll_data() then names one path,
 * and readAll() also asks canOpen() about it.
 */
#include <sys/stat.h>
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "FileReader.h"

namespace {

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

}  // namespace

class tst_FileReader : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        writeBytes(dir_.filePath("plain.txt"), "True;Lights\r\n");
        writeBytes(dir_.filePath("empty.txt"), "");
        // 64 and 65 bytes stand on either side of the limit: the first must come back whole, the
        // second must fail with no bytes at all, not with its first 64.
        writeBytes(dir_.filePath("limit.txt"), QByteArray(64, 'x'));
        writeBytes(dir_.filePath("over.txt"), QByteArray(65, 'x'));
        QVERIFY(QDir(dir_.path()).mkdir("folder"));
        // Opening a pipe for reading waits until someone writes to it: it must be refused, not opened.
        QCOMPARE(::mkfifo(QFile::encodeName(dir_.filePath("pipe")).constData(), 0600), 0);
        QVERIFY(QFile::link(dir_.filePath("plain.txt"), dir_.filePath("link.txt")));
        QVERIFY(QFile::link(dir_.filePath("pipe"), dir_.filePath("link to pipe")));
    }

    // What a read of each kind of path answers, with a limit of 64 bytes.
    void readAll_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QByteArray>("bytes");
        using F = FileReader::Failure;
        const auto in = [this](const char* name) { return dir_.filePath(name); };
        QTest::newRow("plain file") << in("plain.txt") << int(F::None) << QByteArray("True;Lights\r\n");
        QTest::newRow("empty file") << in("empty.txt") << int(F::None) << QByteArray();
        QTest::newRow("link to a plain file")
            << in("link.txt") << int(F::None) << QByteArray("True;Lights\r\n");
        QTest::newRow("exactly at the limit") << in("limit.txt") << int(F::None) << QByteArray(64, 'x');
        QTest::newRow("one byte over") << in("over.txt") << int(F::TooLarge) << QByteArray();
        QTest::newRow("missing") << in("missing.txt") << int(F::CannotOpen) << QByteArray();
        QTest::newRow("no name") << QString() << int(F::CannotOpen) << QByteArray();
        // The path goes on below something that is no folder, so the system cannot resolve it;
        // that counts as CannotOpen, not NotAFile.
        QTest::newRow("under a plain file") << in("plain.txt/x") << int(F::CannotOpen) << QByteArray();
        QTest::newRow("folder") << in("folder") << int(F::NotAFile) << QByteArray();
        QTest::newRow("pipe") << in("pipe") << int(F::NotAFile) << QByteArray();
        QTest::newRow("link to a pipe") << in("link to pipe") << int(F::NotAFile) << QByteArray();
        // Reading this device never reaches an end, so it has to be refused by its kind and not by
        // its size.
        QTest::newRow("device") << "/dev/zero" << int(F::NotAFile) << QByteArray();
    }
    void readAll() {
        QFETCH(QString, path);
        QFETCH(int, failure);
        QFETCH(QByteArray, bytes);
        const FileReader::Content content = FileReader::readAll(path, 64);
        QCOMPARE(int(content.failure), failure);
        QCOMPARE(content.bytes, bytes);
        // A problem text is there exactly when the read failed; an empty file is a success and has
        // none.
        QCOMPARE(content.problem.isEmpty(), content.ok());
        // canOpen() does not look at the size: for over.txt it answers true although readAll()
        // answers TooLarge.
        QCOMPARE(FileReader::canOpen(path),
                 failure == int(FileReader::Failure::None) || failure == int(FileReader::Failure::TooLarge));
    }
};

QTEST_APPLESS_MAIN(tst_FileReader)
#include "tst_FileReader.moc"
