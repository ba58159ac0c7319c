/*
 * Lays out the general setup window and passes events and values between its controls and a
 * GeneralSetup object. User clicks, text changes and timer ticks go out through the handlers made
 * in connectControls; the rules come back through the GeneralSetupView overrides, which read or
 * set the controls and choose picture frames. The window itself holds only the frame numbers and
 * combines them with the current option and box values whenever a picture is redrawn. Controls
 * must be built before the rules exist, and the rules before the handlers that point to them.
 */
#include "frmGenSetup.h"

#include <QLabel>
#include <QLineEdit>

#include "Basic.h"
#include "ControlNames.h"
#include "FXImage.h"
#include "GeneralSetup.h"
#include "GuardedConnect.h"
#include "HelpPage.h"
#include "MainPictures.h"
#include "ProgramFolder.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SetupPictures.h"
#include "Timer.h"

using namespace ControlNames;

namespace {

constexpr std::uint32_t kFace = 0x8000000Fu;
constexpr std::uint32_t kButtonText = 0x80000012u;
constexpr std::uint32_t kNavy = 0x800000;
constexpr std::uint32_t kHeadlineFace = 0x302824;
constexpr std::uint32_t kHeadlineText = 0x30C8FF;

SSOption* option(QWidget* parent, const char* name, const char* caption) {
    auto* o = named(new SSOption(QLatin1String(caption), parent), QLatin1String(name));
    o->setForeColor(kButtonText);
    o->setFont(typeface(9));
    return o;
}

SSCheck* check(QWidget* parent, const char* name, const char* caption) {
    auto* c = named(new SSCheck(QLatin1String(caption), parent), QLatin1String(name));
    c->setForeColor(kButtonText);
    c->setFont(typeface(9));
    return c;
}

SSFrame* frame(QWidget* parent, const char* name, const char* caption) {
    auto* f = named(new SSFrame(QLatin1String(caption), parent), QLatin1String(name));
    f->setForeColor(kNavy);
    f->setAlignment(Qt::AlignLeft);
    f->setFont(typeface(9, true));
    return f;
}

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = named(new QLabel(QLatin1String(text), parent), QLatin1String(name));
    l->setFont(typeface(9));
    return l;
}

FXImage* holder(QWidget* parent, const QString& name, const QImage& picture) {
    auto* h = nameless(new FXImage(parent), name);
    h->setPicture(picture);
    // A child made before its parent is shown would appear along with it; hiding it explicitly
    // prevents that. The holder only stores a frame for the refresh methods to read.
    h->hide();
    return h;
}

// The timer is enabled as soon as it is made, but its ticks have no listener until connectControls
// has run.
Timer* timer(QObject* parent, const char* name, int interval) {
    auto* t = named(new Timer(parent, interval), QLatin1String(name));
    t->setEnabled(true);
    return t;
}

}  // namespace

// The order in the body matters: build makes the controls, the rules are given this window as
// their view, connectControls takes the rules' address, and Form_Load comes last. By then each
// control the rules may read or set exists and its handlers are in place, so changes made while
// loading are handled like later ones.
frmGenSetup::frmGenSetup(MainWindow mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindow_(std::move(mainWindow)) {
    setObjectName(QStringLiteral("frmGenSetup"));
    setWindowTitle(QStringLiteral("Velquin Intelligence - General Setups"));
    setWindowIcon(QIcon(QPixmap::fromImage(MainPictures::windowIcon())));
    setFixedSize(kWidth, kHeight);
    // The controls' own face, so they sit on the window without a frame of another grey.
    QPalette face = palette();
    face.setColor(QPalette::Window, Basic::ToQColor(0x8000000Fu));
    setPalette(face);
    setAutoFillBackground(true);
    build();
    // GeneralSetupView is a private base, so the conversion is only allowed inside this class.
    // Passing *this to make_unique would leave it to code that has no access to that base, hence
    // the cast here.
    setup_ = std::make_unique<GeneralSetup>(static_cast<GeneralSetupView&>(*this));
    connectControls();
    setup_->Form_Load();
}

WindowInstance<frmGenSetup>& frmGenSetup::instance() {
    static WindowInstance<frmGenSetup> window;
    return window;
}

// The members, setup_ among them, are destroyed right after this body, but the child controls live
// until QWidget's own destructor deletes them. Their handlers hold a bare pointer to the rules, so
// a signal raised in between would use a destroyed object. findChildren searches recursively and
// so also reaches the options inside the frames, and the timers. The destructor has to stay in
// this file too, because the header only declares GeneralSetup and unique_ptr needs the full type
// to delete it.
frmGenSetup::~frmGenSetup() {
    // Nothing a control says while it is taken down reaches the rules any more.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

void frmGenSetup::build() {
    SSPanel1 = named(new SSPanel(QStringLiteral("General Setups"), this), QStringLiteral("SSPanel1"));
    SSPanel1->setGeometry(8, 8, kWidth - 16, 42);
    SSPanel1->setBackColor(kHeadlineFace);
    SSPanel1->setForeColor(kHeadlineText);
    SSPanel1->setBevelInner(Bevel::Inset);
    SSPanel1->setFont(typeface(14, true));
    SSPanel1->setTextStyle(TextStyles::RaisedHeavy);

    SndCheck = check(this, "SndCheck", "Enable Sound");
    SndCheck->setGeometry(20, 60, 200, 26);

    Frame1 = frame(this, "Frame1", "Function");
    Frame1->setGeometry(12, 92, 215, 138);
    OptionLight = option(Frame1, "OptionLight", "Lights");
    OptionSmoke = option(Frame1, "OptionSmoke", "Smoke");
    OptionTelex = option(Frame1, "OptionTelex", "TELEX");
    // Positions are relative to the frame. The rows start at 24, 60 and 96 and are 34 high, so the
    // last ends at 130 inside the frame's 138.
    int y = 24;
    for (SSOption* o : {OptionLight, OptionSmoke, OptionTelex}) {
        o->setGeometry(12, y, 190, 34);
        y += 36;
    }

    SSFrame1 = frame(this, "SSFrame1", "System");
    SSFrame1->setGeometry(243, 92, 215, 88);
    chkMetric = check(SSFrame1, "chkMetric", "Metric");
    chkEnglish = check(SSFrame1, "chkEnglish", "English");
    chkMetric->setGeometry(14, 24, 180, 26);
    chkEnglish->setGeometry(14, 52, 180, 26);
    // Replaces the colour and font that check has just set. This look lasts until the pointer
    // first crosses a box; from then on applyUnitBoxLook decides it.
    for (SSCheck* c : {chkMetric, chkEnglish}) {
        c->setForeColor(kNavy);
        c->setFont(typeface(8));
    }

    Label1 = label(this, "Label1", "Momentum Factor:");
    Label1->setGeometry(243, 192, 122, 26);
    MomentumFactorText = nameless(new QLineEdit(this), QStringLiteral("MomentumFactorText"));
    MomentumFactorText->setFont(typeface(10));
    MomentumFactorText->setAlignment(Qt::AlignRight);
    MomentumFactorText->setGeometry(366, 191, 56, 28);
    Label2 = label(this, "Label2", "mSec");
    Label2->setGeometry(426, 192, 36, 26);

    Frame2 = frame(this, "Frame2", "Running Mode");
    Frame2->setGeometry(12, 240, 215, 118);
    TrayOption = option(Frame2, "TrayOption", "Tray");
    TaskBarOption = option(Frame2, "TaskBarOption", "Task Bar");
    InteractiveOption = option(Frame2, "InteractiveOption", "Interactive");
    // Rows at 24, 54 and 84, each 28 high, end at 112 inside the frame's 118.
    y = 24;
    for (SSOption* o : {TrayOption, TaskBarOption, InteractiveOption}) {
        o->setGeometry(14, y, 180, 28);
        y += 30;
    }

    Label3 = label(this, "Label3", "Turn System Power OFF when Scheduled Route is Done");
    Label3->setWordWrap(true);
    // Works on a copy of the label's palette, so that only the text colour differs from what the
    // label had.
    QPalette navy = Label3->palette();
    navy.setColor(QPalette::WindowText, Basic::ToQColor(kNavy));
    Label3->setPalette(navy);
    Label3->setGeometry(243, 236, 215, 48);
    SchedDonePowerCheck = nameless(new SSCheck(this), QStringLiteral("SchedDonePowerCheck"));
    // The box has no caption of its own, only the picture from refreshPowerPicture: mark and frame
    // together are 46 by 28, which fits in 90 by 40.
    SchedDonePowerCheck->setGeometry(243, 288, 90, 40);

    SSPanel2 = named(new SSPanel(QStringLiteral("Help"), this), QStringLiteral("SSPanel2"));
    SSPanel2->setGeometry(12, kHeight - 52, 120, 38);
    SSPanel2->setFont(typeface(10, true));
    SSPanel2->setForeColor(kNavy);
    SSPanel2->setHoverHighlight(true);
    SSPanel2->setCursor(Qt::PointingHandCursor);
    cmdDone = named(new SSCommand(this), QStringLiteral("cmdDone"));
    cmdDone->setCaption(QStringLiteral("Done"));
    cmdDone->setFont(typeface(10, true));
    cmdDone->setGeometry(kWidth - 132, kHeight - 52, 120, 38);

    using SetupPictures::Function;
    // For each function the first holder keeps frame 0 and the second frame 1;
    // refreshFunctionPictures relies on this pairing. Function is the SetupPictures enum from here
    // to the end of build.
    PicLight1 = holder(this, QStringLiteral("PicLight1"), SetupPictures::function(Function::Lights, 0));
    PicLight2 = holder(this, QStringLiteral("PicLight2"), SetupPictures::function(Function::Lights, 1));
    PicSmoke1 = holder(this, QStringLiteral("PicSmoke1"), SetupPictures::function(Function::Smoke, 0));
    PicSmoke2 = holder(this, QStringLiteral("PicSmoke2"), SetupPictures::function(Function::Smoke, 1));
    PicTelex1 = holder(this, QStringLiteral("PicTelex1"), SetupPictures::function(Function::Telex, 0));
    PicTelex2 = holder(this, QStringLiteral("PicTelex2"), SetupPictures::function(Function::Telex, 1));
    for (int i = 0; i < 4; ++i)
        SchedPic[std::size_t(i)] =
            holder(this, QStringLiteral("SchedPic%1").arg(i + 1), SetupPictures::powerFrame(i));

    Timer1 = timer(this, "Timer1", 800);
    Timer2 = timer(this, "Timer2", 1000);
    Timer3 = timer(this, "Timer3", 500);
    SchedPowerTimer = timer(this, "SchedPowerTimer", 600);
}

void frmGenSetup::connectControls() {
    // The handlers copy this bare pointer, so setup_ must be filled before this method runs and
    // must not be replaced afterwards.
    GeneralSetup* rules = setup_.get();
    connectGuarded(chkEnglish, &SSCheck::Click, this, [rules](int value) { rules->chkEnglish_Click(value); });
    connectGuarded(chkMetric, &SSCheck::Click, this, [rules](int value) { rules->chkMetric_Click(value); });
    // Both unit boxes share the hover handlers; capturing unit by value gives each handler its own
    // box.
    for (SSCheck* unit : {chkEnglish, chkMetric}) {
        connectGuarded(unit, &SSCheck::MouseOver, this, [this, unit] { applyUnitBoxLook(unit, true); });
        connectGuarded(unit, &SSCheck::MouseOut, this, [this, unit] { applyUnitBoxLook(unit, false); });
    }
    // The three run mode options report each choice to the rules at once. The sound box has no
    // handler here; its value is read through boxValue when the rules ask for it.
    connectGuarded(TrayOption, &SSOption::Click, this, [rules] { rules->RunModeChosen(RunMode::Tray); });
    connectGuarded(TaskBarOption, &SSOption::Click, this,
                   [rules] { rules->RunModeChosen(RunMode::TaskBar); });
    connectGuarded(InteractiveOption, &SSOption::Click, this,
                   [rules] { rules->RunModeChosen(RunMode::Interactive); });
    // A click on a function option only redraws the pictures, since the round mark is part of the
    // picture and would otherwise show the old choice. The choice itself is read through
    // functionSelected.
    for (SSOption* function : {OptionLight, OptionSmoke, OptionTelex})
        connectGuarded(function, &SSOption::Click, this, &frmGenSetup::refreshFunctionPictures);
    // As with the function options, the tick is painted into the picture and has to be redrawn
    // after each click.
    connectGuarded(SchedDonePowerCheck, &SSCheck::Click, this, &frmGenSetup::refreshPowerPicture);
    connectGuarded(MomentumFactorText, &QLineEdit::textChanged, this,
                   [rules](const QString& text) { rules->MomentumFactorText_Change(text); });
    connectGuarded(SSPanel2, &SSPanel::Click, this,
                   [] { HelpPage::open(ProgramFolder::file(QStringLiteral("Docs/GeneralSetups.HTM"))); });
    connectGuarded(cmdDone, &SSCommand::Click, this, [this] {
        // The rules decide whether the window may go: when cmdDone_Click returns false it stays
        // open with the entries as they are.
        if (setup_->cmdDone_Click()) close();
    });
    connectGuarded(Timer1, &Timer::Tick, this, [rules] { rules->Timer1_Timer(); });
    connectGuarded(Timer2, &Timer::Tick, this, [rules] { rules->Timer2_Timer(); });
    connectGuarded(Timer3, &Timer::Tick, this, [rules] { rules->Timer3_Timer(); });
    connectGuarded(SchedPowerTimer, &Timer::Tick, this, [rules] { rules->SchedPowerTimer_Timer(); });
}

// onto is true while the pointer is over the box. The rules supply font size, weight and colour,
// so both states are set in full and nothing has to be remembered to undo the hover look.
void frmGenSetup::applyUnitBoxLook(SSCheck* unit, bool onto) {
    const GeneralSetup::CaptionLook look = GeneralSetup::unitBoxLook(onto);
    unit->setFont(typeface(look.fontSize, look.bold));
    unit->setForeColor(look.colour);
}

// ---------------------------------------------------------------------------------------------------------
// Pictures

void frmGenSetup::refreshFunctionPictures() {
    // The pairs must stand in the order of Function's numeric values, because the enum is cast to
    // an index both here and in functionFrame_. A new function needs a pair here, an entry in the
    // loop and a larger functionFrame_.
    const std::array<std::pair<FXImage*, FXImage*>, 3> frames{
        std::pair{PicLight1, PicLight2}, std::pair{PicSmoke1, PicSmoke2}, std::pair{PicTelex1, PicTelex2}};
    for (Function which : {Function::Lights, Function::Smoke, Function::Telex}) {
        const auto& [first, second] = frames[std::size_t(which)];
        // Frame 0 takes the first holder and any other number the second.
        const FXImage* shown = functionFrame_[std::size_t(which)] == 0 ? first : second;
        SSOption* o = functionOption(which);
        // All three options are redrawn on each call, as choosing one can change the mark of
        // another. The mark is painted onto a new image, so the holder's picture stays unmarked
        // for the next round.
        o->setPicture(SetupPictures::withOptionMark(shown->Picture(), o->Value()));
    }
}

// powerFrame_ indexes SchedPic directly, so it has to be 0 to 3. The box's value goes through
// unchanged, which lets the mark show clear, ticked or greyed.
void frmGenSetup::refreshPowerPicture() {
    SchedDonePowerCheck->setPicture(SetupPictures::withCheckMark(
        SchedPic[std::size_t(powerFrame_)]->Picture(), SchedDonePowerCheck->Value()));
}

// Stores the frame before redrawing, so that a later redraw caused by a click keeps the same point
// of the blink.
void frmGenSetup::showFunctionPicture(Function which, int frame) {
    functionFrame_[std::size_t(which)] = frame;
    refreshFunctionPictures();
}

void frmGenSetup::showPowerPicture(int frame) {
    powerFrame_ = frame;
    refreshPowerPicture();
}

// ---------------------------------------------------------------------------------------------------------
// The controls as the rules see them

SSCheck* frmGenSetup::box(Box which) const {
    switch (which) {
        case Box::Sound:
            return SndCheck;
        case Box::English:
            return chkEnglish;
        case Box::Metric:
            return chkMetric;
        case Box::SchedulePower:
            return SchedDonePowerCheck;
    }
    // Reached only for a value outside the enum. Callers use the result without a null check, so
    // some box is returned in any case.
    return SndCheck;
}

SSOption* frmGenSetup::functionOption(Function which) const {
    switch (which) {
        case Function::Lights:
            return OptionLight;
        case Function::Smoke:
            return OptionSmoke;
        case Function::Telex:
            return OptionTelex;
    }
    // Like the end of box, this keeps the result usable for callers that do not test for null.
    return OptionLight;
}

int frmGenSetup::boxValue(Box which) const {
    return box(which)->Value();
}

// Does not redraw the power box's picture itself; its mark follows through the box's Click handler
// or the next showPowerPicture.
void frmGenSetup::setBoxValue(Box which, int value) {
    box(which)->setValue(value);
}

bool frmGenSetup::functionSelected(Function which) const {
    return functionOption(which)->Value();
}

void frmGenSetup::selectFunction(Function which) {
    functionOption(which)->setValue(true);
}

void frmGenSetup::selectRunMode(RunMode mode) {
    switch (mode) {
        case RunMode::Tray:
            TrayOption->setValue(true);
            break;
        case RunMode::TaskBar:
            TaskBarOption->setValue(true);
            break;
        case RunMode::Interactive:
            InteractiveOption->setValue(true);
            break;
    }
}

QString frmGenSetup::momentumText() const {
    return MomentumFactorText->text();
}

// Qt emits textChanged for text set by code as well, so a changed text goes on to
// MomentumFactorText_Change just like typing. Setting the text already there emits nothing.
void frmGenSetup::setMomentumText(const QString& text) {
    MomentumFactorText->setText(text);
}

void frmGenSetup::showUnitsOnMain(bool englishUnits) {
    // Either callback may be left empty by whoever makes the window; calling an empty
    // std::function would throw, so it is tested first.
    if (mainWindow_.showUnits) mainWindow_.showUnits(englishUnits);
}

void frmGenSetup::showTrayOptionOnMain(bool tray) {
    if (mainWindow_.showTrayOption) mainWindow_.showTrayOption(tray);
}
