#include "Shell.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QUrl>

namespace {
Shell* installedShell = nullptr;

// A scheme of two letters or more; a single letter before ":" is a drive, not a scheme.
bool hasScheme(const QString& target) {
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(target).hasMatch();
}

// The openers that have not ended yet. Destroying one would end its process (and perhaps the browser it
// runs), so each lives until its process ends; those still running when the program ends stay behind with
// their process.
QSet<QProcess*>& runningOpeners() {
    static QSet<QProcess*> running;
    return running;
}

void release(QProcess* process) {
    runningOpeners().remove(process);
    process->deleteLater();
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

DesktopShell::DesktopShell(QString opener) : opener_(std::move(opener)) {}

bool DesktopShell::open(const QString& target, Failed failedLater, Opened openedLater) {
    if (target.trimmed().isEmpty()) return false;
    const QUrl url(urlFor(target));
    // The opener would fail on a missing file too, but only later; asking first tells the caller at once.
    if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile())) return false;
    const QString program = opener_.contains(u'/') ? opener_ : QStandardPaths::findExecutable(opener_);
    if (program.isEmpty() || !QFileInfo(program).isExecutable()) return false;

    auto* process = new QProcess;
    runningOpeners().insert(process);
    process->setProgram(program);
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, failedLater](QProcess::ProcessError error) {
                         // A crash is followed by finished, which reports it; only a start that never
                         // happened ends here.
                         if (error != QProcess::FailedToStart) return;
                         release(process);
                         if (failedLater) failedLater();
                     });
    QObject::connect(process, &QProcess::finished, process,
                     [process, failedLater, openedLater](int exitCode, QProcess::ExitStatus status) {
                         release(process);
                         const bool opened = status == QProcess::NormalExit && exitCode == 0;
                         if (!opened && failedLater) failedLater();
                         if (opened && openedLater) openedLater();
                     });
    process->start();
    return true;
}

bool DesktopShell::startProgram(const QString& path) {
    const QFileInfo program(path);
    if (!program.isFile() || !program.isExecutable()) return false;
    return QProcess::startDetached(program.absoluteFilePath(), {}, program.absolutePath());
}
