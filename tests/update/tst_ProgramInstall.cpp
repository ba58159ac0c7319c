#include <QtTest>

#include "ProgramInstall.h"

namespace {

// A program of this machine as far as the install can tell: the running program's header, then bytes of
// our own.
QByteArray programBytes(const QByteArray& payload) {
    QFile self(QStringLiteral("/proc/self/exe"));
    if (!self.open(QIODevice::ReadOnly)) qFatal("cannot read the running program");
    return self.read(64) + payload;
}

QString digestOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

}  // namespace

class tst_ProgramInstall : public QObject {
    Q_OBJECT
private slots:
    void installsBesideKeepsBackupAndMakesExecutable();
    void refusesAndLeavesTheOldProgram_data();
    void refusesAndLeavesTheOldProgram();
    void recognisesProgramsOfThisMachine_data();
    void recognisesProgramsOfThisMachine();
};

void tst_ProgramInstall::installsBesideKeepsBackupAndMakesExecutable() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Solvanti"));
    const QByteArray old =
        "the old program, longer than the new one ................................................";
    writeFile(path, old);
    const QByteArray fresh = programBytes("new");

    QString problem;
    QVERIFY2(ProgramInstall::install(fresh, path, digestOf(fresh).toUpper(), &problem), qPrintable(problem));
    QCOMPARE(readFile(path), fresh);
    QVERIFY(QFileInfo(path).isExecutable());
    QCOMPARE(readFile(ProgramInstall::backupPath(path)), old);
    // Nothing else is left in the folder: no temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("Solvanti"), QStringLiteral("Solvanti.bak")}));

    // A second install replaces the backup with the program it replaces.
    const QByteArray newer = programBytes("newer");
    QVERIFY(ProgramInstall::install(newer, path, digestOf(newer), &problem));
    QCOMPARE(readFile(path), newer);
    QCOMPARE(readFile(ProgramInstall::backupPath(path)), fresh);
}

void tst_ProgramInstall::refusesAndLeavesTheOldProgram_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("digest");
    const QByteArray program = programBytes("new");
    const QByteArray page = "<html><body>Sorry</body></html>";
    QTest::newRow("no digest") << program << QString();
    QTest::newRow("wrong digest") << program << digestOf(program + "x");
    QTest::newRow("a web page") << page << digestOf(page);
    QByteArray otherMachine = program;
    otherMachine[18] = char(otherMachine[18] ^ 0x7F);
    QTest::newRow("another processor") << otherMachine << digestOf(otherMachine);
}

void tst_ProgramInstall::refusesAndLeavesTheOldProgram() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, digest);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Solvanti"));
    writeFile(path, "old");
    QString problem;
    QVERIFY(!ProgramInstall::install(bytes, path, digest, &problem));
    QVERIFY(!problem.isEmpty());
    QCOMPARE(readFile(path), QByteArray("old"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList(QStringLiteral("Solvanti")));
}

void tst_ProgramInstall::recognisesProgramsOfThisMachine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    const QByteArray program = programBytes(QByteArray());
    QTest::newRow("this machine's") << program << true;
    QTest::newRow("header cut short") << program.left(19) << false;
    QByteArray wordSize = program;
    wordSize[4] = char(wordSize[4] == 1 ? 2 : 1);
    QTest::newRow("other word size") << wordSize << false;
    QByteArray byteOrder = program;
    byteOrder[5] = char(byteOrder[5] == 1 ? 2 : 1);
    QTest::newRow("other byte order") << byteOrder << false;
    QByteArray object = program;
    object[16] = 1;  // a relocatable object, not a program
    object[17] = 0;
    QTest::newRow("object file") << object << false;
    QTest::newRow("script") << QByteArray("#!/bin/sh\necho hello\n") << false;
}

void tst_ProgramInstall::recognisesProgramsOfThisMachine() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, accepted);
    QCOMPARE(ProgramInstall::isExecutableForThisMachine(bytes), accepted);
}

QTEST_GUILESS_MAIN(tst_ProgramInstall)
#include "tst_ProgramInstall.moc"
