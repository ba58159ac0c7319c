/*
 * Runs ProgramInstall on real files in temporary folders and checks that an install either
 * completes or leaves the folder as it was. The programs offered to it start with the header of
 * the running test, so that they fit whatever machine runs the tests, and end in short payloads
 * that tell them apart. Failures come from wrong input, from a file size limit that lets the
 * program be written but not a longer version file, and from a change check that refuses one
 * folder change at a time. The failure tests then compare the folder with its earlier state.
 */
#include <QtTest>
#include <algorithm>
#include <optional>

#include "FileSizeLimit.h"
#include "ProgramInstall.h"

namespace {

// A program of this machine as far as the install can tell: the running program's header, then bytes of
// our own.
QByteArray programBytes(const QByteArray& payload) {
    // On Linux this link leads to the executable that is running. 64 bytes cover the whole ELF
    // header, which is 52 bytes in a 32-bit program and 64 in a 64-bit one.
    QFile self(QStringLiteral("/proc/self/exe"));
    if (!self.open(QIODevice::ReadOnly)) qFatal("cannot read the running program");
    return self.read(64) + payload;
}

QString digestOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// A file that cannot be opened gives a text no test writes, so a missing file is not mistaken for
// an empty one.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Opening for writing empties an existing file first. A file created here has no execute
// permission, which is why the expected listings show the original program without ", executable".
// A failure ends the whole test program, since no check after it would mean anything.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// A program folder with its update folder, as the update finds it.
struct UpdateFolder {
    // Must stay the first member: the two paths below are initialised from it in order of
    // declaration. The folder and what is in it are deleted with this object.
    QTemporaryDir dir;
    QString program = dir.filePath(QStringLiteral("Solvanti"));
    QString version = dir.filePath(QStringLiteral("FernwickDir/CurrentVersion.inf"));
    UpdateFolder() {
        QDir(dir.path()).mkdir(QStringLiteral("FernwickDir"));
        writeFile(program, "the old program");
        writeFile(version, "Version=4.00\r\n");
    }
    // Names only, sorted within each folder, the program folder's before the update folder's;
    // CurrentVersion.inf therefore follows Solvanti.bak in a comparison. Hidden files count, so a
    // temporary file with a leading dot would show.
    QStringList entries() const {
        return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name) +
               QDir(dir.filePath(QStringLiteral("FernwickDir")))
                   .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Every entry of both folders with what it holds: the name the test gives that content, or its size,
    // and whether it is executable.
    QStringList contents(const QHash<QByteArray, QString>& known) const {
        QStringList listed;
        QDirIterator all(dir.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                         QDirIterator::Subdirectories);
        while (all.hasNext()) {
            const QFileInfo entry(all.next());
            QString line = QDir(dir.path()).relativeFilePath(entry.filePath()) + QStringLiteral(": ");
            // The link test comes first because isDir and isExecutable answer for the target of a
            // link.
            if (entry.isSymLink())
                line += QStringLiteral("link to ") + entry.symLinkTarget();
            else if (entry.isDir())
                line += QStringLiteral("folder");
            else
                line += known.value(readFile(entry.filePath()),
                                    QStringLiteral("%1 other bytes").arg(entry.size())) +
                        (entry.isExecutable() ? QStringLiteral(", executable") : QString());
            listed << line;
        }
        // The iterator promises no order, and the lists are compared entry by entry. Sorting goes
        // by character code: "FernwickDir/CurrentVersion.inf: ..." precedes "FernwickDir: folder"
        // because '/' is below ':', and "Solvanti.bak: ..." precedes "Solvanti: ..." because '.'
        // is too. Expected lists must be written in that order.
        listed.sort();
        return listed;
    }
};

}  // namespace

// Qt Test calls a slot once for each row set up by the slot of the same name ending in _data.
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
    void everyFailedStepLeavesTheFolderAsItWas_data();
    void everyFailedStepLeavesTheFolderAsItWas();
    void leftoversOfACutInstallAreRemoved();
    void recognisesProgramsOfThisMachine_data();
    void recognisesProgramsOfThisMachine();
};

void tst_ProgramInstall::installsBesideKeepsBackupAndMakesExecutable() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Solvanti"));
    // Longer than the 67 bytes that replace it, so an overwrite that kept the old tail would fail
    // the comparison.
    const QByteArray old =
        "the old program, longer than the new one ................................................";
    writeFile(path, old);
    const QByteArray fresh = programBytes("new");

    QString problem;
    QVERIFY2(ProgramInstall::install(fresh, path, digestOf(fresh).toUpper(), &problem), qPrintable(problem));
    QCOMPARE(readFile(path), fresh);
    // writeFile left the old program without this permission, so it comes from the install.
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
    // The page carries its own correct digest, so it is the missing program header that has to
    // stop it.
    QTest::newRow("a web page") << page << digestOf(page);
    QByteArray otherMachine = program;
    // Byte 18 begins the ELF machine field. The exclusive or with a nonzero mask changes it
    // whatever processor the tests run on, and the digest is then taken of the changed bytes so
    // that it matches.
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
    // The old program is the one file listed, so a refusal leaves neither a backup nor a temporary
    // file behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList(QStringLiteral("Solvanti")));
}

void tst_ProgramInstall::programAlreadyInPlaceKeepsItsBackup() {
    // What an install cut short after the program was put in place leaves: the new program, the original
    // as its backup, the old version recorded.
    UpdateFolder folder;
    const QByteArray fresh = programBytes("new");
    writeFile(folder.program, fresh);
    writeFile(ProgramInstall::backupPath(folder.program), "the original program");

    QString problem;
    // The bytes offered equal the bytes installed. Backing up again would put the new program over
    // the original and lose it, so the backup must stay while the version file still moves to
    // 4.10.
    QVERIFY2(
        ProgramInstall::installUpdate({fresh, digestOf(fresh), "Version=4.10\r\n", QStringLiteral("4.10")},
                                      folder.program, folder.version, &problem),
        qPrintable(problem));
    QCOMPARE(readFile(folder.program), fresh);
    QCOMPARE(readFile(ProgramInstall::backupPath(folder.program)), QByteArray("the original program"));
    QCOMPARE(readFile(folder.version), QByteArray("Version=4.10\r\n"));
}

void tst_ProgramInstall::updateInstallsBoth() {
    UpdateFolder folder;
    const QByteArray program = programBytes("new");
    QString problem;
    // The file says 4.1 and the update 4.10, and the install accepts them as the same version, so
    // the two are not matched as text.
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
    // The program has 67 bytes and this version file 2021, with the limit of 1000 between them.
    QTest::newRow("version file cannot be written")
        << program << digestOf(program) << longVersion << true << qint64(1000);
    // With no earlier program there is nothing to put back: undoing means removing the new one.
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
    // Names alone are compared here, which also shows that no backup, temporary file or, in the
    // last row, program was left.
    QCOMPARE(folder.entries(), before);
    if (hadProgram) QCOMPARE(readFile(folder.program), QByteArray("the old program"));
    QCOMPARE(readFile(folder.version), QByteArray("Version=4.00\r\n"));
}

namespace {

// These constants are initialised in the order written, before main, and kKnown below is built
// from the ones above it, so the order must be kept.
const QByteArray kOriginal = "the old program";
const QByteArray kProgram410 = programBytes("4.10");
const QByteArray kProgram420 = programBytes("4.20");
// Longer than either program, so that a full disk can take the program and not it.
const QByteArray kVersion420 = "Version=4.20\r\nNote=" + QByteArray(2000, 'x') + "\r\n";

// Lets UpdateFolder::contents print "program 4.10" for a file instead of its bytes. Contents
// missing here appear as a size, so a half-written file does not match an expected line.
const QHash<QByteArray, QString> kKnown{{kOriginal, QStringLiteral("the original")},
                                        {kProgram410, QStringLiteral("program 4.10")},
                                        {kProgram420, QStringLiteral("program 4.20")},
                                        {"Version=4.00\r\n", QStringLiteral("version 4.00")},
                                        {"Version=4.10\r\n", QStringLiteral("version 4.10")},
                                        {kVersion420, QStringLiteral("version 4.20")}};

}  // namespace

void tst_ProgramInstall::everyFailedStepLeavesTheFolderAsItWas_data() {
    QTest::addColumn<bool>("earlierInstall");  // program 4.10 installed over the original first
    QTest::addColumn<bool>("hadProgram");
    QTest::addColumn<QByteArray>("program");  // what the install brings, with version 4.20
    QTest::addColumn<QStringList>("installed");
    // The 4.10 program moves to the backup and keeps its execute permission; the original, which
    // was the earlier backup, is gone.
    QTest::newRow("after an earlier install, a newer program")
        << true << true << kProgram420
        << QStringList{"FernwickDir/CurrentVersion.inf: version 4.20", "FernwickDir: folder",
                       "Solvanti.bak: program 4.10, executable", "Solvanti: program 4.20, executable"};
    // The same program is brought again with a newer version file, so the backup stays the
    // original.
    QTest::newRow("after an earlier install, the program in place")
        << true << true << kProgram410
        << QStringList{"FernwickDir/CurrentVersion.inf: version 4.20", "FernwickDir: folder",
                       "Solvanti.bak: the original", "Solvanti: program 4.10, executable"};
    QTest::newRow("no backup yet") << false << true << kProgram410
                                   << QStringList{"FernwickDir/CurrentVersion.inf: version 4.20",
                                                  "FernwickDir: folder", "Solvanti.bak: the original",
                                                  "Solvanti: program 4.10, executable"};
    QTest::newRow("no program yet") << false << false << kProgram410
                                    << QStringList{"FernwickDir/CurrentVersion.inf: version 4.20",
                                                   "FernwickDir: folder",
                                                   "Solvanti: program 4.10, executable"};
}

void tst_ProgramInstall::everyFailedStepLeavesTheFolderAsItWas() {
    QFETCH(bool, earlierInstall);
    QFETCH(bool, hadProgram);
    QFETCH(QByteArray, program);
    QFETCH(QStringList, installed);
    UpdateFolder folder;
    if (!hadProgram) QVERIFY(QFile::remove(folder.program));
    QString problem;
    if (earlierInstall)
        QVERIFY2(ProgramInstall::installUpdate(
                     {kProgram410, digestOf(kProgram410), "Version=4.10\r\n", QStringLiteral("4.10")},
                     folder.program, folder.version, &problem),
                 qPrintable(problem));
    const QStringList before = folder.contents(kKnown);
    const ProgramInstall::Update update{program, digestOf(program), kVersion420, QStringLiteral("4.20")};

    // A full disk where the version file is written.
    {
        FileSizeLimit full(1000);
        QVERIFY(full.active());
        QVERIFY(!ProgramInstall::installUpdate(update, folder.program, folder.version, &problem));
    }
    QCOMPARE(folder.contents(kKnown), before);

    // Each change the install makes to the folder fails in turn, until there is none left to fail.
    const auto noCheck = qScopeGuard([] { ProgramInstall::setChangeCheck({}); });
    QStringList changes;
    // Round n refuses the nth change. Since a refused install must leave the folder as before, the
    // next round can start from it without a rebuild. When n exceeds the number of changes an
    // install makes, nothing is refused, the install succeeds and the loop ends.
    for (int failing = 1;; ++failing) {
        changes.clear();
        // The check stays set in ProgramInstall and refers to locals of this test; the guard above
        // takes it away on every way out, a failed QVERIFY included.
        ProgramInstall::setChangeCheck([&](const QString& change) {
            changes << change;
            // False goes to one change in a round. Changes made afterwards to undo the install are
            // let through and recorded too, so the list may be longer than failing.
            return changes.size() != failing;
        });
        problem.clear();
        if (ProgramInstall::installUpdate(update, folder.program, folder.version, &problem)) break;
        // The install stopped at the change made to fail, and said why.
        QVERIFY2(changes.size() >= failing, qPrintable(problem));
        const QString failed = changes[failing - 1];
        QVERIFY2(!problem.isEmpty(), qPrintable(failed));
        const QStringList after = folder.contents(kKnown);
        QVERIFY2(after == before,
                 qPrintable(failed + QStringLiteral(" failed, and left ") + after.join(u'|')));
    }
    QCOMPARE(folder.contents(kKnown), installed);
    // Every file the install replaced was renamed into place through the changes that were made to fail.
    for (const QString& file : installed) {
        // What remains are the entries that differ from before. With the program already in place
        // that is the version file alone.
        if (before.contains(file) || file.endsWith(QStringLiteral(": folder"))) continue;
        const QString name = QFileInfo(file.section(QStringLiteral(": "), 0, 0)).fileName();
        QVERIFY2(std::any_of(changes.cbegin(), changes.cend(),
                             [&](const QString& change) {
                                 return change.startsWith(QStringLiteral("rename ")) &&
                                        change.endsWith(QStringLiteral(" to ") + name);
                             }),
                 qPrintable(name + QStringLiteral(" not among: ") + changes.join(u'|')));
    }
}

void tst_ProgramInstall::leftoversOfACutInstallAreRemoved() {
    UpdateFolder folder;
    // Named as QTemporaryFile names the temporary files of the program and the version file.
    const QStringList leftovers{"Solvanti.AbCdEf", "Solvanti.x1Y2z3",
                                "FernwickDir/CurrentVersion.inf.QwErTy"};
    // Near misses, which are not the install's to remove.
    const QStringList others{"Solvanti.AbCdE",
                             "Solvanti.AbCdEfG",
                             "Solvanti.AbC-Ef",
                             "Solvanti.bak.AbCdEf",
                             "solvanti.AbCdEf",
                             "Vantor.AbCdEf",
                             "FernwickDir/Solvanti.AbCdEf",
                             "FernwickDir/SOLVUpdate.inf.AbCdEf",
                             "Solvanti.Folder/inside"};
    // The near misses differ from a leftover in one way each: five or seven characters at the end,
    // a dash among them, a further ".bak", a name in lower case, another program, the wrong
    // folder, another file of the update, and a folder whose own name fits the pattern.
    for (const QString& name : leftovers + others) {
        QVERIFY(QDir(folder.dir.path()).mkpath(QFileInfo(name).path()));
        // Each file holds its own name, so one that was swapped or emptied would show below.
        writeFile(folder.dir.filePath(name), name.toLatin1());
    }
    // "LinkTo" has six letters like a real leftover, but the entry is a link and must stay.
    const QString link = folder.dir.filePath(QStringLiteral("Solvanti.LinkTo"));
    QVERIFY(QFile::link(folder.dir.filePath(QStringLiteral("Vantor.AbCdEf")), link));

    const QByteArray program = programBytes("new");
    QString problem;
    QVERIFY2(ProgramInstall::installUpdate(
                 {program, digestOf(program), "Version=4.10\r\n", QStringLiteral("4.10")}, folder.program,
                 folder.version, &problem),
             qPrintable(problem));
    QCOMPARE(readFile(folder.program), program);
    QCOMPARE(readFile(ProgramInstall::backupPath(folder.program)), QByteArray("the old program"));
    for (const QString& name : leftovers)
        QVERIFY2(!QFileInfo::exists(folder.dir.filePath(name)), qPrintable(name));
    for (const QString& name : others) QCOMPARE(readFile(folder.dir.filePath(name)), name.toLatin1());
    QVERIFY(QFileInfo(link).isSymLink());
}

void tst_ProgramInstall::recognisesProgramsOfThisMachine_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("accepted");
    const QByteArray program = programBytes(QByteArray());
    // The 64 header bytes alone are accepted, so the check needs nothing after them.
    QTest::newRow("this machine's") << program << true;
    // 19 bytes end inside the two-byte machine field at offset 18.
    QTest::newRow("header cut short") << program.left(19) << false;
    QByteArray wordSize = program;
    // Byte 4 of an ELF header is the word size, 1 for 32-bit and 2 for 64-bit. Swapping them gives
    // the wrong value on either kind of machine.
    wordSize[4] = char(wordSize[4] == 1 ? 2 : 1);
    QTest::newRow("other word size") << wordSize << false;
    QByteArray byteOrder = program;
    // Byte 5 is the byte order, 1 for little endian and 2 for big endian, swapped in the same way.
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
