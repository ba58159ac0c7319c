#include "HelpPage.h"

#include <QFileInfo>
#include <QUrl>

#include "MessageBox.h"
#include "Shell.h"

namespace {

void showCannotOpen(const QString& path) {
    const QString file = QUrl(Shell::urlFor(path)).toLocalFile();
    // A missing file and a desktop with nothing to show web pages need different help from the user.
    const QString reason =
        QFileInfo(file).isFile()
            ? QStringLiteral(
                  "No program of this computer opens web pages. Please open the file in a web browser.")
            : QStringLiteral("The file is missing from the program folder.");
    MsgBox(QStringLiteral("The help page could not be opened.\r\n\r\n") + file + QStringLiteral("\r\n\r\n") +
               reason,
           MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly, QStringLiteral("Velquin Solvanti - Help"));
}

}  // namespace

bool HelpPage::open(const QString& path) {
    if (Shell::current().open(path, [path] { showCannotOpen(path); })) return true;
    showCannotOpen(path);
    return false;
}
