#pragma once

struct MainState;
class PowerDisplay;
class RouteRunner;
class Timer;

// The track power of the command station. The program's state switches at once, but the byte follows a
// one-second sequence on the power meter, ten lamps at 100 ms each, so the operator sees it coming. The
// button, the main toolbar and the daily schedule all start the same two sequences.
class PowerSequence {
public:
    static constexpr int kPowerOnByte = 96;
    static constexpr int kPowerOffByte = 97;
    static constexpr int kLamps = 10;

    // The two timers step the lamps (the window's OnTimer and OffTimer, 100 ms each).
    PowerSequence(MainState& state, PowerDisplay& display, RouteRunner& runner, Timer& onTimer,
                  Timer& offTimer);

    void SystemPowerOn();
    // Also ends any run: the run button's look goes back to rest and the runner stops at its next test.
    void SystemPowerOff();

    void PowerCmd_Click();
    void OnTimer_Timer();
    void OffTimer_Timer();

    // The lamp counter, -1 while no sequence runs.
    int LedCount() const { return ledCount_; }

private:
    void startPowerOn();
    void startPowerOff();
    void sendPowerByte(int value);

    MainState& state_;
    PowerDisplay& display_;
    RouteRunner& runner_;
    Timer& onTimer_;
    Timer& offTimer_;
    int ledCount_ = -1;
};
