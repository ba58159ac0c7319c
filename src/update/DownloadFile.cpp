/*
 * Fetches one file and passes its bytes to a placement function, then reports the outcome through
 * done. DownloadFile only starts the transfer; the callback given to fetch does the rest later, so
 * it holds its own url, path, done and place.
 */
#include "DownloadFile.h"

#include <QUrl>

#include "MessageBox.h"
#include "SafeSave.h"
#include "TransferControl.h"

QString DownloadFileName(const QString& url) {
    // Without a "/" lastIndexOf gives -1, so the whole url is the name; a url ending in "/" gives
    // an empty name, which DownloadFile counts as a failure.
    QString name = url.mid(url.lastIndexOf(u'/') + 1);
    if (name.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) name.chop(4);
    return name;
}

bool DownloadFile(TransferControl& control, const QString& url, const QString& folder,
                  std::function<void(bool written)> done, FilePlacement place) {
    if (control.StillExecuting()) return false;
    const QString name = DownloadFileName(url);
    const QString path = name.isEmpty() ? QString() : folder + u'/' + name;
    if (!place)
        place = [](const QByteArray& bytes, const QString& target, QString* problem) {
            return SafeSave::write(target, bytes, problem);
        };
    return control.fetch(QUrl(url), [url, path, done = std::move(done),
                                     place = std::move(place)](const TransferControl::Result& result) {
        QString problem = result.problem;
        const bool written = result.ok && !path.isEmpty() && place(result.body, path, &problem);
        if (!written) {
            // The user sees one message for every failure; why it failed goes to the program's log.
            qWarning("Download of %s failed: %s", qPrintable(url), qPrintable(problem));
            MsgBox(QString::fromLatin1(kDownloadFailed), MsgBoxStyle::Information);
        }
        done(written);
    });
}
