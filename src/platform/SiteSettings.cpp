/*
 * Looks up one key in a text file of settings, reading the file again for each lookup and keeping
 * nothing in between. The named getters differ only in their key and in the fallback they pass.
 */
#include "SiteSettings.h"

#include <QByteArrayList>

#include "FileReader.h"
#include "ProgramFolder.h"

namespace SiteSettings {

QString value(const QString& key, const QString& fallback) {
    const FileReader::Content content = FileReader::readAll(ProgramFolder::file(QStringLiteral("site.inf")),
                                                            FileReader::kLargestSettingsFile);
    if (!content.ok()) return fallback;
    for (QByteArray line : content.bytes.split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype equals = line.indexOf('=');
        // No '=' gives -1 and an empty key gives 0; both lines are skipped. Only the first '='
        // separates, so "a=b=c" is key "a" with value "b=c".
        if (equals <= 0) continue;
        // The first matching line wins, and a key present with nothing after its '=' yields an
        // empty string, not the fallback.
        if (QString::fromLatin1(line.left(equals)).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(line.mid(equals + 1)).trimmed();
    }
    return fallback;
}

QString updateServer() {
    return value(QStringLiteral("UpdateServer"), QStringLiteral("http://127.0.0.1:8080"));
}

QString supportAddress() {
    return value(QStringLiteral("SupportAddress"), QStringLiteral("support@solvanti.example"));
}

QString legalLine() {
    return value(QStringLiteral("LegalLine"));
}

}  // namespace SiteSettings
