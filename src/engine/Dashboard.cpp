/*
 * Turns timer ticks into small changes on the display. The constructor ties each timer to a
 * handler, which reads the clock, the run state or the display's own value, works out the next
 * step and writes it through DashboardDisplay. SpeedMeterSetup derives the gauge's target from
 * Globals::CurrentSpeed and, during a run, starts the timer whose ticks move the needle there. The
 * odometer's timer switches itself off when there is nothing to count and leaves a flag by which
 * RouteStarted knows to switch it back on.
 */
#include "Dashboard.h"

#include <QDateTime>
#include <QTime>

#include "Basic.h"
#include "Clock.h"
#include "Globals.h"
#include "MainState.h"
#include "Pump.h"
#include "RunTimeError.h"
#include "Timer.h"

namespace {

// The travelling picture's track, in twips: it changes to its second picture where it passes the middle
// marker and starts again near the start after the end marker.
constexpr int kSwapFrom = 2381;
// Both the end of the swap zone, exclusive, and the place the picture jumps to. The zone is 219
// twips wide and a tick advances 201, so a picture coming from the left cannot step over it.
constexpr int kSwapTo = 2600;
constexpr int kTrackEnd = 4800;
constexpr int kTrackRestart = 500;
constexpr int kAnimateStride = 200;

// A wake a little after the second turns, so that a timer that fires a millisecond early (the system's
// timers round) still reads the new second.
constexpr int kPastTheSecondMs = 2;

}  // namespace

Dashboard::Dashboard(MainState& state, DashboardDisplay& display, const Timers& timers, QObject* parent)
    : QObject(parent), state_(state), display_(display), timers_(timers) {
    // An error escaping a tick is reported at the tick, never unwound through the signal dispatch.
    const auto answer = [this](Timer* timer, void (Dashboard::*tick)()) {
        Q_ASSERT(timer);
        // The inner lambda runs after the constructor has returned, so it holds its own copy of
        // tick. With this as the context, Qt drops the connection when the dashboard is destroyed.
        connect(timer, &Timer::Tick, this, [this, tick] { RunGuarded([&] { (this->*tick)(); }); });
    };
    // The two clock timers go to wrappers that also set the next wake, so VantorTimer_Timer can be
    // called by itself without touching the timer's interval.
    answer(timers_.VantorTimer, &Dashboard::clockTick);
    answer(timers_.DigitalClockTimer, &Dashboard::digitalClockTick);
    answer(timers_.CaptionAniTimer, &Dashboard::CaptionAniTimer_Timer);
    answer(timers_.OdometerTimer, &Dashboard::OdometerTimer_Timer);
    answer(timers_.SpeedUpTimer, &Dashboard::SpeedUpTimer_Timer);
    answer(timers_.SpeedDownTimer, &Dashboard::SpeedDownTimer_Timer);
    answer(timers_.RunButtonTimer, &Dashboard::RunButtonTimer_Timer);
    answer(timers_.TrafficTimer, &Dashboard::TrafficTimer_Timer);
    answer(timers_.tmrAnimate, &Dashboard::tmrAnimate_Timer);
    answer(timers_.LedTimerON, &Dashboard::LedTimerON_Timer);
    answer(timers_.LedTimerOFF, &Dashboard::LedTimerOFF_Timer);
}

// ---------------------------------------------------------------------------------------------------------
// Clock

void Dashboard::VantorTimer_Timer() {
    const QTime now = Clock::current().now().time();
    ClockHours = now.hour();
    // Hours 13 to 23 become 1 to 11; midnight stays 0 and noon 12.
    if (ClockHours > 12) ClockHours -= 12;
    ClockMinutes = float(now.minute() * 0.2);
    ClockSeconds = float(now.second());
    // On the hour the fraction is left as it was: the hour needle shows the whole hour.
    if (ClockMinutes > 0) {
        ClockHourFraction = ClockMinutes / 10.0;
        ClockHours += ClockHourFraction;
    }
    display_.setClockNeedle(0, ClockHours);
    display_.setClockNeedle(1, ClockMinutes);
    display_.setClockNeedle(2, ClockSeconds);
}

void Dashboard::DigitalClockTimer_Timer() {
    display_.setDigitalClock(DigitalClockText(Clock::current().now()));
}

// What the clock shows changes once a second, whatever the design interval of its timers: each tick sets
// the next one just after the next second begins.
void Dashboard::clockTick() {
    VantorTimer_Timer();
    wakeAtNextSecond(timers_.VantorTimer);
}

void Dashboard::digitalClockTick() {
    DigitalClockTimer_Timer();
    wakeAtNextSecond(timers_.DigitalClockTimer);
}

QString Dashboard::DigitalClockText(const QDateTime& now) {
    const QString text = QStringLiteral("%1/%2/%3 %4")
                             .arg(now.date().month())
                             .arg(now.date().day())
                             .arg(now.date().year())
                             .arg(now.time().toString(QStringLiteral("h:mm:ss AP")));
    return text.right(11);
}

int Dashboard::MillisecondsToNextSecond(const QTime& now) {
    // At 250 ms into the second this gives 752 and at 999 ms it gives 3, so the interval is never
    // zero.
    return 1000 - now.msec() + kPastTheSecondMs;
}

void Dashboard::wakeAtNextSecond(Timer* timer) {
    timer->setInterval(MillisecondsToNextSecond(Clock::current().now().time()));
}

// ---------------------------------------------------------------------------------------------------------
// Run animations

void Dashboard::CaptionAniTimer_Timer() {
    // The length of ShownCaption is the only position kept. With "ABC" the ticks show A, AB, ABC,
    // BC, C and an empty caption; at either end one tick only turns the direction.
    if (CaptionGrowing) {
        if (ShownCaption.size() < FullCaption.size()) {
            ShownCaption = FullCaption.left(ShownCaption.size() + 1);
            display_.setWindowCaption(ShownCaption);
        } else {
            CaptionGrowing = false;
        }
    } else if (!ShownCaption.isEmpty()) {
        ShownCaption = FullCaption.right(ShownCaption.size() - 1);
        display_.setWindowCaption(ShownCaption);
    } else {
        CaptionGrowing = true;
    }
}

void Dashboard::RunButtonTimer_Timer() {
    if (!state_.RunBlinkPhase) {
        display_.setExecutePicture(DashboardDisplay::ExecutePicture::RunOff);
        state_.RunBlinkPhase = true;
    } else {
        display_.setExecutePicture(DashboardDisplay::ExecutePicture::BlinkRun);
        state_.RunBlinkPhase = false;
    }
}

void Dashboard::TrafficTimer_Timer() {
    // From step 0 the timer runs for two ticks: the first moves the signal from light 0 to light
    // 1, the second sets that state outright, returns the step to 0 and stops the timer.
    if (TrafficStep != 1) {
        // Only lights 0 and 1 exist; any other step has no light to change.
        if (TrafficStep == 0 && display_.trafficLightVisible(0)) {
            display_.setTrafficLightVisible(0, false);
            display_.setTrafficLightVisible(1, true);
        }
        TrafficStep = std::int16_t(TrafficStep + 1);
    } else {
        display_.setTrafficLightVisible(1, true);
        display_.setTrafficLightVisible(0, false);
        TrafficStep = 0;
        timers_.TrafficTimer->setEnabled(false);
    }
}

void Dashboard::tmrAnimate_Timer() {
    // Events run by doEvents may destroy the dashboard; the guarded pointer is null then, and the
    // tick leaves before it touches a member. The second doEvents stands last, so no member is
    // used after it.
    const QPointer<Dashboard> self(this);
    Pump::doEvents();
    if (!self) return;
    std::int32_t position = AnimatePosition + 1;
    // A tick adds 1 here and the stride below. From 2211 the position becomes 2212 and is stored
    // as 2412; the next tick's 2413 lies in the swap zone, jumps to 2600 with the second picture
    // and is stored as 2800.
    if (position >= kSwapFrom && position < kSwapTo) {
        position = kSwapTo;
        AnimateFrame = 1;
    } else if (position > kTrackEnd) {
        position = kTrackRestart;
        AnimateFrame = 0;
    }
    display_.showTravellingPicture(AnimateFrame == 1 ? 1 : 0);
    AnimatePosition = position + kAnimateStride;
    display_.moveTravellingPicture(AnimateFrame == 1 ? 1 : 0, AnimatePosition);
    Pump::doEvents();
}

void Dashboard::LedTimerON_Timer() {
    display_.setLamp(DashboardDisplay::Lamp::Forward, !display_.lampOn(DashboardDisplay::Lamp::Forward));
}

void Dashboard::LedTimerOFF_Timer() {
    display_.setLamp(DashboardDisplay::Lamp::Backwards, !display_.lampOn(DashboardDisplay::Lamp::Backwards));
}

// ---------------------------------------------------------------------------------------------------------
// Speed and distance

void Dashboard::SpeedUpTimer_Timer() {
    const double value = display_.speedGaugeValue() + 1;
    display_.setSpeedGaugeValue(value);
    // Not a test for equality, as the gauge holds a double: from 58.5 towards 60 it shows 59.5,
    // then 60.5, and stops.
    if (value >= TargetSpeed) timers_.SpeedUpTimer->setEnabled(false);
}

void Dashboard::SpeedDownTimer_Timer() {
    const double value = display_.speedGaugeValue() - 1;
    display_.setSpeedGaugeValue(value);
    if (value <= TargetSpeed) timers_.SpeedDownTimer->setEnabled(false);
}

void Dashboard::OdometerTimer_Timer() {
    // Nothing moves outside a run or at a standstill; a speed command switches the timer on again.
    if (!state_.RouteRunning || Globals::CurrentSpeed == 0) {
        // The flag marks a stop made here. StopTrainControls does not set it, so RouteStarted
        // restarts only a timer that parked itself.
        timers_.OdometerTimer->setEnabled(false);
        odometerParked_ = true;
        return;
    }
    display_.setOdometerValue(display_.odometerValue() + Globals::CurrentSpeed / 100.0);
}

void Dashboard::SpeedMeterSetup(std::int16_t& /*Speed*/) {
    const double fullScale = Globals::EnglishUnits ? 280.0 : 448.0;
    // Step 7 gives 7 * 280 / 14 = 140, or 224 on the other scale. The target is stored outside a
    // run too, though no needle timer starts then.
    TargetSpeed = Basic::CInt(Globals::CurrentSpeed * fullScale / 14.0);
    const double value = display_.speedGaugeValue();
    if (value < TargetSpeed) {
        if (state_.RouteRunning) timers_.SpeedUpTimer->setEnabled(true);
    } else if (value == TargetSpeed) {
        display_.setSpeedGaugeValue(TargetSpeed);
    } else if (state_.RouteRunning) {
        timers_.SpeedDownTimer->setEnabled(true);
    }
}

void Dashboard::StopTrainControls() {
    timers_.OdometerTimer->setEnabled(false);
    timers_.SpeedUpTimer->setEnabled(false);
    timers_.SpeedDownTimer->setEnabled(false);
    Globals::CurrentSpeed = 0;
    // SpeedMeterSetup takes a reference and ignores it, so any variable serves. The target comes
    // from CurrentSpeed, which therefore has to be zeroed before the call.
    std::int16_t unused = 0;
    SpeedMeterSetup(unused);
    display_.setSpeedGaugeValue(0);
    TargetSpeed = 0;
}

void Dashboard::runOdometer() {
    timers_.OdometerTimer->setEnabled(true);
}

void Dashboard::RouteStarted() {
    if (odometerParked_ && Globals::CurrentSpeed != 0) timers_.OdometerTimer->setEnabled(true);
    odometerParked_ = false;
}

void Dashboard::cmdDistReset_Click() {
    display_.setOdometerValue(0);
}

void Dashboard::cmdDistReset_Hover(bool onto) {
    display_.setResetButtonLook(ResetButtonLook(onto));
}

DashboardDisplay::ButtonLook Dashboard::ResetButtonLook(bool hover) {
    if (hover) return {true, 10, 3, 0x00FFFF};
    return {false, 9, 0, 0x0000FF};
}
