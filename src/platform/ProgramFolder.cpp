/*
 * Locates the program's folder and maps relative names, written with either slash and in any
 * letter case, to paths on disk. file() normalises the name, joins it to path() and lets
 * resolveCase walk the result one component at a time.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace ProgramFolder {

QString path() {
    const QString overridden = qEnvironmentVariable("SOLVANTI_PROGRAM_DIR");
    if (!overridden.isEmpty()) return QDir::cleanPath(overridden);
    // applicationDirPath needs the application object; before it exists the current directory
    // stands in.
    if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString file(const QString& relative) {
    QString name = relative;
    name.replace(u'\\', u'/');
    while (name.startsWith(u'/')) name.remove(0, 1);
    return resolveCase(path() + u'/' + name);
}

QString resolveCase(const QString& wanted) {
    if (wanted.isEmpty() || QFileInfo::exists(wanted)) return wanted;
    const QStringList parts = wanted.split(u'/', Qt::KeepEmptyParts);
    QString resolved = wanted.startsWith(u'/') ? QStringLiteral("/") : QString();
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        if (part.isEmpty()) continue;
        QString candidate =
            resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + part : resolved + u'/' + part;
        if (!QFileInfo::exists(candidate)) {
            const QDir dir(resolved.isEmpty() ? QStringLiteral(".") : resolved);
            const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
            for (const QString& entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    candidate = resolved.isEmpty() || resolved.endsWith(u'/') ? resolved + entry
                                                                              : resolved + u'/' + entry;
                    break;
                }
            }
            // One unmatched component gives up the whole walk, so no half-corrected path is
            // returned.
            if (!QFileInfo::exists(candidate)) return wanted;
        }
        resolved = candidate;
    }
    return resolved;
}

}  // namespace ProgramFolder
