#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>

#include "CommandPacer.h"

struct MainState;
class RouteSteps;
class RunDisplay;

// The commands of the trains, turnouts and function decoders as bytes for the command station, and the
// waits that pace the route engine. Every command goes to the pacer whole, so its bytes never mix with
// those of a command sent from a button or a timer while it waits; every wait lets the windows run.
//
// Values that cannot be a valid command (a route line edited by hand can hold any number) are not sent:
// the information panel says why and the caller goes on.
class DeviceCommands {
public:
    DeviceCommands(MainState& state, RouteSteps& route, RunDisplay& display);

    // Byte values of the command station.
    static constexpr int CmdReverse = 15;
    static constexpr int CmdFunctionFlag = 16;
    static constexpr int CmdSolenoidOff = 32;
    static constexpr int CmdTurnoutStraight = 33;
    static constexpr int CmdTurnoutCurve = 34;
    static constexpr int CmdFunctionDecoder = 64;
    // The pause the command station needs after each byte of a command.
    static constexpr int kBytePauseMs = 300;

    // Ranges a command can carry.
    static constexpr int kMaxTrainAddress = 80;
    static constexpr int kMaxSpeedStep = 14;
    static constexpr int kMinTurnoutAddress = 1, kMaxTurnoutAddress = 256;
    static constexpr int kMaxDecoderAddress = 255;

    // The bytes of each command with the pause after each, as they go to the pacer.
    static QList<CommandByte> speedCommand(int speedStep, int address, bool functionOn, int momentumMs);
    static QList<CommandByte> reverseCommand(int address, bool functionOn);
    static QList<CommandByte> turnoutCommand(int address, bool curve);
    static QList<CommandByte> decoderCommand(int address, bool f1, bool f2, bool f3, bool f4);

    // Addresses and speeds are whole numbers as read from the step (16-bit in the step editor); anything
    // outside a command's range is refused, whatever its width.
    void SpeedChange(int Address, int Speed, const QString& Momentum);
    void SpeedChangeStopTrains(int Address, int Speed);
    void ReverseTrain(int Address);
    void ToStraight(int Address);
    void ToCurve(int Address);
    void FunctionsControl(int Address);
    // Sends speed 0 to the train of every train step of the route, in order; a step whose address cannot
    // be read is reported and passed over, so no line keeps the trains after it running.
    void StopAllTrains();

    // While held, commands are not sent at all, and holding drops every byte still on its way: the line
    // has gone, and each byte would only bring up the closed port's box.
    void holdLine(bool hold);

    // The speed and direction a train was last given by an earlier step of the route than the current
    // one; a train that has none keeps the answers of the last look-up.
    void CheckForLastSpeed(int Address);
    void CheckForLastDirection(int Address);
    std::int16_t LastSpeed() const { return lastSpeed_; }
    const QString& LastDirection() const { return lastDirection_; }
    // A run at its first step starts from a standing train.
    void forgetLastSpeed() { lastSpeed_ = 0; }

    // Waits `Seconds`, letting events run, and ends at the first 50 ms poll past them; a stop request ends
    // it at the next poll. Even Delay(0) waits one poll. The polls are a grid in time, not wake-ups: the
    // thread sleeps until the end, waking early only when an event runs (which may be a stop).
    void Delay(double Seconds);
    // The same wait, calling eachSecond(whole seconds elapsed) as it starts and as each whole second within
    // `Seconds` passes, so that a count shown from it changes exactly when the wait wakes.
    void PolledWait(double Seconds, const std::function<void(qint64)>& eachSecond);
    // The end test of a millisecond wait timed from StartTick, which belongs to the wait (kNotTimed until
    // its first test). Done once Milliseconds have passed since then; the start is then cleared.
    static constexpr qint64 kNotTimed = -1;
    void TimeDelay(std::int32_t Milliseconds, bool& Done, qint64& StartTick);
    // Waits Milliseconds from its own start, letting events run and sleeping in between.
    void MSDelay(std::int32_t Milliseconds);

private:
    // Hands the command to the pacer, unless the line is held.
    void send(const QList<CommandByte>& command);
    // Sets the information panel to why a command was not sent; answers false for a value outside min..max.
    bool inRange(int value, int min, int max, const QString& what);
    void speedStep(int step, int address);
    void turnout(int address, bool curve);
    void showSpeed();
    void lastOfTrain(int Address, int field);

    MainState& state_;
    RouteSteps& route_;
    RunDisplay& display_;
    std::int16_t lastSpeed_ = 0;
    QString lastDirection_ = QStringLiteral("Forward");
    bool lineHeld_ = false;
};
