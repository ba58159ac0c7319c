#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "DashboardDisplay.h"

class QDateTime;
class QTime;
class Timer;
struct MainState;

// The main window's instruments and run animations, each driven by a timer: the clock's needles and digital
// window, the speed needle gliding to its target, the odometer, the direction lamps, the blinking Execute
// button, the two-light signal, the travelling picture and the caption typed in and out. The window creates
// the timers (with its other timers, at their design intervals); the runner, the speed commands and the run
// controls switch them on, and each tick lands here.
//
// The timers do only work they can show. The clock timers wake once a second, just after the second turns,
// however short their design interval; the speed timers stop themselves at the target; the odometer's stops
// itself while there is no distance to add and starts again when a run starts at a speed.
class Dashboard : public QObject {
    Q_OBJECT
public:
    struct Timers {
        Timer* VantorTimer = nullptr;
        Timer* DigitalClockTimer = nullptr;
        Timer* CaptionAniTimer = nullptr;
        Timer* OdometerTimer = nullptr;
        Timer* SpeedUpTimer = nullptr;
        Timer* SpeedDownTimer = nullptr;
        Timer* RunButtonTimer = nullptr;
        Timer* TrafficTimer = nullptr;
        Timer* tmrAnimate = nullptr;
        Timer* LedTimerON = nullptr;
        Timer* LedTimerOFF = nullptr;
    };

    // Every timer must be given; the dashboard answers their ticks from now on.
    Dashboard(MainState& state, DashboardDisplay& display, const Timers& timers, QObject* parent = nullptr);

    // ---- the dashboard's variables (start values as the window loads) ----
    double ClockHours = 0;
    float ClockMinutes = 0;
    float ClockSeconds = 0;
    double ClockHourFraction = 0;
    std::int16_t TargetSpeed = 0;
    std::int16_t TrafficStep = 0;
    std::int32_t AnimatePosition = 0;
    std::int16_t AnimateFrame = 0;
    QString FullCaption;
    QString ShownCaption;
    bool CaptionGrowing = true;

    // ---- timer ticks ----
    // The three clock needles from the time of day (also run once by the window's set-up).
    void VantorTimer_Timer();
    void DigitalClockTimer_Timer();
    void CaptionAniTimer_Timer();
    void OdometerTimer_Timer();
    void SpeedUpTimer_Timer();
    void SpeedDownTimer_Timer();
    void RunButtonTimer_Timer();
    void TrafficTimer_Timer();
    void tmrAnimate_Timer();
    void LedTimerON_Timer();
    void LedTimerOFF_Timer();

    // ---- the odometer's reset button ----
    void cmdDistReset_Click();
    // The pointer moved onto the button (true) or off it (false).
    void cmdDistReset_Hover(bool onto);

    // A route run starts: the odometer counts again when the train is still moving.
    void RouteStarted();

    // ---- the speed gauge's target ----
    // Sets TargetSpeed from CurrentSpeed (20 per speed step in MPH, 32 in Km/H) and, while a route runs,
    // starts the needle timer that moves towards it; outside a run the needle stays where it is. Speed is
    // not read.
    void SpeedMeterSetup(std::int16_t& Speed);
    // Puts the gauge and its timers back to rest, the speed at zero.
    void StopTrainControls();
    // A speed command was sent: the odometer counts from the speed it set.
    void runOdometer();

    // ---- rules ----
    // The digital window's text: the last 11 characters of the date and time as short date and long time
    // ("12/17/2026 1:05:09 PM" shows " 1:05:09 PM").
    static QString DigitalClockText(const QDateTime& now);
    // Milliseconds from now until just after the next second begins.
    static int MillisecondsToNextSecond(const QTime& now);
    // The reset button's looks under the pointer and away from it.
    static DashboardDisplay::ButtonLook ResetButtonLook(bool hover);

private:
    void clockTick();
    void digitalClockTick();
    void wakeAtNextSecond(Timer* timer);

    MainState& state_;
    DashboardDisplay& display_;
    Timers timers_;
    // The odometer's timer stopped itself because there was nothing to add.
    bool odometerParked_ = false;
};
