/*
 * Builds the learn-and-play window and serves as the view of a LearnPlayRecorder, which holds the
 * behaviour. Clicks travel from the controls to the recorder; the recorder reads addresses, knob
 * and direction back through the view methods and uses them to show states, captions and the
 * cover. The controls must exist before the recorder, which is given three of the timers, and the
 * recorder before the connections, which hold a pointer to it.
 */
#include "frmLearnPlay.h"

#include <QLabel>
#include <QLineEdit>

#include "Basic.h"
#include "ControlNames.h"
#include "FXImage.h"
#include "GuardedConnect.h"
#include "Knob.h"
#include "LearnPlayPictures.h"
#include "LearnPlayRecorder.h"
#include "LedDisplay.h"
#include "MainPictures.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Selector.h"
#include "Timer.h"
#include "Toggle.h"

using namespace ControlNames;

namespace {

constexpr std::uint32_t kHeadlineFace = 0x302824;
constexpr std::uint32_t kHeadlineText = 0x30C8FF;
constexpr std::uint32_t kNavy = 0x800000;
// The cover fills this rectangle, and build places every instrument inside it. An instrument moved
// outside would no longer be covered while the cover is up; the headline above and the three
// buttons below stay in view.
const QRect kInstrumentArea(8, 56, 684, 326);

QLabel* label(QWidget* parent, const char* name, const char* text, bool bold = false) {
    auto* l = named(new QLabel(QLatin1String(text), parent), QLatin1String(name));
    l->setFont(typeface(9, bold));
    return l;
}

// Sets no validator or length limit, so the recorder receives whatever was typed, an empty text
// included.
QLineEdit* addressBox(QWidget* parent, const char* name, const char* tip) {
    auto* box = nameless(new QLineEdit(parent), QLatin1String(name));
    box->setFont(typeface(10));
    box->setAlignment(Qt::AlignRight);
    box->setToolTip(QLatin1String(tip));
    return box;
}

SSCommand* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = named(new SSCommand(parent), QLatin1String(name));
    b->setCaption(QLatin1String(caption));
    b->setFont(typeface(10, true));
    b->setForeColor(kNavy);
    return b;
}

Toggle* toggle(QWidget* parent, const char* name, const char* caption) {
    auto* t = named(new Toggle(parent), QLatin1String(name));
    t->setCaption(QLatin1String(caption));
    t->setToolTip(QLatin1String(caption));
    t->setAccessibleName(QLatin1String(name));
    t->setFont(typeface(8));
    return t;
}

// The state label beside a toggle: "ON" or "OFF" on a dark face.
SSPanel* stateLabel(QWidget* parent, const char* name) {
    auto* p = named(new SSPanel(parent), QLatin1String(name));
    p->setBackColor(kHeadlineFace);
    p->setBevelOuter(Bevel::Inset);
    p->setFont(typeface(9, true));
    return p;
}

// The background is the same colour value the constructor gives the window, so the area the kept
// aspect ratio leaves free blends in.
FXImage* picture(QWidget* parent, const char* name, const QImage& image) {
    auto* i = nameless(new FXImage(parent), QLatin1String(name));
    i->setPicture(image);
    i->setShowEdge(false);
    i->setKeepAspect(true);
    i->setBackColor(0x8000000Fu);
    return i;
}

// All steps share one delay, taken from the recorder, so a change there reaches the three timers
// together.
Timer* stepTimer(QObject* parent, const char* name) {
    return named(new Timer(parent, LearnPlayRecorder::kRecordDelayMs), QLatin1String(name));
}

}  // namespace

// Qt::Window keeps this a window of its own even when a parent is given. The size is fixed because
// build uses set coordinates and no layout follows a resize. The editor and the device commands
// come in by reference and are not owned by the window.
frmLearnPlay::frmLearnPlay(StepListEditor& editor, DeviceCommands& commands, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmLearnPlay"));
    setWindowTitle(QStringLiteral("Velquin Solvanti - Learn/Play"));
    setWindowIcon(QIcon(QPixmap::fromImage(MainPictures::windowIcon())));
    setFixedSize(kWidth, kHeight);
    // The controls' own face, so they sit on the window without a frame of another grey.
    QPalette face = palette();
    face.setColor(QPalette::Window, Basic::ToQColor(0x8000000Fu));
    setPalette(face);
    setAutoFillBackground(true);
    // Has to come before the recorder is made: the timers passed to it are still unset until build
    // has run.
    build();
    recorder_ =
        std::make_unique<LearnPlayRecorder>(editor, commands, static_cast<LearnPlayView&>(*this),
                                            LearnPlayRecorder::Timers{LearnTimer, LearnToTimer, DecTimer});
    connectControls();
    // Comes last, so that whatever the recorder shows while loading finds finished controls, and
    // any click signal this sets off finds its handler.
    recorder_->Form_Load();
}

// One holder serves all callers; it is created on the first call and lasts until the program ends.
WindowInstance<frmLearnPlay>& frmLearnPlay::instance() {
    static WindowInstance<frmLearnPlay> window;
    return window;
}

// The recorder is a member and goes before the child controls, which the QWidget base deletes
// afterwards. The handlers hold a plain pointer to it, so a late signal would call into a
// destroyed object. findChildren searches nested children too, and the timers are among them.
frmLearnPlay::~frmLearnPlay() {
    // Nothing a control says while it is taken down reaches the recorder any more.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

// Creation order matters: a later sibling lies above an earlier one, so the cover, made after the
// instruments, starts on top of them.
void frmLearnPlay::build() {
    LearnPlayPanel =
        named(new SSPanel(QStringLiteral("Learn / Play"), this), QStringLiteral("LearnPlayPanel"));
    LearnPlayPanel->setGeometry(8, 8, kWidth - 16, 42);
    LearnPlayPanel->setBackColor(kHeadlineFace);
    LearnPlayPanel->setForeColor(kHeadlineText);
    LearnPlayPanel->setBevelInner(Bevel::Inset);
    LearnPlayPanel->setFont(typeface(14, true));
    LearnPlayPanel->setTextStyle(TextStyles::RaisedHeavy);

    // The train.
    TrainAddressLabel = label(this, "TrainAddressLabel", "Train/Engine #", true);
    TrainAddressLabel->setGeometry(20, 68, 110, 24);
    LearnTrainAddress = addressBox(this, "LearnTrainAddress", "Train/Engine Digital Address");
    LearnTrainAddress->setGeometry(132, 66, 64, 28);
    SpeedKnob = nameless(new Knob(this), QStringLiteral("SpeedKnob"));
    SpeedKnob->setToolTip(QStringLiteral("Speed Control"));
    SpeedKnob->setGeometry(20, 102, 150, 150);
    DirectionSelector = nameless(new Selector(this), QStringLiteral("DirectionSelector"));
    DirectionSelector->setCaptions({QStringLiteral("Forward "), QStringLiteral("Reverse ")});
    DirectionSelector->setToolTip(QStringLiteral("Direction"));
    DirectionSelector->setFont(typeface(8));
    DirectionSelector->setGeometry(204, 60, 136, 110);
    SpeedMeter = nameless(new LedDisplay(this), QStringLiteral("SpeedMeter"));
    // Two digits hold 0 to 99; SpeedLabel below is plain text and has no such width.
    SpeedMeter->setDigits(2);
    SpeedMeter->setToolTip(QStringLiteral("Speed Meter"));
    SpeedMeter->setGeometry(346, 68, 82, 52);
    Label6 = label(this, "Label6", "Speed:");
    Label6->setGeometry(346, 126, 50, 22);
    SpeedLabel = label(this, "SpeedLabel", "0", true);
    SpeedLabel->setGeometry(398, 126, 30, 22);
    StopToggle = toggle(this, "StopToggle", "Stop Train/Engine");
    StopToggle->setGeometry(190, 178, 140, 78);

    FunctionToggle = toggle(this, "FunctionToggle", "Function ON/OFF");
    FunctionToggle->setGeometry(20, 266, 150, 72);
    Label5 = label(this, "Label5", "Function:");
    Label5->setGeometry(20, 346, 64, 24);
    FunctionLabel = stateLabel(this, "FunctionLabel");
    FunctionLabel->setGeometry(88, 344, 46, 26);
    PicFunctionON = picture(this, "PicFunctionON", MainPictures::functionLamp(true));
    PicFunctionOFF = picture(this, "PicFunctionOFF", MainPictures::functionLamp(false));
    // Both lamps share one place, so just one may be visible at a time; showFunctionState sees to
    // that.
    for (FXImage* p : {PicFunctionON, PicFunctionOFF}) p->setGeometry(140, 342, 30, 30);

    MomentumToggle = toggle(this, "MomentumToggle", "Momentum ON/OFF");
    MomentumToggle->setGeometry(190, 266, 150, 72);
    Label3 = label(this, "Label3", "Momentum:");
    Label3->setGeometry(190, 346, 78, 24);
    MomentumLabel = stateLabel(this, "MomentumLabel");
    MomentumLabel->setGeometry(270, 344, 46, 26);
    PicMomentumON = picture(this, "PicMomentumON", LearnPlayPictures::momentum(true));
    PicMomentumOff = picture(this, "PicMomentumOff", LearnPlayPictures::momentum(false));
    // The momentum pictures are stacked in the same way and switched by showMomentumState.
    for (FXImage* p : {PicMomentumON, PicMomentumOff}) p->setGeometry(322, 342, 30, 30);

    // The turnout.
    ToLabel = label(this, "ToLabel", "Turnout #", true);
    ToLabel->setGeometry(456, 68, 80, 24);
    LearningTurnoutAddress = addressBox(this, "LearningTurnoutAddress", "Turnout Digital Address");
    LearningTurnoutAddress->setGeometry(540, 66, 64, 28);
    LearnStraight = nameless(new SSCommand(this), QStringLiteral("LearnStraight"));
    LearnStraight->setPicture(LearnPlayPictures::turnout(false));
    LearnStraight->setGeometry(456, 104, 110, 66);
    LearnCurve = nameless(new SSCommand(this), QStringLiteral("LearnCurve"));
    LearnCurve->setPicture(LearnPlayPictures::turnout(true));
    LearnCurve->setGeometry(574, 104, 110, 66);

    // The function decoder.
    DecLabel = label(this, "DecLabel", "Dec. #", true);
    DecLabel->setGeometry(456, 204, 80, 24);
    LearnDecoderAddress = addressBox(this, "LearnDecoderAddress", "Function Decoder Digital Address");
    LearnDecoderAddress->setGeometry(540, 202, 64, 28);
    // Object names and captions count from 1, while the index used everywhere else counts from 0:
    // i = 2 gives "F3", the name LearnF3Option and x = 456 + 2 * 58 = 572.
    for (int i = 0; i < 4; ++i) {
        SSCheck* box = named(new SSCheck(QStringLiteral("F%1").arg(i + 1), this),
                             QStringLiteral("LearnF%1Option").arg(i + 1));
        box->setFont(typeface(9));
        box->setForeColor(i == 0 ? 0 : 0x80000012u);
        box->setGeometry(456 + i * 58, 242, 56, 26);
        LearnFOption[std::size_t(i)] = box;
    }
    DecActivationCmd = button(this, "DecActivationCmd", "Activate");
    DecActivationCmd->setGeometry(456, 280, 228, 40);

    LearnPlayCoverPanel = nameless(new FXImage(this), QStringLiteral("LearnPlayCoverPanel"));
    LearnPlayCoverPanel->setGeometry(kInstrumentArea);
    // Painted at exactly the size of the area, so the picture fits without scaling.
    LearnPlayCoverPanel->setPicture(
        LearnPlayPictures::cover(kInstrumentArea.width(), kInstrumentArea.height()));

    StartLearn = button(this, "StartLearn", " Start Learn");
    StartLearn->setGeometry(16, 396, 180, 42);
    cmdPlay = button(this, "cmdPlay", "   Play");
    cmdPlay->setGeometry((kWidth - 180) / 2, 396, 180, 42);
    cmdDone = button(this, "cmdDone", "Exit");
    // 196 is the button's 180 plus a margin of 16, which mirrors StartLearn on the left.
    cmdDone->setGeometry(kWidth - 196, 396, 180, 42);

    // These are only created here; connectControls leaves them alone, and the constructor hands
    // them to the recorder.
    LearnTimer = stepTimer(this, "LearnTimer");
    LearnToTimer = stepTimer(this, "LearnToTimer");
    DecTimer = stepTimer(this, "DecTimer");
}

// Each handler captures the plain recorder pointer, so this must run after recorder_ is set, and
// replacing the recorder later would leave the handlers with the old one.
void frmLearnPlay::connectControls() {
    LearnPlayRecorder* r = recorder_.get();
    connectGuarded(StartLearn, &SSCommand::Click, this, [r] { r->StartLearn_Click(); });
    connectGuarded(cmdPlay, &SSCommand::Click, this, [r] { r->cmdPlay_Click(); });
    connectGuarded(cmdDone, &SSCommand::Click, this, [r] { r->cmdDone_Click(); });
    connectGuarded(SpeedKnob, &Knob::Click, this, [r] { r->SpeedKnob_Click(); });
    // For the toggles the value is read when the click arrives and passed along. For the knob and
    // the selector the recorder gets the bare click and asks back through knobValue and
    // directionPosition.
    connectGuarded(StopToggle, &Toggle::Click, this, [this, r] { r->StopToggle_Click(StopToggle->Value()); });
    connectGuarded(FunctionToggle, &Toggle::Click, this,
                   [this, r] { r->FunctionToggle_Click(FunctionToggle->Value()); });
    connectGuarded(MomentumToggle, &Toggle::Click, this,
                   [this, r] { r->MomentumToggle_Click(MomentumToggle->Value()); });
    connectGuarded(DirectionSelector, &Selector::Click, this, [r] { r->DirectionSelector_Click(); });
    connectGuarded(LearnStraight, &SSCommand::Click, this, [r] { r->LearnStraight_Click(); });
    connectGuarded(LearnCurve, &SSCommand::Click, this, [r] { r->LearnCurve_Click(); });
    connectGuarded(DecActivationCmd, &SSCommand::Click, this, [r] { r->DecActivationCmd_Click(); });
    for (int i = 0; i < 4; ++i) {
        // The box and its index are captured by value, because the loop has long ended when a
        // click or a mouse move arrives.
        SSCheck* box = LearnFOption[std::size_t(i)];
        connectGuarded(box, &SSCheck::Click, this,
                       [r, i](int value) { r->DecoderOutput_Click(i, value == 1); });
        // The recorder picks weight and colour for each box, with the mouse over it or away, so
        // the window keeps no rule for the look. The size of 9 matches the font set in build.
        const auto look = [box, i](bool onto) {
            const LearnPlayRecorder::CaptionLook shown = LearnPlayRecorder::decoderBoxLook(i, onto);
            box->setFont(typeface(9, shown.bold));
            box->setForeColor(shown.colour);
        };
        connectGuarded(box, &SSCheck::MouseOver, this, [look] { look(true); });
        connectGuarded(box, &SSCheck::MouseOut, this, [look] { look(false); });
    }
}

// Lists what is hidden and shown one by one. The speed meter, the state labels with their pictures
// and the Activate button are not in it; they disappear only because the cover lies over them. A
// new instrument needs adding here if it must be hidden itself.
QList<QWidget*> frmLearnPlay::instruments() const {
    QList<QWidget*> all{SpeedKnob,         DirectionSelector,      LearnStraight, LearnCurve,
                        LearnTrainAddress, TrainAddressLabel,      StopToggle,    FunctionToggle,
                        MomentumToggle,    LearningTurnoutAddress, ToLabel,       LearnDecoderAddress,
                        DecLabel};
    for (SSCheck* box : LearnFOption) all << box;
    return all;
}

// Shows the listed instruments again; the others were never hidden and reappear as soon as the
// cover is gone.
void frmLearnPlay::ControlsVisible() {
    LearnPlayCoverPanel->hide();
    for (QWidget* instrument : instruments()) instrument->show();
    LearnPlayPanel->update();
}

// raise puts the cover above all its siblings again, which the unlisted instruments depend on to
// be out of sight.
void frmLearnPlay::ControlInvisible() {
    LearnPlayCoverPanel->show();
    LearnPlayCoverPanel->raise();
    for (QWidget* instrument : instruments()) instrument->hide();
}

// ---------------------------------------------------------------------------------------------------------
// LearnPlayView

QString frmLearnPlay::trainAddressText() const {
    // Like the two address methods after it, this returns the text unparsed, so turning it into a
    // number and dealing with an empty box fall to the caller.
    return LearnTrainAddress->text();
}

QString frmLearnPlay::turnoutAddressText() const {
    return LearningTurnoutAddress->text();
}

QString frmLearnPlay::decoderAddressText() const {
    return LearnDecoderAddress->text();
}

// Passes the knob's value on unrounded. showSpeedLabel and showSpeedMeter take whole numbers, so
// the conversion happens before they are called.
double frmLearnPlay::knobValue() const {
    return SpeedKnob->Value();
}

void frmLearnPlay::setKnobValue(double value) {
    SpeedKnob->setValue(value);
}

int frmLearnPlay::directionPosition() const {
    return DirectionSelector->Position();
}

void frmLearnPlay::showSpeedLabel(int speed) {
    SpeedLabel->setText(QString::number(speed));
}

void frmLearnPlay::showSpeedMeter(int speed) {
    SpeedMeter->setNumber(speed);
}

// Caption and colour are the caller's choice, while on selects the picture. The two setVisible
// calls are opposites, so the lamps cannot both show or both be missing.
void frmLearnPlay::showFunctionState(const QString& caption, std::uint32_t colour, bool on) {
    FunctionLabel->setCaption(caption);
    FunctionLabel->setForeColor(colour);
    PicFunctionON->setVisible(on);
    PicFunctionOFF->setVisible(!on);
}

void frmLearnPlay::showMomentumState(const QString& caption, std::uint32_t colour, bool on) {
    MomentumLabel->setCaption(caption);
    MomentumLabel->setForeColor(colour);
    PicMomentumON->setVisible(on);
    PicMomentumOff->setVisible(!on);
}

void frmLearnPlay::showDecoderOutput(int output, bool on) {
    // Outputs run from 0, so F1 is 0. A number outside the boxes, such as -1, is ignored; the test
    // comes before the cast, which would turn -1 into a huge index.
    if (output < 0 || output >= int(LearnFOption.size())) return;
    // Writes the same 1 that connectControls reads as on; any other value counts as off there.
    LearnFOption[std::size_t(output)]->setValue(on ? 1 : 0);
}

void frmLearnPlay::setInstrumentsVisible(bool visible) {
    if (visible)
        ControlsVisible();
    else
        ControlInvisible();
}

// Changes the text only; the button's click still goes to StartLearn_Click, whatever the caption
// says.
void frmLearnPlay::setLearnCaption(const QString& caption) {
    StartLearn->setCaption(caption);
}

// The address box is one of the instruments hidden with the cover up, so they need to be shown for
// the user to type into it.
void frmLearnPlay::focusTrainAddress() {
    LearnTrainAddress->setFocus();
}

void frmLearnPlay::playSound(const QString& file) {
    // PlaySound gets a local copy, so the caller's text stays unchanged whatever the call does
    // with its argument.
    QString path = file;
    snd.PlaySound(path);
}

// Goes through Qt's normal close, so a close event is sent just as when the user closes the window
// from its title bar.
void frmLearnPlay::closeWindow() {
    close();
}
