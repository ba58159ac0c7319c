#pragma once

#include <QObject>

class frmMain;

// The track power of the command station. The program's state switches at once,
// but the byte follows a one-second sequence on the power meter, ten lamps at
// 100 ms each, so the operator sees it coming. The button, the main toolbar and
// the daily schedule all start the same two sequences.
class PowerSequence : public QObject {
    Q_OBJECT
public:
    static constexpr int kPowerOnByte = 96;
    static constexpr int kPowerOffByte = 97;
    static constexpr int kLamps = 10;

    explicit PowerSequence(frmMain& main);

    void SystemPowerOn();
    // Also ends any run: the run button's look goes back to rest and the runner
    // stops at its next test.
    void SystemPowerOff();

    void PowerCmd_Click();
    void OnTimer_Timer();
    void OffTimer_Timer();

private:
    void startPowerOn();
    void startPowerOff();
    void sendPowerByte(int value);

    frmMain& main_;
};
