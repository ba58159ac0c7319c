#include "RouteRunner.h"

#include <algorithm>
#include <cmath>

#include "Basic.h"
#include "Clock.h"
#include "DeviceCommands.h"
#include "Globals.h"
#include "MainState.h"
#include "MessageBox.h"
#include "RouteFile.h"
#include "RouteStepLine.h"
#include "RouteSteps.h"
#include "RunDisplay.h"
#include "RunTimeError.h"

namespace {

const QString PowerOffPrompt =
    QStringLiteral("Power is OFF! Please Turn Power ON before activating Digital Devices.");
const QString LineLostPrompt =
    QStringLiteral("The Communication Port Was Lost During The Route: The Interface Is Unplugged Or Off.") +
    QStringLiteral(
        "\r\nThe Route Was Stopped. Open The Port Again In 'Communication Setup' And Resume The Route.");

// Outer blanks off, as the timing step's date and time are compared: blanks only, not tabs.
QString trimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first] == QLatin1Char(' ')) ++first;
    while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

// "ON" and "OFF" set a switch; any other text leaves it.
void takeSwitch(const QString& field, bool& variable) {
    if (field == RouteStepLine::On) variable = true;
    if (field == RouteStepLine::Off) variable = false;
}

}  // namespace

RouteRunner::RouteRunner(MainState& state, RouteSteps& route, RunDisplay& display, DeviceCommands& commands,
                         BugReport& bugReport)
    : state_(state), route_(route), display_(display), commands_(commands), bugReport_(bugReport) {}

namespace {
int stepValue(QStringView field) {
    return RouteStepLine::commandValue(field);
}
}  // namespace

// ---------------------------------------------------------------------------------------------------------
// A run

bool RouteRunner::RunRoute() {
    return run(Start::Fresh);
}

void RouteRunner::ResumeRoute() {
    run(Start::Resume);
}

bool RouteRunner::run(Start start) {
    const bool resume = start == Start::Resume;
    // A call with no run asked for (a stop button's, or the power button's as it switches off) ends here,
    // before the power test: switching the power off is no attempt to run.
    if (!state_.RouteRunning) {
        if (resume) display_.enableExecute();
        return true;
    }
    endedByError_ = false;
    lineLost_ = false;
    if (!state_.PowerIsOn) {
        MsgBox(PowerOffPrompt, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
               resume ? QStringLiteral("Velquin Intelligence - Resume Route Information")
                      : QStringLiteral("Velquin Intelligence - Route Run Information"));
        return true;
    }

    const bool saved = resume || RouteFile::SaveData(state_, route_, bugReport_);
    display_.startRunMusic();
    display_.lockEditing(true, RunDisplay::EditorLock::WithScheduleBoxes);
    applyRunMode();
    waitUnits_.clear();

    bool firstPass = true;
    for (;;) {
        if (state_.RouteRunning && !(resume && firstPass)) state_.CurrentStep = 0;
        // A list shortened below the step a stopped run would resume at has no steps left to run.
        state_.CurrentStep = std::clamp<std::int32_t>(state_.CurrentStep, 0, route_.count());
        route_.setCurrent(state_.CurrentStep);
        stepsDone_ = 0;
        display_.setProgressRange(route_.count());

        if (!state_.RouteRunning) {
            // The run ended before this pass (a failed save, or a stop during the last step of a loop):
            // the window is given back as at any stop.
            stopped(start);
            return saved;
        }
        showRunning();

        bool paused = false;
        while (state_.CurrentStep < route_.count()) {
            if (route_.current() == 0) commands_.forgetLastSpeed();
            if (!state_.RouteRunning) {
                stopped(start);
                return saved;
            }
            ++stepsDone_;
            display_.setProgress(stepsDone_);
            try {
                const QString line = route_.text(state_.CurrentStep);
                state_.StepKind = RouteStepLine::field(line, 1);
                route_.setCurrent(state_.CurrentStep);
                paused = carryOut(line) || paused;
            } catch (const std::exception& error) {
                // A line edited by hand can hold a value no step can read. Unwinding from here would leave
                // the train at speed, the rest of the route unsent and the window locked in its run.
                failed(start, error);
                return saved;
            }
            ++state_.CurrentStep;
        }

        if (!state_.LoopMode || lineLost_) break;
        if (resume) {
            display_.showInfo(QStringLiteral("Resuming Loop, Please Wait..."));
            commands_.MSDelay(200);
            if (!state_.RouteRunning) {
                stopped(start);
                return saved;
            }
            RunRoute();
            return saved;
        }
        // A pass of remarks and sensors only never waits: let the stop button in before the next one.
        if (!paused) Clock::current().pause(1);
        firstPass = false;
    }
    // A line lost in the last step ends the run as a stop, never as a run that went to its end.
    if (lineLost_)
        stopped(start);
    else
        normalEnd(start);
    return saved;
}

void RouteRunner::LineLost() {
    if (!state_.RouteRunning) return;
    lineLost_ = true;
    lostAtStep_ = state_.CurrentStep;
    state_.StopRequested = true;
    state_.RouteRunning = false;
    // Each byte still to come would only meet the closed port and bring up its box.
    commands_.holdLine(true);
}

void RouteRunner::applyRunMode() {
    if (Globals::RunMode == QLatin1String("Tray") || Globals::RunMode == QLatin1String("TaskBar"))
        display_.showWindowForRun(true);
    else if (Globals::RunMode == QLatin1String("Interactive"))
        display_.showWindowForRun(false);
}

void RouteRunner::showRunning() {
    display_.showRunning();
}

void RouteRunner::normalEnd(Start start) {
    display_.stopRunMusic();
    state_.RouteRunning = false;
    display_.showRunIdle();
    display_.lockEditing(false, RunDisplay::EditorLock::WithScheduleBoxes);
    display_.showWaiting(false);
    state_.StopRequested = false;
    display_.showRouteCaption(QStringLiteral("Route Execution is Complete!"));
    display_.showInfo(QStringLiteral("DONE"));
    display_.showRunEnded();
    display_.setProgress(route_.count());
    display_.showInfo(QStringLiteral("Route Execution is Complete!"));
    if (start == Start::Resume) {
        display_.enableLoop();
        display_.enableExecute();
    }
}

void RouteRunner::stopped(Start start) {
    // The step the lost line cut short is the one a resume runs again.
    if (lineLost_) state_.CurrentStep = lostAtStep_;
    display_.showRouteCaption(QStringLiteral("Route Stopped!"));
    display_.offerResume();
    route_.setCurrent(state_.CurrentStep - 1);
    display_.showRunStopped();
    state_.StopRequested = true;
    display_.stopRunMusic();
    display_.showRunIdle();
    display_.lockEditing(false, RunDisplay::EditorLock::WithScheduleBoxes);
    display_.showInfo(QStringLiteral("Route Stopped!"));
    if (start == Start::Resume) display_.enableLoop();
    if (lineLost_) {
        lineLost_ = false;
        commands_.holdLine(false);
        endedByError_ = true;
        MsgBox(LineLostPrompt, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
               QStringLiteral("Velquin Intelligence - Communication Port Lost"));
    }
}

void RouteRunner::failed(Start start, const std::exception& error) {
    // As the stop button ends a run: nothing more is sent for the run, the waits of the stop sequence are
    // cut short, and a resume goes on after the step that failed.
    state_.StopRequested = true;
    state_.RouteRunning = false;
    commands_.StopAllTrains();
    ++state_.CurrentStep;
    stopped(start);
    endedByError_ = true;
    ReportRunTimeError(error);
}

// ---------------------------------------------------------------------------------------------------------
// Steps

bool RouteRunner::carryOut(const QString& line) {
    switch (RouteStepLine::classifyTag(state_.StepKind).kind) {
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
    display_.showRouteCaption(QStringLiteral("Running Train/Engine #: ") + f.address);
    commands_.Delay(1.0);
    takeSwitch(f.function, Globals::LocoFunctionOn);
    if (f.momentum == RouteStepLine::On || f.momentum == RouteStepLine::Off)
        Globals::TrainMomentum = f.momentum;
    Globals::TrainDirection = f.direction;
    if (f.direction == QLatin1String("Forward"))
        display_.showDirection(true);
    else if (f.direction == QLatin1String("Reverse"))
        display_.showDirection(false);
    commands_.SpeedChange(stepValue(f.address), stepValue(f.speed), Globals::TrainMomentum);
}

void RouteRunner::turnoutStep(const QString& line) {
    const TurnoutStepFields f = RouteStepLine::turnoutFields(line);
    display_.showRouteCaption(QStringLiteral("Turnout # ") + f.address + QStringLiteral(" Position: ") +
                              f.position);
    commands_.Delay(1.0);
    if (f.position == QLatin1String("Curve"))
        commands_.ToCurve(stepValue(f.address));
    else if (f.position == QLatin1String("Straight"))
        commands_.ToStraight(stepValue(f.address));
}

void RouteRunner::decoderStep(const QString& line) {
    const DecoderStepFields f = RouteStepLine::decoderFields(line);
    const QString caption = QStringLiteral("Decoder #:") + f.address + QStringLiteral(" F1=") + f.f1 +
                            QStringLiteral("; F2=") + f.f2 + QStringLiteral("; F3=") + f.f3 +
                            QStringLiteral("; F4=") + f.f4;
    display_.showRouteCaption(caption);
    display_.showInfo(caption);
    commands_.Delay(1.0);
    takeSwitch(f.f1, Globals::DecoderF1);
    takeSwitch(f.f2, Globals::DecoderF2);
    takeSwitch(f.f3, Globals::DecoderF3);
    takeSwitch(f.f4, Globals::DecoderF4);
    commands_.FunctionsControl(stepValue(f.address));
}

void RouteRunner::timingStep(const QString& line) {
    const TimingStepFields f = RouteStepLine::timingFields(line);
    takeSwitch(f.function, Globals::LocoFunctionOn);
    if (f.momentum == RouteStepLine::On || f.momentum == RouteStepLine::Off) timingMomentum_ = f.momentum;
    display_.showRouteCaption(QStringLiteral("Timing Trains/Engines"));
    commands_.Delay(1.0);
    TrainsTiming(trimBlanks(f.date), trimBlanks(f.time), stepValue(f.address), stepValue(f.speed),
                 timingMomentum_);
}

void RouteRunner::waitStep(const QString& line) {
    const WaitStepFields f = RouteStepLine::waitFields(line);
    display_.showRouteCaption(QStringLiteral("Wait Time..."));
    commands_.Delay(1.0);
    if (f.units == RouteStepLine::UnitsSeconds)
        waitUnits_ = QStringLiteral("Seconds");
    else if (f.units == RouteStepLine::UnitsMinutes)
        waitUnits_ = QStringLiteral("Minutes");
    // Whole numbers as the step editor writes them, but in full width: hours of waiting are waited whole.
    WaitAnalysisRoutine(std::nearbyint(Basic::Val(f.value)), waitUnits_);
    display_.showWaiting(false);
}

void RouteRunner::WaitAnalysisRoutine(double Value, const QString& Units) {
    display_.showWaiting(true);
    if (Units == QLatin1String("Seconds"))
        WaitDelay(Value);
    else if (Units == QLatin1String("Minutes"))
        WaitDelay(Value * 60.0);
    display_.showWaiting(false);
    state_.StopRequested = false;
}

void RouteRunner::WaitDelay(double Seconds) {
    commands_.PolledWait(Seconds, [this](qint64 second) {
        display_.showInfo(QStringLiteral("Waiting: ") + QString::number(second) + QStringLiteral(" Seconds"));
    });
}

void RouteRunner::TrainsTiming(const QString& DateText, const QString& TimeText, int Address, int Speed,
                               const QString& Momentum) {
    if (DateText == QLatin1String("Daily")) {
        Globals::TrainDirection = QStringLiteral("Forward");
        commands_.SpeedChange(Address, Speed, Momentum);
    }
    MsgBox(QStringLiteral("Target Date: ") + DateText);
    MsgBox(QStringLiteral("TargetTime: ") + TimeText);
    MsgBox(QStringLiteral("Address") + QString::number(Address));
    MsgBox(QStringLiteral("Speed:") + QString::number(Speed));
    MsgBox(QStringLiteral("Function") + Basic::BoolText(Globals::LocoFunctionOn));
    MsgBox(QStringLiteral("Momentum") + Momentum);
}
