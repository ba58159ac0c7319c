#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

#include "ScheduleDisplay.h"

class AnimatedPanel;
class FXImage;
class QLabel;
class QLineEdit;
class RouteScheduler;
class SSCheck;
class SSCommand;
class Timer;

// The scheduling panel of the main window: hands its clicks and the checks of its boxes to the engine's
// route scheduler, which decides, and draws what the scheduler shows. The pointer looks of its buttons, the
// typing rule of the time boxes and the panel's clock are its own.
class ScheduleControls : public QObject, public ScheduleDisplay {
    Q_OBJECT
public:
    static constexpr std::uint32_t kIdleText = 0x00FF00;
    static constexpr std::uint32_t kRunningText = 0x0000FF;
    static constexpr std::uint32_t kHoverText = 0x80FFFF;

    // The panel's controls, which the main window builds and hands over; no other part of the window
    // touches them.
    struct Panel {
        SSCommand* cmsLaunchAutoRoute;
        SSCommand* cmdResumeAutoRoute;
        SSCheck* DailyOption;
        QLineEdit* StartDateText;
        QLineEdit* StartTimeText;
        QLineEdit* StopTimeText;
        QLineEdit* CurrentAutoFile;
        QLabel* lblCurrentDate;
        QLabel* lblCurrentTime;
        FXImage* PicStart;
        FXImage* PicStop;
        FXImage* ResumeOn;
        FXImage* ResumeOff;
        FXImage* AutoRouteOn;
        FXImage* AutoRouteOff;
        FXImage* ResumeIndOn;
        FXImage* ResumeIndOff;
        AnimatedPanel* AniPanel2;
        Timer* SchTimer;
    };

    // What the panel hands on to the rest of the main window: its clicks and box checks to the scheduler,
    // and the Execute button's and the gauge's part of a scheduled run. Asked for when used, since the
    // scheduler is built after the panel it draws on.
    struct Window {
        std::function<RouteScheduler&()> scheduler;
        std::function<void(bool running)> showExecuteForScheduledRun;
        std::function<void()> stopGauge;
    };

    ScheduleControls(Window window, Panel panel);

    // The parts of the panel that the editor lock covers: the daily check box, and the route file and
    // time boxes unless an armed one-time schedule keeps them open.
    void lockPanel(bool locked, bool withBoxes);
    // The launch button while the trains are being stopped ("Wait...", disabled), and afterwards.
    void showLaunchWaiting();
    void showLaunchReady();
    // The route file's name, as the file commands set it.
    void showRouteFileName(const QString& name);

    QString startDateText() const override;
    QString startTimeText() const override;
    QString stopTimeText() const override;
    QString routeFileText() const override;
    void setStartDateText(const QString& text) override;
    void setStartTimeText(const QString& text) override;
    void setStopTimeText(const QString& text) override;
    void showArmed() override;
    void showArmedToResume() override;
    void showScheduledRun() override;
    void showDisarmed() override;
    void offerResume() override;
    void showExecuteForScheduledRun(bool running) override;
    void stopTrainControls() override;
    void showDailyMode(bool daily) override;

    void cmsLaunchAutoRoute_MouseOver();
    void cmsLaunchAutoRoute_MouseOut();
    void DailyOption_MouseOver();
    void DailyOption_MouseOut();
    void SchTimer_Timer();
    // A character typed into a time box; answers false when the character is to be dropped.
    bool TimeText_KeyPress(QLineEdit& box, QChar key);

protected:
    // The boxes' key presses, and their check when the focus moves on to another control of the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The launch button as the stop button of an armed schedule, with its lamp lit.
    void showLaunchAsStop();

    Window window_;
    Panel panel_;
    bool validating_ = false;
};
