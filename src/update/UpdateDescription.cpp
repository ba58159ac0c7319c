/*
 * Reads the key and value lines of an update description and compares versions by their leading
 * number. readFile() loads the bytes and passes them to read(); only after a failed load does it
 * ask whether the file is missing or unreadable. isNewer() puts both versions through
 * leadingNumber(), which read() also uses for the first file size.
 */
#include "UpdateDescription.h"

#include <sys/stat.h>

#include <QByteArrayList>
#include <QFile>
#include <cerrno>

#include "FileReader.h"
#include "ParseStrings.h"

namespace {

// Only a name that the folder does not hold is missing: a folder that cannot be searched, or a link that
// leads nowhere, is a file that cannot be read.
bool isMissing(const QString& path) {
    struct stat info {};
    // lstat looks at the link itself: stat would report a dangling link as ENOENT, and it would
    // pass for missing.
    return ::lstat(QFile::encodeName(path).constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

UpdateDescription::FileState UpdateDescription::readFile(const QString& path, QString* problem) {
    const FileReader::Content content = FileReader::readAll(path, kLargestFile);
    if (content.ok()) {
        read(content.bytes);
        return FileState::Read;
    }
    if (isMissing(path)) return FileState::Missing;
    if (problem) *problem = content.problem;
    return FileState::Unreadable;
}

void UpdateDescription::read(const QByteArray& content) {
    QByteArray text = content;
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    const QString separator = QStringLiteral("=");
    for (const QByteArray& bytes : text.split('\n')) {
        const QString line = QString::fromLatin1(bytes);
        const QString key = ParseString(line, 1, separator);
        const QString value = ParseString(line, 2, separator);
        if (key == QLatin1String("Version"))
            version = value;
        else if (key == QLatin1String("Filesize1"))
            size1 = VersionRule::leadingNumber(value);
        else if (key == QLatin1String("Filesize2"))
            size2 = value;
        else if (key == QLatin1String("SHA256"))
            sha256 = value.trimmed();
    }
}

namespace VersionRule {

double leadingNumber(QStringView text) {
    qsizetype end = 0;
    bool point = false;
    bool digits = false;
    for (; end < text.size(); ++end) {
        const QChar c = text[end];
        // isDigit also accepts the digits of other scripts; the bound keeps to ASCII 0 to 9.
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    // A lone point gets here with end at 1 but no digit to convert.
    if (!digits) return 0;
    return text.first(end).toString().toDouble();
}

// What follows a second point does not count: 4.00.0001 and 4.00.0002 both read as 4, so neither
// is newer. An empty installed version reads as 0.
bool isNewer(QStringView installed, QStringView server) {
    return leadingNumber(installed) < leadingNumber(server);
}

}  // namespace VersionRule
