#include "ScheduleControls.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "AnimatedPanel.h"
#include "Basic.h"
#include "Clock.h"
#include "FXImage.h"
#include "GaugeAndSound.h"
#include "GuardedConnect.h"
#include "RouteScheduler.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "ScheduleText.h"
#include "Timer.h"
#include "frmMain.h"

namespace {
const QString kStop = QStringLiteral(" Stop");
const QString kWait = QStringLiteral("Wait...");
constexpr std::uint32_t kDateBoxDisabled = 0xC0C0C0;
constexpr std::uint32_t kDateBoxEnabled = 0x80000001;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

void setBoxColour(QLineEdit& box, std::uint32_t colour) {
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, Basic::ToQColor(colour));
    box.setPalette(palette);
}
}  // namespace

ScheduleControls::ScheduleControls(frmMain& main) : main_(main) {
    connectGuarded(main.cmsLaunchAutoRoute, &SSCommand::Click, this,
                   [this] { main_.scheduler().cmsLaunchAutoRoute_Click(); });
    connectGuarded(main.cmsLaunchAutoRoute, &SSCommand::MouseOver, this,
                   &ScheduleControls::cmsLaunchAutoRoute_MouseOver);
    connectGuarded(main.cmsLaunchAutoRoute, &SSCommand::MouseOut, this,
                   &ScheduleControls::cmsLaunchAutoRoute_MouseOut);
    connectGuarded(main.cmdResumeAutoRoute, &SSCommand::Click, this,
                   [this] { main_.scheduler().cmdResumeAutoRoute_Click(); });
    connectGuarded(main.DailyOption, &SSCheck::Click, this,
                   [this](int value) { main_.scheduler().DailyOption_Click(value); });
    connectGuarded(main.DailyOption, &SSCheck::MouseOver, this, &ScheduleControls::DailyOption_MouseOver);
    connectGuarded(main.DailyOption, &SSCheck::MouseOut, this, &ScheduleControls::DailyOption_MouseOut);
    connectGuarded(main.SchTimer, &Timer::Tick, this, &ScheduleControls::SchTimer_Timer);
    main.StartDateText->installEventFilter(this);
    main.StartTimeText->installEventFilter(this);
    main.StopTimeText->installEventFilter(this);
}

QString ScheduleControls::startDateText() const {
    return main_.StartDateText->text();
}

QString ScheduleControls::startTimeText() const {
    return main_.StartTimeText->text();
}

QString ScheduleControls::stopTimeText() const {
    return main_.StopTimeText->text();
}

QString ScheduleControls::routeFileText() const {
    return main_.CurrentAutoFile->text();
}

void ScheduleControls::setStartDateText(const QString& text) {
    main_.StartDateText->setText(text);
}

void ScheduleControls::setStartTimeText(const QString& text) {
    main_.StartTimeText->setText(text);
}

void ScheduleControls::setStopTimeText(const QString& text) {
    main_.StopTimeText->setText(text);
}

void ScheduleControls::showLaunchAsStop() {
    main_.cmsLaunchAutoRoute->setCaption(kStop);
    main_.cmsLaunchAutoRoute->setPicture(main_.PicStop->Picture());
    main_.cmsLaunchAutoRoute->setForeColor(kRunningText);
    main_.AutoRouteOn->show();
    // The daily start timer shows the armed look every second; the light chain keeps its pace meanwhile.
    if (!main_.AniPanel2->Animated()) main_.AniPanel2->setAnimated(true);
    main_.AutoRouteOff->hide();
}

void ScheduleControls::showArmed() {
    showLaunchAsStop();
    main_.ResumeIndOff->show();
    main_.ResumeIndOn->hide();
    main_.cmdResumeAutoRoute->setTextStyle(0);
    main_.cmdResumeAutoRoute->setEnabled(false);
}

void ScheduleControls::showArmedToResume() {
    showLaunchAsStop();
    main_.cmdResumeAutoRoute->setPicture(main_.ResumeOff->Picture());
    main_.cmdResumeAutoRoute->setEnabled(false);
    main_.cmdResumeAutoRoute->setTextStyle(0);
    main_.ResumeIndOff->hide();
    main_.ResumeIndOn->show();
}

void ScheduleControls::showScheduledRun() {
    main_.cmsLaunchAutoRoute->setCaption(kStop);
    main_.AutoRouteOn->show();
    main_.AniPanel2->setAnimated(true);
    main_.AutoRouteOff->hide();
}

void ScheduleControls::showDisarmed() {
    main_.cmsLaunchAutoRoute->setPicture(main_.PicStart->Picture());
    main_.cmsLaunchAutoRoute->setForeColor(kIdleText);
    main_.AutoRouteOn->hide();
    main_.AniPanel2->setAnimated(false);
    main_.AutoRouteOff->show();
}

void ScheduleControls::offerResume() {
    main_.cmdResumeAutoRoute->setEnabled(true);
    main_.cmdResumeAutoRoute->setPicture(main_.ResumeOn->Picture());
    main_.cmdResumeAutoRoute->setTextStyle(3);
    main_.ResumeIndOff->show();
    main_.ResumeIndOn->hide();
}

void ScheduleControls::showExecuteForScheduledRun(bool running) {
    SSCommand& execute = *main_.cmdExecute;
    if (running) {
        execute.setPicture(main_.RunOffPic->Picture());
        execute.setForeColor(kRunningText);
        execute.setCaption(QStringLiteral("  Stop Route"));
        main_.RunButtonTimer->setEnabled(true);
    } else {
        main_.RunButtonTimer->setEnabled(false);
        execute.setPicture(main_.RunOnPic->Picture());
        execute.setForeColor(kIdleText);
        execute.setCaption(QStringLiteral(" Execute"));
    }
}

void ScheduleControls::stopTrainControls() {
    main_.gauge().StopTrainControls();
}

void ScheduleControls::showDailyMode(bool daily) {
    main_.StartDateText->setEnabled(!daily);
    setBoxColour(*main_.StartDateText, daily ? kDateBoxDisabled : kDateBoxEnabled);
}

void ScheduleControls::cmsLaunchAutoRoute_MouseOver() {
    main_.cmsLaunchAutoRoute->setTextStyle(3);
    main_.cmsLaunchAutoRoute->setForeColor(kHoverText);
}

void ScheduleControls::cmsLaunchAutoRoute_MouseOut() {
    SSCommand& button = *main_.cmsLaunchAutoRoute;
    button.setTextStyle(0);
    button.setForeColor(kIdleText);
    if (button.Caption() == kWait) button.setTextStyle(3);
    if (button.Caption() == kStop) button.setForeColor(kRunningText);
}

void ScheduleControls::DailyOption_MouseOver() {
    QFont font = main_.DailyOption->font();
    font.setBold(true);
    main_.DailyOption->setFont(font);
    main_.DailyOption->setForeColor(kBlue);
}

void ScheduleControls::DailyOption_MouseOut() {
    QFont font = main_.DailyOption->font();
    font.setBold(false);
    main_.DailyOption->setFont(font);
    main_.DailyOption->setForeColor(kBlack);
}

void ScheduleControls::SchTimer_Timer() {
    const QDateTime now = Clock::current().now();
    main_.lblCurrentTime->setText(now.time().toString(QStringLiteral("HH:mm:ss")));
    main_.lblCurrentDate->setText(ScheduleText::ShortDate(now.date()));
}

bool ScheduleControls::TimeText_KeyPress(QLineEdit& box, QChar key) {
    const ScheduleText::TimeKeyResult result = ScheduleText::TimeBoxKeyPress(box.text(), key);
    if (result.changed) {
        box.setText(result.text);
        box.setCursorPosition(int(result.text.size()));
    }
    return result.typeTheKey;
}

bool ScheduleControls::eventFilter(QObject* watched, QEvent* event) {
    QLineEdit* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return false;
    const bool timeBox = box == main_.StartTimeText || box == main_.StopTimeText;
    if (event->type() == QEvent::KeyPress && timeBox) {
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        if (typed.size() == 1 && !TimeText_KeyPress(*box, typed.front())) return true;
        return false;
    }
    if (event->type() == QEvent::FocusOut && !validating_) {
        // The check runs when the focus moves on to another control, not when another window (such as the
        // check's own message box) takes it.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        bool cancel = false;
        validating_ = true;
        RunGuarded([&] {
            RouteScheduler& scheduler = main_.scheduler();
            if (box == main_.StartDateText)
                scheduler.StartDateText_Validate(cancel);
            else if (box == main_.StartTimeText)
                scheduler.StartTimeText_Validate(cancel);
            else if (box == main_.StopTimeText)
                scheduler.StopTimeText_Validate(cancel);
        });
        validating_ = false;
        if (cancel) box->setFocus(Qt::OtherFocusReason);
    }
    return false;
}
