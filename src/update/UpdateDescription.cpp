#include "UpdateDescription.h"

#include <QByteArrayList>

#include "FileReader.h"
#include "ParseStrings.h"

namespace {
// A description holds three or four short lines; the field splitter takes lines up to this length.
constexpr qint64 kLargestDescription = 32767;
}  // namespace

void UpdateDescription::readFile(const QString& path) {
    const FileReader::Content content = FileReader::readAll(path, kLargestDescription);
    if (content.ok()) read(content.bytes);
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
        if (c.isDigit() && c.unicode() < 128) {
            digits = true;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) return 0;
    return text.first(end).toString().toDouble();
}

bool isNewer(QStringView installed, QStringView server) {
    return leadingNumber(installed) < leadingNumber(server);
}

}  // namespace VersionRule
