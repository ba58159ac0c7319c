/*
 * Turns orders for trains, turnouts and function decoders into short lists of bytes, each with its
 * pause, and hands them to the current CommandPacer, which also carries the waits. Addresses and
 * speeds are checked before anything is sent, and a refused value shows a message instead. The
 * encoders only build lists and keep no state. Speed, direction and function flags are shared
 * through Globals, so callers have to set them first. Handlers can run during a wait, so the loops
 * test the route and stop flags afresh.
 */
#include "DeviceCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Clock.h"
#include "CommandPacer.h"
#include "CoolList.h"
#include "GaugeAndSound.h"
#include "Globals.h"
#include "MessageBox.h"
#include "Pump.h"
#include "RouteRunner.h"
#include "RouteStepLine.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Timer.h"
#include "frmMain.h"

namespace {

const QString PowerOffPrompt =
    QStringLiteral("Power is OFF! Please Turn Power ON before activating Digital Devices.");

qint64 tick() {
    return Clock::current().tickCount();
}

}  // namespace

DeviceCommands::DeviceCommands(frmMain& main) : main_(main) {}

// ---------------------------------------------------------------------------------------------------------
// Encodings

QList<CommandByte> DeviceCommands::speedCommand(int speedStep, int address, bool functionOn, int momentumMs) {
    // The function flag is added to the step, so one byte carries both. The momentum is the pause
    // given to the address byte, the command's last, and so spaces the steps of a ramp.
    return {{functionOn ? speedStep + CmdFunctionFlag : speedStep, kBytePauseMs}, {address, momentumMs}};
}

QList<CommandByte> DeviceCommands::reverseCommand(int address, bool functionOn) {
    return {{functionOn ? CmdReverse + CmdFunctionFlag : CmdReverse, kBytePauseMs}, {address, kBytePauseMs}};
}

QList<CommandByte> DeviceCommands::turnoutCommand(int address, bool curve) {
    // A byte carries 0..255: the command station takes turnout 256 as 0.
    const int addressByte = address == kMaxTurnoutAddress ? 0 : address;
    return {{curve ? CmdTurnoutCurve : CmdTurnoutStraight, kBytePauseMs},
            {addressByte, kBytePauseMs},
            {CmdSolenoidOff, kBytePauseMs}};
}

QList<CommandByte> DeviceCommands::decoderCommand(int address, bool f1, bool f2, bool f3, bool f4) {
    // One bit per output: F1 and F3 on give 1 + 4 = 5. The byte carries all four each time,
    // whichever of them changed.
    const int outputs = (f1 ? 1 : 0) + (f2 ? 2 : 0) + (f3 ? 4 : 0) + (f4 ? 8 : 0);
    return {{CmdFunctionDecoder + outputs, kBytePauseMs}, {address, 0}};
}

// Both ends are allowed. Callers join their checks with ||, so the first bad value is the one
// named and later ones are not looked at.
bool DeviceCommands::inRange(int value, int min, int max, const QString& what) {
    if (value >= min && value <= max) return true;
    main_.InfoPanel->setCaption(
        QStringLiteral("Not sent: %1 %2 is outside %3 to %4").arg(what).arg(value).arg(min).arg(max));
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Trains

void DeviceCommands::showSpeed() {
    // Callers set Globals::CurrentSpeed first. The gauge gets a copy, so nothing it does to its
    // argument reaches the global.
    std::int16_t speed = Globals::CurrentSpeed;
    main_.gauge().SpeedMeterSetup(speed);
    main_.OdometerTimer->setEnabled(true);
}

void DeviceCommands::speedStep(int step, int address) {
    CommandPacer::current().send(
        speedCommand(step, address, Globals::LocoFunctionOn, std::max(Globals::MomentumFactor, 0)));
}

void DeviceCommands::SpeedChange(int Address, int Speed, const QString& Momentum) {
    if (!main_.PowerIsOn) {
        MsgBox(PowerOffPrompt, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
               QStringLiteral("Velquin Intelligence - Speed Change Information"));
        return;
    }
    if (!main_.RouteRunning) return;
    if (!inRange(Address, 0, kMaxTrainAddress, QStringLiteral("train address")) ||
        !inRange(Speed, 0, kMaxSpeedStep, QStringLiteral("speed step")))
        return;

    // Both lookups come before LastDirection and LastSpeed are used, and a change of direction is
    // sent ahead of any speed byte.
    main_.runner().CheckForLastDirection(Address);
    main_.runner().CheckForLastSpeed(Address);
    if (main_.LastDirection != Globals::TrainDirection) ReverseTrain(Address);

    if (Momentum == RouteStepLine::On) {
        // The last speed comes from an earlier step of the route, which may hold anything; the ramp starts
        // from the nearest speed the train can have.
        const int last = std::clamp<int>(main_.LastSpeed, 0, kMaxSpeedStep);
        if (last < Speed) {
            main_.InfoPanel->setCaption(QStringLiteral("Increamental Momentum"));
            // The step is raised before it is sent, so the last speed is not repeated: from 3 to 6
            // sends 4, 5 and 6. RouteRunning is tested before each step, so a route that ends
            // midway leaves CurrentSpeed at the step last sent.
            for (int s = last; s < Speed && main_.RouteRunning;) {
                ++s;
                Globals::CurrentSpeed = std::int16_t(s);
                showSpeed();
                main_.InfoPanel->setCaption(QStringLiteral("Speed: + Inc. Momentum: ") + QString::number(s));
                speedStep(s, Address);
            }
        } else if (last > Speed) {
            main_.InfoPanel->setCaption(QStringLiteral("Decrement Momentum"));
            // Lowered before sending in the same way: from 5 to 2 sends 4, 3 and 2.
            for (int s = last; s > Speed && main_.RouteRunning;) {
                --s;
                Globals::CurrentSpeed = std::int16_t(s);
                showSpeed();
                main_.InfoPanel->setCaption(QStringLiteral("Speed: - Dec. Momentum: ") + QString::number(s));
                speedStep(s, Address);
            }
        } else {
            main_.InfoPanel->setCaption(QStringLiteral("No Momentum"));
            Globals::CurrentSpeed = std::int16_t(last);
            showSpeed();
            speedStep(last, Address);
        }
    } else if (Momentum == RouteStepLine::Off) {
        Globals::CurrentSpeed = std::int16_t(Speed);
        showSpeed();
        main_.InfoPanel->setCaption(QStringLiteral("Speed: (No Momentum) ") + QString::number(Speed));
        speedStep(Speed, Address);
    }
    main_.InfoPanel->setCaption(QStringLiteral("Step is DONE"));
}

// Unlike SpeedChange, this does not ask for a running route. It sends the speed as one command
// with the plain byte pause, without ramp or momentum factor.
void DeviceCommands::SpeedChangeStopTrains(int Address, int Speed) {
    if (!main_.PowerIsOn) {
        MsgBox(PowerOffPrompt, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
               QStringLiteral("Velquin Intelligence - Stop Trains Information"));
        return;
    }
    if (!inRange(Address, 0, kMaxTrainAddress, QStringLiteral("train address")) ||
        !inRange(Speed, 0, kMaxSpeedStep, QStringLiteral("speed step")))
        return;
    Globals::CurrentSpeed = std::int16_t(Speed);
    showSpeed();
    QList<CommandByte> command = speedCommand(Speed, Address, Globals::LocoFunctionOn, kBytePauseMs);
    CommandPacer::current().send(command);
    main_.InfoPanel->setCaption(QStringLiteral("Train Stop is Complete!"));
}

// Globals::TrainDirection is flipped after the send and decides the next call. If it holds neither
// of the two texts, nothing is sent.
void DeviceCommands::ReverseTrain(int Address) {
    if (!inRange(Address, 0, kMaxTrainAddress, QStringLiteral("train address"))) return;
    main_.InfoPanel->setCaption(QStringLiteral("Reversing Train #: ") + QString::number(Address));
    // Both directions send the same bytes: the command station only knows "change direction".
    if (Globals::TrainDirection == QLatin1String("Reverse")) {
        CommandPacer::current().send(reverseCommand(Address, Globals::LocoFunctionOn));
        Globals::TrainDirection = QStringLiteral("Forward");
    } else if (Globals::TrainDirection == QLatin1String("Forward")) {
        CommandPacer::current().send(reverseCommand(Address, Globals::LocoFunctionOn));
        Globals::TrainDirection = QStringLiteral("Reverse");
    }
}

// Walks the whole step list, indented train lines included, and sends speed 0 for each, so a train
// named in several steps is stopped several times. Two one-second delays per line make three lines
// take a little over six seconds, unless StopRequested is already set; the button stays disabled
// for that time.
void DeviceCommands::StopAllTrains() {
    main_.RunNotifyPanel->setCaption(QStringLiteral("Stopping..."));
    main_.cmsLaunchAutoRoute->setCaption(QStringLiteral("Wait..."));
    main_.cmsLaunchAutoRoute->setTextStyle(3);
    main_.cmsLaunchAutoRoute->setEnabled(false);
    // The list may shrink during the pauses; the count is read afresh and the walk ends at the end of it.
    for (int i = 0; i < main_.StepList->ListCount(); ++i) {
        const QString line = main_.StepList->ItemText(i);
        const QString kind = main_.Parse(line, 1, RouteStepLine::Separator);
        if (kind != RouteStepLine::TrainTag && kind != RouteStepLine::Indent + RouteStepLine::TrainTag)
            continue;
        const QString address = main_.Parse(line, 2, RouteStepLine::Separator);
        Delay(1.0);
        main_.InfoPanel->setCaption(QStringLiteral("Stopping Train # ") + address);
        SpeedChangeStopTrains(RouteRunner::stepValue(address), 0);
        Delay(1.0);
    }
    // Set only after the walk, because Delay returns at its first poll once this flag is set,
    // which would cut short the pauses between trains.
    main_.StopRequested = true;
    main_.InfoPanel->setCaption(QStringLiteral("All Trains Stop is Complete!"));
    main_.cmsLaunchAutoRoute->setTextStyle(0);
    main_.cmsLaunchAutoRoute->setCaption(QStringLiteral(" Start"));
    main_.cmsLaunchAutoRoute->setEnabled(true);
}

// ---------------------------------------------------------------------------------------------------------
// Turnouts and function decoders

void DeviceCommands::turnout(int address, bool curve) {
    if (!inRange(address, kMinTurnoutAddress, kMaxTurnoutAddress, QStringLiteral("turnout address"))) return;
    CommandPacer::current().send(turnoutCommand(address, curve));
    main_.InfoPanel->setCaption(QStringLiteral("Turnout # ") + QString::number(address) +
                                (curve ? QStringLiteral(" Curve") : QStringLiteral(" Straight")));
}

void DeviceCommands::ToStraight(int Address) {
    turnout(Address, false);
}

void DeviceCommands::ToCurve(int Address) {
    turnout(Address, true);
}

void DeviceCommands::FunctionsControl(int Address) {
    if (!inRange(Address, 0, kMaxDecoderAddress, QStringLiteral("decoder address"))) return;
    // All four flags go out together, so Globals has to hold the wanted state of each output, not
    // only of the one that changes.
    CommandPacer::current().send(decoderCommand(Address, Globals::DecoderF1, Globals::DecoderF2,
                                                Globals::DecoderF3, Globals::DecoderF4));
}

// ---------------------------------------------------------------------------------------------------------
// Waits

void DeviceCommands::Delay(double Seconds) {
    constexpr int kPollMs = 50;
    const qint64 start = tick();
    const double limitMs = Seconds * 1000.0;
    qint64 poll = 1;
    for (;;) {
        CommandPacer::current().waitUntil(start + poll * kPollMs);
        const qint64 elapsed = tick() - start;
        // The limit has to be passed, not just met: for 1.0 second, a poll at exactly 1000 ms goes
        // on to the one at 1050. A delay of 0 still waits for the first poll. A stop request is
        // noticed at the next poll.
        if (main_.StopRequested || double(elapsed) > limitMs) return;
        // Polls keep to their 50 ms grid; a handler that ran long inside the wait skips the polls it missed.
        poll = std::max(poll + 1, elapsed / kPollMs + 1);
    }
}

// The caller keeps StartTick between calls. A call with kNotTimed starts the clock, and the call
// that finds the time up puts kNotTimed back, so the same variable serves the next delay. A delay
// of 0 is done at the first call.
void DeviceCommands::TimeDelay(std::int32_t Milliseconds, bool& Done, qint64& StartTick) {
    const qint64 now = tick();
    if (StartTick == kNotTimed) StartTick = now;
    if (now - StartTick >= Milliseconds) {
        StartTick = kNotTimed;
        Done = true;
    } else {
        Done = false;
    }
}

// Runs pending events once even for a delay of 0. The first TimeDelay sets start, which gives the
// wait below a real tick to count from. Unlike Delay, this does not look at StopRequested.
void DeviceCommands::MSDelay(std::int32_t Milliseconds) {
    qint64 start = kNotTimed;
    bool done = false;
    Pump::doEvents();
    TimeDelay(Milliseconds, done, start);
    while (!done) {
        CommandPacer::current().waitUntil(start + Milliseconds);
        TimeDelay(Milliseconds, done, start);
    }
}
