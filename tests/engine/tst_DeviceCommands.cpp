/*
 * Checks the byte sequences, pauses, captions and message boxes that DeviceCommands produces. Most
 * tests build an EngineRig, give it route steps, set globals and state, call one command and
 * compare the bytes on the line with a trace of value@ms entries counted from the rig's start.
 * Because that rig runs on a virtual clock, the times are compared exactly. Handlers that fire
 * during a pause check how commands, stops and nested waits affect each other. The last test
 * leaves the rig aside and uses the machine's clock with a scripted writer.
 */
#include <QtTest>

#include "DeviceCommands.h"
#include "EngineRig.h"
#include "ScriptedByteWriter.h"

namespace {

// "value@ms" for a ramp of speed commands from `from` to `to` (exclusive start) for an address.
QString rampTrace(int from, int to, int address, int addressPause, int flag = 0) {
    QStringList parts;
    // The time at which the next speed byte is due, counted from the start of the command.
    qint64 t = 0;
    // With equal ends the step is -1 and the loop's start already equals its end, so the trace is
    // empty.
    const int step = to > from ? 1 : -1;
    // The starting speed is not sent again: from 3 to 5 the speeds are 4 and 5.
    for (int s = from + step; s != to + step; s += step) {
        parts << QStringLiteral("%1@%2").arg(s + flag).arg(t);
        parts << QStringLiteral("%1@%2").arg(address).arg(t + 300);
        // The speed byte is followed by 300 ms and the address byte by the given pause. With a
        // pause of 100 the steps start at 0, 400, 800 and so on.
        t += 300 + addressPause;
    }
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// A train or decoder command is two bytes, the value and then the address, and a turnout command
// adds a closing 32. The traces therefore check both the order of the bytes and the pause after
// each one.
class tst_DeviceCommands : public QObject {
    Q_OBJECT
private slots:
    // With momentum ON the speed moves one step at a time from the train's last speed in the
    // route. With OFF the wanted speed goes out at once, and another text sends nothing. An empty
    // caption list means that the row does not check captions.
    void speedCommands_data() {
        QTest::addColumn<int>("lastSpeed");  // -1: no earlier step for the train
        QTest::addColumn<bool>("function");
        QTest::addColumn<int>("momentumFactor");
        QTest::addColumn<int>("speed");
        QTest::addColumn<QString>("momentum");
        QTest::addColumn<QString>("trace");
        QTest::addColumn<QStringList>("captions");

        // The function adds 16 to the speed byte, so steps 4 and 5 go out as 20 and 21. The
        // momentum factor of 250 replaces the usual 300 ms after the address: 300 + 250 = 550 for
        // the second step.
        QTest::newRow("ramp 3 to 5, function on")
            << 3 << true << 250 << 5 << "ON"
            << "20@0 12@300 21@550 12@850"
            << QStringList{"Speed: + Inc. Momentum: 4", "Speed: + Inc. Momentum: 4",
                           "Speed: + Inc. Momentum: 5", "Speed: + Inc. Momentum: 5"};
        // Without an earlier step for the train the ramp starts from 0. A factor of 0 lets the
        // next speed byte follow its predecessor's address byte at once.
        QTest::newRow("ramp 0 to 14, no momentum pause")
            << -1 << false << 0 << 14 << "ON" << rampTrace(0, 14, 12, 0) << QStringList();
        QTest::newRow("ramp 7 down to 3")
            << 7 << false << 100 << 3 << "ON" << rampTrace(7, 3, 12, 100)
            << QStringList{"Speed: - Dec. Momentum: 6", "Speed: - Dec. Momentum: 6",
                           "Speed: - Dec. Momentum: 5", "Speed: - Dec. Momentum: 5",
                           "Speed: - Dec. Momentum: 4", "Speed: - Dec. Momentum: 4",
                           "Speed: - Dec. Momentum: 3", "Speed: - Dec. Momentum: 3"};
        // There is nothing to ramp through, yet the speed is still sent once.
        QTest::newRow("momentum on, already at speed")
            << 5 << false << 0 << 5 << "ON"
            << "5@0 12@300" << QStringList{"No Momentum", "No Momentum"};
        QTest::newRow("momentum off")
            << 2 << false << 40 << 9 << "OFF"
            << "9@0 12@300" << QStringList{"Speed: (No Momentum) 9", "Speed: (No Momentum) 9"};
        // Speed 0 with the function on is 0 + 16.
        QTest::newRow("stop with the function on is 16") << 4 << true << 0 << 0 << "OFF"
                                                         << "16@0 12@300" << QStringList();
        QTest::newRow("other momentum text sends nothing") << 2 << false << 0 << 9 << "False"
                                                           << "" << QStringList();
        // A last speed of 40 is taken as 14, so the ramp sends 13 and 12 and never a value above
        // the range.
        QTest::newRow("last speed beyond the range ramps from 14")
            << 40 << false << 0 << 12 << "ON" << rampTrace(14, 12, 12, 0) << QStringList();
    }
    void speedCommands() {
        QFETCH(int, lastSpeed);
        QFETCH(bool, function);
        QFETCH(int, momentumFactor);
        QFETCH(int, speed);
        QFETCH(QString, momentum);
        QFETCH(QString, trace);
        QFETCH(QStringList, captions);

        EngineRig w;
        Globals::LocoFunctionOn = function;
        Globals::MomentumFactor = momentumFactor;
        QStringList steps;
        // The earlier step must stand before the current one in the route, as that is where the
        // command finds the last speed.
        if (lastSpeed >= 0) steps << trainStep(12, "Forward", lastSpeed);
        steps << trainStep(12, "Forward", speed);
        w.route(steps);
        // Has to be set up before the command, because it notes the caption at the moment each
        // byte goes out. With two bytes a step, each expected caption appears twice.
        w.noteCaptions(w.display.info);
        w.commands.SpeedChange(12, speed, momentum);

        QCOMPARE(w.line.trace(w.start), trace);
        if (!captions.isEmpty()) QCOMPARE(w.captionsAtBytes, captions);
        // Holds for each row, even the one that sends nothing.
        QCOMPARE(w.display.info, QStringLiteral("Step is DONE"));
        // A row without bytes has no last byte to measure from, and its speed is not checked
        // either.
        if (!trace.isEmpty()) {
            // The call returns once the pause after its last byte has passed.
            QCOMPARE(w.elapsed(), w.line.sent().last().tick - w.start + momentumFactor);
            QCOMPARE(int(Globals::CurrentSpeed), speed);
        }
        QVERIFY(w.boxes.shown().isEmpty());
    }

    // The train's last direction in the route differs from the step's: the change of direction goes first.
    void aDirectionChangeComesFirst_data() {
        QTest::addColumn<bool>("function");
        QTest::addColumn<QString>("trace");
        // The change of direction is the byte 15 and the address, with 300 ms after each, so the
        // speed command starts at 600. The function adds 16 to both values: 31 and 22.
        QTest::newRow("function off") << false << "15@0 12@300 6@600 12@900";
        QTest::newRow("function on") << true << "31@0 12@300 22@600 12@900";
    }
    void aDirectionChangeComesFirst() {
        QFETCH(bool, function);
        QFETCH(QString, trace);
        EngineRig w;
        Globals::LocoFunctionOn = function;
        w.route({trainStep(12, "Forward", 3), trainStep(12, "Reverse", 6)});
        // Set to Reverse beforehand so that the flip is visible: it must read Forward after the
        // command.
        Globals::TrainDirection = QStringLiteral("Reverse");
        w.commands.SpeedChange(12, 6, "OFF");
        QCOMPARE(w.line.trace(w.start), trace);
        // The direction is flipped by the change of direction itself.
        QCOMPARE(Globals::TrainDirection, QStringLiteral("Forward"));
    }

    // Power off is reported with a box whether or not a route runs. A missing run alone is passed
    // over in silence.
    void speedChangeNeedsPowerAndARun_data() {
        QTest::addColumn<bool>("power");
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("box");
        QTest::newRow("power off") << false << true << "Velquin Intelligence - Speed Change Information";
        QTest::newRow("power off, no run")
            << false << false << "Velquin Intelligence - Speed Change Information";
        QTest::newRow("no run (learn and play)") << true << false << "";
    }
    void speedChangeNeedsPowerAndARun() {
        QFETCH(bool, power);
        QFETCH(bool, running);
        QFETCH(QString, box);
        EngineRig w;
        w.state.PowerIsOn = power;
        w.state.RouteRunning = running;
        w.route({trainStep(12, "Forward", 5)});
        // A marker text: if it is still there after the call, the command returned without
        // touching the caption.
        w.display.info = "before";
        w.commands.SpeedChange(12, 5, "OFF");
        QVERIFY(w.line.sent().isEmpty());
        QCOMPARE(w.display.info, QStringLiteral("before"));
        if (box.isEmpty()) {
            QVERIFY(w.boxes.shown().isEmpty());
        } else {
            // Just one box may appear, so the missing run must not add a second when both
            // conditions fail.
            QCOMPARE(w.boxes.shown().size(), 1);
            QCOMPARE(w.boxes.last().prompt,
                     QStringLiteral("Power is OFF! Please Turn Power ON before activating Digital Devices."));
            QCOMPARE(w.boxes.last().title, box);
            QCOMPARE(w.boxes.last().style, MsgBoxStyle::Critical | MsgBoxStyle::OKOnly);
        }
    }

    // Values a hand-edited route line can hold are refused before anything reaches the line.
    void outOfRangeValuesSendNothing_data() {
        // The rows stand just outside the limits: speeds 0 to 14, trains 0 to 80, turnouts 1 to
        // 256 and decoders 0 to 255. A few lie further out, such as 70000, which no single byte
        // could hold.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("why");
        QTest::newRow("speed 15") << "speed" << 12 << 15 << "Not sent: speed step 15 is outside 0 to 14";
        QTest::newRow("speed -1") << "speed" << 12 << -1 << "Not sent: speed step -1 is outside 0 to 14";
        QTest::newRow("train 81") << "speed" << 81 << 3 << "Not sent: train address 81 is outside 0 to 80";
        QTest::newRow("train 97 (power byte)")
            << "speed" << 97 << 3 << "Not sent: train address 97 is outside 0 to 80";
        QTest::newRow("stop train 81")
            << "stop" << 81 << 0 << "Not sent: train address 81 is outside 0 to 80";
        QTest::newRow("reverse train -1")
            << "reverse" << -1 << 0 << "Not sent: train address -1 is outside 0 to 80";
        QTest::newRow("turnout 0") << "straight" << 0 << 0
                                   << "Not sent: turnout address 0 is outside 1 to 256";
        QTest::newRow("turnout 257") << "curve" << 257 << 0
                                     << "Not sent: turnout address 257 is outside 1 to 256";
        QTest::newRow("decoder 256") << "decoder" << 256 << 0
                                     << "Not sent: decoder address 256 is outside 0 to 255";
        QTest::newRow("decoder 70000")
            << "decoder" << 70000 << 0 << "Not sent: decoder address 70000 is outside 0 to 255";
    }
    void outOfRangeValuesSendNothing() {
        QFETCH(QString, command);
        QFETCH(int, address);
        QFETCH(int, value);
        QFETCH(QString, why);
        EngineRig w;
        w.route({trainStep(12, "Forward", 3)});
        // The text in the row selects the call. A misspelt one would call nothing, and the
        // comparison with the expected reason would then fail.
        if (command == "speed") w.commands.SpeedChange(address, value, "OFF");
        if (command == "stop") w.commands.SpeedChangeStopTrains(address, value);
        if (command == "reverse") w.commands.ReverseTrain(address);
        if (command == "straight") w.commands.ToStraight(address);
        if (command == "curve") w.commands.ToCurve(address);
        if (command == "decoder") w.commands.FunctionsControl(address);
        QCOMPARE(w.line.bytes(), QList<int>());
        QCOMPARE(w.display.info, why);
        // The refusal comes at once, before even the first pause of a command.
        QCOMPARE(w.elapsed(), 0);
    }

    // A turnout command is 34 for curve or 33 for straight, then the address, then 32. With 300 ms
    // after each byte it takes 900 ms. The decoder command returns as its second byte goes out,
    // hence 300.
    void turnoutsAndDecoders_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("outputs");  // F1 bit 0 .. F4 bit 3
        QTest::addColumn<QString>("trace");
        QTest::addColumn<int>("took");
        QTest::addColumn<QString>("caption");
        QTest::newRow("curve 5") << "curve" << 5 << 0 << "34@0 5@300 32@600" << 900 << "Turnout # 5 Curve";
        QTest::newRow("straight 1") << "straight" << 1 << 0 << "33@0 1@300 32@600" << 900
                                    << "Turnout # 1 Straight";
        // Address 256 does not fit in a byte and goes out as 0, while the caption still shows 256.
        QTest::newRow("turnout 256 goes out as 0")
            << "straight" << 256 << 0 << "33@0 0@300 32@600" << 900 << "Turnout # 256 Straight";
        // The value is 64 plus the output bits: F2 is 2 and F4 is 8, which gives 74. All four
        // outputs give 64 + 15 = 79.
        QTest::newRow("decoder F2 and F4") << "decoder" << 3 << 0b1010 << "74@0 3@300" << 300 << "before";
        QTest::newRow("decoder all off") << "decoder" << 0 << 0 << "64@0 0@300" << 300 << "before";
        QTest::newRow("decoder all on") << "decoder" << 255 << 0b1111 << "79@0 255@300" << 300 << "before";
    }
    void turnoutsAndDecoders() {
        QFETCH(QString, command);
        QFETCH(int, address);
        QFETCH(int, outputs);
        QFETCH(QString, trace);
        QFETCH(int, took);
        QFETCH(QString, caption);
        EngineRig w;
        // Neither tests the power or the run.
        w.state.PowerIsOn = false;
        w.state.RouteRunning = false;
        // The decoder rows expect this text to remain, because that command writes no caption.
        w.display.info = "before";
        // Each mask picks one bit of the row's number, so 0b1010 switches on F2 and F4 and leaves
        // F1 and F3 off.
        Globals::DecoderF1 = outputs & 1;
        Globals::DecoderF2 = outputs & 2;
        Globals::DecoderF3 = outputs & 4;
        Globals::DecoderF4 = outputs & 8;
        if (command == "curve") w.commands.ToCurve(address);
        if (command == "straight") w.commands.ToStraight(address);
        if (command == "decoder") w.commands.FunctionsControl(address);
        QCOMPARE(w.line.trace(w.start), trace);
        QCOMPARE(w.elapsed(), took);
        QCOMPARE(w.display.info, caption);
        QVERIFY(w.boxes.shown().isEmpty());
    }

    void stopTrainsWorksWithoutARun() {
        EngineRig w;
        w.state.RouteRunning = false;
        Globals::LocoFunctionOn = true;
        // The function is on, so the stop goes out as 0 + 16 = 16. Unlike in a speed change, the
        // address byte is followed by the full 300 ms, which makes 600 in all.
        w.commands.SpeedChangeStopTrains(7, 0);
        QCOMPARE(w.line.trace(w.start), QStringLiteral("16@0 7@300"));
        QCOMPARE(w.elapsed(), 600);
        QCOMPARE(w.display.info, QStringLiteral("Train Stop is Complete!"));

        w.state.PowerIsOn = false;
        // Drops the bytes of the first stop, so an empty line afterwards speaks for the second
        // call alone.
        w.line.clear();
        w.commands.SpeedChangeStopTrains(7, 0);
        QVERIFY(w.line.sent().isEmpty());
        QCOMPARE(w.boxes.last().title, QStringLiteral("Velquin Intelligence - Stop Trains Information"));
    }

    void stopAllTrainsStopsEveryTrainStep() {
        EngineRig w;
        w.state.RouteRunning = false;
        // Only the three steps built by trainStep are stopped. The sensor and turnout lines and
        // the timed line for train 9 are passed over, while the indented step for train 44 is
        // still found. Train 3 stands in the list twice and is stopped twice.
        w.route({trainStep(3, "Forward", 7), "Start Sensor #;1; Setup : Mode-;Wait",
                 "    " + trainStep(44, "Reverse", 2), "End Sensor #;1; Setup : Mode-;Wait",
                 "Turnout #;5;Position-;Curve",
                 "Train/Engine # ;9;Time;10:30;Date;Daily;Speed;9;Function;ON;Momentum;OFF",
                 trainStep(3, "Reverse", 1)});
        QStringList stopping;
        // Notes the caption at every byte, which is why each train's text is expected twice.
        w.line.onSend([&](int) { stopping.append(w.display.info); });
        w.commands.StopAllTrains();
        // One second, the stop command (300 ms after each byte), one second, for each train step in turn.
        QCOMPARE(w.line.trace(w.start), QStringLiteral("0@1050 3@1350 0@3750 44@4050 0@6450 3@6750"));
        // The caption already names the train when the first of its two bytes goes out.
        QCOMPARE(stopping, (QStringList{"Stopping Train # 3", "Stopping Train # 3", "Stopping Train # 44",
                                        "Stopping Train # 44", "Stopping Train # 3", "Stopping Train # 3"}));
        QVERIFY(w.state.StopRequested);
        QCOMPARE(w.display.info, QStringLiteral("All Trains Stop is Complete!"));
        QCOMPARE(w.display.notice, QStringLiteral("Stopping..."));
        // The schedule's launch button waits while the trains stop, and is given back afterwards.
        QCOMPARE(w.display.calls,
                 (QStringList{"trains stopping", "speed", "speed", "speed", "trains stopped"}));
    }

    // The list shrinks while the trains are being stopped: the walk ends with the list.
    void stopAllTrainsFollowsAShrinkingList() {
        EngineRig w;
        // Three steps, so the walk would reach trains 2 and 3 if it kept the length it had at the
        // start.
        w.route({trainStep(1, "Forward", 7), trainStep(2, "Forward", 7), trainStep(3, "Forward", 7)});
        // Fires within the first one-second wait, before any byte is sent. The higher index goes
        // first, because removing index 1 first would move the last step down and leave no index
        // 2.
        OneShot shrink(500, [&] {
            w.steps.steps.removeAt(2);
            w.steps.steps.removeAt(1);
        });
        w.commands.StopAllTrains();
        QCOMPARE(w.line.bytes(), (QList<int>{0, 1}));
    }

    // A stop button, timer or learn-and-play sending during a pause of a running command never splits it.
    void aCommandFromAHandlerWaitsForTheRunningOne() {
        EngineRig w;
        // The earlier step at speed 0 makes the command ramp through 1, 2 and 3, which leaves
        // pauses for the handlers to fall into.
        w.route({trainStep(12, "Forward", 0), trainStep(12, "Forward", 3)});
        Globals::MomentumFactor = 200;
        // Fires in the pause after the first byte. The turnout command must wait until the address
        // byte and its 200 ms have passed, and so starts at 500.
        OneShot learnAndPlay(100, [&] { w.commands.ToCurve(9); });
        // Fires while the turnout command is being sent and waits for its end at 1400. The ramp
        // then goes on with speed 2 at 2000, because this stop sets no stop request and the route
        // is still running.
        OneShot stopButton(1000, [&] { w.commands.SpeedChangeStopTrains(12, 0); });
        w.commands.SpeedChange(12, 3, "ON");
        QCOMPARE(
            w.line.trace(w.start),
            QStringLiteral("1@0 12@300 34@500 9@800 32@1100 0@1400 12@1700 2@2000 12@2300 3@2500 12@2800"));
    }

    // Delay counts in seconds and looks every 50 ms, ending one poll after its length: 1 s takes
    // 1050 and 0 s takes 50. A stop at 320 ends it at the next poll, 350. MSDelay counts in
    // milliseconds, lasts exactly its length and does not react to a stop.
    void waits_data() {
        QTest::addColumn<QString>("wait");
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("stopAt");  // -1: no stop request
        QTest::addColumn<QTime>("startTime");
        QTest::addColumn<int>("took");
        QTest::newRow("Delay 1 s") << "Delay" << 1.0 << -1 << QTime(8, 0) << 1050;
        QTest::newRow("Delay 0 polls once") << "Delay" << 0.0 << -1 << QTime(8, 0) << 50;
        QTest::newRow("Delay 2.5 s") << "Delay" << 2.5 << -1 << QTime(8, 0) << 2550;
        // Starts half a second before midnight. The length must stay 1050 although the time of day
        // falls back to 0 on the way.
        QTest::newRow("Delay over midnight") << "Delay" << 1.0 << -1 << QTime(23, 59, 59, 500) << 1050;
        QTest::newRow("Delay ends at the poll after a stop") << "Delay" << 10.0 << 320 << QTime(8, 0) << 350;
        QTest::newRow("MSDelay 300") << "MSDelay" << 300.0 << -1 << QTime(8, 0) << 300;
        QTest::newRow("MSDelay 0") << "MSDelay" << 0.0 << -1 << QTime(8, 0) << 0;
        QTest::newRow("MSDelay ignores a stop") << "MSDelay" << 300.0 << 100 << QTime(8, 0) << 300;
        // A length of 100000 would be cut down if it passed through a 16-bit variable anywhere.
        QTest::newRow("MSDelay beyond 16 bits") << "MSDelay" << 100000.0 << -1 << QTime(8, 0) << 100000;
    }
    void waits() {
        QFETCH(QString, wait);
        QFETCH(double, length);
        QFETCH(int, stopAt);
        QFETCH(QTime, startTime);
        QFETCH(int, took);
        // On the last day of the year the midnight row also crosses into a new month and year.
        EngineRig w(QDateTime(QDate(2026, 12, 31), startTime));
        VirtualClock& clock = w.clock;
        // Delay ends early on a stop request, so the wait has to begin without one.
        w.state.StopRequested = false;
        // Created only for the rows that ask for a stop, yet held outside the condition so that it
        // lives until the wait is over.
        std::unique_ptr<OneShot> stop;
        if (stopAt >= 0) stop = std::make_unique<OneShot>(stopAt, [&] { w.state.StopRequested = true; });
        const qint64 start = clock.tickCount();
        if (wait == "Delay") w.commands.Delay(length);
        if (wait == "MSDelay") w.commands.MSDelay(int(length));
        QCOMPARE(clock.tickCount() - start, took);
    }

    // A counted wait shows its count as it starts and at each whole second, and sleeps in between: the
    // thread wakes for a change of the count, for the end, and for a stop, not for polls.
    void countedWaitsWakeOnlyForAChange_data() {
        QTest::addColumn<double>("length");
        QTest::addColumn<int>("stopAt");  // -1: no stop request
        QTest::addColumn<QString>("counts");
        QTest::addColumn<int>("took");
        QTest::addColumn<int>("wakes");
        // The thread wakes at 1000 and 2000 to show the count and at 2050 for the end, three times
        // in all. Polling every 50 ms would take some forty wakes.
        QTest::newRow("2 s") << 2.0 << -1 << "0@0 1@1000 2@2000" << 2050 << 3;
        QTest::newRow("2.5 s") << 2.5 << -1 << "0@0 1@1000 2@2000" << 2550 << 3;
        QTest::newRow("0 s") << 0.0 << -1 << "0@0" << 50 << 1;
        // A negative length behaves like 0: the count is shown once and the wait ends at the first
        // poll.
        QTest::newRow("below 0") << -3.0 << -1 << "0@0" << 50 << 1;
        // Wakes at 1000 for the count, at 1320 when the handler runs and at 1350, the poll that
        // sees the stop.
        QTest::newRow("stop") << 10.0 << 1320 << "0@0 1@1000" << 1350 << 3;
        // The stop falls exactly on a poll, so the wait ends in that same wake and needs no
        // further one.
        QTest::newRow("stop on a poll") << 10.0 << 1300 << "0@0 1@1000" << 1300 << 2;
    }
    void countedWaitsWakeOnlyForAChange() {
        QFETCH(double, length);
        QFETCH(int, stopAt);
        QFETCH(QString, counts);
        QFETCH(int, took);
        QFETCH(int, wakes);
        EngineRig w;
        std::unique_ptr<OneShot> stop;
        if (stopAt >= 0) stop = std::make_unique<OneShot>(stopAt, [&] { w.state.StopRequested = true; });
        QStringList seen;
        // Only the difference counts, so waits made before this point do not enter the result.
        const int wakesBefore = w.clock.waits();
        w.commands.PolledWait(
            length, [&](qint64 second) { seen << QStringLiteral("%1@%2").arg(second).arg(w.elapsed()); });
        QCOMPARE(seen.join(' '), counts);
        QCOMPARE(w.elapsed(), took);
        QCOMPARE(w.clock.waits() - wakesBefore, wakes);
    }

    // A handler that waits inside another wait times its own wait from its own start, and the outer wait
    // still lasts its full length.
    void nestedWaitsEachLastTheirOwnLength() {
        EngineRig w;
        // Stays -1 if the handler never runs, so the comparison with 100 also proves that it did.
        qint64 innerTook = -1;
        OneShot handler(250, [&] {
            const qint64 t = w.clock.tickCount();
            w.commands.MSDelay(100);
            innerTook = w.clock.tickCount() - t;
        });
        // The outer wait is due at 300, but the handler begun at 250 does not return until 350.
        // The outer one can end only then, and it must not add the 50 ms it still had left.
        w.commands.MSDelay(300);
        QCOMPARE(innerTook, 100);
        QCOMPARE(w.elapsed(), 350);  // 250 + the handler's 100; the outer had 50 ms left when it ended
    }

    void timeDelayTimesFromTheWaitsOwnStart() {
        EngineRig w;
        qint64 mine = DeviceCommands::kNotTimed;
        // Starts as true to show that the first call clears it.
        bool done = true;
        // The variable holds the not-timed mark, so this call notes the current tick as the start
        // of the wait. Later calls compare against that start, which belongs to the caller and not
        // to the class.
        w.commands.TimeDelay(200, done, mine);
        QVERIFY(!done);
        QCOMPARE(mine, w.start);
        w.clock.advance(199);
        qint64 other = DeviceCommands::kNotTimed;
        bool otherDone = true;
        // This second wait starts at tick 199, so both are under way at once, each with its own
        // start.
        w.commands.TimeDelay(50, otherDone, other);
        QVERIFY(!otherDone);
        w.commands.TimeDelay(200, done, mine);
        QVERIFY(!done);
        // Brings the first wait to exactly 200 ms. It was not done at 199, so the end is reached
        // on the full length.
        w.clock.advance(1);
        w.commands.TimeDelay(200, done, mine);
        QVERIFY(done);
        // When the wait is done, its start goes back to the not-timed mark, so the next call with
        // the same variable begins a new wait.
        QCOMPARE(mine, DeviceCommands::kNotTimed);
        w.commands.TimeDelay(50, otherDone, other);
        QVERIFY(!otherDone);  // the other wait began 1 ms ago
    }

    // On the machine's clock with the line's writer, a ramp's next command is handed over a moment before
    // it is due. A stop pressed in that moment keeps it off the line and ends the ramp, as a stop before the
    // hand-over does.
    void aStopBeforeAHandedOverCommandBeginsKeepsItOffTheLine() {
        // No EngineRig here, since that would bring the virtual clock. The parts it usually
        // supplies are built one by one.
        TestProgramFolder folder(false);
        MainState state;
        MemoryRouteSteps steps;
        RecordingRunDisplay display;
        DeviceCommands commands(state, steps, display);
        // Clears the globals before the direction is set; the other way round the reset could undo
        // it.
        Globals::reset();
        Globals::TrainDirection = QStringLiteral("Forward");
        state.PowerIsOn = true;
        state.RouteRunning = true;
        ScriptedByteWriter writer;
        writer.onQueue = [&](quint64 id) {
            // The first command passes normally. The test is about the second, which is handed
            // over while the first one's time is still running.
            if (id != 2) return;
            // Keeps the second command from beginning, so the stop is sure to come first whatever
            // the speed of the machine.
            writer.hold();
            // A zero timer fires only once the event loop runs again, that is, after this callback
            // has returned. The stop therefore arrives when the hand-over is complete and not in
            // the middle of it.
            QTimer::singleShot(0, [&] {
                state.StopRequested = true;
                state.RouteRunning = false;
            });
        };
        commands.SpeedChange(12, 5, QStringLiteral("ON"));
        // A ramp up to 5 that went on after the stop would have handed over further commands.
        QCOMPARE(writer.handed().size(), 2);
        // The second command was taken back before it began, and the first was left alone.
        QCOMPARE(writer.withdrawn(), QList<quint64>{2});
        QCOMPARE(display.info, QStringLiteral("Step is DONE"));
    }
};

// The generated main also creates the application object, which the zero timer in the last test
// needs for its event loop.
QTEST_MAIN(tst_DeviceCommands)
#include "tst_DeviceCommands.moc"
