#include "ProgramInstall.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>

#include "SafeSave.h"
#include "UpdateDescription.h"

namespace {

// The identifying start of an executable: magic, word size, byte order (bytes 0 to 5), object type (bytes
// 16 and 17, read in that byte order) and processor (bytes 18 and 19).
constexpr int kHeaderBytes = 20;

constexpr auto kProgramPermissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                     QFileDevice::ReadOther | QFileDevice::ExeOther;
constexpr auto kFilePermissions =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

QByteArray runningProgramHeader() {
    static const QByteArray header = [] {
        QFile self(QStringLiteral("/proc/self/exe"));
        return self.open(QIODevice::ReadOnly) ? self.read(kHeaderBytes) : QByteArray();
    }();
    return header;
}

int objectType(const QByteArray& header) {
    const auto low = std::uint8_t(header[16]), high = std::uint8_t(header[17]);
    return header[5] == 2 ? (low << 8 | high) : (high << 8 | low);
}

bool fail(QString* problem, const QString& why) {
    if (problem) *problem = why;
    return false;
}

QString digestOf(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// Whether the plain file at path holds the program with this digest.
bool holds(const QString& path, const QString& sha256) {
    if (!QFileInfo(path).isFile()) return false;
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file)) return false;
    return QString::fromLatin1(hash.result().toHex()).compare(sha256, Qt::CaseInsensitive) == 0;
}

ProgramInstall::ChangeCheck& changeCheck() {
    static ProgramInstall::ChangeCheck check;
    return check;
}

bool mayChange(const QString& change) {
    const ProgramInstall::ChangeCheck& check = changeCheck();
    return !check || check(change);
}

QString nameOf(const QString& path) {
    return QFileInfo(path).fileName();
}

// Whether there is anything at path, a link to nothing included: what was there must be there again after
// a failed install.
bool present(const QString& path) {
    const QFileInfo entry(path);
    return entry.exists() || entry.isSymLink();
}

// Removes what an install cut short (the update program killed) left beside path: the temporary files of
// new content and the second names of old files, all named as QTemporaryFile names them. Nothing else is
// touched: no other name, no folder, no link.
void removeLeftovers(const QString& path) {
    const QFileInfo file(path);
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(file.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    for (const QFileInfo& entry : file.dir().entryInfoList(QDir::Files | QDir::NoSymLinks)) {
        if (temporary.match(entry.fileName()).hasMatch() && !QFile::remove(entry.filePath()))
            qWarning("The leftover %s of an earlier install could not be removed.",
                     qPrintable(entry.filePath()));
    }
}

// Writes bytes to a new temporary file beside path with these permissions; answers its name, or an empty
// string with nothing left behind. The flush is where a full disk shows.
QString writeBeside(const QString& path, const QByteArray& bytes, QFileDevice::Permissions permissions,
                    QString* problem) {
    QTemporaryFile file(path + QStringLiteral(".XXXXXX"));
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() ||
        !file.setPermissions(permissions) || !mayChange(QStringLiteral("write the new ") + nameOf(path))) {
        fail(problem,
             QStringLiteral("The new %1 could not be written: %2").arg(nameOf(path), file.errorString()));
        return {};
    }
    file.setAutoRemove(false);
    return file.fileName();
}

// A second name for the file at path, so that the file stays when path is renamed over: a link, which costs
// nothing, or a copy where the folder has no links. The name is one of beside's temporary names, so that
// the next install removes it when this one is cut short. Answers the name, or an empty string.
QString secondName(const QString& path, const QString& beside) {
    if (!mayChange(QStringLiteral("keep %1 under a second name").arg(nameOf(path)))) return {};
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    // A name that is taken is tried again with other letters.
    for (int attempt = 0; attempt < 100; ++attempt) {
        QString name = beside + u'.';
        for (int letter = 0; letter < 6; ++letter)
            name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
        if (::link(QFile::encodeName(path).constData(), QFile::encodeName(name).constData()) == 0)
            return name;
        if (errno == EEXIST) continue;
        return QFile::copy(path, name) ? name : QString();
    }
    return {};
}

bool renameFile(const QString& from, const QString& to) {
    return mayChange(QStringLiteral("rename %1 to %2").arg(nameOf(from), nameOf(to))) &&
           std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Replaces the program at programPath with program (none: it is in place already and stays) and the file
// at versionPath with versionFile (none: there is no version file), all or nothing.
//
// Both new files are written and the old program and old backup given second names before anything is
// replaced. Then three renames: the old program onto the backup, the new program onto the program, the new
// version file onto the old one. The version file comes last, so that nothing has to be undone after it;
// the backup comes before the program, so that an install cut short between the two leaves the new program
// with the one it replaced as its backup, which the next install keeps (the program being in place). A
// rename that fails puts back those before it. The old backup goes, with its second name, only once all
// three are done.
bool replaceFiles(const QByteArray* program, const QString& programPath, const QByteArray* versionFile,
                  const QString& versionPath, QString* problem) {
    removeLeftovers(programPath);
    if (versionFile) removeLeftovers(versionPath);
    const QString backup = ProgramInstall::backupPath(programPath);
    // A program that is only added leaves the backup alone.
    const bool hadProgram = program && present(programPath);
    const bool hadBackup = hadProgram && present(backup);

    // Every name made here that is still there at the end goes; those renamed into place are gone already.
    QStringList temporaries;
    const auto removeTemporaries = qScopeGuard([&temporaries] {
        for (const QString& name : std::as_const(temporaries)) QFile::remove(name);
    });
    QString freshProgram, freshVersion, keptProgram, keptBackup;
    if (program) {
        freshProgram = writeBeside(programPath, *program, kProgramPermissions, problem);
        if (freshProgram.isEmpty()) return false;
        temporaries << freshProgram;
    }
    if (versionFile) {
        const QFileInfo old(versionPath);
        freshVersion = writeBeside(versionPath, *versionFile,
                                   old.exists() ? old.permissions() : kFilePermissions, problem);
        if (freshVersion.isEmpty()) return false;
        temporaries << freshVersion;
    }
    if (hadProgram) {
        keptProgram = secondName(programPath, programPath);
        if (keptProgram.isEmpty())
            return fail(problem, QStringLiteral("The old program could not be kept as %1.").arg(backup));
        temporaries << keptProgram;
    }
    if (hadBackup) {
        keptBackup = secondName(backup, programPath);
        if (keptBackup.isEmpty())
            return fail(problem,
                        QStringLiteral("The old backup %1 could not be kept until the update is in place.")
                            .arg(backup));
        temporaries << keptBackup;
    }

    bool backupReplaced = false, programReplaced = false;
    const auto putBack = [&](QString why) {
        // Once the new program has taken its place, the old one is found under the backup's name; the old
        // backup is under its second name. Were the old program not back, the backup's name would be the
        // only one it has left, so nothing more is done.
        bool back =
            !programReplaced || (hadProgram ? renameFile(backup, programPath) : QFile::remove(programPath));
        if (back && backupReplaced) {
            if (hadBackup)
                back = renameFile(keptBackup, backup);
            else if (!programReplaced)
                back = QFile::remove(backup);
        }
        if (!back) {
            // The old backup may have no other name left: it is not removed here, and the problem names it
            // for whoever puts the folder right before the next install.
            temporaries.removeAll(keptBackup);
            why += QStringLiteral(" The files before the update could not all be put back");
            if (!keptBackup.isEmpty()) why += QStringLiteral("; the old backup is %1").arg(keptBackup);
            why += u'.';
        }
        return fail(problem, why);
    };
    if (hadProgram) {
        if (!renameFile(keptProgram, backup))
            return fail(problem, QStringLiteral("The old program could not be kept as %1.").arg(backup));
        backupReplaced = true;
    }
    if (program) {
        if (!renameFile(freshProgram, programPath))
            return putBack(QStringLiteral("The new program could not be renamed to %1.").arg(programPath));
        programReplaced = true;
    }
    if (versionFile && !renameFile(freshVersion, versionPath))
        return putBack(
            QStringLiteral("The installed-version file could not be renamed to %1.").arg(versionPath));
    return true;
}

}  // namespace

namespace ProgramInstall {

QString backupPath(const QString& program) {
    return program + QStringLiteral(".bak");
}

bool isExecutableForThisMachine(const QByteArray& bytes) {
    const QByteArray own = runningProgramHeader();
    if (own.size() < kHeaderBytes || bytes.size() < kHeaderBytes) return false;
    if (!bytes.startsWith("\x7f"
                          "ELF") ||
        bytes.left(6) != own.left(6))
        return false;
    const int type = objectType(bytes);
    constexpr int kExecutable = 2, kPositionIndependent = 3;
    if (type != kExecutable && type != kPositionIndependent) return false;
    return bytes.mid(18, 2) == own.mid(18, 2);
}

bool check(const QByteArray& bytes, const QString& expectedSha256, QString* problem) {
    if (expectedSha256.isEmpty())
        return fail(problem, QStringLiteral("The update description gives no SHA256 digest of the program."));
    if (digestOf(bytes).compare(expectedSha256.trimmed(), Qt::CaseInsensitive) != 0)
        return fail(problem, QStringLiteral("The program's digest is not the one the server gives."));
    if (!isExecutableForThisMachine(bytes))
        return fail(problem, QStringLiteral("The download is not a program for this machine."));
    return true;
}

bool install(const QByteArray& bytes, const QString& path, const QString& expectedSha256, QString* problem) {
    if (!check(bytes, expectedSha256, problem)) return false;
    // Installing the program in place again would make its backup a second copy of it, and the program it
    // replaced would be gone.
    return holds(path, expectedSha256.trimmed()) || replaceFiles(&bytes, path, nullptr, QString(), problem);
}

bool installUpdate(const Update& update, const QString& programPath, const QString& versionPath,
                   QString* problem) {
    UpdateDescription recorded;
    if (update.versionFile.size() > UpdateDescription::kLargestFile)
        return fail(problem, QStringLiteral("The installed-version file is too long to be one."));
    recorded.read(update.versionFile);
    const double number = VersionRule::leadingNumber(recorded.version);
    if (recorded.version.isEmpty() || number != VersionRule::leadingNumber(update.version))
        return fail(problem,
                    QStringLiteral("The installed-version file does not give the server's version."));
    if (!SafeSave::canReplace(versionPath))
        return fail(problem, QStringLiteral("The installed-version file cannot be replaced: ") + versionPath);
    if (!check(update.program, update.sha256, problem)) return false;
    // A program already in place keeps its backup: only the version file is written.
    const bool inPlace = holds(programPath, update.sha256.trimmed());
    return replaceFiles(inPlace ? nullptr : &update.program, programPath, &update.versionFile, versionPath,
                        problem);
}

void setChangeCheck(ChangeCheck check) {
    changeCheck() = std::move(check);
}

}  // namespace ProgramInstall
