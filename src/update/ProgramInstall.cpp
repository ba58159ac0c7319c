#include "ProgramInstall.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

#include "SafeSave.h"
#include "UpdateDescription.h"

namespace {

// The identifying start of an executable: magic, word size, byte order (bytes 0 to 5), object type (bytes
// 16 and 17, read in that byte order) and processor (bytes 18 and 19).
constexpr int kHeaderBytes = 20;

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

bool keepBackup(const QString& path, QString* problem) {
    const QString backup = ProgramInstall::backupPath(path);
    QFile::remove(backup);
    // A second name for the old program costs nothing; a copy is the way where the folder has no links.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0) return true;
    if (QFile::copy(path, backup)) return true;
    return fail(problem, QStringLiteral("The old program could not be kept as %1.").arg(backup));
}

bool renameFile(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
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

bool install(const QByteArray& bytes, const QString& path, const QString& expectedSha256, QString* problem,
             Placement* placement) {
    if (!check(bytes, expectedSha256, problem)) return false;
    // Installing the program in place again would make its backup a second copy of it, and the program it
    // replaced would be gone.
    if (holds(path, expectedSha256.trimmed())) {
        if (placement) *placement = Placement::AlreadyThere;
        return true;
    }

    QTemporaryFile fresh(path + QStringLiteral(".XXXXXX"));
    if (!fresh.open()) return fail(problem, fresh.errorString());
    if (fresh.write(bytes) != bytes.size() || !fresh.flush()) return fail(problem, fresh.errorString());
    const auto executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther;
    if (!fresh.setPermissions(executable)) return fail(problem, fresh.errorString());
    fresh.close();
    const bool existed = QFileInfo::exists(path);
    if (existed && !keepBackup(path, problem)) return false;
    // rename() puts the new program in place in one step, over the old name.
    if (!renameFile(fresh.fileName(), path))
        return fail(problem, QStringLiteral("The new program could not be renamed to %1.").arg(path));
    fresh.setAutoRemove(false);
    if (placement) *placement = existed ? Placement::Replaced : Placement::Added;
    return true;
}

bool putBack(const QString& path, Placement placement, QString* problem) {
    switch (placement) {
        case Placement::AlreadyThere:
            return true;
        case Placement::Added:
            if (QFile::remove(path)) return true;
            break;
        case Placement::Replaced:
            if (renameFile(backupPath(path), path)) return true;
            break;
    }
    return fail(problem,
                QStringLiteral("The program before the update could not be put back as %1.").arg(path));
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

    // The program is checked before anything is written, the version file above.
    Placement placement = Placement::AlreadyThere;
    if (!install(update.program, programPath, update.sha256, problem, &placement)) return false;
    QString written;
    if (SafeSave::write(versionPath, update.versionFile, &written)) return true;
    QString back;
    if (!putBack(programPath, placement, &back)) written += QStringLiteral("; ") + back;
    return fail(problem, QStringLiteral("The installed-version file could not be written: ") + written);
}

}  // namespace ProgramInstall
