/*
 * Arms a route to run between a start and a stop moment, once or daily, and carries the schedule
 * out from timer ticks. A launch or resume click leads to LaunchAutoFile, which checks the boxes
 * and enables the start timer of the current mode. A start tick that finds its moment reached arms
 * the matching stop timer before it calls StartAutoRouteExecution, because that call returns only
 * when the run has ended. The daily timers then hand over to each other from day to day, while the
 * one-time pair ends with its stop.
 */
#include "RouteScheduler.h"

#include "Clock.h"
#include "DeviceCommands.h"
#include "Globals.h"
#include "MainState.h"
#include "MessageBox.h"
#include "PowerSequence.h"
#include "RouteRunner.h"
#include "RouteSteps.h"
#include "RunDisplay.h"
#include "RunTimeError.h"
#include "ScheduleDisplay.h"
#include "ScheduleText.h"
#include "Timer.h"

namespace {
const QString kReminderTitle = QStringLiteral("Velquin Solvanti - Friendly Reminder");
const QString kInvalidStartDate = QStringLiteral("Please enter a valid Start Date. Example: 1/1/03");
const QString kInvalidStartTime = QStringLiteral("Please enter a valid Start Time. Example: 20:00");
const QString kInvalidStopTime = QStringLiteral("Please enter a valid Stop Time. Example: 20:00");

// Taken from the program's clock, the same one IsDateTimeReached compares with, so date checks and
// scheduled moments agree on the day.
QDate today() {
    return Clock::current().now().date();
}

// A timer's handler runs at the handler's edge: an error escaping it is reported, not unwound through Qt.
template <typename Handler>
void onTick(Timer& timer, Handler handler) {
    // The timer is both sender and context, so the connection lasts as long as the timer does. The
    // handlers capture the scheduler's this pointer, so the scheduler must outlive the ticks.
    QObject::connect(&timer, &Timer::Tick, &timer, [handler] { RunGuarded(handler); });
}
}  // namespace

RouteScheduler::RouteScheduler(MainState& state, RouteSteps& route, RunDisplay& display,
                               ScheduleDisplay& panel, DeviceCommands& commands, RouteRunner& runner,
                               PowerSequence& power, Timers timers)
    : state_(state),
      route_(route),
      display_(display),
      panel_(panel),
      commands_(commands),
      runner_(runner),
      power_(power),
      timers_(timers) {
    // Connecting does not enable anything: the timers belong to the caller and are switched on by
    // LaunchAutoFile or by the tick that hands over to them.
    onTick(timers_.oneTimeStart, [this] { OneTimeStartTimer_Timer(); });
    onTick(timers_.oneTimeStop, [this] { OneTimeStopTimer_Timer(); });
    onTick(timers_.dailyStart, [this] { DailyStartLaunchTimer_Timer(); });
    onTick(timers_.dailyStop, [this] { DailyStopLaunchTimer_Timer(); });
}

bool RouteScheduler::IsDateTimeReached(const QString& dateText, const QString& timeText) const {
    return ScheduleText::IsDateTimeReached(dateText, timeText, Clock::current().now());
}

// Turns off both pairs whatever the mode, since DailyOption_Click can change dailyMode_ after a
// timer of the other mode was armed.
void RouteScheduler::disarmTimers() {
    timers_.oneTimeStart.setEnabled(false);
    timers_.oneTimeStop.setEnabled(false);
    timers_.dailyStart.setEnabled(false);
    timers_.dailyStop.setEnabled(false);
}

void RouteScheduler::cmsLaunchAutoRoute_Click() {
    if (!state_.PowerIsOn) {
        MsgBox(QStringLiteral("Power is OFF! Please Turn Power ON!"), MsgBoxStyle::Critical,
               QStringLiteral("Velquin Intelligence - Information"));
        return;
    }
    if (!autoRouteActive_) {
        display_.showInfo(QStringLiteral("Preparing Route, Please Wait..."));
        // Set before LaunchAutoFile, which on a refused box calls StopAutoRouteExecution to clear
        // the flag and the armed look again. Set afterwards, the flag would claim a schedule that
        // was never armed.
        autoRouteActive_ = true;
        panel_.showArmed();
        LaunchAutoFile();
    } else {
        display_.showInfo(QStringLiteral("Stopping Route, Please Wait..."));
        display_.showRunNotice(QStringLiteral("Stopping..."));
        display_.showTrainsStopping();
        autoRouteActive_ = false;
        StopAutoRouteExecution();
        panel_.stopTrainControls();
        state_.StopRequested = true;
        // StopAutoRouteExecution leaves the timers alone. A start timer still waiting here would
        // launch the route after the user had stopped the schedule.
        disarmTimers();
        display_.showInfo(QStringLiteral("Stopping Route: ") + panel_.routeFileText() +
                          QStringLiteral(" At Time: ") + launchStopTime_);
        panel_.offerResume();
        display_.lockEditing(false, RunDisplay::EditorLock::WithScheduleBoxes);
    }
    // LaunchAutoFile only arms a timer, so this is cleared before the start tick comes and a
    // schedule armed by this button begins at step 0.
    autoRouteResume_ = false;
}

void RouteScheduler::cmdResumeAutoRoute_Click() {
    // The flag stays set until the launch button clears it, so further clicks on resume do nothing
    // in between.
    if (autoRouteResume_) return;
    display_.showInfo(QStringLiteral("Resuming Route, Please Wait..."));
    display_.showRunNotice(QStringLiteral("Resuming..."));
    autoRouteActive_ = true;
    panel_.showArmedToResume();
    autoRouteResume_ = true;
    state_.RouteRunning = true;
    state_.StopRequested = false;
    LaunchAutoFile();
}

// The boxes are tried in the order date, start time, stop time, and only the first bad one is
// reported.
std::optional<QString> RouteScheduler::invalidBoxMessage() const {
    // The date box counts only for a one-time schedule; a daily one keeps it disabled and never reads it.
    if (!dailyMode_ && !ScheduleText::ReadDate(panel_.startDateText())) return kInvalidStartDate;
    if (!ScheduleText::ReadTime(panel_.startTimeText())) return kInvalidStartTime;
    if (!ScheduleText::ReadTime(panel_.stopTimeText())) return kInvalidStopTime;
    return std::nullopt;
}

void RouteScheduler::LaunchAutoFile() {
    // The boxes check what is typed as the focus leaves them, but a box the user never left (Start
    // clicked while the caret is still in it) has not been checked: nothing is armed from it.
    if (const std::optional<QString> message = invalidBoxMessage()) {
        MsgBox(*message, MsgBoxStyle::Critical, kReminderTitle);
        StopAutoRouteExecution();
        return;
    }
    // Daily mode starts counting from today. In one-time mode this is only a first value, which
    // OneTimeStartTimer_Timer replaces with the date box on its first tick.
    launchDate_ = ScheduleText::ShortDate(today());
    launchStartTime_ = panel_.startTimeText().trimmed();
    launchStopTime_ = panel_.stopTimeText().trimmed();
    // Compared in the "HH:mm" form, so that a box holding 9:30 is not taken as later than 10:00.
    if (ScheduleText::TimeKey(launchStopTime_) <= ScheduleText::TimeKey(launchStartTime_)) {
        // Start and stop share one date, so a schedule across midnight is refused too: 22:00 to
        // 6:00 compares as 06:00 against 22:00.
        MsgBox(QStringLiteral("Route Stop Time is smaller or Equal to Route Start "
                              "Time! Please setup the "
                              "Start/Stop Time correctly"),
               MsgBoxStyle::Critical, kReminderTitle);
        StopAutoRouteExecution();
        return;
    }
    display_.lockEditing(true, RunDisplay::EditorLock::KeepScheduleBoxes);
    if (dailyMode_)
        timers_.dailyStart.setEnabled(true);
    else
        timers_.oneTimeStart.setEnabled(true);
}

void RouteScheduler::OneTimeStartTimer_Timer() {
    // The boxes are read again on every tick, so a date or time changed while the schedule waits
    // moves the start. The values of the last tick are the ones the stop timer compares.
    const QString dateText = panel_.startDateText();
    const std::optional<QDate> date = ScheduleText::ReadDate(dateText);
    launchDate_ = date ? ScheduleText::ShortDate(*date) : dateText.trimmed();
    launchStartTime_ = panel_.startTimeText().trimmed();
    launchStopTime_ = panel_.stopTimeText().trimmed();
    display_.showInfo(QStringLiteral("Waiting to Start Route on: ") + launchDate_ + QStringLiteral(" at: ") +
                      launchStartTime_ + QStringLiteral(" ..."));
    if (IsDateTimeReached(launchDate_, launchStartTime_)) {
        // The stop timer must be running before the route starts: the run loops until it is
        // stopped, and StartAutoRouteExecution does not return before then. The start timer goes
        // off first so that no later tick starts the route a second time.
        timers_.oneTimeStop.setEnabled(true);
        timers_.oneTimeStart.setEnabled(false);
        StartAutoRouteExecution();
    }
}

void RouteScheduler::OneTimeStopTimer_Timer() {
    // launchDate_ is the start's date, so a one-time run stops on the day it began.
    if (IsDateTimeReached(launchDate_, launchStopTime_)) {
        autoRouteActive_ = false;
        timers_.oneTimeStop.setEnabled(false);
        StopAutoRouteExecution();
    }
}

// Both daily ticks ask this first. When daily mode has been switched off it turns off both timers
// and answers true, and the tick then does nothing more.
bool RouteScheduler::dailyModeEnded() {
    if (dailyMode_) return false;
    timers_.dailyStart.setEnabled(false);
    timers_.dailyStop.setEnabled(false);
    autoRouteActive_ = false;
    return true;
}

void RouteScheduler::DailyStartLaunchTimer_Timer() {
    if (dailyModeEnded()) return;
    // Repeated on each waiting tick because the stop of the day before put the panel to rest
    // through StopAutoRouteExecution; the first tick after it shows the schedule as armed again.
    display_.lockEditing(true, RunDisplay::EditorLock::WithScheduleBoxes);
    autoRouteActive_ = true;
    panel_.showArmed();
    display_.showInfo(QStringLiteral("Waiting to Start Route on: ") + launchDate_ + QStringLiteral(" at: ") +
                      launchStartTime_ + QStringLiteral(" ..."));
    if (!IsDateTimeReached(launchDate_.trimmed(), launchStartTime_.trimmed())) return;
    display_.showInfo(QStringLiteral("Starting Route: ") + panel_.routeFileText() +
                      QStringLiteral(" At Time: ") + launchStartTime_ + QStringLiteral(" Daily Mode"));
    if (Globals::SchedulePowerControl) power_.SystemPowerOn();
    // The power sequence runs during this wait, so its byte is out before the run's first command.
    state_.StopRequested = false;
    commands_.Delay(2.0);
    // Armed ahead of the run for the same reason as in the one-time start: the next line but one
    // returns only after the run.
    timers_.dailyStop.setEnabled(true);
    timers_.dailyStart.setEnabled(false);
    StartAutoRouteExecution();
}

void RouteScheduler::DailyStopLaunchTimer_Timer() {
    if (dailyModeEnded()) return;
    if (!IsDateTimeReached(launchDate_.trimmed(), launchStopTime_)) return;
    display_.showInfo(QStringLiteral("Stopping Route: ") + panel_.routeFileText() +
                      QStringLiteral(" At Time: ") + launchStopTime_ + QStringLiteral(" Daily Mode"));
    // Moved on before the start timer is enabled again, which would otherwise compare with today's
    // start, already past. With 9:00 to 17:00, the stop on 3/5/2024 leaves 3/6/2024 here and the
    // next start waits for 9:00 that day. A stop tick during the wait below also finds its moment
    // a day away.
    launchDate_ = ScheduleText::ShortDate(today().addDays(1));
    StopAutoRouteExecution();
    state_.StopRequested = false;
    commands_.Delay(5.0);
    state_.StopRequested = true;
    // StopAutoRouteExecution cleared RouteRunning, so it is set here only if another run began
    // during the wait; the track power then stays on for it.
    if (Globals::SchedulePowerControl && !state_.RouteRunning) power_.SystemPowerOff();
    timers_.dailyStart.setEnabled(true);
    timers_.dailyStop.setEnabled(false);
}

void RouteScheduler::StartAutoRouteExecution() {
    autoRouteActive_ = true;
    panel_.showScheduledRun();
    state_.NextStepIndex = 0;
    // A resumed schedule goes back to the step kept in CurrentStep; if that is 4, the list is set
    // to 4 instead of 0.
    route_.setCurrent(autoRouteResume_ ? int(state_.CurrentStep) : 0);
    state_.StopRequested = false;
    panel_.showExecuteForScheduledRun(true);
    state_.RunBlinkPhase = true;
    state_.RouteRunning = true;
    // Makes the route repeat until the stop moment instead of ending after its last step.
    state_.LoopMode = true;
    if (autoRouteResume_)
        runner_.ResumeRoute();
    else
        runner_.RunRoute();
    if (runner_.EndedByError()) {
        // The run is over and its trains stopped: Execute is no stop button any more. The schedule stays
        // armed until its stop time, which ends it as ever.
        panel_.showExecuteForScheduledRun(false);
        state_.RunBlinkPhase = false;
    }
}

// Serves as the end of a run and as the way back from a refused launch, so it must also work when
// nothing is running. It does not touch the timers; each caller sees to those.
void RouteScheduler::StopAutoRouteExecution() {
    commands_.StopAllTrains();
    panel_.stopTrainControls();
    autoRouteActive_ = false;
    panel_.showDisarmed();
    state_.StopRequested = true;
    panel_.showExecuteForScheduledRun(false);
    state_.RunBlinkPhase = false;
    state_.LoopMode = false;
    state_.RouteRunning = false;
    display_.showInfo(QStringLiteral("Route Stopped Successfully!"));
}

// Changes the mode only. An armed daily schedule notices on its next tick, through dailyModeEnded.
void RouteScheduler::DailyOption_Click(int Value) {
    dailyMode_ = Value != 0;
    panel_.showDailyMode(dailyMode_);
}

void RouteScheduler::StartDateText_Validate(bool& Cancel) {
    // Unlike the time boxes, a refused date is replaced by today's, so the box is left holding a
    // usable value.
    const std::optional<QDate> date = ScheduleText::ReadDate(panel_.startDateText());
    if (!date) {
        MsgBox(kInvalidStartDate, MsgBoxStyle::Critical, kReminderTitle);
        Cancel = true;
        panel_.setStartDateText(ScheduleText::ShortDate(today()));
        return;
    }
    // Today itself is accepted: on 3/5/2024, 3/4/2024 is refused and 3/5/2024 passes.
    if (*date < today()) {
        MsgBox(QStringLiteral("Start Date Cannot be set for a date that has "
                              "already PAST! Example: 1/1/02"),
               MsgBoxStyle::Critical, kReminderTitle);
        Cancel = true;
        panel_.setStartDateText(ScheduleText::ShortDate(today()));
    }
}

// A valid time is written back as "HH:mm", the form the schedule compares; an invalid one stays for the user
// to put right.
void RouteScheduler::validateTime(const QString& text, void (ScheduleDisplay::*write)(const QString&),
                                  const QString& message, bool& Cancel) {
    // For example 9:30 is written back as 09:30, while text that reads as no time leaves the box
    // untouched.
    const std::optional<QTime> time = ScheduleText::ReadTime(text);
    if (!time) {
        MsgBox(message, MsgBoxStyle::Critical, kReminderTitle);
        Cancel = true;
        return;
    }
    (panel_.*write)(ScheduleText::TimeText(*time));
}

// The setter is passed as a member pointer so that one check serves both time boxes. The order of
// start and stop is not compared here but in LaunchAutoFile.
void RouteScheduler::StartTimeText_Validate(bool& Cancel) {
    validateTime(panel_.startTimeText(), &ScheduleDisplay::setStartTimeText, kInvalidStartTime, Cancel);
}

void RouteScheduler::StopTimeText_Validate(bool& Cancel) {
    validateTime(panel_.stopTimeText(), &ScheduleDisplay::setStopTimeText, kInvalidStopTime, Cancel);
}
