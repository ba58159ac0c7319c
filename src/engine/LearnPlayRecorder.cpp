/*
 * Turns clicks on a window's instruments into recorded route steps and, at the same time, into
 * commands for trains, turnouts and decoders. A click stores or shows the new state and, where it
 * makes a step, starts a one-shot timer; the tick checks the address box, adds a step to the
 * editor, sends the matching command and plays a sound. Several quick changes thus become one
 * step. Much of the entry state lives in Globals and outlasts the window. Message boxes and
 * commands can let events run, so code that follows them first checks that the recorder still
 * exists.
 */
#include "LearnPlayRecorder.h"

#include <QPointer>
#include <cmath>

#include "Basic.h"
#include "DeviceCommands.h"
#include "Globals.h"
#include "LearnPlayView.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RunTimeError.h"
#include "StepListEditor.h"
#include "Timer.h"
#include "mExtendedMsgBox.h"

namespace {

// Globals::Learning holds the language's True (-1) and False (0).
constexpr std::int16_t kTrue = -1;

const QString StartLearnCaption = QStringLiteral(" Start Learn");
const QString StopLearnCaption = QStringLiteral(" Stop Learn");

}  // namespace

// The three step timers come from the caller, which must keep them alive as long as the recorder
// uses them; playWait_ is the recorder's own.
LearnPlayRecorder::LearnPlayRecorder(StepListEditor& editor, DeviceCommands& commands, LearnPlayView& view,
                                     Timers timers, QObject* parent)
    : QObject(parent), editor_(editor), commands_(commands), view_(view), timers_(timers) {
    // An error escaping a tick is reported at the tick, never unwound through the signal dispatch.
    const auto answer = [this](Timer* timer, void (LearnPlayRecorder::*tick)()) {
        Q_ASSERT(timer);
        connect(timer, &Timer::Tick, this, [this, tick] { RunGuarded([&] { (this->*tick)(); }); });
    };
    answer(timers_.LearnTimer, &LearnPlayRecorder::LearnTimer_Timer);
    answer(timers_.LearnToTimer, &LearnPlayRecorder::LearnToTimer_Timer);
    answer(timers_.DecTimer, &LearnPlayRecorder::DecTimer_Timer);
    playWait_ = new Timer(this, kPlayCloseMs);
    connect(playWait_, &Timer::Tick, this, [this] {
        RunGuarded([this] {
            playWait_->setEnabled(false);
            view_.closeWindow();
        });
    });
}

void LearnPlayRecorder::Form_Load() {
    Globals::TrainMomentum = RouteStepLine::Off;
    Globals::LocoFunctionOn = false;
    Globals::TurnoutPosition = QStringLiteral("Straight");
    // Recording is off whenever the window opens, whatever an earlier window left behind.
    Globals::Learning = 0;
    // FunctionState_ is the word for LocoFunctionOn that goes into a train step, so the two must
    // change together, as they do in showFunction.
    FunctionState_ = RouteStepLine::Off;
    view_.showMomentumState(RouteStepLine::Off, kOffColour, false);
    view_.showFunctionState(RouteStepLine::Off, kOffColour, false);
    // The decoder outputs last a window's life: the boxes show what the next decoder step will record.
    const bool outputs[] = {Globals::DecoderF1, Globals::DecoderF2, Globals::DecoderF3, Globals::DecoderF4};
    for (int i = 0; i < 4; ++i) view_.showDecoderOutput(i, outputs[i]);
    view_.showSpeedMeter(0);
    view_.setLearnCaption(StartLearnCaption);
    view_.setInstrumentsVisible(false);
}

// ---------------------------------------------------------------------------------------------------------
// Recording on and off, Play and Exit

void LearnPlayRecorder::StartLearn_Click() {
    if (!Globals::Learning) {
        Globals::Learning = kTrue;
        view_.setLearnCaption(StopLearnCaption);
        view_.setInstrumentsVisible(true);
        view_.focusTrainAddress();
        return;
    }
    const QPointer<LearnPlayRecorder> self(this);
    const QString& nl = Globals::NewLine;
    Globals::MsgText =
        QStringLiteral("Velquin Intelligence created a New Auto Route File!") + nl + QStringLiteral(" ") +
        nl +
        QStringLiteral("Please SAVE the Route File using: Auto Route File Menu. Use the: 'Save As' Option.") +
        nl;
    Globals::MsgResult =
        QString::number(ExtMsgBox(Globals::MsgText, MsgBoxStyle::Information,
                                  QStringLiteral("Velquin Intelligence - Auto Route File Need to be Save"), 0,
                                  ProgramFolder::path() + QStringLiteral("/AnimatedCursors/del2.ani")));
    // The box let events run: the window may have gone meanwhile.
    if (!self) return;
    // Learning stays -1 while the box is open and is cleared only after the answer.
    Globals::Learning = 0;
    view_.setLearnCaption(StartLearnCaption);
    view_.setInstrumentsVisible(false);
}

// Play runs no route itself. It tells the user where to run it, then lets playWait_ close the
// window once the box has been answered.
void LearnPlayRecorder::cmdPlay_Click() {
    const QPointer<LearnPlayRecorder> self(this);
    const QString& nl = Globals::NewLine;
    Globals::MsgText =
        QStringLiteral("Velquin Intelligence has created a New Auto Route File!") + nl + QStringLiteral(" ") +
        nl + QStringLiteral("Please Run the current Auto Route through the 'Run' panel ") + nl +
        QStringLiteral("on the main window. Click on the: 'Run' button on the 'Setups' panel.") + nl +
        QStringLiteral(" ") + nl +
        QStringLiteral("Velquin Intelligence will close the Learn and Play Window after this message.");
    Globals::MsgResult = QString::number(
        ExtMsgBox(Globals::MsgText, MsgBoxStyle::Information,
                  QStringLiteral("Velquin Intelligence - Run your New Auto Route using the 'Run' Panel"), 0,
                  ProgramFolder::path() + QStringLiteral("/AnimatedCursors/eyes.ani")));
    if (self) arm(playWait_);
}

void LearnPlayRecorder::cmdDone_Click() {
    view_.closeWindow();
}

// ---------------------------------------------------------------------------------------------------------
// The instruments

void LearnPlayRecorder::SpeedKnob_Click() {
    // Floor takes the whole step at or below the knob, so 7.9 is shown and remembered as 7.
    // StopToggle_Click returns to this value.
    RememberedSpeed_ = std::int16_t(std::floor(view_.knobValue()));
    view_.showSpeedLabel(RememberedSpeed_);
    view_.showSpeedMeter(RememberedSpeed_);
    arm(timers_.LearnTimer);
}

void LearnPlayRecorder::StopToggle_Click(bool on) {
    // On puts the knob at 0, and off brings back the speed of the last knob click: 7, then 0, then
    // 7. Both ways arm the timer, so a stop is recorded like any other speed.
    view_.setKnobValue(on ? 0 : RememberedSpeed_);
    view_.showSpeedMeter(int(std::floor(view_.knobValue())));
    arm(timers_.LearnTimer);
}

void LearnPlayRecorder::FunctionToggle_Click(bool on) {
    showFunction(on);
    arm(timers_.LearnTimer);
}

// No timer is armed: momentum has no step of its own and goes into the next train step.
void LearnPlayRecorder::MomentumToggle_Click(bool on) {
    showMomentum(on);
}

void LearnPlayRecorder::DirectionSelector_Click() {
    arm(timers_.LearnTimer);
}

void LearnPlayRecorder::LearnStraight_Click() {
    turnoutButton(QStringLiteral("Straight"));
}

void LearnPlayRecorder::LearnCurve_Click() {
    turnoutButton(QStringLiteral("Curve"));
}

// Output 0 to 3 stands for F1 to F4, and any other number is ignored. Only the flag changes;
// DecActivationCmd_Click starts the recording of a step with all four.
void LearnPlayRecorder::DecoderOutput_Click(int output, bool checked) {
    bool* outputs[] = {&Globals::DecoderF1, &Globals::DecoderF2, &Globals::DecoderF3, &Globals::DecoderF4};
    if (output >= 0 && output < 4) *outputs[output] = checked;
}

void LearnPlayRecorder::DecActivationCmd_Click() {
    arm(timers_.DecTimer);
}

// The address is checked before TurnoutPosition is set, so a refused press leaves the position
// alone. Straight followed by Curve before the tick gives a single Curve step.
void LearnPlayRecorder::turnoutButton(const QString& position) {
    const QString refusal = turnoutRefusal();
    if (!refusal.isEmpty()) return information(refusal);
    Globals::TurnoutPosition = position;
    arm(timers_.LearnToTimer);
}

// The order of the tests picks the message. 300 is out of range at once. Text such as abc reads as
// 0, passes the first test and is then reported as not numeric. 0 is numeric and fails only the
// last test, because turnouts begin at 1.
QString LearnPlayRecorder::turnoutRefusal() const {
    const QString text = view_.turnoutAddressText();
    const double value = Basic::Val(text);
    if (value < 0 || value > DeviceCommands::kMaxTurnoutAddress) return TurnoutRange;
    if (!Basic::IsNumeric(text)) return TurnoutNotNumeric;
    if (value < DeviceCommands::kMinTurnoutAddress) return TurnoutRange;
    return QString();
}

// ---------------------------------------------------------------------------------------------------------
// The step timers: each fires once and writes its step from the instruments as they are now

void LearnPlayRecorder::LearnTimer_Timer() {
    // Turned off before anything else, so a refused address is not reported again at a next tick,
    // and a click made while the command waits can arm the timer again for a step of its own.
    timers_.LearnTimer->setEnabled(false);
    const QString text = view_.trainAddressText();
    if (!Basic::IsNumeric(text)) return information(TrainNotNumeric);
    const double address = Basic::Val(text);
    // The range is tested on the double, before CInt makes a whole number of it, so a huge entry
    // is refused and not converted. Address 0 is let through, unlike for turnouts.
    if (address < 0 || address > DeviceCommands::kMaxTrainAddress) return information(TrainRange);
    const int position = view_.directionPosition();
    Globals::TrainDirection = position == 0   ? QStringLiteral("Forward")
                              : position == 1 ? QStringLiteral("Reverse")
                                              : QString();
    TrainAddress_ = Basic::CInt(address);
    Globals::CurrentSpeed = Basic::CInt(view_.knobValue());
    // The step is added before the command goes out, so it stays in the route even when the
    // command is not sent, as while the line is held.
    editor_.AppendRecordedStep(
        RouteStepLine::train(TrainAddress_, Globals::TrainDirection, Globals::CurrentSpeed, FunctionState_,
                             Globals::TrainMomentum),
        StepLineKind::Train, true);
    // The command may wait, or tell of the power being off: the window may go meanwhile.
    const QPointer<LearnPlayRecorder> self(this);
    commands_.SpeedChange(TrainAddress_, Globals::CurrentSpeed, Globals::TrainMomentum);
    if (self) clickSound();
}

void LearnPlayRecorder::LearnToTimer_Timer() {
    timers_.LearnToTimer->setEnabled(false);
    // The box may have been edited since the button was pressed.
    const QString refusal = turnoutRefusal();
    if (!refusal.isEmpty()) return information(refusal);
    const QString text = view_.turnoutAddressText();
    // The copy keeps the step and the command on the same position, even if TurnoutPosition
    // changes in between.
    const QString position = Globals::TurnoutPosition;
    editor_.AppendRecordedStep(RouteStepLine::turnout(text, position), StepLineKind::Turnout, false);
    const int address = Basic::CInt(Basic::Val(text));
    const QPointer<LearnPlayRecorder> self(this);
    if (position == QLatin1String("Curve"))
        commands_.ToCurve(address);
    else if (position == QLatin1String("Straight"))
        commands_.ToStraight(address);
    if (self) clickSound();
}

void LearnPlayRecorder::DecTimer_Timer() {
    timers_.DecTimer->setEnabled(false);
    const QString text = view_.decoderAddressText();
    const double address = Basic::Val(text);
    if (address < 0 || address > DeviceCommands::kMaxDecoderAddress) return information(DecoderRange);
    Globals::DecoderF1Text = RouteStepLine::switchWord(Globals::DecoderF1);
    Globals::DecoderF2Text = RouteStepLine::switchWord(Globals::DecoderF2);
    Globals::DecoderF3Text = RouteStepLine::switchWord(Globals::DecoderF3);
    Globals::DecoderF4Text = RouteStepLine::switchWord(Globals::DecoderF4);
    editor_.AppendRecordedStep(
        RouteStepLine::functionDecoder(text, Globals::DecoderF1Text, Globals::DecoderF2Text,
                                       Globals::DecoderF3Text, Globals::DecoderF4Text),
        StepLineKind::FunctionDecoder, false);
    const QPointer<LearnPlayRecorder> self(this);
    commands_.FunctionsControl(Basic::CInt(address));
    if (self) clickSound();
}

// ---------------------------------------------------------------------------------------------------------

LearnPlayRecorder::CaptionLook LearnPlayRecorder::decoderBoxLook(int output, bool onto) {
    if (onto) return {true, 0x0000FF};
    return {false, output == 0 ? 0u : 0x80000012u};
}

// A running timer is left alone, so a further click before the tick neither delays it nor adds a
// step: a knob clicked at 3, 4 and 5 gives one step at 5.
void LearnPlayRecorder::arm(Timer* timer) {
    if (!timer->isEnabled()) timer->setEnabled(true);
}

void LearnPlayRecorder::showFunction(bool on) {
    FunctionState_ = RouteStepLine::switchWord(on);
    Globals::LocoFunctionOn = on;
    view_.showFunctionState(FunctionState_, on ? kOnColour : kOffColour, on);
}

void LearnPlayRecorder::showMomentum(bool on) {
    Globals::TrainMomentum = RouteStepLine::switchWord(on);
    view_.showMomentumState(Globals::TrainMomentum, on ? kOnColour : kOffColour, on);
}

// The sound does not prove that a command was sent, since the commands called before it return no
// result.
void LearnPlayRecorder::clickSound() {
    view_.playSound(ProgramFolder::path() + ClickSound);
}

void LearnPlayRecorder::information(const QString& text) {
    MsgBox(text, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
}
