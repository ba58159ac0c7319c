#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

class QLineEdit;
class frmMain;

// The scheduling panel: runs the current route once, from a start date and time
// to a stop time, or every day between a start and a stop time. Four one-second
// timers watch the clock; a start runs the route in loop mode until the stop.
// In daily mode the track power can be switched on before each start and off
// after each stop. Dates are short dates ("M/d/yyyy") and times "HH:mm", as the
// panel's boxes hold them.
class RouteScheduler : public QObject {
    Q_OBJECT
public:
    static constexpr std::uint32_t kIdleText = 0x00FF00;
    static constexpr std::uint32_t kRunningText = 0x0000FF;
    static constexpr std::uint32_t kHoverText = 0x80FFFF;

    explicit RouteScheduler(frmMain& main);

    // Takes the times from the panel, checks them and arms the start timer of the
    // current mode.
    void LaunchAutoFile();
    // Starts the scheduled run; returns when the run has ended.
    void StartAutoRouteExecution();
    // Stops the trains and the run and puts the schedule's look back to rest.
    void StopAutoRouteExecution();
    // The scheduled moment has come, by the program's clock.
    bool IsDateTimeReached(const QString& dateText, const QString& timeText) const;

    void cmsLaunchAutoRoute_Click();
    void cmsLaunchAutoRoute_MouseOver();
    void cmsLaunchAutoRoute_MouseOut();
    void DailyOption_Click(int Value);
    void DailyOption_MouseOver();
    void DailyOption_MouseOut();
    void OneTimeStartTimer_Timer();
    void OneTimeStopTimer_Timer();
    void DailyStartLaunchTimer_Timer();
    void DailyStopLaunchTimer_Timer();
    void SchTimer_Timer();
    void StartDateText_Validate(bool& Cancel);
    void StartTimeText_Validate(bool& Cancel);
    void StopTimeText_Validate(bool& Cancel);
    // A character typed into a time box; answers false when the character is to
    // be dropped.
    bool TimeText_KeyPress(QLineEdit& box, QChar key);

protected:
    // The boxes' key presses, and their check when the focus moves on to another
    // control of the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void validateTime(QLineEdit& box, const QString& message, bool& Cancel);
    // The step editing buttons of the step toolbar, 2 to 12.
    void setEditingButtons(bool enabled);
    void setBoxesEnabled(bool enabled);
    void showArmed();

    frmMain& main_;
    bool validating_ = false;
};
