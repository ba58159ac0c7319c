#include <QtTest>
#include <optional>

#include "FileSizeLimit.h"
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
    void programAlreadyInPlaceKeepsItsBackup();
    void updateInstallsBoth();
    void updateInstallsNeitherOnAnyFailure_data();
    void updateInstallsNeitherOnAnyFailure();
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

void tst_ProgramInstall::programAlreadyInPlaceKeepsItsBackup() {
    // What an install cut short after the program was put in place leaves: the new program, the original
    // as its backup, the old version recorded.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Solvanti"));
    const QByteArray fresh = programBytes("new");
    writeFile(path, fresh);
    writeFile(ProgramInstall::backupPath(path), "the original program");

    QString problem;
    ProgramInstall::Placement placement = ProgramInstall::Placement::Replaced;
    QVERIFY2(ProgramInstall::install(fresh, path, digestOf(fresh), &problem, &placement),
             qPrintable(problem));
    QCOMPARE(readFile(path), fresh);
    QCOMPARE(readFile(ProgramInstall::backupPath(path)), QByteArray("the original program"));
    QVERIFY(placement == ProgramInstall::Placement::AlreadyThere);
    QVERIFY(ProgramInstall::putBack(path, placement, &problem));
    QCOMPARE(readFile(path), fresh);
    QCOMPARE(readFile(ProgramInstall::backupPath(path)), QByteArray("the original program"));
}

namespace {

// A program folder with its update folder, as the update finds it.
struct UpdateFolder {
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("Solvanti"));
    QString version = dir.filePath(QStringLiteral("FernwickDir/CurrentVersion.inf"));
    UpdateFolder() {
        QDir(dir.path()).mkdir(QStringLiteral("FernwickDir"));
        writeFile(program, "the old program");
        writeFile(version, "Version=4.00\r\n");
    }
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name) +
               QDir(dir.filePath(QStringLiteral("FernwickDir")))
                   .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

}  // namespace

void tst_ProgramInstall::updateInstallsBoth() {
    UpdateFolder folder;
    const QByteArray program = programBytes("new");
    QString problem;
    const ProgramInstall::Update update{program, digestOf(program), "Version=4.1\r\nFilesize1=1.0\r\n",
                                        QStringLiteral("4.10")};
    QVERIFY2(ProgramInstall::installUpdate(update, folder.program, folder.version, &problem),
             qPrintable(problem));
    QCOMPARE(readFile(folder.program), program);
    QCOMPARE(readFile(ProgramInstall::backupPath(folder.program)), QByteArray("the old program"));
    QCOMPARE(readFile(folder.version), QByteArray("Version=4.1\r\nFilesize1=1.0\r\n"));
    QCOMPARE(folder.entries(), QStringList({QStringLiteral("Solvanti"), QStringLiteral("Solvanti.bak"),
                                            QStringLiteral("CurrentVersion.inf")}));
}

void tst_ProgramInstall::updateInstallsNeitherOnAnyFailure_data() {
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QString>("digest");
    QTest::addColumn<QByteArray>("versionFile");
    QTest::addColumn<bool>("hadProgram");
    QTest::addColumn<qint64>("sizeLimit");  // no file may grow past this; 0 for no limit
    const QByteArray program = programBytes("new");
    const QByteArray version = "Version=4.10\r\n";
    // Longer than the program, so that a limit between the two lets the program be written and not it.
    const QByteArray longVersion = version + "Note=" + QByteArray(2000, 'x') + "\r\n";
    QTest::newRow("wrong digest") << program << digestOf(program + "x") << version << true << qint64(0);
    QTest::newRow("version file of another version")
        << program << digestOf(program) << QByteArray("Version=4.20\r\n") << true << qint64(0);
    QTest::newRow("version file without a version")
        << program << digestOf(program) << QByteArray("<html><body>Sorry</body></html>") << true << qint64(0);
    QTest::newRow("version file too long to read back")
        << program << digestOf(program) << version + QByteArray(40000, ';') << true << qint64(0);
    QTest::newRow("version file cannot be written")
        << program << digestOf(program) << longVersion << true << qint64(1000);
    QTest::newRow("no program before, version file cannot be written")
        << program << digestOf(program) << longVersion << false << qint64(1000);
}

void tst_ProgramInstall::updateInstallsNeitherOnAnyFailure() {
    QFETCH(QByteArray, program);
    QFETCH(QString, digest);
    QFETCH(QByteArray, versionFile);
    QFETCH(bool, hadProgram);
    QFETCH(qint64, sizeLimit);
    UpdateFolder folder;
    if (!hadProgram) QVERIFY(QFile::remove(folder.program));
    const QStringList before = folder.entries();
    QString problem;
    {
        std::optional<FileSizeLimit> limit;
        if (sizeLimit > 0) {
            limit.emplace(rlim_t(sizeLimit));
            QVERIFY(limit->active());
        }
        QVERIFY(!ProgramInstall::installUpdate({program, digest, versionFile, QStringLiteral("4.10")},
                                               folder.program, folder.version, &problem));
    }
    QVERIFY(!problem.isEmpty());
    QCOMPARE(folder.entries(), before);
    if (hadProgram) QCOMPARE(readFile(folder.program), QByteArray("the old program"));
    QCOMPARE(readFile(folder.version), QByteArray("Version=4.00\r\n"));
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
