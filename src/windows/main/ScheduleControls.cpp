/*
 * Wires the panel's buttons, check box, timer and edit boxes to the route scheduler, and draws the
 * states the scheduler asks for. Clicks go straight to the scheduler, while key presses and focus
 * changes of the date and time boxes come in through eventFilter, which applies the typing rule or
 * runs the scheduler's check. The launch button's caption doubles as state: the show methods set
 * it, and the pointer handler reads it back to choose the resting look. The controls are reached
 * through the plain pointers in panel_, so they must outlive their use here.
 */
#include "ScheduleControls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "AnimatedPanel.h"
#include "Basic.h"
#include "Clock.h"
#include "Dashboard.h"
#include "FXImage.h"
#include "GuardedConnect.h"
#include "RouteScheduler.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "ScheduleText.h"
#include "Timer.h"

namespace {
// cmsLaunchAutoRoute_MouseOut compares the button's caption with these two texts, leading space
// included, so the code that shows them must use the same constants.
const QString kStop = QStringLiteral(" Stop");
const QString kWait = QStringLiteral("Wait...");
constexpr std::uint32_t kDateBoxDisabled = 0xC0C0C0;
constexpr std::uint32_t kDateBoxEnabled = 0x80000001;
// Colour numbers carry blue in the high byte and red in the low one, so 0xFF0000 is blue and
// 0x0000FF would be red.
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

void setBoxColour(QLineEdit& box, std::uint32_t colour) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, Basic::ToQColor(colour));
    box.setPalette(palette);
}
}  // namespace

ScheduleControls::ScheduleControls(Window window, Panel panel) : window_(std::move(window)), panel_(panel) {
    // A one-time schedule starts today unless told otherwise; the panel starts in daily mode, as the
    // scheduler does (set before the check box is connected: the scheduler is not built yet).
    panel_.StartDateText->setText(ScheduleText::ShortDate(Clock::current().now().date()));
    panel_.DailyOption->setValue(1);
    // Called directly because the check box has no click handler yet, so setting its value cannot
    // bring the date box into its disabled look.
    showDailyMode(true);
    connectGuarded(panel_.cmsLaunchAutoRoute, &SSCommand::Click, this,
                   [this] { window_.scheduler().cmsLaunchAutoRoute_Click(); });
    connectGuarded(panel_.cmsLaunchAutoRoute, &SSCommand::MouseOver, this,
                   &ScheduleControls::cmsLaunchAutoRoute_MouseOver);
    connectGuarded(panel_.cmsLaunchAutoRoute, &SSCommand::MouseOut, this,
                   &ScheduleControls::cmsLaunchAutoRoute_MouseOut);
    connectGuarded(panel_.cmdResumeAutoRoute, &SSCommand::Click, this,
                   [this] { window_.scheduler().cmdResumeAutoRoute_Click(); });
    connectGuarded(panel_.DailyOption, &SSCheck::Click, this,
                   [this](int value) { window_.scheduler().DailyOption_Click(value); });
    connectGuarded(panel_.DailyOption, &SSCheck::MouseOver, this, &ScheduleControls::DailyOption_MouseOver);
    connectGuarded(panel_.DailyOption, &SSCheck::MouseOut, this, &ScheduleControls::DailyOption_MouseOut);
    connectGuarded(panel_.SchTimer, &Timer::Tick, this, &ScheduleControls::SchTimer_Timer);
    // Only these three boxes are filtered. CurrentAutoFile gets neither the typing rule nor a
    // check when the focus leaves it.
    panel_.StartDateText->installEventFilter(this);
    panel_.StartTimeText->installEventFilter(this);
    panel_.StopTimeText->installEventFilter(this);
}

QString ScheduleControls::startDateText() const {
    return panel_.StartDateText->text();
}

QString ScheduleControls::startTimeText() const {
    return panel_.StartTimeText->text();
}

QString ScheduleControls::stopTimeText() const {
    return panel_.StopTimeText->text();
}

QString ScheduleControls::routeFileText() const {
    return panel_.CurrentAutoFile->text();
}

void ScheduleControls::setStartDateText(const QString& text) {
    panel_.StartDateText->setText(text);
}

void ScheduleControls::setStartTimeText(const QString& text) {
    panel_.StartTimeText->setText(text);
}

void ScheduleControls::setStopTimeText(const QString& text) {
    panel_.StopTimeText->setText(text);
}

// Common part of showArmed and showArmedToResume, which differ in what they do with the resume
// button and its indicator. Setting kStop here also makes the button return to kRunningText when
// the pointer leaves it.
void ScheduleControls::showLaunchAsStop() {
    panel_.cmsLaunchAutoRoute->setCaption(kStop);
    panel_.cmsLaunchAutoRoute->setPicture(panel_.PicStop->Picture());
    panel_.cmsLaunchAutoRoute->setForeColor(kRunningText);
    panel_.AutoRouteOn->show();
    // The daily start timer shows the armed look every second; the light chain keeps its pace meanwhile.
    if (!panel_.AniPanel2->Animated()) panel_.AniPanel2->setAnimated(true);
    panel_.AutoRouteOff->hide();
}

void ScheduleControls::showArmed() {
    showLaunchAsStop();
    panel_.ResumeIndOff->show();
    panel_.ResumeIndOn->hide();
    panel_.cmdResumeAutoRoute->setTextStyle(0);
    panel_.cmdResumeAutoRoute->setEnabled(false);
}

// ResumeIndOn is shown in this state, while showArmed and offerResume hide it and show
// ResumeIndOff. The two pictures are switched together so that one of them is visible at a time.
void ScheduleControls::showArmedToResume() {
    showLaunchAsStop();
    panel_.cmdResumeAutoRoute->setPicture(panel_.ResumeOff->Picture());
    panel_.cmdResumeAutoRoute->setEnabled(false);
    panel_.cmdResumeAutoRoute->setTextStyle(0);
    panel_.ResumeIndOff->hide();
    panel_.ResumeIndOn->show();
}

// Unlike showLaunchAsStop, this leaves the button's picture and text colour as they are. The
// caption is enough for the next MouseOut to apply the running colour.
void ScheduleControls::showScheduledRun() {
    panel_.cmsLaunchAutoRoute->setCaption(kStop);
    panel_.AutoRouteOn->show();
    panel_.AniPanel2->setAnimated(true);
    panel_.AutoRouteOff->hide();
}

// The caption is not touched here; stopTrainControls and showLaunchReady are the ones that set it
// back to " Start".
void ScheduleControls::showDisarmed() {
    panel_.cmsLaunchAutoRoute->setPicture(panel_.PicStart->Picture());
    panel_.cmsLaunchAutoRoute->setForeColor(kIdleText);
    panel_.AutoRouteOn->hide();
    panel_.AniPanel2->setAnimated(false);
    panel_.AutoRouteOff->show();
}

void ScheduleControls::offerResume() {
    panel_.cmdResumeAutoRoute->setEnabled(true);
    panel_.cmdResumeAutoRoute->setPicture(panel_.ResumeOn->Picture());
    panel_.cmdResumeAutoRoute->setTextStyle(3);
    panel_.ResumeIndOff->show();
    panel_.ResumeIndOn->hide();
}

void ScheduleControls::showExecuteForScheduledRun(bool running) {
    window_.showExecuteForScheduledRun(running);
}

void ScheduleControls::stopTrainControls() {
    window_.stopGauge();
    panel_.cmsLaunchAutoRoute->setCaption(QStringLiteral(" Start"));
    panel_.cmsLaunchAutoRoute->setPicture(panel_.PicStart->Picture());
}

// Without withBoxes the file and time boxes keep their present state, whether the call locks or
// unlocks. The date box is left out in both cases because showDailyMode decides when it is
// enabled.
void ScheduleControls::lockPanel(bool locked, bool withBoxes) {
    panel_.DailyOption->setEnabled(!locked);
    if (!withBoxes) return;
    panel_.CurrentAutoFile->setEnabled(!locked);
    panel_.StartTimeText->setEnabled(!locked);
    panel_.StopTimeText->setEnabled(!locked);
}

// The style set here would be lost when the pointer leaves the button, so MouseOut puts it back
// for as long as the caption is kWait.
void ScheduleControls::showLaunchWaiting() {
    panel_.cmsLaunchAutoRoute->setCaption(kWait);
    panel_.cmsLaunchAutoRoute->setTextStyle(3);
    panel_.cmsLaunchAutoRoute->setEnabled(false);
}

void ScheduleControls::showLaunchReady() {
    panel_.cmsLaunchAutoRoute->setTextStyle(0);
    panel_.cmsLaunchAutoRoute->setCaption(QStringLiteral(" Start"));
    panel_.cmsLaunchAutoRoute->setEnabled(true);
}

void ScheduleControls::showRouteFileName(const QString& name) {
    panel_.CurrentAutoFile->setText(name);
}

void ScheduleControls::showDailyMode(bool daily) {
    panel_.StartDateText->setEnabled(!daily);
    setBoxColour(*panel_.StartDateText, daily ? kDateBoxDisabled : kDateBoxEnabled);
}

void ScheduleControls::cmsLaunchAutoRoute_MouseOver() {
    panel_.cmsLaunchAutoRoute->setTextStyle(3);
    panel_.cmsLaunchAutoRoute->setForeColor(kHoverText);
}

// Resets to the idle look first, then corrects it by caption. "Wait..." ends with style 3 and idle
// text, " Stop" with style 0 and running text, and " Start" keeps style 0 and idle text.
void ScheduleControls::cmsLaunchAutoRoute_MouseOut() {
    SSCommand& button = *panel_.cmsLaunchAutoRoute;
    button.setTextStyle(0);
    button.setForeColor(kIdleText);
    if (button.Caption() == kWait) button.setTextStyle(3);
    if (button.Caption() == kStop) button.setForeColor(kRunningText);
}

void ScheduleControls::DailyOption_MouseOver() {
    QFont font = panel_.DailyOption->font();
    font.setBold(true);
    panel_.DailyOption->setFont(font);
    panel_.DailyOption->setForeColor(kBlue);
}

void ScheduleControls::DailyOption_MouseOut() {
    QFont font = panel_.DailyOption->font();
    font.setBold(false);
    panel_.DailyOption->setFont(font);
    panel_.DailyOption->setForeColor(kBlack);
}

void ScheduleControls::SchTimer_Timer() {
    // One reading of the clock feeds both labels and the next interval, so the date and time shown
    // agree even around midnight.
    const QDateTime now = Clock::current().now();
    panel_.lblCurrentTime->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    panel_.lblCurrentDate->setText(ScheduleText::ShortDate(now.date()));
    // The panel shows whole seconds: the next tick comes just after the next one begins.
    panel_.SchTimer->setInterval(Dashboard::MillisecondsToNextSecond(now.time()));
}

// Applies the rule's changes to the box before the key itself goes in. With "20" in the box and 3
// typed, the box becomes "20:", true is returned, and QLineEdit then inserts the 3 to give "20:3".
bool ScheduleControls::TimeText_KeyPress(QLineEdit& box, QChar key) {
    const ScheduleText::TimeKeyResult result = ScheduleText::TimeBoxKeyPress(box.text(), key);
    if (result.changed) {
        box.setText(result.text);
        // The character is inserted at the caret after this returns, so the caret must stand
        // behind the text just set.
        box.setCursorPosition(int(result.text.size()));
    }
    return result.typeTheKey;
}

// Runs before the box handles the event itself. Returning true swallows the event, which happens
// only for a dropped character; everything else is passed on.
bool ScheduleControls::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    const bool timeBox = box == panel_.StartTimeText || box == panel_.StopTimeText;
    if (event->type() == QEvent::KeyPress && timeBox) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Keys without text, such as the arrows or Shift alone, have size 0 and skip the rule.
        if (typed.size() == 1 && !TimeText_KeyPress(*box, typed.front())) return true;
        return false;
    }
    // While a check is running, further focus losses pass unchecked. Without the flag, a message
    // box or focus change caused by the check could start another check inside it.
    if (event->type() == QEvent::FocusOut && !validating_) {
        // The check runs when the focus moves on to another control, not when another window (such as the
        // check's own message box) takes it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // Stays false unless the scheduler's check sets it, and then the focus is left where the
        // user moved it.
        bool cancel = false;
        validating_ = true;
        RunGuarded([&] {
            RouteScheduler& scheduler = window_.scheduler();
            if (box == panel_.StartDateText)
                scheduler.StartDateText_Validate(cancel);
            else if (box == panel_.StartTimeText)
                scheduler.StartTimeText_Validate(cancel);
            else if (box == panel_.StopTimeText)
                scheduler.StopTimeText_Validate(cancel);
        });
        validating_ = false;
        if (cancel) {
            // The check's message box took the window's activation with it, and nothing need give it back
            // (no window manager does, for one). The box would keep the keys, but in a window that is not
            // active no focus event comes when the focus moves on, and the next entry would go unchecked.
            box->window()->activateWindow();
            box->setFocus(Qt::OtherFocusReason);
        }
    }
    // A refused entry also ends here, so QLineEdit still does its own focus-out work.
    return false;
}
