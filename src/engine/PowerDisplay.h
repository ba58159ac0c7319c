#pragma once

// What the track power sequence shows, as the engine asks for it; the main window draws it on the power
// button, the power meter's lamps and the run button.
class PowerDisplay {
public:
    virtual ~PowerDisplay() = default;

    // The power button names the next switch and stays disabled while the lamps run.
    virtual void showPowerSwitching(bool powerOn) = 0;
    virtual void enablePowerButton() = 0;
    virtual void setPowerLamp(int lamp, bool lit) = 0;
    // Power off ends a run: the run button stops blinking and goes back to its rest look.
    virtual void showExecuteAtRest() = 0;
};
