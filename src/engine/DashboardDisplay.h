#pragma once

#include <QString>
#include <cstdint>

// What the dashboard's timers show, as the main window offers it: the instruments, the run panel's signal,
// travelling picture and Execute button, and the window caption. The dashboard decides; the window only
// shows.
class DashboardDisplay {
public:
    // The lamps under "<<  Direction >>".
    enum class Lamp { Forward, Backwards };
    // The pictures the Execute button blinks between while a run is armed.
    enum class ExecutePicture { RunOff, BlinkRun };
    // How the odometer's reset button looks under the pointer and away from it.
    struct ButtonLook {
        bool bold = false;
        double fontSize = 9;
        int textStyle = 0;         // the three-dimensional text style
        std::uint32_t colour = 0;  // &HBBGGRR
        bool operator==(const ButtonLook&) const = default;
    };

    virtual ~DashboardDisplay() = default;

    // The clock gauge: needle 0 hours, 1 minutes, 2 seconds.
    virtual void setClockNeedle(int needle, double value) = 0;
    // The clock gauge's lit digital window and its tool tip.
    virtual void setDigitalClock(const QString& text) = 0;
    virtual void setWindowCaption(const QString& caption) = 0;

    virtual double speedGaugeValue() const = 0;
    virtual void setSpeedGaugeValue(double value) = 0;

    virtual double odometerValue() const = 0;
    virtual void setOdometerValue(double value) = 0;
    virtual void setResetButtonLook(const ButtonLook& look) = 0;

    virtual bool lampOn(Lamp lamp) const = 0;
    virtual void setLamp(Lamp lamp, bool on) = 0;

    virtual void setExecutePicture(ExecutePicture picture) = 0;

    // The two lights of the signal, 0 and 1.
    virtual bool trafficLightVisible(int light) const = 0;
    virtual void setTrafficLightVisible(int light, bool visible) = 0;

    // The travelling picture: which of the two pictures is on show, and where it stands on its track
    // (left edge in twips of the window's design).
    virtual void showTravellingPicture(int frame) = 0;
    virtual void moveTravellingPicture(int frame, int leftTwips) = 0;
};
