#include "Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

namespace {
Shell* installedShell = nullptr;

// A scheme of two letters or more; a single letter before ":" is a drive, not a scheme.
bool hasScheme(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}
}  // namespace

Shell& Shell::current() {
    static DesktopShell desktop;
    return installedShell ? *installedShell : desktop;
}

void Shell::setCurrent(Shell* shell) {
    installedShell = shell;
}

QString Shell::urlFor(const QString& target) {
    if (hasScheme(target)) return QUrl(target).toString(QUrl::FullyEncoded);
    QString path = target;
    path.replace(u'\\', u'/');
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded);
}

bool DesktopShell::open(const QString& target) {
    if (target.trimmed().isEmpty()) return false;
    const QUrl url(urlFor(target));
    // The desktop hands a missing file to a helper that fails later and out of sight; asking first is
    // the only way the caller hears of it.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::startProgram(const QString& path) {
    const QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable()) return false;
    return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}
