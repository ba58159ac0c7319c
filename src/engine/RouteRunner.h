#pragma once

#include <QString>
#include <cstdint>
#include <exception>

class BugReport;
class DeviceCommands;
struct MainState;
class RouteSteps;
class RunDisplay;

// Runs the route, step by step, inside the handler that started it:
// every wait lets events run, so the stop button and the timers keep working, and a stop takes effect
// through RouteRunning and StopRequested at the next wait poll, ramp step or step.
class RouteRunner {
public:
    // A route file that cannot be saved at the start of a run goes to bugReport.
    RouteRunner(MainState& state, RouteSteps& route, RunDisplay& display, DeviceCommands& commands,
                BugReport& bugReport);

    // Runs the route from its first step; RouteRunning must be set by the caller. Answers false when the
    // route file could not be saved first, so that no step ran and no stop handler gave the buttons back.
    bool RunRoute();
    // Continues a stopped run at CurrentStep.
    void ResumeRoute();
    // Whether the last run that began was ended by an error in one of its steps, or by the loss of its
    // line, rather than by its end or a stop. Such a run was stopped as the stop button stops one, then
    // the cause was reported; the caller puts its run button back as after a stop.
    bool EndedByError() const { return endedByError_; }

    // The line to the command station went away (the port's device was unplugged or closed). A run in
    // progress ends as a stop ends it, but sends nothing more: what was on its way is dropped, and the rest
    // of the step sends nothing. At its end one box says the port was lost, in place of the end captions;
    // a resume starts again at the step the loss cut short. Without a run nothing happens.
    void LineLost();

    // A wait step: Value in Units ("Seconds" or "Minutes"). Any length is waited in full.
    void WaitAnalysisRoutine(double Value, const QString& Units);
    // Waits Seconds, counting the whole seconds up in the information panel; a stop ends it at the next
    // 50 ms poll.
    void WaitDelay(double Seconds);
    // A timing step: a "Daily" one drives the train forward, then its six values are shown.
    void TrainsTiming(const QString& DateText, const QString& TimeText, int Address, int Speed,
                      const QString& Momentum);

    // The steps carried out in the current pass of the run.
    std::int16_t StepsDone() const { return stepsDone_; }
    // The momentum ("ON" or "OFF") of the last timing step that gave one; "False" until then. A timing
    // step without its own momentum runs with it.
    const QString& TimingMomentum() const { return timingMomentum_; }

private:
    enum class Start { Fresh, Resume };
    bool run(Start start);
    void applyRunMode();
    void showRunning();
    // The end of a run: after the last step, or when a stop was found.
    void normalEnd(Start start);
    void stopped(Start start);
    // A step raised an error: the trains are stopped and the run ends as at a stop, then the error is told.
    void failed(Start start, const std::exception& error);
    // Carries out one step line; answers whether it paused (every kind that acts waits one second).
    bool carryOut(const QString& line);
    void trainStep(const QString& line);
    void turnoutStep(const QString& line);
    void decoderStep(const QString& line);
    void timingStep(const QString& line);
    void waitStep(const QString& line);

    MainState& state_;
    RouteSteps& route_;
    RunDisplay& display_;
    DeviceCommands& commands_;
    BugReport& bugReport_;
    std::int16_t stepsDone_ = 0;
    bool endedByError_ = false;
    // The line went away during this run; the step it happened in.
    bool lineLost_ = false;
    std::int32_t lostAtStep_ = 0;
    // The units of the last wait step of this run call; a wait line without units of its own uses them.
    QString waitUnits_;
    QString timingMomentum_ = QStringLiteral("False");
};
