/*
 * Opens a path only once it is known to be a regular file, then reads it whole up to a byte limit.
 * openPlainFile makes the checks for both public methods and answers a raw descriptor that its
 * caller must close. readAll passes that descriptor to a QFile, which closes it when it goes out
 * of scope. A failed read comes back as a kind and a text, with no bytes.
 */
#include "FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

QString systemError(int number) {
    return QString::fromLocal8Bit(std::strerror(number));
}

const QString kNotAFile = QStringLiteral("not a plain file (a folder, a pipe or a device)");

// Opens a plain file for reading, or answers -1 with the reason. The type is checked before opening, so
// nothing else is ever opened; the descriptor is opened without waiting and checked again, in case the
// name was pointed elsewhere in between.
int openPlainFile(const QString& path, FileReader::Failure& failure, QString& problem) {
    if (path.isEmpty()) {
        failure = FileReader::Failure::CannotOpen;
        problem = QStringLiteral("no file name");
        return -1;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) {
        failure = FileReader::Failure::CannotOpen;
        problem = systemError(errno);
        return -1;
    }
    if (!S_ISREG(info.st_mode)) {
        failure = FileReader::Failure::NotAFile;
        problem = kNotAFile;
        return -1;
    }
    // O_NOCTTY keeps a terminal from becoming the process's controlling one, and O_CLOEXEC keeps
    // the descriptor from programs started later.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        failure = FileReader::Failure::CannotOpen;
        problem = systemError(errno);
        return -1;
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        failure = FileReader::Failure::NotAFile;
        problem = kNotAFile;
        return -1;
    }
    return fd;
}

QString tooLarge(qint64 size, qint64 largest) {
    return QStringLiteral("%1 bytes long, far more than such a file ever holds (at most %2 bytes are read)")
        .arg(size)
        .arg(largest);
}

}  // namespace

FileReader::Content FileReader::readAll(const QString& path, qint64 largestSize) {
    Content content;
    const int fd = openPlainFile(path, content.failure, content.problem);
    if (fd < 0) return content;
    struct stat info {};
    ::fstat(fd, &info);
    if (info.st_size > largestSize) {
        ::close(fd);
        content.failure = Failure::TooLarge;
        content.problem = tooLarge(info.st_size, largestSize);
        return content;
    }
    QFile file;
    // From a successful open on, the QFile owns the descriptor; until then each early return has
    // to close it by hand.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        content.failure = Failure::CannotOpen;
        content.problem = file.errorString();
        return content;
    }
    // A file still growing while it is read stops at the limit as well.
    content.bytes.reserve(qsizetype(info.st_size));
    constexpr qint64 kChunk = 64 * 1024;
    // Reads up to one byte past the limit, so that too long can be told from exactly full. With a
    // limit of 100000 the first read asks for 65536 bytes and the next for at most 34465; 100001
    // bytes end the loop as too large, while 100000 pass.
    while (content.bytes.size() <= largestSize) {
        const QByteArray chunk = file.read(std::min(kChunk, largestSize + 1 - content.bytes.size()));
        // An empty chunk means either the end of the file or an error, so the error state is
        // looked at after the loop.
        if (chunk.isEmpty()) break;
        content.bytes += chunk;
    }
    if (file.error() != QFileDevice::NoError) {
        content.bytes.clear();
        content.failure = Failure::ReadFailed;
        content.problem = file.errorString();
    } else if (content.bytes.size() > largestSize) {
        content.bytes.clear();
        content.failure = Failure::TooLarge;
        // The full size is not known here, so the message gives the least it can be, one byte over
        // the limit.
        content.problem = tooLarge(largestSize + 1, largestSize);
    }
    return content;
}

bool FileReader::canOpen(const QString& path) {
    Failure failure = Failure::None;
    QString problem;
    const int fd = openPlainFile(path, failure, problem);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}
