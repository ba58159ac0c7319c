/*
 * Turns requests for trains, turnouts and function decoders into byte commands, and provides the
 * waits between them. Each request is checked for range, encoded by one of the static encoders and
 * passed to send(), which gives it to the CommandPacer and returns once the command and its last
 * pause are over. SpeedChange first looks back through the route's earlier steps for the train's
 * last speed and direction, then reverses and ramps from there. Events run during sends and waits,
 * so RouteRunning and StopRequested can change in the middle of a method; the loops test them
 * again for that reason.
 */
#include "DeviceCommands.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Clock.h"
#include "CommandPacer.h"
#include "ControlError.h"
#include "Globals.h"
#include "MainState.h"
#include "MessageBox.h"
#include "Pump.h"
#include "RouteStepLine.h"
#include "RouteSteps.h"
#include "RunDisplay.h"

namespace {

const QString PowerOffPrompt =
    QStringLiteral("Power is OFF! Please Turn Power ON before activating Digital Devices.");

qint64 tick() {
    return Clock::current().tickCount();
}

}  // namespace

DeviceCommands::DeviceCommands(MainState& state, RouteSteps& route, RunDisplay& display)
    : state_(state), route_(route), display_(display) {}

// ---------------------------------------------------------------------------------------------------------
// Encodings

QList<CommandByte> DeviceCommands::speedCommand(int speedStep, int address, bool functionOn, int momentumMs) {
    // The momentum is the pause after the last byte. As send() returns only when that pause is
    // over, it also spaces the steps of a ramp.
    return {{functionOn ? speedStep + CmdFunctionFlag : speedStep, kBytePauseMs}, {address, momentumMs}};
}

QList<CommandByte> DeviceCommands::reverseCommand(int address, bool functionOn) {
    return {{functionOn ? CmdReverse + CmdFunctionFlag : CmdReverse, kBytePauseMs}, {address, kBytePauseMs}};
}

QList<CommandByte> DeviceCommands::turnoutCommand(int address, bool curve) {
    // A byte carries 0..255: the command station takes turnout 256 as 0.
    const int addressByte = address == kMaxTurnoutAddress ? 0 : address;
    // The solenoid is switched off by the third byte, so the pause after the address byte sets how
    // long it stays on. The three bytes must travel as one command, or another could come between
    // on and off.
    return {{curve ? CmdTurnoutCurve : CmdTurnoutStraight, kBytePauseMs},
            {addressByte, kBytePauseMs},
            {CmdSolenoidOff, kBytePauseMs}};
}

QList<CommandByte> DeviceCommands::decoderCommand(int address, bool f1, bool f2, bool f3, bool f4) {
    // One bit for each output: f1 and f3 together give 1 + 4 = 5, which is added to the command
    // byte.
    const int outputs = (f1 ? 1 : 0) + (f2 ? 2 : 0) + (f3 ? 4 : 0) + (f4 ? 8 : 0);
    return {{CmdFunctionDecoder + outputs, kBytePauseMs}, {address, 0}};
}

bool DeviceCommands::inRange(int value, int min, int max, const QString& what) {
    if (value >= min && value <= max) return true;
    display_.showInfo(
        QStringLiteral("Not sent: %1 %2 is outside %3 to %4").arg(what).arg(value).arg(min).arg(max));
    return false;
}

void DeviceCommands::send(const QList<CommandByte>& command) {
    // A held line drops the command silently and the caller carries on as if it had been sent.
    if (lineHeld_) return;
    // The command may be handed to the writer a moment before it is due; a stop pressed in that moment
    // keeps it off the line, as a stop before the hand-over would have.
    const bool stoppedBefore = state_.StopRequested;
    // Only a stop that arrives after this call began withdraws the command. With a stop already
    // standing the answer stays false, so trains can still be sent their stop commands.
    CommandPacer::current().send(command,
                                 [this, stoppedBefore] { return !stoppedBefore && state_.StopRequested; });
}

void DeviceCommands::holdLine(bool hold) {
    lineHeld_ = hold;
    // Bytes already queued are dropped as well, and callers waiting for them return. Releasing the
    // line only lowers the flag; nothing dropped in the meantime is sent again.
    if (hold) CommandPacer::current().reset();
}

// ---------------------------------------------------------------------------------------------------------
// Trains

void DeviceCommands::showSpeed() {
    display_.showSpeed();
}

void DeviceCommands::speedStep(int step, int address) {
    send(speedCommand(step, address, Globals::LocoFunctionOn, std::max(Globals::MomentumFactor, 0)));
}

// Works only during a route run, though the power check comes first and shows its box even outside
// one. Momentum On walks from the last speed to the new one step by step, Off sends the new speed
// at once, and any other text sends no speed.
void DeviceCommands::SpeedChange(int Address, int Speed, const QString& Momentum) {
    if (!state_.PowerIsOn) {
        MsgBox(PowerOffPrompt, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly,
               QStringLiteral("Velquin Intelligence - Speed Change Information"));
        return;
    }
    if (!state_.RouteRunning) return;
    if (!inRange(Address, 0, kMaxTrainAddress, QStringLiteral("train address")) ||
        !inRange(Speed, 0, kMaxSpeedStep, QStringLiteral("speed step")))
        return;

    CheckForLastDirection(Address);
    CheckForLastSpeed(Address);
    if (lastDirection_ != Globals::TrainDirection) ReverseTrain(Address);

    if (Momentum == RouteStepLine::On) {
        // The last speed comes from an earlier step of the route, which may hold anything; the ramp starts
        // from the nearest speed the train can have.
        const int last = std::clamp<int>(lastSpeed_, 0, kMaxSpeedStep);
        if (last < Speed) {
            display_.showInfo(QStringLiteral("Increamental Momentum"));
            // The step is raised before it is sent, so from 3 to 6 the train gets 4, 5 and 6. Each
            // send lets events run, hence the test of RouteRunning at every step: a run that ends
            // midway leaves CurrentSpeed at the last step handled.
            for (int s = last; s < Speed && state_.RouteRunning;) {
                ++s;
                Globals::CurrentSpeed = std::int16_t(s);
                showSpeed();
                display_.showInfo(QStringLiteral("Speed: + Inc. Momentum: ") + QString::number(s));
                speedStep(s, Address);
            }
        } else if (last > Speed) {
            display_.showInfo(QStringLiteral("Decrement Momentum"));
            for (int s = last; s > Speed && state_.RouteRunning;) {
                --s;
                Globals::CurrentSpeed = std::int16_t(s);
                showSpeed();
                display_.showInfo(QStringLiteral("Speed: - Dec. Momentum: ") + QString::number(s));
                speedStep(s, Address);
            }
        } else {
            display_.showInfo(QStringLiteral("No Momentum"));
            Globals::CurrentSpeed = std::int16_t(last);
            showSpeed();
            speedStep(last, Address);
        }
    } else if (Momentum == RouteStepLine::Off) {
        Globals::CurrentSpeed = std::int16_t(Speed);
        showSpeed();
        display_.showInfo(QStringLiteral("Speed: (No Momentum) ") + QString::number(Speed));
        // A single command, but still followed by the momentum pause, since speedStep adds it in
        // either mode.
        speedStep(Speed, Address);
    }
    display_.showInfo(QStringLiteral("Step is DONE"));
}

// Unlike SpeedChange this needs no running route, does not look back at earlier steps and uses the
// plain byte pause in place of the momentum, so a train can be stopped after the run has ended.
void DeviceCommands::SpeedChangeStopTrains(int Address, int Speed) {
    if (!state_.PowerIsOn) {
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
    send(command);
    display_.showInfo(QStringLiteral("Train Stop is Complete!"));
}

void DeviceCommands::ReverseTrain(int Address) {
    if (!inRange(Address, 0, kMaxTrainAddress, QStringLiteral("train address"))) return;
    display_.showInfo(QStringLiteral("Reversing Train #: ") + QString::number(Address));
    // Both directions send the same bytes: the command station only knows "change direction".
    if (Globals::TrainDirection == QLatin1String("Reverse")) {
        send(reverseCommand(Address, Globals::LocoFunctionOn));
        // The direction flips only after the command has been sent. A text other than these two
        // exact words sends nothing and stays as it is.
        Globals::TrainDirection = QStringLiteral("Forward");
    } else if (Globals::TrainDirection == QLatin1String("Forward")) {
        send(reverseCommand(Address, Globals::LocoFunctionOn));
        Globals::TrainDirection = QStringLiteral("Reverse");
    }
}

void DeviceCommands::StopAllTrains() {
    display_.showRunNotice(QStringLiteral("Stopping..."));
    display_.showTrainsStopping();
    // The list may shrink during the pauses; the count is read afresh and the walk ends at the end of it.
    for (int i = 0; i < route_.count(); ++i) {
        const QString line = route_.text(i);
        QString address;
        int addressValue = 0;
        try {
            // Lines of other kinds are skipped before the delays, so they cost no time. A train
            // named in several steps is sent its stop once for each of them.
            if (RouteStepLine::classify(line).kind != StepLineKind::Train) continue;
            address = RouteStepLine::trainFields(line).address;
            addressValue = RouteStepLine::commandValue(address);
        } catch (const ControlError& error) {
            // One line nobody can read must not keep the trains after it running.
            display_.showInfo(QStringLiteral("Not sent: the train address of step %1 cannot be read (%2)")
                                  .arg(i + 1)
                                  .arg(error.description()));
            continue;
        }
        Delay(1.0);
        display_.showInfo(QStringLiteral("Stopping Train # ") + address);
        SpeedChangeStopTrains(addressValue, 0);
        Delay(1.0);
    }
    // Raised only after the walk, because PolledWait gives up early on a standing stop and the
    // pauses around each command would be cut short.
    state_.StopRequested = true;
    display_.showInfo(QStringLiteral("All Trains Stop is Complete!"));
    display_.showTrainsStopped();
}

// ---------------------------------------------------------------------------------------------------------
// Last speed and direction

// Looks at the steps before the current one; the last train step for Address gives the answer. The kind
// of each line looked at is left in StepKind, as the run leaves it.
void DeviceCommands::lastOfTrain(int Address, int field) {
    // The current step may lie beyond the end of the list, hence the smaller of the two. The walk
    // runs forward and overwrites, so the latest match wins: with speed 3 in step 0 and 7 in step
    // 2, a current step of 4 finds 7.
    const int before = std::min(route_.current(), route_.count());
    for (int i = 0; i < before; ++i) {
        const QString line = route_.text(i);
        state_.StepKind = RouteStepLine::field(line, 1);
        if (RouteStepLine::classifyTag(state_.StepKind).kind != StepLineKind::Train) continue;
        // Field 6 asks for the speed, any other number for the direction. The speed is clamped
        // before it is narrowed, so 40000 becomes 32767 and does not wrap to a negative number.
        const TrainStepFields train = RouteStepLine::trainFields(line);
        if (RouteStepLine::commandValue(train.address) != Address) continue;
        if (field == 6)
            lastSpeed_ = std::int16_t(std::clamp(RouteStepLine::commandValue(train.speed), -32768, 32767));
        else
            lastDirection_ = train.direction;
    }
}

void DeviceCommands::CheckForLastSpeed(int Address) {
    if (route_.current() == 0) {
        lastSpeed_ = 0;
        return;
    }
    lastOfTrain(Address, 6);
}

void DeviceCommands::CheckForLastDirection(int Address) {
    if (route_.current() == 0) {
        lastDirection_ = QStringLiteral("Forward");
        return;
    }
    lastOfTrain(Address, 4);
}

// ---------------------------------------------------------------------------------------------------------
// Turnouts and function decoders

void DeviceCommands::turnout(int address, bool curve) {
    if (!inRange(address, kMinTurnoutAddress, kMaxTurnoutAddress, QStringLiteral("turnout address"))) return;
    send(turnoutCommand(address, curve));
    display_.showInfo(QStringLiteral("Turnout # ") + QString::number(address) +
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
    // The outputs are read from Globals at the moment of the call, so the caller has to set all
    // four flags first.
    send(decoderCommand(Address, Globals::DecoderF1, Globals::DecoderF2, Globals::DecoderF3,
                        Globals::DecoderF4));
}

// ---------------------------------------------------------------------------------------------------------
// Waits

void DeviceCommands::Delay(double Seconds) {
    PolledWait(Seconds, {});
}

// Waits until the first multiple of 50 ms that lies beyond the limit: 1.0 second ends at 1050 ms,
// 0.12 at 150 ms, and zero or a negative time at 50 ms. With eachSecond it also wakes at every
// full second within the limit; 2.5 seconds report 0, 1 and 2.
void DeviceCommands::PolledWait(double Seconds, const std::function<void(qint64)>& eachSecond) {
    constexpr qint64 kNsPerMs = 1000000;
    constexpr qint64 kPollMs = 50;
    constexpr qint64 kSecondMs = 1000;
    CommandPacer& pacer = CommandPacer::current();
    // Timed on the line's timeline, so the command after the wait keeps its place on the line (see
    // CommandPacer); the polls are milliseconds from the start.
    const qint64 start = pacer.timelineNs();
    const auto elapsedMs = [&pacer, start] { return (pacer.timelineNs() - start) / kNsPerMs; };
    const auto at = [start](qint64 ms) { return start + ms * kNsPerMs; };
    const double limitMs = Seconds * 1000.0;
    // The first poll at which more than the limit has passed; a limit beyond any clock never comes.
    const double lastPoll = std::floor(std::max(limitMs, 0.0) / double(kPollMs));
    // The bound is tested as a double before the cast, as a huge limit would not fit a qint64. The
    // quarter of the range leaves room for at() to add the start time.
    const qint64 endMs = lastPoll < double(std::numeric_limits<qint64>::max() / 4 / kNsPerMs / kPollMs)
                             ? (qint64(lastPoll) + 1) * kPollMs
                             : std::numeric_limits<qint64>::max() / 4 / kNsPerMs;
    const auto stopRequested = [this] { return state_.StopRequested; };
    qint64 shown = -1;
    for (;;) {
        const qint64 elapsed = elapsedMs();
        // The second test ends a wait that finds itself between the limit and the last poll, for
        // example at 1020 ms of a 1000 ms limit after a slow eachSecond.
        if (elapsed >= endMs || (double(elapsed) > limitMs && elapsed >= kPollMs)) return;
        qint64 wakeMs = endMs;
        if (eachSecond) {
            // After a late wake only the newest second is reported: from 1 straight to 3 if 3200
            // ms have passed.
            if (elapsed / kSecondMs != shown) {
                shown = elapsed / kSecondMs;
                eachSecond(shown);
            }
            if (double((shown + 1) * kSecondMs) <= limitMs)
                wakeMs = std::min(wakeMs, (shown + 1) * kSecondMs);
        }
        pacer.waitOnTimeline(at(wakeMs), stopRequested);
        if (!state_.StopRequested) continue;
        // A stop takes effect at the poll that falls at or after it, and only if it still stands then.
        const qint64 stoppedAt = elapsedMs();
        // Rounds up to the next poll, at least the first: a stop at 120 ms acts at 150, one at 100
        // acts at 100. If the flag has been lowered by then, the loop resumes with its original
        // end.
        const qint64 poll = std::max<qint64>(1, (stoppedAt + kPollMs - 1) / kPollMs);
        pacer.waitOnTimeline(at(poll * kPollMs));
        if (state_.StopRequested) return;
    }
}

// Does not wait itself; the caller keeps StartTick between calls and asks again. The first call
// starts the timing, and the one that finds the time passed sets StartTick back to kNotTimed,
// ready for another delay.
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

void DeviceCommands::MSDelay(std::int32_t Milliseconds) {
    qint64 start = kNotTimed;
    bool done = false;
    // Lets events run once even for a delay of zero, which never enters the loop. No stop is
    // passed to waitUntil below, so a stop request does not shorten this delay.
    Pump::doEvents();
    TimeDelay(Milliseconds, done, start);
    while (!done) {
        CommandPacer::current().waitUntil(start + Milliseconds);
        TimeDelay(Milliseconds, done, start);
    }
}
