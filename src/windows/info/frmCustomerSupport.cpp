/*
 * Shows a card explaining how to get help, above a button that starts a mail to the support team
 * and one that closes the window. The constructor sets everything up and connects the two buttons;
 * the window keeps no state of its own between clicks.
 */
#include "frmCustomerSupport.h"

#include <QLabel>

#include "ControlNames.h"
#include "FXImage.h"
#include "GuardedConnect.h"
#include "InfoCard.h"
#include "SSCommand.h"
#include "SupportMail.h"

using namespace ControlNames;

frmCustomerSupport::frmCustomerSupport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmCustomerSupport"));
    setWindowTitle(QStringLiteral("Velquin Intelligence - Customer Support"));
    setFixedSize(kWidth, kHeight);
    InfoCard::dressWindow(this);

    // The card comes first, because the texts below are created on it and need its pointer.
    FXImage2 = InfoCard::picture(this, InfoPictures::Emblem::Headset, QRect(12, 12, kWidth - 24, 216));
    HeadingText = InfoCard::text(FXImage2, QStringLiteral("HeadingText"), QStringLiteral("Customer Support"),
                                 14, 26, 13, true);
    SupportText = InfoCard::text(
        FXImage2, QStringLiteral("SupportText"),
        QStringLiteral(
            "A route that will not run, a command station that does not answer, or a question about "
            "a window? Our support team is glad to help.\n\nClick the address below: your mail "
            "program opens a message to us. Tell us what you did, what you expected and what "
            "happened instead."),
        46, 160, 9.5);

    cmdContactSupport =
        named(new SSCommand(SupportMail::address(), this), QStringLiteral("cmdContactSupport"));
    cmdContactSupport->setFont(typeface(10, true));
    cmdContactSupport->setForeColor(0x8B0000);
    cmdContactSupport->setToolTip(QStringLiteral("Write to customer support"));
    // What remains of the width after the margins, the Exit button and a gap of 12: 500 - 24 - 120
    // - 12 = 344. The button ends at 356 and Exit starts at 368.
    cmdContactSupport->setGeometry(12, kHeight - 60, kWidth - 24 - 120 - 12, 44);
    cmdDone = named(new SSCommand(QStringLiteral("Exit"), this), QStringLiteral("cmdDone"));
    cmdDone->setFont(typeface(10, true));
    cmdDone->setGeometry(kWidth - 12 - 120, kHeight - 60, 120, 44);

    // No callback is passed, so nothing happens here once the mail has been dealt with; the bug
    // report window passes one to unload itself.
    connectGuarded(cmdContactSupport, &SSCommand::Click, this, [] { SupportMail::ContactSupport(); });
    connectGuarded(cmdDone, &SSCommand::Click, this, [] { instance().unload(); });
}

frmCustomerSupport::~frmCustomerSupport() = default;

// The holder is created on the first call, and the Exit button unloads the window through it.
WindowInstance<frmCustomerSupport>& frmCustomerSupport::instance() {
    static WindowInstance<frmCustomerSupport> window;
    return window;
}
