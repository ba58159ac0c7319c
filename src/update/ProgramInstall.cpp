#include "ProgramInstall.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <cstdio>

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

bool keepBackup(const QString& path, QString* problem) {
    if (!QFileInfo::exists(path)) return true;
    const QString backup = ProgramInstall::backupPath(path);
    QFile::remove(backup);
    // A second name for the old program costs nothing; a copy is the way where the folder has no links.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(backup).constData()) == 0) return true;
    if (QFile::copy(path, backup)) return true;
    return fail(problem, QStringLiteral("The old program could not be kept as %1.").arg(backup));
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

bool install(const QByteArray& bytes, const QString& path, const QString& expectedSha256, QString* problem) {
    if (expectedSha256.isEmpty())
        return fail(problem, QStringLiteral("The update description gives no SHA256 digest of the program."));
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    if (QString::fromLatin1(digest).compare(expectedSha256.trimmed(), Qt::CaseInsensitive) != 0)
        return fail(problem, QStringLiteral("The program's digest is not the one the server gives."));
    if (!isExecutableForThisMachine(bytes))
        return fail(problem, QStringLiteral("The download is not a program for this machine."));

    QTemporaryFile fresh(path + QStringLiteral(".XXXXXX"));
    if (!fresh.open()) return fail(problem, fresh.errorString());
    if (fresh.write(bytes) != bytes.size() || !fresh.flush()) return fail(problem, fresh.errorString());
    const auto executable = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                            QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                            QFileDevice::ExeOther;
    if (!fresh.setPermissions(executable)) return fail(problem, fresh.errorString());
    fresh.close();
    if (!keepBackup(path, problem)) return false;
    // rename() puts the new program in place in one step, over the old name.
    if (std::rename(QFile::encodeName(fresh.fileName()).constData(), QFile::encodeName(path).constData()) !=
        0)
        return fail(problem, QStringLiteral("The new program could not be renamed to %1.").arg(path));
    fresh.setAutoRemove(false);
    return true;
}

}  // namespace ProgramInstall
