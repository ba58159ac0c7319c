/*
 * Checks the Dashboard without a window or real time. A rig joins it to a virtual clock, eleven
 * timers and a display that only records what it is told. The tests set public fields or globals,
 * then either call a handler directly or switch a timer on and advance the clock, and finally
 * compare the recorded display with expected values. The globals outlive each rig, so a value that
 * one test changes can reach the next unless it is set again.
 */
#include <QtTest>

#include <array>
#include <memory>

#include "Dashboard.h"
#include "Globals.h"
#include "MainState.h"
#include "Timer.h"
#include "VirtualClock.h"

namespace {

using Lamp = DashboardDisplay::Lamp;
using ExecutePicture = DashboardDisplay::ExecutePicture;

// Keeps what the window would show, and when each digital clock text came.
struct RecordingDisplay : DashboardDisplay {
    // Index 0 is the hour needle, 1 the minute needle and 2 the second needle, the order in which
    // the clock tests read them.
    std::array<double, 3> needles{};
    QString digital;
    QList<qint64> digitalAt;
    QStringList captions;
    // Tests preset this field directly to place the needle. That bypasses the setter, so the list
    // of writes below stays empty until the dashboard itself writes.
    double speed = 0;
    // Holds each value written, in order, so a test can count the writes and notice a skipped or
    // repeated step that the final value alone would hide.
    QList<double> speeds;
    double odometer = 0;
    ButtonLook resetLook;
    bool forward = false;
    bool backwards = false;
    QList<ExecutePicture> executePictures;
    // Light 0 starts on and light 1 off, the state from which the traffic light test begins.
    std::array<bool, 2> lights{true, false};
    // The value -1 is no valid frame, so a test can tell that a picture was really shown or moved.
    int shownFrame = -1;
    int movedFrame = -1;
    int left = -1;

    // The checked access throws for an index outside 0 to 2. A negative index becomes a huge
    // unsigned one and throws as well.
    void setClockNeedle(int needle, double value) override { needles.at(std::size_t(needle)) = value; }
    void setDigitalClock(const QString& text) override {
        digital = text;
        // The tick comes from the current clock, which in these tests is the rig's virtual one, so
        // it can be compared with the rig's own tick counts.
        digitalAt << Clock::current().tickCount();
    }
    void setWindowCaption(const QString& caption) override { captions << caption; }
    double speedGaugeValue() const override { return speed; }
    void setSpeedGaugeValue(double value) override {
        speed = value;
        speeds << value;
    }
    double odometerValue() const override { return odometer; }
    void setOdometerValue(double value) override { odometer = value; }
    void setResetButtonLook(const ButtonLook& look) override { resetLook = look; }
    bool lampOn(Lamp lamp) const override { return lamp == Lamp::Forward ? forward : backwards; }
    // The conditional yields the chosen flag itself, not a copy, so the assignment lands in it. A
    // lamp other than Forward counts as backwards, as in the getter above.
    void setLamp(Lamp lamp, bool on) override { (lamp == Lamp::Forward ? forward : backwards) = on; }
    void setExecutePicture(ExecutePicture picture) override { executePictures << picture; }
    bool trafficLightVisible(int light) const override { return lights.at(std::size_t(light)); }
    void setTrafficLightVisible(int light, bool visible) override { lights.at(std::size_t(light)) = visible; }
    void showTravellingPicture(int frame) override { shownFrame = frame; }
    void moveTravellingPicture(int frame, int leftTwips) override {
        movedFrame = frame;
        left = leftTwips;
    }
};

// The dashboard with its timers at their design intervals and states, on a virtual clock.
struct Rig {
    // Members are built in the order they are declared. The clock must come before the timers, the
    // owner before the calls that pass its address, and the timers before the dashboard that
    // receives them. Destruction runs the other way, so the dashboard goes first.
    VirtualClock clock;
    MainState state;
    RecordingDisplay display;
    QObject owner;
    // This initializer calls a member function while the rig is still being built. That works
    // because the function touches nothing but the owner, which already exists here.
    Timer* VantorTimer = timer(1000, true);
    Timer* DigitalClockTimer = timer(1, true);
    Timer* CaptionAniTimer = timer(50, false);
    Timer* OdometerTimer = timer(100, false);
    Timer* SpeedUpTimer = timer(1, false);
    Timer* SpeedDownTimer = timer(1, false);
    Timer* RunButtonTimer = timer(1000, false);
    Timer* TrafficTimer = timer(1000, false);
    Timer* tmrAnimate = timer(100, false);
    Timer* LedTimerON = timer(500, false);
    Timer* LedTimerOFF = timer(500, false);
    // The eleven timers are matched by position and share one type, so two swapped entries would
    // still compile and drive the wrong handlers.
    Dashboard dashboard{state,
                        display,
                        {VantorTimer, DigitalClockTimer, CaptionAniTimer, OdometerTimer, SpeedUpTimer,
                         SpeedDownTimer, RunButtonTimer, TrafficTimer, tmrAnimate, LedTimerON, LedTimerOFF}};

    // The start time becomes the clock's time of day, which is how the clock tests choose what the
    // needles should show.
    explicit Rig(const QDateTime& start = QDateTime(QDate(2026, 12, 17), QTime(8, 0))) : clock(start) {
        // The speed is a global and would otherwise carry over from the test that ran before.
        Globals::CurrentSpeed = 0;
    }
    // Only the timers a test switches on tick.
    void clocksOff() {
        // These two are the only timers the rig creates switched on. With both off, advancing the
        // clock runs just the timers that a test enables itself.
        VantorTimer->setEnabled(false);
        DigitalClockTimer->setEnabled(false);
    }
    Timer* timer(int interval, bool enabled) {
        auto* t = new Timer(&owner, interval);
        t->setEnabled(enabled);
        return t;
    }
};

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data fills a table first,
// and the test of the same name then runs once per row, reading its columns with QFETCH.
class tst_Dashboard : public QObject {
    Q_OBJECT
private slots:
    // The hour needle shows the hour on a twelve-hour dial plus minutes / 50, and the minute
    // needle shows minutes / 5. For 13:30 that is 1 + 0.6 = 1.6 and 6.0; for 23:59 it is 11 + 1.18
    // = 12.18 and 11.8. Seconds do not move the minute needle: 9:01:30 still gives 0.2.
    void clockNeedles_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("seconds");
        QTest::newRow("12:30 stays twelve") << QTime(12, 30, 0) << 12.6 << 6.0 << 0.0;
        QTest::newRow("13:30 is half past one") << QTime(13, 30, 15) << 1.6 << 6.0 << 15.0;
        QTest::newRow("midnight") << QTime(0, 0, 0) << 0.0 << 0.0 << 0.0;
        QTest::newRow("last second of the day") << QTime(23, 59, 59) << 12.18 << 11.8 << 59.0;
        QTest::newRow("minute 1") << QTime(9, 1, 30) << 9.02 << 0.2 << 30.0;
    }
    void clockNeedles() {
        QFETCH(QTime, time);
        QFETCH(double, hours);
        QFETCH(double, minutes);
        QFETCH(double, seconds);
        Rig rig(QDateTime(QDate(2026, 12, 17), time));
        // The handler is called directly, so the needles show the rig's start time with no tick in
        // between.
        rig.dashboard.VantorTimer_Timer();
        // The minutes are kept in single precision, as the window's variable is.
        QVERIFY2(qAbs(rig.display.needles[0] - hours) < 1e-6,
                 qPrintable(QString::number(rig.display.needles[0])));
        QVERIFY(qAbs(rig.display.needles[1] - minutes) < 1e-6);
        QCOMPARE(rig.display.needles[2], seconds);
        QCOMPARE(rig.dashboard.ClockHours, rig.display.needles[0]);
    }

    // On the hour the fraction is not worked out again: the needle shows the whole hour, and the
    // variable keeps the fraction of the last time it was.
    void onTheHourTheFractionIsLeftAlone() {
        // At 13:59 the fraction is 59 / 50 = 1.18. One second later it is 14:00, where the needle
        // must show 2.0 and not 2 + 1.18.
        Rig rig(QDateTime(QDate(2026, 12, 17), QTime(13, 59, 59)));
        rig.dashboard.VantorTimer_Timer();
        QVERIFY(qAbs(rig.dashboard.ClockHourFraction - 1.18) < 1e-6);
        rig.clock.advance(1000);
        rig.dashboard.VantorTimer_Timer();
        QCOMPARE(rig.display.needles[0], 2.0);
        QCOMPARE(rig.display.needles[1], 0.0);
        QVERIFY(qAbs(rig.dashboard.ClockHourFraction - 1.18) < 1e-6);
    }

    // The hour is padded to two places with a blank, not a zero, while minutes and seconds keep
    // their leading zeros. Hour 0 reads as 12 AM and hour 12 as 12 PM.
    void digitalClockText_data() {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("text");
        const QDate day(2026, 12, 17);
        QTest::newRow("one-digit hour keeps the blank before it")
            << QDateTime(day, QTime(13, 5, 9)) << " 1:05:09 PM";
        QTest::newRow("two-digit hour") << QDateTime(day, QTime(12, 30, 0)) << "12:30:00 PM";
        QTest::newRow("just after midnight") << QDateTime(day, QTime(0, 0, 5)) << "12:00:05 AM";
        QTest::newRow("morning") << QDateTime(QDate(2027, 1, 2), QTime(10, 0, 0)) << "10:00:00 AM";
    }
    void digitalClockText() {
        QFETCH(QDateTime, now);
        QFETCH(QString, text);
        // The text depends only on the moment passed in, so this test needs neither a rig nor a
        // clock.
        QCOMPARE(Dashboard::DigitalClockText(now), text);
    }

    // Both clock timers wake once a second, just after the second turns, and show that second: the first
    // tick comes at the design interval, from then on one a second whatever the design interval says.
    void clockTimersWakeOnceASecondAtTheBoundary_data() {
        // The column is the offset into the second at which the dashboard starts, because the
        // timers have to find the boundary from wherever they begin.
        QTest::addColumn<int>("startMs");
        QTest::newRow("started on the second") << 0;
        QTest::newRow("started mid-second") << 640;
        QTest::newRow("started just before the second") << 995;
    }
    void clockTimersWakeOnceASecondAtTheBoundary() {
        QFETCH(int, startMs);
        Rig rig(QDateTime(QDate(2026, 12, 17), QTime(8, 0).addMSecs(startMs)));
        const qint64 origin = rig.clock.tickCount() - startMs;  // tick count at 08:00:00.000
        // The extra half second makes every row end well inside a second, at .500, .140 and .495,
        // so the last tick and the clock agree on which second it is.
        rig.clock.advance(10500);
        const QList<qint64>& at = rig.display.digitalAt;
        // A start on the second gives one early tick plus ten boundaries, eleven in all. A start
        // at 640 ms ends at 11.14 s and crosses eleven boundaries, which makes twelve.
        QVERIFY(at.size() >= 11 && at.size() <= 12);
        // Tick 0 is left out because it follows the design interval and may fall anywhere in the
        // second.
        for (int i = 1; i < at.size(); ++i) {
            const qint64 intoSecond = (at[i] - origin) % 1000;
            QVERIFY2(intoSecond < 15, qPrintable(QStringLiteral("tick %1 at +%2 ms").arg(i).arg(intoSecond)));
            // A gap of more than 1000 ms would mean that a second was never shown. The first gap
            // may be shorter, since it runs from the early tick to the next boundary.
            QVERIFY(at[i] - at[i - 1] <= 1000);
        }
        QCOMPARE(rig.display.digital, Dashboard::DigitalClockText(rig.clock.now()));
        // The second needle belongs to the other clock timer, so this line checks that timer while
        // the text above checks the digital one.
        QCOMPARE(rig.display.needles[2], double(rig.clock.now().time().second()));
        QCOMPARE(rig.VantorTimer->isEnabled(), true);
    }

    // Each row gives where the needle stands and where it must stop. The range is 0 to 448, and
    // two rows begin and end between those limits.
    void speedNeedleStopsExactlyOnTheTarget_data() {
        QTest::addColumn<double>("from");
        QTest::addColumn<int>("target");
        QTest::newRow("up from rest to one step") << 0.0 << 32;
        QTest::newRow("up to full scale") << 0.0 << 448;
        QTest::newRow("up between steps") << 140.0 << 224;
        QTest::newRow("down to rest") << 448.0 << 0;
        QTest::newRow("down between steps") << 224.0 << 140;
    }
    void speedNeedleStopsExactlyOnTheTarget() {
        QFETCH(double, from);
        QFETCH(int, target);
        Rig rig;
        rig.clocksOff();
        // Set directly, so the starting position is not counted among the writes.
        rig.display.speed = from;
        rig.dashboard.TargetSpeed = std::int16_t(target);
        // The test picks the timer by direction itself, as no speed setup runs here to do it.
        Timer* timer = target > from ? rig.SpeedUpTimer : rig.SpeedDownTimer;
        timer->setEnabled(true);
        // A minute is far more than the longest way needs: 448 steps would still have about 134 ms
        // each. A timer that failed to stop would therefore run on and be noticed.
        rig.clock.advance(60000);
        QCOMPARE(rig.display.speed, double(target));
        QVERIFY(!timer->isEnabled());
        // One unit a tick, never past the target.
        QCOMPARE(rig.display.speeds.size(), int(qAbs(target - from)));
        const double step = target > from ? 1 : -1;
        // The first write is one unit away from the start. From 140 to 224 there are 84 writes,
        // 141 up to 224, and a final tick that wrote the target again would make it 85.
        for (int i = 0; i < rig.display.speeds.size(); ++i)
            QCOMPARE(rig.display.speeds[i], from + step * (i + 1));
    }

    // A new target the other way while the needle moves: the running timer stops on its next tick and
    // the other one brings the needle back to rest on the new target.
    void speedNeedleTurnsBackToANewTarget() {
        Rig rig;
        rig.clocksOff();
        rig.dashboard.TargetSpeed = 448;
        rig.SpeedUpTimer->setEnabled(true);
        // About a hundred ticks at the shortest interval take the needle well past 50 but nowhere
        // near 448, so it is still moving when the target changes.
        rig.clock.advance(100 * Timer::kShortestInterval);
        QVERIFY(rig.display.speed > 50);
        rig.dashboard.TargetSpeed = 32;
        // Both timers are now on. The upward one has to notice by itself that the needle is beyond
        // the new target, or the two would pull against each other.
        rig.SpeedDownTimer->setEnabled(true);
        rig.clock.advance(60000);
        QCOMPARE(rig.display.speed, 32.0);
        QVERIFY(!rig.SpeedUpTimer->isEnabled());
        QVERIFY(!rig.SpeedDownTimer->isEnabled());
    }

    // The gauge's target from the current speed, 20 per step in MPH and 32 in Km/H; the argument is not
    // what counts.
    void targetSpeed_data() {
        // The target is the step times 32 in Km/H or times 20 in MPH, so step 7 gives 224 or 140
        // and step 14 gives 448 or 280.
        QTest::addColumn<bool>("english");
        QTest::addColumn<int>("speed");
        QTest::addColumn<int>("target");
        QTest::newRow("Km/H full") << false << 14 << 448;
        QTest::newRow("MPH full") << true << 14 << 280;
        QTest::newRow("Km/H step 7") << false << 7 << 224;
        QTest::newRow("MPH step 7") << true << 7 << 140;
        QTest::newRow("Km/H step 1") << false << 1 << 32;
        QTest::newRow("MPH step 1") << true << 1 << 20;
        QTest::newRow("standing") << false << 0 << 0;
    }
    void targetSpeed() {
        QFETCH(bool, english);
        QFETCH(int, speed);
        QFETCH(int, target);
        Rig rig;
        Globals::EnglishUnits = english;
        Globals::CurrentSpeed = std::int16_t(speed);
        // If the argument counted, the target would be 3 * 32 = 96 or 3 * 20 = 60, and neither
        // appears in the table.
        std::int16_t ignored = 3;
        rig.dashboard.SpeedMeterSetup(ignored);
        QCOMPARE(int(rig.dashboard.TargetSpeed), target);
        // The rig's constructor does not reset the units, so they are put back here for the tests
        // that expect Km/H.
        Globals::EnglishUnits = false;
    }

    // Only a running route moves the needle; on the target it is written as it stands.
    void needleTimers_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<double>("value");  // the gauge before; the target is 224 (step 7 in Km/H)
        QTest::addColumn<bool>("up");
        QTest::addColumn<bool>("down");
        // Counts writes to the gauge during the setup call alone. A needle already on the target
        // is written once, whether or not a route runs; otherwise the setup only chooses a timer.
        QTest::addColumn<int>("writes");
        QTest::newRow("running, below") << true << 0.0 << true << false << 0;
        QTest::newRow("running, above") << true << 400.0 << false << true << 0;
        QTest::newRow("running, there") << true << 224.0 << false << false << 1;
        QTest::newRow("not running, below") << false << 0.0 << false << false << 0;
        QTest::newRow("not running, above") << false << 400.0 << false << false << 0;
        QTest::newRow("not running, there") << false << 224.0 << false << false << 1;
    }
    void needleTimers() {
        QFETCH(bool, running);
        QFETCH(double, value);
        QFETCH(bool, up);
        QFETCH(bool, down);
        QFETCH(int, writes);
        Rig rig;
        rig.clocksOff();
        rig.state.RouteRunning = running;
        rig.display.speed = value;
        // Step 7 gives the target 7 * 32 = 224 that the rows are built around.
        Globals::CurrentSpeed = 7;
        std::int16_t speed = 7;
        rig.dashboard.SpeedMeterSetup(speed);
        QCOMPARE(rig.SpeedUpTimer->isEnabled(), up);
        QCOMPARE(rig.SpeedDownTimer->isEnabled(), down);
        // The clock has not advanced since the setup, so a timer that was switched on has not
        // ticked yet and the needle must still stand where it was.
        QCOMPARE(rig.display.speed, value);
        QCOMPARE(rig.display.speeds.size(), writes);
    }

    // The scheduler's stop puts the gauge to rest: timers off, speed and needle at 0. The target falls to
    // 0 while the needle still shows 150, so a running route has the needle glide down.
    void stopTrainControlsRestsTheGauge() {
        Rig rig;
        rig.clocksOff();
        // The running route is what lets the falling target switch the downward timer on, as the
        // needle timer table shows.
        rig.state.RouteRunning = true;
        rig.OdometerTimer->setEnabled(true);
        rig.SpeedUpTimer->setEnabled(true);
        rig.SpeedDownTimer->setEnabled(true);
        Globals::CurrentSpeed = 9;
        rig.display.speed = 150;
        // This is the target that belongs to speed 9: 9 * 32 = 288.
        rig.dashboard.TargetSpeed = 288;
        rig.dashboard.StopTrainControls();
        QVERIFY(!rig.OdometerTimer->isEnabled());
        QVERIFY(!rig.SpeedUpTimer->isEnabled());
        QVERIFY(rig.SpeedDownTimer->isEnabled());
        QCOMPARE(Globals::CurrentSpeed, std::int16_t(0));
        // The needle reads 0 straight after the call, before any tick, although the downward timer
        // is left on.
        QCOMPARE(rig.display.speed, 0.0);
        QCOMPARE(rig.dashboard.TargetSpeed, std::int16_t(0));
    }

    void odometerCountsOnlyDuringARun() {
        Rig rig;
        rig.clocksOff();
        // At speed 7 each 100 ms tick of a run adds 0.07, so the ten ticks of one second add 0.7.
        Globals::CurrentSpeed = 7;
        rig.OdometerTimer->setEnabled(true);
        rig.clock.advance(1000);
        QCOMPARE(rig.display.odometer, 0.0);
        // Nothing to add outside a run: the timer stops itself.
        QVERIFY(!rig.OdometerTimer->isEnabled());

        rig.state.RouteRunning = true;
        // The timer had switched itself off outside the run, so the start of a route has to switch
        // it on again.
        rig.dashboard.RouteStarted();
        QVERIFY(rig.OdometerTimer->isEnabled());
        rig.clock.advance(1000);
        // Ten additions of 0.07 gather a little rounding error, so the sum is compared within a
        // tolerance.
        QVERIFY(qAbs(rig.display.odometer - 0.7) < 1e-9);

        // A train brought to a standstill adds nothing; the next speed command switches the timer on.
        Globals::CurrentSpeed = 0;
        rig.clock.advance(1000);
        QVERIFY(!rig.OdometerTimer->isEnabled());
        QVERIFY(qAbs(rig.display.odometer - 0.7) < 1e-9);

        // With the speed at 0 a route start leaves the timer off, even though the route is marked
        // as running.
        rig.dashboard.RouteStarted();
        QVERIFY(!rig.OdometerTimer->isEnabled());
        rig.dashboard.cmdDistReset_Click();
        QCOMPARE(rig.display.odometer, 0.0);
    }

    // From step 0 with light 0 on: light 1 after the first tick, the timer off after the second.
    void trafficLightSteps() {
        // The step counter goes 0, 1, 0. The second tick changes no light, so light 1 stays lit
        // when the sequence ends.
        Rig rig;
        rig.clocksOff();
        rig.TrafficTimer->setEnabled(true);
        rig.clock.advance(1000);
        // The extra parentheses keep the comma inside the braces from being read as another macro
        // argument.
        QCOMPARE(rig.display.lights, (std::array<bool, 2>{false, true}));
        QCOMPARE(rig.dashboard.TrafficStep, std::int16_t(1));
        QVERIFY(rig.TrafficTimer->isEnabled());
        rig.clock.advance(1000);
        QCOMPARE(rig.display.lights, (std::array<bool, 2>{false, true}));
        QCOMPARE(rig.dashboard.TrafficStep, std::int16_t(0));
        QVERIFY(!rig.TrafficTimer->isEnabled());
    }

    // A step normally adds 201, but the position before the step decides: 2380 to 2598 jumps to
    // 2800 with picture 1, and 4800 or more goes back to 700 with picture 0. The swap range holds
    // 219 positions, more than one step, so the picture cannot leap over it.
    void travellingPictureStep_data() {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("frame");
        QTest::addColumn<int>("nextPosition");
        QTest::addColumn<int>("nextFrame");
        QTest::newRow("from the start") << 0 << 0 << 201 << 0;
        QTest::newRow("just short of the swap") << 2179 << 0 << 2380 << 0;
        QTest::newRow("first position of the swap") << 2380 << 0 << 2800 << 1;
        QTest::newRow("last position of the swap") << 2598 << 0 << 2800 << 1;
        QTest::newRow("past the swap keeps the picture") << 2599 << 1 << 2800 << 1;
        QTest::newRow("last step before the wrap") << 4799 << 1 << 5000 << 1;
        QTest::newRow("wrap") << 4800 << 1 << 700 << 0;
    }
    void travellingPictureStep() {
        QFETCH(int, position);
        QFETCH(int, frame);
        QFETCH(int, nextPosition);
        QFETCH(int, nextFrame);
        Rig rig;
        rig.clocksOff();
        // Position and frame are set directly to start in the middle of a lap, and one 100 ms tick
        // then makes exactly one step.
        rig.dashboard.AnimatePosition = position;
        rig.dashboard.AnimateFrame = std::int16_t(frame);
        rig.tmrAnimate->setEnabled(true);
        rig.clock.advance(100);
        QCOMPARE(rig.dashboard.AnimatePosition, nextPosition);
        QCOMPARE(int(rig.dashboard.AnimateFrame), nextFrame);
        QCOMPARE(rig.display.shownFrame, nextFrame);
        QCOMPARE(rig.display.movedFrame, nextFrame);
        QCOMPARE(rig.display.left, nextPosition);
    }

    // One lap from the start, tick by tick: 201 twips every 100 ms, the second picture from 2800, back to
    // 700 with the first picture once past 4800.
    void travellingPictureLap() {
        Rig rig;
        rig.clocksOff();
        rig.tmrAnimate->setEnabled(true);
        QList<int> lefts;
        QList<int> frames;
        // Twelve steps of 201 reach 2412, which lies in the swap range, so tick 13 shows 2800. Ten
        // more reach 4810, tick 24 wraps to 700, and two further ticks show that the next lap has
        // begun.
        for (int i = 0; i < 26; ++i) {
            rig.clock.advance(100);
            lefts << rig.display.left;
            frames << rig.display.shownFrame;
        }
        const QList<int> expected = {201,  402,  603,  804,  1005, 1206, 1407, 1608, 1809,
                                     2010, 2211, 2412, 2800, 3001, 3202, 3403, 3604, 3805,
                                     4006, 4207, 4408, 4609, 4810, 700,  901,  1102};
        QCOMPARE(lefts, expected);
        // Indexes count from 0: the second picture first appears with 2800 at index 12 and last
        // with 4810 at index 22.
        QCOMPARE(frames.indexOf(1), 12);
        QCOMPARE(frames.lastIndexOf(1), 22);
    }

    // A caption of n letters grows in n + 1 ticks and shrinks in n + 1, turning on the extra tick.
    void captionGrowsAndShrinks_data() {
        QTest::addColumn<QString>("full");
        QTest::newRow("four letters") << "Solv";
        QTest::newRow("one letter") << "S";
        QTest::newRow("empty") << "";
        QTest::newRow("window caption") << "Velquin Intelligence - Solvanti";
    }
    void captionGrowsAndShrinks() {
        QFETCH(QString, full);
        Rig rig;
        rig.clocksOff();
        rig.dashboard.FullCaption = full;
        const int n = int(full.size());
        QStringList grown;
        QStringList shrunk;
        // Growing adds letters from the left end: S, So, Sol. The full text is left out here and
        // added in the comparison, where an empty caption must add nothing.
        for (int i = 1; i < n; ++i) grown << full.left(i);
        // Shrinking drops letters from the front, so Solv becomes olv, lv, v and at last the empty
        // text, which counts as a caption of its own.
        for (int i = n - 1; i >= 0; --i) shrunk << full.right(i);
        rig.CaptionAniTimer->setEnabled(true);

        // Exactly n ticks pass here. They write the whole caption but must not turn the direction
        // yet; the next tick turns it and writes nothing. With an empty caption no time passes,
        // and that next tick is the first.
        rig.clock.advance(50 * n);
        QVERIFY(rig.dashboard.CaptionGrowing);
        rig.clock.advance(50);
        QVERIFY(!rig.dashboard.CaptionGrowing);
        QCOMPARE(rig.display.captions, grown + (n ? QStringList{full} : QStringList{}));

        // Cleared so that the second half is compared with the shrinking captions alone.
        rig.display.captions.clear();
        rig.clock.advance(50 * n);
        QVERIFY(!rig.dashboard.CaptionGrowing);
        rig.clock.advance(50);
        QVERIFY(rig.dashboard.CaptionGrowing);
        QCOMPARE(rig.display.captions, n ? shrunk : QStringList{});
        QCOMPARE(rig.dashboard.ShownCaption, QString());
    }

    // Three blinkers run side by side. In 3000 ms the 500 ms lamp timer toggles six times and the
    // 1000 ms run button timer three times, which leaves the forward lamp on again and the blink
    // phase true.
    void blinkers() {
        Rig rig;
        rig.clocksOff();
        rig.display.forward = true;
        rig.RunButtonTimer->setEnabled(true);
        rig.LedTimerON->setEnabled(true);
        QList<bool> forward;
        for (int i = 0; i < 6; ++i) {
            rig.clock.advance(500);
            forward << rig.display.forward;
        }
        QCOMPARE(forward, (QList<bool>{false, true, false, true, false, true}));
        QVERIFY(!rig.display.backwards);
        QCOMPARE(rig.display.executePictures,
                 (QList<ExecutePicture>{ExecutePicture::RunOff, ExecutePicture::BlinkRun,
                                        ExecutePicture::RunOff}));
        QVERIFY(rig.state.RunBlinkPhase);

        // With the timers exchanged, the next half second toggles the backwards lamp and must
        // leave the forward one as it was.
        rig.LedTimerON->setEnabled(false);
        rig.LedTimerOFF->setEnabled(true);
        rig.clock.advance(500);
        QVERIFY(rig.display.backwards);
        QVERIFY(rig.display.forward);
    }

    // All four values differ between the two looks, so one left over from the hover would show in
    // the second comparison.
    void resetButtonLooks() {
        Rig rig;
        rig.dashboard.cmdDistReset_Hover(true);
        QCOMPARE(rig.display.resetLook, (DashboardDisplay::ButtonLook{true, 10, 3, 0x00FFFF}));
        rig.dashboard.cmdDistReset_Hover(false);
        QCOMPARE(rig.display.resetLook, (DashboardDisplay::ButtonLook{false, 9, 0, 0x0000FF}));
    }
};

// Generates the main function that runs the class. The generated moc code has to be included below
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_Dashboard)
#include "tst_Dashboard.moc"
