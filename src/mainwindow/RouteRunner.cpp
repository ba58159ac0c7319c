/*
 * Carries out the steps of the route list in order, from the top or from where a stopped run left
 * off. run() reads a line, has its tag parsed into StepKind, and carryOut() passes it to the
 * handler for that kind, which splits the fields and sends the device commands. RouteRunning must
 * be true before a run is started; once it goes false the run ends before the next step, while
 * StopRequested cuts a wait short. Position and progress are kept in the main window's members, so
 * a later Resume finds CurrentStep where the stop left it.
 */
#include "RouteRunner.h"

#include <QLineEdit>
#include <algorithm>
#include <cmath>
#include <limits>

#include "AnimatedPanel.h"
#include "Basic.h"
#include "Clock.h"
#include "CommandPacer.h"
#include "CoolList.h"
#include "CoolProgressBar.h"
#include "DeviceCommands.h"
#include "FXImage.h"
#include "GaugeAndSound.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Pump.h"
#include "RouteFile.h"
#include "RouteStepLine.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Timer.h"
#include "Toggle.h"
#include "Toolbar.h"
#include "frmMain.h"

namespace {

const QString WindowCaption = QStringLiteral("Velquin Intelligence - Solvanti");
const QString PowerOffPrompt =
    QStringLiteral("Power is OFF! Please Turn Power ON before activating Digital Devices.");
// Colours carry red in the low byte and green in the middle one, so 0x0000FF below is red, not
// blue.
constexpr std::uint32_t kRunningSelection = 0x00FF00;
constexpr std::uint32_t kIdleSelection = 0xFFC0C0;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
// lockControls() and unlockControls() walk this same list, so a button added here is both disabled
// for the run and given back after it.
constexpr int kEditingButtons[] = {2, 4, 6, 8, 10, 12};

// Outer blanks off, as the timing step's date and time are compared: blanks only, not tabs.
QString trimBlanks(const QString& text) {
    // In a text of blanks alone, first climbs until it meets last, and mid() gives an empty
    // string.
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

// The tag may stand at the start of the line or behind the list's indent; both count as a train
// step.
bool isTrainTag(const QString& kind) {
    return kind == RouteStepLine::TrainTag || kind == RouteStepLine::Indent + RouteStepLine::TrainTag;
}

// "ON" and "OFF" set a switch; any other text leaves it.
void takeSwitch(const QString& field, bool& variable) {
    if (field == RouteStepLine::On) variable = true;
    if (field == RouteStepLine::Off) variable = false;
}

}  // namespace

RouteRunner::RouteRunner(frmMain& main) : main_(main) {}

int RouteRunner::stepValue(QStringView field) {
    const double value = std::nearbyint(Basic::Val(field));
    if (std::isnan(value)) return 0;
    return int(std::clamp<double>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// ---------------------------------------------------------------------------------------------------------
// A run

void RouteRunner::RunRoute() {
    run(Start::Fresh);
}

void RouteRunner::ResumeRoute() {
    run(Start::Resume);
}

// The steps are carried out inside this call, which returns when the run completes, is stopped or
// cannot start. A fresh start saves the route and begins at step 0; a resumed one skips the save
// and keeps CurrentStep for its first pass.
void RouteRunner::run(Start start) {
    const bool resume = start == Start::Resume;
    if (!main_.PowerIsOn) {
        MsgBox(PowerOffPrompt, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
               resume ? QStringLiteral("Velquin Intelligence - Resume Route Information")
                      : QStringLiteral("Velquin Intelligence - Route Run Information"));
        return;
    }
    if (!main_.RouteRunning) {
        // A stop button's own call ends here.
        if (resume) main_.cmdExecute->setEnabled(true);
        return;
    }

    if (!resume) RouteFile::SaveData(main_, *main_.StepList);
    main_.gauge().RandomizeMusicFile();
    main_.gauge().PlaySound(main_.MusicFile);
    lockControls();
    applyRunMode();
    // Forgets the units of an earlier run, so a wait step whose units are not recognised cannot
    // pick them up.
    waitUnits_.clear();

    bool firstPass = true;
    for (;;) {
        // CurrentStep is left alone when the run has already been stopped, because stopped() marks
        // the step before it: a stop during the last of 5 looping steps arrives here with 5, and
        // index 4 is selected.
        if (main_.RouteRunning && !(resume && firstPass)) main_.CurrentStep = 0;
        // A list shortened below the step a stopped run would resume at has no steps left to run.
        main_.CurrentStep = std::clamp<std::int32_t>(main_.CurrentStep, 0, main_.StepList->ListCount());
        main_.StepList->setListIndex(main_.CurrentStep);
        main_.StepsDone = 0;
        main_.RunProgressBar->setMax(main_.StepList->ListCount());

        if (!main_.RouteRunning) {
            // The run ended before this pass (a failed save, or a stop during the last step of a loop):
            // the window is given back as at any stop.
            stopped(start);
            return;
        }
        showRunning();

        bool paused = false;
        while (main_.CurrentStep < main_.StepList->ListCount()) {
            if (main_.StepList->ListIndex() == 0) main_.LastSpeed = 0;
            // A stop is noticed between steps, before the step at CurrentStep begins, so a resumed
            // run starts with that step. Without loop mode, a stop during the last step is not
            // seen here, and the run ends through normalEnd().
            if (!main_.RouteRunning) {
                stopped(start);
                return;
            }
            ++main_.StepsDone;
            main_.RunProgressBar->setValue(main_.StepsDone);
            const QString line = main_.StepList->ItemText(main_.CurrentStep);
            main_.StepKind = main_.Parse(line, 1, RouteStepLine::Separator);
            main_.StepList->setListIndex(main_.CurrentStep);
            // The call must stand first: with paused on the left, the short circuit would skip
            // every step after the first one that paused.
            paused = carryOut(line) || paused;
            ++main_.CurrentStep;
        }

        if (!Globals::LoopMode) break;
        if (resume) {
            main_.InfoPanel->setCaption(QStringLiteral("Resuming Loop, Please Wait..."));
            main_.commands().MSDelay(200);
            if (!main_.RouteRunning) {
                stopped(start);
                return;
            }
            // The resumed run hands its loop to a fresh one, which saves the route, picks the
            // music again and starts at step 0. Further passes happen in that call's own loop, so
            // the nesting goes one level deep, and the nested call gives the window back.
            RunRoute();
            return;
        }
        // A pass of remarks and sensors only never waits: let the stop button in before the next one.
        if (!paused) Clock::current().pause(1);
        firstPass = false;
    }
    normalEnd(start);
}

// Keeps the list and the route's settings from being edited while run() walks the steps by index.
// unlockControls() mirrors this line by line, so a control added to one belongs in the other too.
void RouteRunner::lockControls() {
    for (int button : kEditingButtons) main_.Toolbar2->Buttons(button).setEnabled(false);
    main_.DailyOption->setEnabled(false);
    main_.cmdOpenAutoFile->setEnabled(false);
    main_.CurrentAutoFile->setEnabled(false);
    main_.StartTimeText->setEnabled(false);
    main_.StopTimeText->setEnabled(false);
    main_.StepList->setEnabled(false);
    main_.DisableSetupButtons();
}

void RouteRunner::unlockControls() {
    for (int button : kEditingButtons) main_.Toolbar2->Buttons(button).setEnabled(true);
    main_.DailyOption->setEnabled(true);
    main_.cmdOpenAutoFile->setEnabled(true);
    main_.CurrentAutoFile->setEnabled(true);
    main_.StartTimeText->setEnabled(true);
    main_.StopTimeText->setEnabled(true);
    main_.StepList->setEnabled(true);
    main_.EnableSetupButtons();
}

// With a RunMode other than these three, the window stays as it is.
void RouteRunner::applyRunMode() {
    if (Globals::RunMode == QLatin1String("Tray") || Globals::RunMode == QLatin1String("TaskBar"))
        main_.showMinimized();
    else if (Globals::RunMode == QLatin1String("Interactive"))
        main_.showNormal();
}

// Runs at the start of each pass, so a looping route sets these displays again every time round.
void RouteRunner::showRunning() {
    main_.TrafficTimer->setEnabled(true);
    main_.CaptionAniTimer->setEnabled(true);
    main_.RunPanel->setForeColor(0xC00000);
    main_.RunPanel->setTextStyle(3);
    main_.RunPanel->setCaption(QStringLiteral("Running..."));
    main_.RunNotifyPanel->setTextStyle(3);
    main_.RunNotifyPanel->setCaption(QStringLiteral("Running..."));
    main_.RunNotifyPanel->setForeColor(kGreen);
    main_.tmrAnimate->setEnabled(true);
    main_.RoutePanel->setCaption(QStringLiteral("Start Route"));
    main_.StepList->setBackSelectedG1(kRunningSelection);
}

void RouteRunner::stopSoundPlayer() {
    main_.gauge().StopSound();
}

// Common to both ways of ending a run. It halts the two traffic and caption timers that
// showRunning() started; tmrAnimate is left to the callers.
void RouteRunner::clearRunDisplays() {
    main_.TrafficPanel[1]->setVisible(false);
    main_.TrafficPanel[0]->setVisible(true);
    main_.TrafficStep = 0;
    main_.TrafficTimer->setEnabled(false);
    main_.CaptionAniTimer->setEnabled(false);
    main_.setWindowTitle(WindowCaption);
    main_.RunPanel->setForeColor(0);
    main_.RunPanel->setCaption(QStringLiteral("Route Run"));
    main_.RunPanel->setTextStyle(0);
}

// Reached when the list has run out with loop mode off. RouteRunning may still be true here, so it
// is cleared, and Resume is disabled.
void RouteRunner::normalEnd(Start start) {
    stopSoundPlayer();
    main_.RouteRunning = false;
    clearRunDisplays();
    unlockControls();
    main_.AniPanel1->setAnimated(false);
    main_.StopRequested = false;
    main_.RoutePanel->setCaption(QStringLiteral("Route Execution is Complete!"));
    main_.InfoPanel->setCaption(QStringLiteral("DONE"));
    main_.StepList->setBackSelectedG1(kIdleSelection);
    main_.RunNotifyPanel->setTextStyle(0);
    main_.RunNotifyPanel->setCaption(QStringLiteral("Idle"));
    main_.RunNotifyPanel->setForeColor(kRed);
    main_.RunButtonTimer->setEnabled(false);
    main_.cmdExecute->setPicture(main_.RunOnPic->Picture());
    main_.cmdExecute->setForeColor(kGreen);
    main_.cmdExecute->setCaption(QStringLiteral(" Execute"));
    main_.cmdExecute->setEnabled(true);
    main_.cmdResume->setTextStyle(0);
    main_.cmdResume->setCaption(QStringLiteral(" Resume"));
    main_.cmdResume->setEnabled(false);
    main_.tmrAnimate->setEnabled(false);
    main_.imgGo[1]->setVisible(false);
    main_.imgGo[0]->setVisible(false);
    // A resumed run counts only its own steps: resuming at index 3 of 10 brings the bar to 7, so
    // it is filled up here.
    main_.RunProgressBar->setValue(main_.StepList->ListCount());
    main_.InfoPanel->setCaption(QStringLiteral("Route Execution is Complete!"));
    if (start == Start::Resume) {
        main_.LoopCheck->setEnabled(true);
        main_.cmdExecute->setEnabled(true);
    }
}

// Called only once RouteRunning is false, so it does not clear the flag itself. CurrentStep is
// kept as it is, being the place where Resume goes on.
void RouteRunner::stopped(Start start) {
    main_.RoutePanel->setCaption(QStringLiteral("Route Stopped!"));
    main_.cmdResume->setTextStyle(3);
    main_.cmdResume->setEnabled(true);
    // CurrentStep already points at the next step, so the selection goes back to the last one
    // carried out: 2 when CurrentStep is 3.
    main_.StepList->setListIndex(main_.CurrentStep - 1);
    main_.tmrAnimate->setEnabled(false);
    main_.imgGo[1]->setVisible(false);
    main_.imgGo[0]->setVisible(false);
    main_.RunNotifyPanel->setTextStyle(0);
    main_.RunNotifyPanel->setCaption(QStringLiteral("Idle"));
    main_.RunNotifyPanel->setForeColor(kRed);
    main_.StopRequested = true;
    stopSoundPlayer();
    clearRunDisplays();
    unlockControls();
    main_.InfoPanel->setCaption(QStringLiteral("Route Stopped!"));
    if (start == Start::Resume) main_.LoopCheck->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------
// Steps

bool RouteRunner::carryOut(const QString& line) {
    // StepKind was set by run() from this same line just before. True tells run() that the handler
    // has gone through its opening delay, so the pass needs no extra pause.
    switch (RouteStepLine::classifyTag(main_.StepKind).kind) {
        case StepLineKind::Train:
            trainStep(line);
            return true;
        case StepLineKind::Turnout:
            turnoutStep(line);
            return true;
        case StepLineKind::FunctionDecoder:
            decoderStep(line);
            return true;
        case StepLineKind::Timing:
            timingStep(line);
            return true;
        case StepLineKind::Wait:
            waitStep(line);
            return true;
        default:
            return false;  // sensors, remarks and anything unknown: no caption, no pause
    }
}

void RouteRunner::trainStep(const QString& line) {
    const TrainStepFields f = RouteStepLine::trainFields(line);
    main_.RoutePanel->setCaption(QStringLiteral("Running Train/Engine #: ") + f.address);
    main_.commands().Delay(1.0);
    // SpeedChange() is not given the function or the direction, so both are put into Globals
    // before it is called.
    takeSwitch(f.function, Globals::LocoFunctionOn);
    // Any other text leaves the momentum already in Globals in force, and that value is what
    // SpeedChange() gets.
    if (f.momentum == RouteStepLine::On || f.momentum == RouteStepLine::Off)
        Globals::TrainMomentum = f.momentum;
    Globals::TrainDirection = f.direction;
    if (f.direction == QLatin1String("Forward")) {
        main_.ForwardInd->setValue(true);
        main_.ForwardInd->setVisible(true);
        main_.ForwardInd->setLook(2);
        main_.BackwardsInd->setValue(false);
        // Each direction starts one LED timer and halts the other, so the two do not run together
        // after a train step.
        main_.LedTimerON->setEnabled(true);
        main_.LedTimerOFF->setEnabled(false);
    } else if (f.direction == QLatin1String("Reverse")) {
        main_.BackwardsInd->setValue(true);
        main_.BackwardsInd->setVisible(true);
        main_.BackwardsInd->setLook(2);
        main_.ForwardInd->setValue(false);
        main_.LedTimerOFF->setEnabled(true);
        main_.LedTimerON->setEnabled(false);
    }
    main_.commands().SpeedChange(stepValue(f.address), stepValue(f.speed), Globals::TrainMomentum);
}

void RouteRunner::turnoutStep(const QString& line) {
    const TurnoutStepFields f = RouteStepLine::turnoutFields(line);
    main_.RoutePanel->setCaption(QStringLiteral("Turnout # ") + f.address + QStringLiteral(" Position: ") +
                                 f.position);
    main_.commands().Delay(1.0);
    // A position other than these two sends no command, though the step still takes its one
    // second.
    if (f.position == QLatin1String("Curve"))
        main_.commands().ToCurve(stepValue(f.address));
    else if (f.position == QLatin1String("Straight"))
        main_.commands().ToStraight(stepValue(f.address));
}

void RouteRunner::decoderStep(const QString& line) {
    const DecoderStepFields f = RouteStepLine::decoderFields(line);
    const QString caption = QStringLiteral("Decoder #:") + f.address + QStringLiteral(" F1=") + f.f1 +
                            QStringLiteral("; F2=") + f.f2 + QStringLiteral("; F3=") + f.f3 +
                            QStringLiteral("; F4=") + f.f4;
    main_.RoutePanel->setCaption(caption);
    main_.InfoPanel->setCaption(caption);
    main_.commands().Delay(1.0);
    // The switches must be set before FunctionsControl(), which is given only the address. A field
    // that is neither ON nor OFF keeps the state left by an earlier step.
    takeSwitch(f.f1, Globals::DecoderF1);
    takeSwitch(f.f2, Globals::DecoderF2);
    takeSwitch(f.f3, Globals::DecoderF3);
    takeSwitch(f.f4, Globals::DecoderF4);
    main_.commands().FunctionsControl(stepValue(f.address));
}

void RouteRunner::timingStep(const QString& line) {
    const TimingStepFields f = RouteStepLine::timingFields(line);
    takeSwitch(f.function, Globals::LocoFunctionOn);
    // Momentum for timing steps is kept apart from TrainMomentum, while LocoFunctionOn is shared
    // with the train steps.
    if (f.momentum == RouteStepLine::On || f.momentum == RouteStepLine::Off)
        Globals::TimingMomentum = f.momentum;
    main_.RoutePanel->setCaption(QStringLiteral("Timing Trains/Engines"));
    main_.commands().Delay(1.0);
    TrainsTiming(trimBlanks(f.date), trimBlanks(f.time), stepValue(f.address), stepValue(f.speed),
                 Globals::TimingMomentum);
}

void RouteRunner::waitStep(const QString& line) {
    const WaitStepFields f = RouteStepLine::waitFields(line);
    main_.RoutePanel->setCaption(QStringLiteral("Wait Time..."));
    main_.commands().Delay(1.0);
    // Unrecognised units keep those of the previous wait step in this run; if there was none,
    // waitUnits_ is empty and no waiting is done.
    if (f.units == RouteStepLine::UnitsSeconds)
        waitUnits_ = QStringLiteral("Seconds");
    else if (f.units == RouteStepLine::UnitsMinutes)
        waitUnits_ = QStringLiteral("Minutes");
    // Whole numbers as the step editor writes them, but in full width: hours of waiting are waited whole.
    WaitAnalysisRoutine(std::nearbyint(Basic::Val(f.value)), waitUnits_);
    main_.AniPanel1->setAnimated(false);
}

// Turns the value into seconds for WaitDelay(): 90 with Minutes becomes 5400. Units other than
// these two return without waiting.
void RouteRunner::WaitAnalysisRoutine(double Value, const QString& Units) {
    main_.AniPanel1->setAnimated(true);
    if (Units == QLatin1String("Seconds"))
        WaitDelay(Value);
    else if (Units == QLatin1String("Minutes"))
        WaitDelay(Value * 60.0);
    main_.AniPanel1->setAnimated(false);
    // Clearing this does not lose a stop of the route, since run() goes by RouteRunning.
    main_.StopRequested = false;
}

// Waits on a 50 ms grid counted from the start, so lateness in one poll does not add up over a
// long wait. The limit must be exceeded, not just reached: a wait of 1 second polled on time goes
// on at 1000 ms and ends at 1050. Zero or a negative value still waits for one poll.
void RouteRunner::WaitDelay(double Seconds) {
    constexpr int kPollMs = 50;
    const qint64 start = Clock::current().tickCount();
    const double limitMs = Seconds * 1000.0;
    qint64 elapsed = 0;
    qint64 poll = 1;
    for (;;) {
        main_.InfoPanel->setCaption(QStringLiteral("Waiting: ") + QString::number(elapsed / 1000) +
                                    QStringLiteral(" Seconds"));
        CommandPacer::current().waitUntil(start + poll * kPollMs);
        elapsed = Clock::current().tickCount() - start;
        if (main_.StopRequested || double(elapsed) > limitMs) return;
        // Grid points already missed are skipped: waking at 230 ms after poll 1 gives max(2, 5),
        // so the next poll is at 250 ms.
        poll = std::max(poll + 1, elapsed / kPollMs + 1);
    }
}

void RouteRunner::TrainsTiming(const QString& DateText, const QString& TimeText, int Address, int Speed,
                               const QString& Momentum) {
    if (DateText == QLatin1String("Daily")) {
        Globals::TrainDirection = QStringLiteral("Forward");
        main_.commands().SpeedChange(Address, Speed, Momentum);
    }
    MsgBox(QStringLiteral("Target Date: ") + DateText);
    MsgBox(QStringLiteral("TargetTime: ") + TimeText);
    MsgBox(QStringLiteral("Address") + QString::number(Address));
    MsgBox(QStringLiteral("Speed:") + QString::number(Speed));
    MsgBox(QStringLiteral("Function") + Basic::BoolText(Globals::LocoFunctionOn));
    MsgBox(QStringLiteral("Momentum") + Momentum);
}

// ---------------------------------------------------------------------------------------------------------
// Last speed and direction

// Looks at the steps before the current one; the last train step for Address gives the answer.
void RouteRunner::lastOfTrain(int Address, int field) {
    // The bound also covers a selection beyond the end of the list; with a selection of -1 nothing
    // is looked at.
    const int before = std::min(main_.StepList->ListIndex(), main_.StepList->ListCount());
    for (int i = 0; i < before; ++i) {
        const QString line = main_.StepList->ItemText(i);
        // This overwrites the same StepKind that run() fills, so it no longer describes the
        // current step afterwards.
        main_.StepKind = main_.Parse(line, 1, RouteStepLine::Separator);
        if (!isTrainTag(main_.StepKind) ||
            stepValue(main_.Parse(line, 2, RouteStepLine::Separator)) != Address)
            continue;
        const QString value = main_.Parse(line, field, RouteStepLine::Separator);
        // Field 6 is the speed, and any other number is stored as the direction. Each match
        // overwrites the one before: with speeds 40 and 60 for the same address, 60 remains. With
        // no match the member keeps its old value. The clamp makes the speed fit 16 bits, so 40000
        // becomes 32767.
        if (field == 6)
            main_.LastSpeed = std::int16_t(std::clamp(stepValue(value), -32768, 32767));
        else
            main_.LastDirection = value;
    }
}

// Leaves its answer in LastSpeed, looking back from the selected step. At the first step nothing
// comes before, so the speed is 0.
void RouteRunner::CheckForLastSpeed(int Address) {
    if (main_.StepList->ListIndex() == 0) {
        main_.LastSpeed = 0;
        return;
    }
    lastOfTrain(Address, 6);
}

// Works like CheckForLastSpeed() but leaves its answer in LastDirection, with Forward as the
// answer at the first step.
void RouteRunner::CheckForLastDirection(int Address) {
    if (main_.StepList->ListIndex() == 0) {
        main_.LastDirection = QStringLiteral("Forward");
        return;
    }
    lastOfTrain(Address, 4);
}
