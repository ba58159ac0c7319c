#pragma once

#include <QString>
#include <optional>

class DeviceCommands;
struct MainState;
class PowerSequence;
class RouteRunner;
class RouteSteps;
class RunDisplay;
class ScheduleDisplay;
class Timer;

// The scheduling panel's decisions: runs the current route once, from a start date and time to a stop
// time, or every day between a start and a stop time. Four one-second timers watch the clock; a start runs
// the route in loop mode until the stop. In daily mode the track power can be switched on before each
// start and off after each stop. Dates are short dates ("M/d/yyyy") and times "HH:mm", as the panel's boxes
// hold them.
class RouteScheduler {
public:
    // The four timers watch the start and stop moments (the window's OneTimeStartTimer, OneTimeStopTimer,
    // DailyStartLaunchTimer and DailyStopLaunchTimer, 1000 ms each).
    struct Timers {
        Timer& oneTimeStart;
        Timer& oneTimeStop;
        Timer& dailyStart;
        Timer& dailyStop;
    };

    RouteScheduler(MainState& state, RouteSteps& route, RunDisplay& display, ScheduleDisplay& panel,
                   DeviceCommands& commands, RouteRunner& runner, PowerSequence& power, Timers timers);

    // Takes the times from the panel, checks them and arms the start timer of the current mode. A box that
    // does not hold a valid date (one-time mode) or time, or a stop time not after the start time, is
    // refused with its message and the schedule is put back to rest, unarmed.
    void LaunchAutoFile();
    // Starts the scheduled run; returns when the run has ended.
    void StartAutoRouteExecution();
    // Stops the trains and the run and puts the schedule's look back to rest.
    void StopAutoRouteExecution();
    // The scheduled moment has come, by the program's clock.
    bool IsDateTimeReached(const QString& dateText, const QString& timeText) const;

    // The launch button arms the schedule, or stops it when it is armed.
    void cmsLaunchAutoRoute_Click();
    // The schedule's resume button arms it again so that its start continues at the stopped step.
    void cmdResumeAutoRoute_Click();
    void DailyOption_Click(int Value);
    void OneTimeStartTimer_Timer();
    void OneTimeStopTimer_Timer();
    void DailyStartLaunchTimer_Timer();
    void DailyStopLaunchTimer_Timer();
    // The checks of the boxes as the focus leaves them; Cancel keeps the focus in the box.
    void StartDateText_Validate(bool& Cancel);
    void StartTimeText_Validate(bool& Cancel);
    void StopTimeText_Validate(bool& Cancel);

    // Daily mode (the panel starts in it); a schedule is armed or running; its start continues at the step
    // where the last run stopped.
    bool DailyMode() const { return dailyMode_; }
    bool AutoRouteActive() const { return autoRouteActive_; }
    bool AutoRouteResume() const { return autoRouteResume_; }

    // The date and times of the scheduled start and stop, as the timers compare them.
    const QString& LaunchDate() const { return launchDate_; }
    const QString& LaunchStartTime() const { return launchStartTime_; }
    const QString& LaunchStopTime() const { return launchStopTime_; }

private:
    // The message of the first box that a schedule cannot be armed from (a date or time that does not read
    // as one); nothing when all of them may be used.
    std::optional<QString> invalidBoxMessage() const;
    // A time box's check: a valid time is written back in the stored form.
    void validateTime(const QString& text, void (ScheduleDisplay::*write)(const QString&),
                      const QString& message, bool& Cancel);
    void disarmTimers();
    // The daily timers find daily mode switched off: the schedule ends.
    bool dailyModeEnded();

    MainState& state_;
    RouteSteps& route_;
    RunDisplay& display_;
    ScheduleDisplay& panel_;
    DeviceCommands& commands_;
    RouteRunner& runner_;
    PowerSequence& power_;
    Timers timers_;
    QString launchDate_;
    QString launchStartTime_;
    QString launchStopTime_;
    bool dailyMode_ = true;
    bool autoRouteActive_ = false;
    bool autoRouteResume_ = false;
};
