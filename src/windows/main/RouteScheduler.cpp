/*
 * Carries out the schedule as a small state machine kept in frmMain's fields, where the timer that
 * is enabled tells the state. The launch click goes through LaunchAutoFile, which enables one
 * start timer; its tick compares LaunchDate and LaunchStartTime with the clock, enables the
 * matching stop timer and calls StartAutoRouteExecution. The stop tick ends the run, and in daily
 * mode it also moves LaunchDate on a day and enables the start timer again. The ticks share
 * LaunchDate, LaunchStartTime and LaunchStopTime, and timers must change over before a run starts,
 * because that call lasts as long as the run.
 */
#include "RouteScheduler.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "AnimatedPanel.h"
#include "Basic.h"
#include "Clock.h"
#include "CoolList.h"
#include "DeviceCommands.h"
#include "FXImage.h"
#include "GaugeAndSound.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "PowerSequence.h"
#include "RouteRunner.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScheduleText.h"
#include "Timer.h"
#include "Toolbar.h"
#include "frmMain.h"

namespace {
const QString kReminderTitle = QStringLiteral("Velquin Solvanti - Friendly Reminder");
// This caption and kWait also serve as state: cmsLaunchAutoRoute_MouseOut compares the button's
// caption with them, so the setter and the test must use the same text, leading space included.
const QString kStop = QStringLiteral(" Stop");
const QString kWait = QStringLiteral("Wait...");
constexpr std::uint32_t kDateBoxDisabled = 0xC0C0C0;
constexpr std::uint32_t kDateBoxEnabled = 0x80000001;
// Blue sits in the high byte here, the reverse of Qt's own RGB order, so such a value needs a
// conversion like Basic::ToQColor before a palette can take it.
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

// Takes the date from the same clock that IsDateTimeReached uses, so the dates written here and
// the moments compared with them cannot come from two different clocks.
QDate today() {
    return Clock::current().now().date();
}

// Works on a copy of the box's palette and changes the Base role alone, so its text and selection
// colours stay as they were.
void setBoxColour(QLineEdit& box, std::uint32_t colour) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, Basic::ToQColor(colour));
    box.setPalette(palette);
}
}  // namespace

RouteScheduler::RouteScheduler(frmMain& main) : main_(main) {
    connectGuarded(main.cmsLaunchAutoRoute, &SSCommand::Click, this,
                   &RouteScheduler::cmsLaunchAutoRoute_Click);
    connectGuarded(main.cmsLaunchAutoRoute, &SSCommand::MouseOver, this,
                   &RouteScheduler::cmsLaunchAutoRoute_MouseOver);
    connectGuarded(main.cmsLaunchAutoRoute, &SSCommand::MouseOut, this,
                   &RouteScheduler::cmsLaunchAutoRoute_MouseOut);
    connectGuarded(main.DailyOption, &SSCheck::Click, this, &RouteScheduler::DailyOption_Click);
    connectGuarded(main.DailyOption, &SSCheck::MouseOver, this, &RouteScheduler::DailyOption_MouseOver);
    connectGuarded(main.DailyOption, &SSCheck::MouseOut, this, &RouteScheduler::DailyOption_MouseOut);
    connectGuarded(main.OneTimeStartTimer, &Timer::Tick, this, &RouteScheduler::OneTimeStartTimer_Timer);
    connectGuarded(main.OneTimeStopTimer, &Timer::Tick, this, &RouteScheduler::OneTimeStopTimer_Timer);
    connectGuarded(main.DailyStartLaunchTimer, &Timer::Tick, this,
                   &RouteScheduler::DailyStartLaunchTimer_Timer);
    connectGuarded(main.DailyStopLaunchTimer, &Timer::Tick, this,
                   &RouteScheduler::DailyStopLaunchTimer_Timer);
    connectGuarded(main.SchTimer, &Timer::Tick, this, &RouteScheduler::SchTimer_Timer);
    // The three boxes have no connected handlers; their key presses and focus changes reach this
    // class through eventFilter, which tells them apart by pointer. A further box needs a filter
    // here and a branch there.
    main.StartDateText->installEventFilter(this);
    main.StartTimeText->installEventFilter(this);
    main.StopTimeText->installEventFilter(this);
}

bool RouteScheduler::IsDateTimeReached(const QString& dateText, const QString& timeText) const {
    return ScheduleText::IsDateTimeReached(dateText, timeText, Clock::current().now());
}

void RouteScheduler::setEditingButtons(bool enabled) {
    Toolbar& toolbar = *main_.Toolbar2;
    // Visits 2, 4, 6 and so on up to 12 and leaves the odd positions alone. The second bound keeps
    // a shorter toolbar in range: with 7 buttons the loop ends after 6.
    for (int index = 2; index <= 12 && index <= toolbar.ButtonCount(); index += 2)
        toolbar.Buttons(index).setEnabled(enabled);
}

// StartDateText is left out because its enabled state follows the daily option and is set in
// DailyOption_Click.
void RouteScheduler::setBoxesEnabled(bool enabled) {
    main_.cmdOpenAutoFile->setEnabled(enabled);
    main_.CurrentAutoFile->setEnabled(enabled);
    main_.StartTimeText->setEnabled(enabled);
    main_.StopTimeText->setEnabled(enabled);
}

// The launch button as its stop button, and the lamps of an armed schedule.
void RouteScheduler::showArmed() {
    // Runs at the launch click and again at each waiting tick in daily mode, so whatever is added
    // here must bear being repeated.
    main_.cmsLaunchAutoRoute->setCaption(kStop);
    main_.cmsLaunchAutoRoute->setPicture(main_.PicStop->Picture());
    main_.cmsLaunchAutoRoute->setForeColor(kRunningText);
    main_.AutoRouteOn->show();
    // The daily start timer shows the armed look every second; the light chain
    // keeps its pace meanwhile.
    if (!main_.AniPanel2->Animated()) main_.AniPanel2->setAnimated(true);
    main_.AutoRouteOff->hide();
    main_.ResumeIndOff->show();
    main_.ResumeIndOn->hide();
    main_.cmdResumeAutoRoute->setTextStyle(0);
    main_.cmdResumeAutoRoute->setEnabled(false);
}

void RouteScheduler::cmsLaunchAutoRoute_Click() {
    if (!main_.PowerIsOn) {
        MsgBox(QStringLiteral("Power is OFF! Please Turn Power ON!"), MsgBoxStyle::Critical,
               QStringLiteral("Velquin Intelligence - Information"));
        return;
    }
    // AutoRouteActive covers a schedule that is still waiting as well as one that is running, so a
    // second click before the start time also takes the stop branch.
    if (!main_.AutoRouteActive) {
        main_.InfoPanel->setCaption(QStringLiteral("Preparing Route, Please Wait..."));
        // Set before LaunchAutoFile, which clears it again through StopAutoRouteExecution when it
        // refuses the times. Setting it afterwards would leave a refused schedule marked as
        // active.
        main_.AutoRouteActive = true;
        showArmed();
        LaunchAutoFile();
    } else {
        main_.InfoPanel->setCaption(QStringLiteral("Stopping Route, Please Wait..."));
        main_.RunNotifyPanel->setCaption(QStringLiteral("Stopping..."));
        main_.cmsLaunchAutoRoute->setCaption(kWait);
        main_.cmsLaunchAutoRoute->setTextStyle(3);
        main_.cmsLaunchAutoRoute->setEnabled(false);
        main_.AutoRouteActive = false;
        StopAutoRouteExecution();
        main_.gauge().StopTrainControls();
        main_.StopRequested = true;
        // All four timers go off whatever the mode or stage. A start timer left enabled would
        // launch the route after the user had stopped it.
        main_.OneTimeStartTimer->setEnabled(false);
        main_.OneTimeStopTimer->setEnabled(false);
        main_.DailyStartLaunchTimer->setEnabled(false);
        main_.DailyStopLaunchTimer->setEnabled(false);
        // Comes after StopAutoRouteExecution, which writes its own text to the same panel and
        // would replace this one.
        main_.InfoPanel->setCaption(QStringLiteral("Stopping Route: ") + main_.CurrentAutoFile->text() +
                                    QStringLiteral(" At Time: ") + main_.LaunchStopTime);
        main_.cmdResumeAutoRoute->setEnabled(true);
        main_.cmdResumeAutoRoute->setPicture(main_.ResumeOn->Picture());
        main_.cmdResumeAutoRoute->setTextStyle(3);
        main_.ResumeIndOff->show();
        main_.ResumeIndOn->hide();
        setEditingButtons(true);
        main_.StepList->setEnabled(true);
        main_.DailyOption->setEnabled(true);
        setBoxesEnabled(true);
        main_.EnableSetupButtons();
    }
    // LaunchAutoFile has only armed a timer by now, so the run that a later tick starts begins at
    // the first step unless the flag is set again in the meantime.
    main_.AutoRouteResume = false;
}

void RouteScheduler::cmsLaunchAutoRoute_MouseOver() {
    main_.cmsLaunchAutoRoute->setTextStyle(3);
    main_.cmsLaunchAutoRoute->setForeColor(kHoverText);
}

void RouteScheduler::cmsLaunchAutoRoute_MouseOut() {
    SSCommand& button = *main_.cmsLaunchAutoRoute;
    // The idle look is applied first and then corrected by caption: a button showing kWait gets
    // text style 3 back, and one showing kStop gets the running colour back.
    button.setTextStyle(0);
    button.setForeColor(kIdleText);
    if (button.Caption() == kWait) button.setTextStyle(3);
    if (button.Caption() == kStop) button.setForeColor(kRunningText);
}

void RouteScheduler::LaunchAutoFile() {
    // Today's date matters for daily mode. In one-time mode the first start tick replaces it with
    // the date from StartDateText.
    main_.LaunchDate = ScheduleText::ShortDate(today());
    main_.LaunchStartTime = main_.StartTimeText->text().trimmed();
    main_.LaunchStopTime = main_.StopTimeText->text().trimmed();
    // Compared in the "HH:mm" form, so that a box holding 9:30 is not taken as
    // later than 10:00.
    if (ScheduleText::TimeKey(main_.LaunchStopTime) <= ScheduleText::TimeKey(main_.LaunchStartTime)) {
        MsgBox(QStringLiteral("Route Stop Time is smaller or Equal to Route Start "
                              "Time! Please setup the "
                              "Start/Stop Time correctly"),
               MsgBoxStyle::Critical, kReminderTitle);
        // Clears the AutoRouteActive that the click has set, so the next click tries to launch
        // again. The return comes before either start timer is enabled.
        StopAutoRouteExecution();
        return;
    }
    setEditingButtons(false);
    main_.DailyOption->setEnabled(false);
    main_.StepList->setEnabled(false);
    main_.DisableSetupButtons();
    // The choice made here holds for the whole schedule, since DailyOption has just been disabled
    // and the user cannot switch modes while it is armed.
    if (main_.DailyMode)
        main_.DailyStartLaunchTimer->setEnabled(true);
    else
        main_.OneTimeStartTimer->setEnabled(true);
}

// Reads the boxes afresh at each tick, so a date or time changed while the schedule waits counts
// from the next tick on.
void RouteScheduler::OneTimeStartTimer_Timer() {
    const QString dateText = main_.StartDateText->text();
    const std::optional<QDate> date = ScheduleText::ReadDate(dateText);
    // Text that does not read as a date is passed on trimmed, so the caption shows what the user
    // typed and IsDateTimeReached judges it.
    main_.LaunchDate = date ? ScheduleText::ShortDate(*date) : dateText.trimmed();
    main_.LaunchStartTime = main_.StartTimeText->text().trimmed();
    main_.LaunchStopTime = main_.StopTimeText->text().trimmed();
    main_.InfoPanel->setCaption(QStringLiteral("Waiting to Start Route on: ") + main_.LaunchDate +
                                QStringLiteral(" at: ") + main_.LaunchStartTime + QStringLiteral(" ..."));
    if (IsDateTimeReached(main_.LaunchDate, main_.LaunchStartTime)) {
        // The timers change over before the run starts because StartAutoRouteExecution returns
        // only when the run is over. Enabled after it, the stop timer could not end the looping
        // route, and the start timer would go on ticking during the run.
        main_.OneTimeStopTimer->setEnabled(true);
        main_.OneTimeStartTimer->setEnabled(false);
        StartAutoRouteExecution();
    }
}

// Uses the date and stop time that the last start tick stored, so editing the boxes during the run
// does not move the stop. A run from 09:00 to 10:30 ends at the first tick that finds 10:30
// reached on that same date.
void RouteScheduler::OneTimeStopTimer_Timer() {
    if (IsDateTimeReached(main_.LaunchDate, main_.LaunchStopTime)) {
        main_.AutoRouteActive = false;
        main_.OneTimeStopTimer->setEnabled(false);
        StopAutoRouteExecution();
    }
}

void RouteScheduler::DailyStartLaunchTimer_Timer() {
    // With daily mode off, the tick disarms both daily timers and clears the active flag instead
    // of waiting for a start.
    if (!main_.DailyMode) {
        main_.DailyStartLaunchTimer->setEnabled(false);
        main_.DailyStopLaunchTimer->setEnabled(false);
        main_.AutoRouteActive = false;
        return;
    }
    // The locks and the armed look are applied at each tick because this timer also takes over
    // after a daily stop, when StopAutoRouteExecution has put the look to rest.
    setEditingButtons(false);
    main_.DailyOption->setEnabled(false);
    setBoxesEnabled(false);
    main_.StepList->setEnabled(false);
    main_.DisableSetupButtons();
    // The last daily stop cleared this flag. Without setting it again, a click while waiting for
    // the next day would launch instead of stopping.
    main_.AutoRouteActive = true;
    showArmed();
    main_.InfoPanel->setCaption(QStringLiteral("Waiting to Start Route on: ") + main_.LaunchDate +
                                QStringLiteral(" at: ") + main_.LaunchStartTime + QStringLiteral(" ..."));
    if (!IsDateTimeReached(main_.LaunchDate.trimmed(), main_.LaunchStartTime.trimmed())) return;
    main_.InfoPanel->setCaption(QStringLiteral("Starting Route: ") + main_.CurrentAutoFile->text() +
                                QStringLiteral(" At Time: ") + main_.LaunchStartTime +
                                QStringLiteral(" Daily Mode"));
    if (Globals::SchedulePowerControl) main_.power().SystemPowerOn();
    // The power sequence runs during this wait, so its byte is out before the
    // run's first command.
    main_.StopRequested = false;
    main_.commands().Delay(2.0);
    // As in the one-time tick, the timers change over before the call that lasts for the whole
    // run.
    main_.DailyStopLaunchTimer->setEnabled(true);
    main_.DailyStartLaunchTimer->setEnabled(false);
    StartAutoRouteExecution();
}

void RouteScheduler::DailyStopLaunchTimer_Timer() {
    if (!main_.DailyMode) {
        main_.DailyStartLaunchTimer->setEnabled(false);
        main_.DailyStopLaunchTimer->setEnabled(false);
        main_.AutoRouteActive = false;
        return;
    }
    if (!IsDateTimeReached(main_.LaunchDate.trimmed(), main_.LaunchStopTime)) return;
    main_.InfoPanel->setCaption(QStringLiteral("Stopping Route: ") + main_.CurrentAutoFile->text() +
                                QStringLiteral(" At Time: ") + main_.LaunchStopTime +
                                QStringLiteral(" Daily Mode"));
    // Must move on before the start timer is enabled again: today's start time has already been
    // reached, so the old date would restart the route at the next tick. A stop on Friday stores
    // Saturday's date.
    main_.LaunchDate = ScheduleText::ShortDate(today().addDays(1));
    StopAutoRouteExecution();
    // StopAutoRouteExecution has just raised this flag. It is lowered for the five-second wait, as
    // before the wait in the start tick, and raised again afterwards so that the stop request
    // outlasts this tick.
    main_.StopRequested = false;
    main_.commands().Delay(5.0);
    main_.StopRequested = true;
    // StopAutoRouteExecution cleared RouteRunning, so finding it true here means that a run began
    // during the wait, and the power is left on for it.
    if (Globals::SchedulePowerControl && !main_.RouteRunning) main_.power().SystemPowerOff();
    main_.DailyStartLaunchTimer->setEnabled(true);
    main_.DailyStopLaunchTimer->setEnabled(false);
}

void RouteScheduler::StartAutoRouteExecution() {
    main_.AutoRouteActive = true;
    main_.cmsLaunchAutoRoute->setCaption(kStop);
    main_.AutoRouteOn->show();
    main_.AniPanel2->setAnimated(true);
    main_.AutoRouteOff->hide();
    main_.NextStepIndex = 0;
    // A resumed run selects the step it had reached; a fresh one selects the first row.
    main_.StepList->setListIndex(main_.AutoRouteResume ? main_.CurrentStep : 0);
    // The previous stop leaves this true, so it has to be cleared before the runner is called.
    main_.StopRequested = false;
    main_.cmdExecute->setPicture(main_.RunOffPic->Picture());
    main_.cmdExecute->setForeColor(kRunningText);
    main_.cmdExecute->setCaption(QStringLiteral("  Stop Route"));
    main_.RunBlinkPhase = true;
    main_.RunButtonTimer->setEnabled(true);
    main_.RouteRunning = true;
    // Loop mode repeats the route until the stop time; a single pass could end long before it.
    Globals::LoopMode = true;
    // All flags, looks and timers are set above because either call returns only after the run has
    // ended. Anything placed below would act on a finished run.
    if (main_.AutoRouteResume)
        main_.runner().ResumeRoute();
    else
        main_.runner().RunRoute();
}

// Also called when nothing is running, after refused times or a stop click during the wait, so
// each step must work without a run. The four schedule timers and the editing locks are left to
// the callers.
void RouteScheduler::StopAutoRouteExecution() {
    main_.commands().StopAllTrains();
    main_.gauge().StopTrainControls();
    main_.AutoRouteActive = false;
    main_.cmsLaunchAutoRoute->setPicture(main_.PicStart->Picture());
    main_.cmsLaunchAutoRoute->setForeColor(kIdleText);
    main_.AutoRouteOn->hide();
    main_.AniPanel2->setAnimated(false);
    main_.AutoRouteOff->show();
    // Stays true after the stop until a later start or a daily wait clears it.
    main_.StopRequested = true;
    main_.RunButtonTimer->setEnabled(false);
    main_.RunBlinkPhase = false;
    main_.cmdExecute->setPicture(main_.RunOnPic->Picture());
    main_.cmdExecute->setForeColor(kIdleText);
    main_.cmdExecute->setCaption(QStringLiteral(" Execute"));
    Globals::LoopMode = false;
    main_.RouteRunning = false;
    main_.InfoPanel->setCaption(QStringLiteral("Route Stopped Successfully!"));
}

// Daily mode locks the start date because LaunchAutoFile then counts from today. The click only
// records the mode; nothing is armed until the launch button is used.
void RouteScheduler::DailyOption_Click(int Value) {
    if (Value != 0) {
        main_.DailyMode = true;
        main_.StartDateText->setEnabled(false);
        setBoxColour(*main_.StartDateText, kDateBoxDisabled);
    } else {
        main_.DailyMode = false;
        main_.StartDateText->setEnabled(true);
        setBoxColour(*main_.StartDateText, kDateBoxEnabled);
    }
}

void RouteScheduler::DailyOption_MouseOver() {
    QFont font = main_.DailyOption->font();
    font.setBold(true);
    main_.DailyOption->setFont(font);
    main_.DailyOption->setForeColor(kBlue);
}

void RouteScheduler::DailyOption_MouseOut() {
    QFont font = main_.DailyOption->font();
    font.setBold(false);
    main_.DailyOption->setFont(font);
    main_.DailyOption->setForeColor(kBlack);
}

void RouteScheduler::SchTimer_Timer() {
    // One reading feeds both labels. Two readings around midnight could pair 23:59:59 with the
    // next day's date.
    const QDateTime now = Clock::current().now();
    main_.lblCurrentTime->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    main_.lblCurrentDate->setText(ScheduleText::ShortDate(now.date()));
}

// Either failure puts today's date in the box and sets Cancel, so the user returns to a valid
// date, whereas a wrong time is left as typed.
void RouteScheduler::StartDateText_Validate(bool& Cancel) {
    QLineEdit& box = *main_.StartDateText;
    const std::optional<QDate> date = ScheduleText::ReadDate(box.text());
    if (!date) {
        MsgBox(QStringLiteral("Please enter a valid Start Date. Example: 1/1/03"), MsgBoxStyle::Critical,
               kReminderTitle);
        Cancel = true;
        box.setText(ScheduleText::ShortDate(today()));
        return;
    }
    // Today itself passes. If the start time has already gone by, a one-time schedule starts at
    // its first tick.
    if (*date < today()) {
        MsgBox(QStringLiteral("Start Date Cannot be set for a date that has "
                              "already PAST! Example: 1/1/02"),
               MsgBoxStyle::Critical, kReminderTitle);
        Cancel = true;
        box.setText(ScheduleText::ShortDate(today()));
    }
}

// A valid time is written back as "HH:mm", the form the schedule compares; an
// invalid one stays for the user to put right.
void RouteScheduler::validateTime(QLineEdit& box, const QString& message, bool& Cancel) {
    const std::optional<QTime> time = ScheduleText::ReadTime(box.text());
    if (!time) {
        MsgBox(message, MsgBoxStyle::Critical, kReminderTitle);
        // Cancel is raised on failure but not lowered on success, so the caller must pass it in as
        // false.
        Cancel = true;
        return;
    }
    box.setText(ScheduleText::TimeText(*time));
}

void RouteScheduler::StartTimeText_Validate(bool& Cancel) {
    validateTime(*main_.StartTimeText, QStringLiteral("Please enter a valid Start Time. Example: 20:00"),
                 Cancel);
}

void RouteScheduler::StopTimeText_Validate(bool& Cancel) {
    validateTime(*main_.StopTimeText, QStringLiteral("Please enter a valid Stop Time. Example: 20:00"),
                 Cancel);
}

bool RouteScheduler::TimeText_KeyPress(QLineEdit& box, QChar key) {
    const ScheduleText::TimeKeyResult result = ScheduleText::TimeBoxKeyPress(box.text(), key);
    // Rewriting the box and accepting the key are separate answers: the text may change and the
    // key still be typed. The cursor goes to the end so that such a key lands after the new text.
    if (result.changed) {
        box.setText(result.text);
        box.setCursorPosition(int(result.text.size()));
    }
    return result.typeTheKey;
}

bool RouteScheduler::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    const bool timeBox = box == main_.StartTimeText || box == main_.StopTimeText;
    if (event->type() == QEvent::KeyPress && timeBox) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows, give an empty string and go straight to the box.
        // Returning true swallows a refused character before the box sees it.
        if (typed.size() == 1 && !TimeText_KeyPress(*box, typed.front())) return true;
        return false;
    }
    // A check can open a message box, which moves the focus again; validating_ keeps that from
    // starting a second check inside the first.
    if (event->type() == QEvent::FocusOut && !validating_) {
        // The check runs when the focus moves on to another control, not when
        // another window (such as the check's own message box) takes it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        bool cancel = false;
        validating_ = true;
        if (box == main_.StartDateText)
            StartDateText_Validate(cancel);
        else if (box == main_.StartTimeText)
            StartTimeText_Validate(cancel);
        else if (box == main_.StopTimeText)
            StopTimeText_Validate(cancel);
        validating_ = false;
        if (cancel) box->setFocus(Qt::OtherFocusReason);
    }
    // False lets the event go on to the box, which still needs its own focus-out handling even
    // when the check has failed.
    return false;
}
