/*
 * Shows a card with the maker's name, support address and web site above an Exit button. The
 * constructor reads the addresses and does all the work, so an open window does not follow a later
 * change of the settings.
 */
#include "frmContact.h"

#include <QLabel>

#include "ControlNames.h"
#include "FXImage.h"
#include "GuardedConnect.h"
#include "InfoCard.h"
#include "SSCommand.h"
#include "SiteSettings.h"
#include "SupportMail.h"

using namespace ControlNames;

frmContact::frmContact(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmContact"));
    setWindowTitle(QStringLiteral("Quorvex Design - Contact Information"));
    setFixedSize(kWidth, kHeight);
    InfoCard::dressWindow(this);

    FXImage2 = InfoCard::picture(this, InfoPictures::Emblem::Envelope, QRect(12, 12, kWidth - 24, 196));
    HeadingText = InfoCard::text(FXImage2, QStringLiteral("HeadingText"), QStringLiteral("Quorvex Design"),
                                 14, 26, 13, true);
    const QString webSite =
        SiteSettings::value(QStringLiteral("MakerWebSite"), QStringLiteral("http://www.quorvex.example/"));
    // One arg() call fills both places in a single pass. With two chained calls, a "%2" inside the
    // address would be taken for the web site's place.
    ContactText =
        InfoCard::text(FXImage2, QStringLiteral("ContactText"),
                       QStringLiteral("Makers of Velquin Intelligence Solvanti, the route automation "
                                      "for digital model railways.\n\nE-mail:  %1\nWeb:  %2")
                           .arg(SupportMail::address(), webSite),
                       46, 140, 9.5);

    cmdDone = named(new SSCommand(QStringLiteral("Exit"), this), QStringLiteral("cmdDone"));
    cmdDone->setFont(typeface(10, true));
    // The button starts at y = 220, 12 pixels below the card, which ends at 208.
    cmdDone->setGeometry(kWidth - 12 - 120, kHeight - 60, 120, 44);
    connectGuarded(cmdDone, &SSCommand::Click, this, [] { instance().unload(); });
}

frmContact::~frmContact() = default;

// One holder for the whole program, created on the first call; the Exit button unloads the window
// through it.
WindowInstance<frmContact>& frmContact::instance() {
    static WindowInstance<frmContact> window;
    return window;
}
