/*
 * Lays out the fixed-size update window and connects its two buttons. A click on the check button
 * goes to the UpdateCheck, which is given this window as its UpdateDisplay; the show and enable
 * methods pass what they are told to the matching control. Done skips the check and closes the
 * window. The controls are therefore built before the check is.
 */
#include "frmFernwick.h"

#include <QLabel>
#include <QStatusBar>

#include "CoolProgressBar.h"
#include "GuardedConnect.h"
#include "MorphButton.h"
#include "PropertyBag.h"
#include "UpdateCheck.h"
#include "UpdatePanel.h"
#include "UpdatePictures.h"

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 196;
constexpr int kLogoSide = 104;

QFont typeface(double points, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// Returns the pointer with its own type, so that a control can be created, named and stored in one
// expression.
template <typename Control>
Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// The button gets its look in one go: the bag is filled first and ReadProperties takes it over.
// Numbers are wrapped as qint32 so that each variant holds exactly that type.
MorphButton* morphButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = named(new MorphButton(parent), name);
    PropertyBag bag;
    bag.WriteProperty("BTYPE", QVariant::fromValue<qint32>(3));
    bag.WriteProperty("TX", caption);
    bag.WriteProperty("FONT", typeface(10, true));
    bag.WriteProperty("COLTYPE", QVariant::fromValue<qint32>(1));
    bag.WriteProperty("FOCUSR", true);
    bag.WriteProperty("FCOLO", QVariant::fromValue<qint32>(0xFF0000));
    bag.WriteProperty("UMCOL", true);
    bag.WriteProperty("PICPOS", QVariant::fromValue<qint32>(0));
    button->ReadProperties(bag);
    return button;
}

UpdatePanel* captionPanel(QWidget* parent, const QString& name, const QString& text, double points) {
    auto* panel = named(new UpdatePanel(parent), name);
    panel->setText(text);
    panel->setFont(typeface(points, true));
    return panel;
}

}  // namespace

// The program is taken by value because its parts are used in two stages: the progress settings
// are read here for the bar, then the whole is moved into the check.
frmFernwick::frmFernwick(UpdateProgram program, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmFernwick"));
    setWindowTitle(QString::fromLatin1(kCaption));
    setFixedSize(kWidth, kHeight);

    MainPanel = captionPanel(this, QStringLiteral("MainPanel"), QString::fromLatin1(kMainCaption), 16);
    MainPanel->setGeometry(8, 8, kWidth - 16, 46);

    UpdateLogo = named(new MorphButton(this), QStringLiteral("UpdateLogo"));
    {
        PropertyBag bag;
        bag.WriteProperty("BTYPE", QVariant::fromValue<qint32>(3));
        bag.WriteProperty("TX", QString());
        bag.WriteProperty("COLTYPE", QVariant::fromValue<qint32>(1));
        bag.WriteProperty("FOCUSR", false);
        bag.WriteProperty("PICPOS", QVariant::fromValue<qint32>(4));
        // Pressed in while a check runs.
        bag.WriteProperty("CHECK", true);
        UpdateLogo->ReadProperties(bag);
    }
    // The picture is 16 pixels smaller than its button, 88 against 104. The same one serves for
    // both states, so hovering does not change it.
    UpdateLogo->setPictureNormal(UpdatePictures::logo(kLogoSide - 16));
    UpdateLogo->setPictureOver(UpdatePictures::logo(kLogoSide - 16));
    UpdateLogo->setGeometry(8, 62, kLogoSide, kLogoSide);
    UpdateLogo->setAccessibleName(QStringLiteral("UpdateLogo"));
    // A picture to look at: the check runs from its own button.
    UpdateLogo->setAttribute(Qt::WA_TransparentForMouseEvents);
    UpdateLogo->setFocusPolicy(Qt::NoFocus);

    // The right-hand column starts at 8 + 104 + 8 = 120 and is 480 - 8 - 120 = 352 wide. The two
    // buttons fill it: 222, a gap of 8, and 122.
    const int right = 8 + kLogoSide + 8;
    InfoPanel = captionPanel(this, QStringLiteral("InfoPanel"), QString::fromLatin1(kInfoCaption), 11);
    InfoPanel->setToolTip(QStringLiteral("Update Information Panel"));
    InfoPanel->setGeometry(right, 62, kWidth - 8 - right, 40);

    ProgressBar1 = named(new CoolProgressBar(this), QStringLiteral("ProgressBar1"));
    {
        PropertyBag bag;
        // The colour has its top bit set and exceeds the largest positive qint32; the cast keeps
        // its bits in a signed value. The end colour below is cast for the same reason.
        bag.WriteProperty("BackColor", QVariant::fromValue<qint32>(qint32(0x80000018u)));
        bag.WriteProperty("BorderStyle", QVariant::fromValue<qint16>(1));
        bag.WriteProperty("Color2", QVariant::fromValue<qint32>(qint32(program.progressEndColour)));
        bag.WriteProperty("Color1", QVariant::fromValue<qint32>(0xFFC0C0));
        // The maximum is stored in 16 bits here, so progressMax has to stay within 32767.
        bag.WriteProperty("Max", QVariant::fromValue<qint16>(qint16(program.progressMax)));
        bag.WriteProperty("Value", QVariant::fromValue<qint16>(0));
        ProgressBar1->ReadProperties(bag);
    }
    ProgressBar1->setToolTip(program.progressTip);
    ProgressBar1->setAccessibleName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(right, 108, kWidth - 8 - right, 18);

    cmdUpdateCheck = morphButton(this, QStringLiteral("cmdUpdateCheck"), QStringLiteral("Check for Updates"));
    cmdUpdateCheck->setPictureNormal(UpdatePictures::checkButton(false));
    cmdUpdateCheck->setPictureOver(UpdatePictures::checkButton(true));
    cmdUpdateCheck->setGeometry(right, 132, 222, 34);
    cmdDone = morphButton(this, QStringLiteral("cmdDone"), QStringLiteral("Done"));
    cmdDone->setGeometry(right + 230, 132, kWidth - 8 - right - 230, 34);

    StatusBar1 = named(new QStatusBar(this), QStringLiteral("StatusBar1"));
    // The window has a fixed size, so a grip would have nothing to resize.
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(0, kHeight - 24, kWidth, 24);
    // Stretch factors 3 and 2 share out the spare width. Object names count from 1 while the array
    // counts from 0.
    for (int i = 0; i < 2; ++i) {
        auto* label = named(new QLabel(StatusBar1), QStringLiteral("StatusBar1Panel%1").arg(i + 1));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setMinimumWidth(10);
        StatusBar1->addWidget(label, i == 0 ? 3 : 2);
        statusPanels_[i] = label;
    }

    // Comes after every control is built, since the check receives this window to show things on.
    // It also has to follow the bar's setup, because the move takes the contents of program away.
    check_ = new UpdateCheck(std::move(program), *this, this);
    connectGuarded(cmdUpdateCheck, &MorphButton::Click, check_, &UpdateCheck::cmdUpdateCheck_Click);
    connectGuarded(cmdDone, &MorphButton::Click, this, &frmFernwick::cmdDone_Click);
}

frmFernwick::~frmFernwick() {
    // The check shows through this window: it goes while the window is still whole.
    delete check_;
}

void frmFernwick::cmdDone_Click() {
    close();
}

// Whatever is not Panel::Main lands on the information panel.
UpdatePanel* frmFernwick::panel(Panel which) const {
    return which == Panel::Main ? MainPanel : InfoPanel;
}

void frmFernwick::showPanelText(Panel which, const QString& text) {
    panel(which)->setText(text);
}

void frmFernwick::showPanelColour(Panel which, std::uint32_t colour) {
    panel(which)->setTextColour(colour);
}

void frmFernwick::showPanelLook(Panel which, int look) {
    panel(which)->setLook(look);
}

void frmFernwick::showProgressRange(int min, int max) {
    ProgressBar1->setMin(min);
    ProgressBar1->setMax(max);
}

void frmFernwick::showProgress(int value) {
    ProgressBar1->setValue(value);
}

void frmFernwick::enableCheckButton(bool enabled) {
    cmdUpdateCheck->setEnabled(enabled);
}

// The logo lets mouse events through, so its pressed state follows this call and not the user's
// clicks.
void frmFernwick::showCheckRunning(bool running) {
    UpdateLogo->setValue(running);
}

// Panels are numbered from 1, so panel 1 is statusPanels_[0]. Numbers outside 1 and 2 are ignored.
void frmFernwick::showStatus(int panel, const QString& text) {
    if (panel >= 1 && panel <= 2) statusPanels_[panel - 1]->setText(text);
}

void frmFernwick::showDoneCaption(const QString& caption) {
    cmdDone->setCaption(caption);
}
