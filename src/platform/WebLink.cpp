/*
 * Passes an address to the current shell and shows a message box with that address if opening
 * fails, whether at once or later through a callback.
 */
#include "WebLink.h"

#include "MessageBox.h"
#include "Shell.h"

namespace {

void showCannotOpen(const QString& address) {
    // Compared without regard to case, since a link's scheme may be written "MAILTO:" as well.
    const bool mail = address.startsWith(QStringLiteral("mailto:"), Qt::CaseInsensitive);
    const QString text =
        mail ? QStringLiteral("The e-mail could not be started.\r\n\r\n") + address +
                   QStringLiteral(
                       "\r\n\r\nNo program of this computer writes e-mail. Please write to this address with "
                       "your own e-mail program.")
             : QStringLiteral("The web page could not be opened.\r\n\r\n") + address +
                   QStringLiteral(
                       "\r\n\r\nNo program of this computer opens web pages. Please open the address in a "
                       "web browser.");
    MsgBox(
        text, MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly,
        mail ? QStringLiteral("Velquin Solvanti - E-Mail") : QStringLiteral("Velquin Solvanti - Web Page"));
}

}  // namespace

bool WebLink::open(const QString& address) {
    // The callback holds its own copy of the address because it may run after this call has
    // returned and the caller's string is gone.
    if (Shell::current().open(address, [address] { showCannotOpen(address); })) return true;
    showCannotOpen(address);
    return false;
}
