#pragma once

#include <QString>
#include <array>
#include <functional>

#include "DashboardDisplay.h"

class AGauge;
class FXImage;
class Odometer;
class ReSize;
class RunControls;
class SSCommand;
class SSPanel;
class Toggle;

// The dashboard as the main window shows it: the clock and speed gauges, the odometer and its reset
// button, the direction lamps, the Execute button's blinking picture, the signal, the travelling picture
// (moved through the form resizer, in design twips) and the window caption. The instruments, the signal
// and the travelling picture are written here only: a run and the settings ask.
class DashboardView : public DashboardDisplay {
public:
    // The controls, which the main window builds and hands over.
    struct Instruments {
        AGauge* ClockMeter;
        AGauge* SpeedMeter;
        Odometer* DistanceOdometer;
        SSCommand* cmdDistReset;
        Toggle* ForwardInd;
        Toggle* BackwardsInd;
        std::array<SSPanel*, 2> TrafficPanel;
        std::array<FXImage*, 2> imgGo;
    };

    DashboardView(Instruments instruments, ReSize& resizer, RunControls& runButtons,
                  std::function<void(const QString&)> setWindowCaption);

    void setClockNeedle(int needle, double value) override;
    void setDigitalClock(const QString& text) override;
    void setWindowCaption(const QString& caption) override;
    double speedGaugeValue() const override;
    void setSpeedGaugeValue(double value) override;
    double odometerValue() const override;
    void setOdometerValue(double value) override;
    void setResetButtonLook(const ButtonLook& look) override;
    bool lampOn(Lamp lamp) const override;
    void setLamp(Lamp lamp, bool on) override;
    void setExecutePicture(ExecutePicture picture) override;
    bool trafficLightVisible(int light) const override;
    void setTrafficLightVisible(int light, bool visible) override;
    void showTravellingPicture(int frame) override;
    void moveTravellingPicture(int frame, int leftTwips) override;

    // A train's direction: its lamp lit and shown, the other one out.
    void showDirection(bool forward);
    // Neither travelling picture shows.
    void hideTravellingPicture();
    // The speed gauge in MPH up to 280 or in Km/H up to 448, its needle at rest.
    void showSpeedUnits(bool english);

private:
    Instruments instruments_;
    ReSize& resizer_;
    RunControls& runButtons_;
    std::function<void(const QString&)> setWindowCaption_;
};
