#pragma once

#include "DashboardDisplay.h"

class frmMain;

// The dashboard as the main window shows it: the clock and speed gauges, the odometer and its reset
// button, the direction lamps, the Execute button's blinking picture, the signal, the travelling picture
// (moved through the form resizer, in design twips) and the window caption.
class DashboardView : public DashboardDisplay {
public:
    explicit DashboardView(frmMain& main) : main_(main) {}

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

private:
    frmMain& main_;
};
