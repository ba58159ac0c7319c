/*
 * Puts the disclaimer in front of the user and turns the answer into one of two ways on. Accepting
 * unloads this window and shows the main one; refusing shows a farewell message and then asks for
 * the program's end. The text, with the legal line from the settings, is put together once in the
 * constructor.
 */
#include "frmDisclaimer.h"

#include <QLabel>

#include "ControlNames.h"
#include "EndProgram.h"
#include "FXImage.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "InfoCard.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "SSCommand.h"
#include "SiteSettings.h"
#include "Start.h"
#include "mExtendedMsgBox.h"

using namespace ControlNames;

frmDisclaimer::frmDisclaimer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDisclaimer"));
    setWindowTitle(QStringLiteral("Disclaimer"));
    setFixedSize(kWidth, kHeight);
    InfoCard::dressWindow(this);

    FXImage2 = InfoCard::picture(this, InfoPictures::Emblem::Scroll, QRect(12, 12, kWidth - 24, 296));
    HeadingText = InfoCard::text(FXImage2, QStringLiteral("HeadingText"), QStringLiteral("Disclaimer"), 14,
                                 26, 13, true);
    QString text = QStringLiteral(
        "Solvanti sends commands to your command station exactly as your routes tell it to. It cannot see "
        "your layout: a train left on the wrong track, a turnout set by hand or a wire that came loose are "
        "beyond its reach.\n\nRun new routes under watch first and keep the track power switch within reach. "
        "The program is provided as it is, without any warranty; its makers are not liable for any damage to "
        "trains, layouts or anything else that comes from its use.");
    // The blank line belongs to the legal line, so without one the text does not end in empty
    // space.
    if (const QString legal = SiteSettings::legalLine(); !legal.isEmpty())
        text += QStringLiteral("\n\n") + legal;
    // The label reaches from 46 to 282 on a card 296 high, so a longer text needs a higher card
    // and window.
    DisclaimerText = InfoCard::text(FXImage2, QStringLiteral("DisclaimerText"), text, 46, 236, 9.5);

    cmdAccept = named(new SSCommand(QStringLiteral("I Accept"), this), QStringLiteral("cmdAccept"));
    cmdAccept->setFont(typeface(10, true));
    cmdAccept->setForeColor(0x006400);
    // Counted from the right edge: margin, Exit, gap, Accept. That puts Accept at 256 to 376 and
    // Exit at 388 to 508 of 520.
    cmdAccept->setGeometry(kWidth - 12 - 120 - 12 - 120, kHeight - 60, 120, 44);
    cmdExit = named(new SSCommand(QStringLiteral("Exit"), this), QStringLiteral("cmdExit"));
    cmdExit->setFont(typeface(10, true));
    cmdExit->setGeometry(kWidth - 12 - 120, kHeight - 60, 120, 44);

    connectGuarded(cmdAccept, &SSCommand::Click, this, &frmDisclaimer::cmdAccept_Click);
    connectGuarded(cmdExit, &SSCommand::Click, this, &frmDisclaimer::cmdExit_Click);
}

frmDisclaimer::~frmDisclaimer() = default;

// The holder is created on the first call and shared from then on; cmdAccept_Click() unloads
// through it.
WindowInstance<frmDisclaimer>& frmDisclaimer::instance() {
    static WindowInstance<frmDisclaimer> window;
    return window;
}

// The disclaimer is unloaded before the main window is shown. After unload() no member is used, so
// this works even if the object is gone by then.
void frmDisclaimer::cmdAccept_Click() {
    instance().unload();
    Start::ShowMainWindow();
}

void frmDisclaimer::cmdExit_Click() {
    Globals::MsgText = QStringLiteral("I Do Not Accept the Disclaimer and choose to EXIT the program!") +
                       Globals::NewLine + Globals::NewLine;
    // The message must come before the call that ends the program. Its result is only stored in
    // Globals; it does not decide whether the program goes on.
    Globals::MsgResult =
        QString::number(ExtMsgBox(Globals::MsgText, MsgBoxStyle::Information,
                                  QStringLiteral("Velquin Intelligence Solvanti - Exiting Program"), 0,
                                  ProgramFolder::file(QStringLiteral("\\AnimatedCursors\\Comm.ani"))));
    // The disclaimer comes before the main window, so there is no route to lose; should it follow one, its
    // unsaved edits are asked about like at every other end.
    endProgramFromWindow();
}
