/*
 * Answers whether files are there and keeps the tray option in an INI file. The presence check
 * first asks the file system directly, then falls back to comparing the folder's entries with a
 * pattern, which covers wildcards and differing letter case. The tray functions share one file,
 * section and key, so a choice stored by one is what the other looks up.
 */
#include "SharedProcedures.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "FileReader.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "modINI.h"

namespace {

const QString kTraySection = QStringLiteral("Solvanti");
const QString kTrayKey = QStringLiteral("TRAY");

QString trayIniFile() {
    return ProgramFolder::file(QStringLiteral("VelquinSV.ini"));
}

// A file-name pattern with * and ? as wildcards, every other character literal, letter case ignored.
QRegularExpression namePattern(const QString& pattern) {
    // For example, "a*.t?t" becomes "a.*\.t.t", which takes "Abc.TXT" but not "abc.text".
    QString expression;
    for (const QChar c : pattern) {
        if (c == u'*')
            expression += QStringLiteral(".*");
        else if (c == u'?')
            expression += u'.';
        else
            expression += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the pattern cover the whole name; without it "a.txt" would also match
    // "data.txt.bak".
    return QRegularExpression(
        QRegularExpression::anchoredPattern(expression),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
}

}  // namespace

namespace Globals {

bool CanOpenFile(const QString& path) {
    return FileReader::canOpen(path);
}

bool FileIsPresent(const QString& path) {
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    const QString pattern = info.fileName();
    if (pattern.isEmpty()) return false;
    const bool wildcards = pattern.contains(u'*') || pattern.contains(u'?');
    // A plain name that fails here is not rejected yet: it may differ from the stored name only in
    // letter case, which the search below ignores.
    if (!wildcards && info.isFile() && !info.isHidden()) return true;
    const QDir folder(ProgramFolder::resolveCase(info.path()));
    if (!folder.exists()) return false;
    const QRegularExpression matcher = namePattern(pattern);
    // Files only, no hidden ones, no sockets or devices: the plain files a directory search reports.
    const QStringList entries = folder.entryList(QDir::Files);
    for (const QString& entry : entries)
        if (matcher.match(entry).hasMatch()) return true;
    return false;
}

bool GetTrayOption() {
    const QString file = trayIniFile();
    // The comparison is exact, so "true" in small letters does not count and is overwritten below.
    if (modINI::ReadINI(file, kTraySection, kTrayKey, QString()) == QStringLiteral("True")) return true;
    modINI::WriteINI(file, kTraySection, kTrayKey, QStringLiteral("False"));
    return false;
}

bool SetTrayOption(bool flag) {
    return modINI::WriteINI(trayIniFile(), kTraySection, kTrayKey,
                            flag ? QStringLiteral("True") : QStringLiteral("False"));
}

void ReportTrayOptionNotStored() {
    MsgBox(QStringLiteral("The Minimize to System Tray option could not be stored in ") +
               QDir::toNativeSeparators(trayIniFile()) + QStringLiteral(" ."),
           MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly,
           QStringLiteral("Velquin Solvanti - Friendly Reminder"));
}

}  // namespace Globals
