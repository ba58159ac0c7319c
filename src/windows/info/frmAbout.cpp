/*
 * Builds the about window in its constructor and places it over the route launcher window. Two
 * things wait until the window becomes active: changeEvent() then runs Form_Activate(), which
 * fills in the legal line and reveals the picture. The Done button unloads the window held by
 * instance(), so the window is meant to be opened through that.
 */
#include "frmAbout.h"

#include <QEvent>
#include <QLabel>

#include "ControlNames.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "GuardedConnect.h"
#include "InfoCard.h"
#include "InfoPictures.h"
#include "MorphButton.h"
#include "PropertyBag.h"
#include "SSPanel.h"
#include "SiteSettings.h"
#include "frmConfirmAutoRoute.h"

using namespace ControlNames;

namespace {

// Who made the effect labels and pictures this window shows.
const char* const kSupplierCredits[5] = {
    "Effect labels and effect pictures:", "the Solvanti widget library,", "drawn with the Qt toolkit.",
    "Qt is used under the terms of",      "the GNU LGPL, version 3.",
};

// The settings are collected in a bag and reach the button only through ReadProperties(), so a new
// one must be written before that call. The caller sets the position.
MorphButton* doneButton(QWidget* parent) {
    auto* button = named(new MorphButton(parent), QStringLiteral("cmdOK"));
    PropertyBag bag;
    bag.WriteProperty("BTYPE", QVariant::fromValue<qint32>(3));
    bag.WriteProperty("TX", QStringLiteral("Done"));
    bag.WriteProperty("FONT", typeface(10, true));
    bag.WriteProperty("COLTYPE", QVariant::fromValue<qint32>(1));
    bag.WriteProperty("FOCUSR", true);
    bag.WriteProperty("BCOL", QVariant::fromValue<qint32>(0xC8D0D4));
    bag.WriteProperty("FCOLO", QVariant::fromValue<qint32>(0xFF0000));
    bag.WriteProperty("MPTR", QVariant::fromValue<qint16>(1));
    button->ReadProperties(bag);
    return button;
}

}  // namespace

frmAbout::frmAbout(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Velquin Intelligence Solvanti"));
    setFixedSize(kWidth, kHeight);
    InfoCard::dressWindow(this);

    fxAbout1 = nameless(new FXImage(this), QStringLiteral("fxAbout1"));
    fxAbout1->setGeometry(16, 16, 128, 128);
    // A 102 pixel emblem on a 126 pixel square leaves a margin of 12 on every side.
    fxAbout1->setPicture(InfoPictures::card(InfoPictures::Emblem::Railway, QSize(126, 126), 102));
    // An explicit hide() outlasts the showing of the parent, so the picture stays away until
    // Form_Activate() makes it visible.
    fxAbout1->hide();

    fxlblComments =
        named(new FXLabel(QStringLiteral("Velquin Intelligence"), this), QStringLiteral("fxlblComments"));
    fxlblComments->setFont(typeface(13, true));
    // The 176 is the left edge of 160 plus a right margin of 16: the text is 294 wide and ends at
    // 454 of 470.
    fxlblComments->setGeometry(160, 16, kWidth - 176, 36);
    FXLabel4 = named(new FXLabel(QStringLiteral("Solvanti"), this), QStringLiteral("FXLabel4"));
    FXLabel4->setFont(typeface(26, true));
    FXLabel4->setForeColor(0x8B0000);
    FXLabel4->setGeometry(160, 58, kWidth - 176, 52);
    SSPanel1 = named(new SSPanel(QStringLiteral("Version 4.0.1"), this), QStringLiteral("SSPanel1"));
    SSPanel1->setFont(typeface(10, true));
    SSPanel1->setBevelOuter(Bevel::Inset);
    SSPanel1->setGeometry(160, 116, kWidth - 176, 28);
    SSPanel2 = nameless(new SSPanel(this), QStringLiteral("SSPanel2"));
    SSPanel2->setFont(typeface(9));
    SSPanel2->setBevelOuter(Bevel::Inset);
    SSPanel2->setGeometry(16, 156, kWidth - 32, 58);

    // The array and kSupplierCredits must keep the same length, since one index serves both. The
    // index starts at 0 but the number given to element() at 1. The rows run from y = 226 to 316
    // and end at x = 306, left of the Done button, which starts at 344.
    for (int i = 0; i < int(Label.size()); ++i) {
        Label[i] = named(new QLabel(QLatin1String(kSupplierCredits[i]), this), element("Label", i + 1));
        Label[i]->setFont(typeface(8.5));
        Label[i]->setGeometry(16, 226 + 18 * i, 290, 18);
    }
    // The first line is the heading of the credits, so it trades the loop's font for a bold one.
    Label[0]->setFont(typeface(8.5, true));

    cmdOK = doneButton(this);
    cmdOK->setGeometry(kWidth - 16 - 110, kHeight - 16 - 40, 110, 40);
    connectGuarded(cmdOK, &MorphButton::Click, this, [] { instance().unload(); });

    // Load: centred on the route launcher window, which this loads (unseen) to learn where it is.
    const frmConfirmAutoRoute* launcher = frmConfirmAutoRoute::instance().get();
    // Half the difference in size is added to the launcher's corner: with x = 100 and a width of
    // 870, this window goes to 100 + (870 - 470) / 2 = 300. A smaller launcher makes the offset
    // negative, and this window then overlaps it evenly.
    move(launcher->x() + (launcher->width() - width()) / 2,
         launcher->y() + (launcher->height() - height()) / 2);
}

frmAbout::~frmAbout() = default;

// The holder is created on the first call and shared by all callers after that.
WindowInstance<frmAbout>& frmAbout::instance() {
    static WindowInstance<frmAbout> window;
    return window;
}

// Qt sends this event on losing activation as well, hence the second test. Form_Activate() runs on
// each activation, so its steps must bear repeating.
void frmAbout::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RunGuarded([this] { Form_Activate(); });
}

void frmAbout::Form_Activate() {
    cmdOK->Refresh();
    SSPanel2->setCaption(QChar(169) + SiteSettings::legalLine());
    fxAbout1->setVisible(true);
}
