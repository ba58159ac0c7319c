/*
 * Checks Timer, the Pump waits and the clocks they run on. Timers are not handed a clock but use
 * the one current when they are enabled. Under a VirtualClock time moves when a test advances it
 * or a Pump wait runs, so tick counts can be compared exactly. The last two tests use the system
 * clock and real events, for which each creates its own QCoreApplication, as the test main
 * supplies none.
 */
#include <QtTest>
#include <stdexcept>

#include "Pump.h"
#include "Timer.h"
#include "VirtualClock.h"

class tst_ClockTimer : public QObject {
    Q_OBJECT
private slots:
    void virtualTimersFireAtTheirInterval() {
        VirtualClock clock;
        Timer timer(nullptr, 100);
        int ticks = 0;
        connect(&timer, &Timer::Tick, [&] { ++ticks; });
        timer.setEnabled(true);
        clock.advance(99);
        QCOMPARE(ticks, 0);
        clock.advance(1);
        QCOMPARE(ticks, 1);
        // One long advance delivers each tick that falls due within it: ten more, at 200 to 1100
        // ms.
        clock.advance(1000);
        QCOMPARE(ticks, 11);
        timer.setEnabled(false);
        clock.advance(1000);
        QCOMPARE(ticks, 11);
        QCOMPARE(clock.activeTimers(), 0);
    }

    void shortIntervalsRunAtFifteenMilliseconds() {
        VirtualClock clock;
        Timer timer(nullptr, 1);
        int ticks = 0;
        connect(&timer, &Timer::Tick, [&] { ++ticks; });
        timer.setEnabled(true);
        clock.advance(150);
        // An interval of 1 ms is raised to 15, and 150 / 15 = 10.
        QCOMPARE(ticks, 10);
    }

    void zeroIntervalNeverTicks() {
        VirtualClock clock;
        Timer timer(nullptr, 0);
        int ticks = 0;
        connect(&timer, &Timer::Tick, [&] { ++ticks; });
        // An enabled timer with interval 0 stays silent, unlike a QTimer, which would then fire on
        // every pass of the event loop.
        timer.setEnabled(true);
        clock.advance(10000);
        QCOMPARE(ticks, 0);
    }

    void changingTheIntervalStartsItAnew() {
        VirtualClock clock;
        Timer timer(nullptr, 1000);
        int ticks = 0;
        connect(&timer, &Timer::Tick, [&] { ++ticks; });
        timer.setEnabled(true);
        clock.advance(900);
        // Setting the value it already has restarts the count too; otherwise the tick would come
        // 100 ms into the next advance.
        timer.setInterval(1000);
        clock.advance(900);
        QCOMPARE(ticks, 0);
        clock.advance(100);
        QCOMPARE(ticks, 1);
    }

    void aHandlerNeverRunsNestedInsideItself() {
        VirtualClock clock;
        Timer timer(nullptr, 50);
        int depth = 0, deepest = 0, ticks = 0;
        connect(&timer, &Timer::Tick, [&] {
            ++ticks;
            deepest = std::max(deepest, ++depth);
            // The pause spans ten intervals. Ticks due meanwhile are dropped, not saved up, which
            // is why the count is still 1 afterwards and reaches 2 only with the next interval.
            if (ticks == 1) Pump::pause(500);  // lets events (and due timers) run inside the handler
            --depth;
        });
        timer.setEnabled(true);
        clock.advance(50);
        QCOMPARE(deepest, 1);
        QCOMPARE(ticks, 1);
        clock.advance(50);
        QCOMPARE(ticks, 2);
    }

    void aHandlerThatThrowsLeavesTheTimerTicking() {
        VirtualClock clock;
        Timer timer(nullptr, 50);
        int ticks = 0;
        connect(&timer, &Timer::Tick, [&] {
            if (++ticks == 1) throw std::runtime_error("handler failed");
        });
        timer.setEnabled(true);
        // Calling fire() directly lets the exception reach the test. Whatever keeps ticks from
        // nesting must be released on a throw too, or the second fire() would not run the handler.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error, timer.fire());
        timer.fire();
        QCOMPARE(ticks, 2);
    }

    void aTimerDeletedByItsHandlerIsSafe() {
        VirtualClock clock;
        auto* timer = new Timer(nullptr, 10);
        connect(timer, &Timer::Tick, [&] {
            delete timer;
            timer = nullptr;
        });
        timer->setEnabled(true);
        // Ten intervals pass, so the clock must forget the deleted timer after the first tick and
        // must not touch it again.
        clock.advance(100);
        QVERIFY(timer == nullptr);
        QCOMPARE(clock.activeTimers(), 0);
    }

    void aTimerMayOutliveItsClock() {
        Timer timer(nullptr, 100);
        {
            // The inner block destroys the clock while the timer is still enabled on it.
            VirtualClock clock;
            timer.setEnabled(true);
        }
        timer.setEnabled(false);  // must not reach the clock that is gone
        VirtualClock next;
        timer.setEnabled(true);
        QCOMPARE(next.activeTimers(), 1);
    }

    void pumpWaitsRunTimersOnVirtualTime() {
        VirtualClock clock;
        Timer timer(nullptr, 1000);
        bool flag = false;
        connect(&timer, &Timer::Tick, [&] { flag = true; });
        timer.setEnabled(true);
        const qint64 start = clock.tickCount();
        // The wait ends as soon as the flag is set, at 1000 ms, and not at its limit of 120000.
        QVERIFY(Pump::waitUntil([&] { return flag; }, 120000));
        QCOMPARE(clock.tickCount() - start, 1000);
        // pauseUntil takes a moment on the clock, not a length of time, so the total is 1000 +
        // 120000.
        Pump::pauseUntil(clock.tickCount() + 120000);
        QCOMPARE(clock.tickCount() - start, 121000);
        QVERIFY(!Pump::waitUntil([] { return false; }, 300));
    }

    void virtualWallClockFollowsTicks() {
        VirtualClock clock(QDateTime(QDate(2026, 12, 17), QTime(23, 59, 59)));
        clock.advance(2000);
        QCOMPARE(clock.now(), QDateTime(QDate(2026, 12, 18), QTime(0, 0, 1)));
        // sleptMs counts only time spent in sleep, so the 2000 ms advanced before are not in it.
        clock.sleep(500);
        QCOMPARE(clock.sleptMs(), 500);
    }

    void systemClockPauseHandlesEvents() {
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        // With no clock set, Clock::current() falls back to the system clock.
        Clock::setCurrent(nullptr);
        bool fired = false;
        QTimer::singleShot(20, [&] { fired = true; });
        const qint64 start = Clock::current().tickCount();
        Pump::pause(80);
        // Nothing else runs an event loop here, so the shot can only have fired inside the pause.
        QVERIFY(fired);
        QVERIFY(Clock::current().tickCount() - start >= 80);

        Timer timer(nullptr, 1);
        int ticks = 0;
        connect(&timer, &Timer::Tick, [&] { ++ticks; });
        timer.setEnabled(true);
        QCOMPARE(timer.systemTimer()->interval(), Timer::kShortestInterval);
        // Qt's coarse timers may be off by about 5 percent; a precise one aims at the millisecond.
        QCOMPARE(timer.systemTimer()->timerType(), Qt::PreciseTimer);
        QTRY_VERIFY(ticks >= 2);
    }

    // A wait keeps its wake-up from one pass to the next; a later pass that asks for an earlier moment must
    // still wake then, and passes woken by events keep the deadline they share. The bounds are far from the
    // times asked for, so they hold on a busy machine.
    void systemClockWaitForEventsWakesWhenAsked() {
        int argc = 0;
        QCoreApplication app(argc, nullptr);
        Clock::setCurrent(nullptr);
        Clock& clock = Clock::current();
        QElapsedTimer elapsed;

        // A long wait ended early by an event, then a short one with nothing to wake it but its own deadline.
        QTimer::singleShot(0, [] {});
        elapsed.start();
        clock.waitForEvents(10000);
        QVERIFY(elapsed.elapsed() < 5000);
        elapsed.restart();
        // Had the wake-up of the 10000 ms wait been kept, this one would last far beyond the 5000
        // ms bound.
        clock.waitForEvents(30);
        QVERIFY(elapsed.elapsed() >= 30);
        QVERIFY(elapsed.elapsed() < 5000);

        // Passes woken by a timer for a while, then by nothing: the shared deadline still ends the wait.
        QTimer ticker;
        int ticks = 0;
        connect(&ticker, &QTimer::timeout, [&] {
            // The ticker stops after about 25 ms, so for most of the 200 ms no event comes and the
            // deadline has to end the wait.
            if (++ticks == 5) ticker.stop();
        });
        ticker.start(5);
        const qint64 deadline = clock.tickCount() + 200;
        int passes = 0;
        elapsed.restart();
        while (clock.tickCount() < deadline) {
            // Asks for what is left until the shared deadline, so a pass ended early by an event
            // does not lengthen the whole wait.
            clock.waitForEvents(int(deadline - clock.tickCount()));
            ++passes;
        }
        QCOMPARE(ticks, 5);
        QVERIFY(passes >= 5);
        QVERIFY(elapsed.elapsed() < 5000);
    }
};

QTEST_APPLESS_MAIN(tst_ClockTimer)
#include "tst_ClockTimer.moc"
