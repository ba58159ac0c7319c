#pragma once

#include <QDateTime>
#include <QPointer>
#include <QtGlobal>

class QTimer;
class Timer;

// Time as the program sees it: the tick count, the wall clock, sleeps and the event pump. The running
// program uses the system clock; tests install a virtual clock so minute-long waits and daily schedules run
// in milliseconds. Everything that waits or times itself goes through Clock::current().
class Clock {
public:
    virtual ~Clock() = default;

    // Milliseconds since an arbitrary start, never going backwards.
    virtual qint64 tickCount() const = 0;
    // The same count in nanoseconds, for whatever must keep time finer than a millisecond.
    virtual qint64 tickNanoseconds() const { return tickCount() * 1000000; }
    virtual QDateTime now() const = 0;

    // Blocks for ms without handling events.
    virtual void sleep(int ms) = 0;
    // Handles the events that are pending now, then returns.
    virtual void doEvents() = 0;
    // Lets events run for ms; the thread sleeps while there is nothing to do.
    virtual void pause(int ms) = 0;
    // Lets events run until at least one has been handled or ms have passed, whichever comes first; the
    // thread sleeps meanwhile. For a wait that another thread ends by posting an event.
    virtual void waitForEvents(int ms) { pause(ms); }

    // Timers ask their clock to drive them.
    virtual void startTimer(Timer& timer) = 0;
    virtual void stopTimer(Timer& timer) = 0;

    static Clock& current();
    // nullptr puts the system clock back.
    static void setCurrent(Clock* clock);
    // The machine's own clock, whichever clock is current.
    static Clock& system();
};

class SystemClock : public Clock {
public:
    qint64 tickCount() const override;
    qint64 tickNanoseconds() const override;
    QDateTime now() const override;
    void sleep(int ms) override;
    void doEvents() override;
    void pause(int ms) override;
    void waitForEvents(int ms) override;
    void startTimer(Timer& timer) override;
    void stopTimer(Timer& timer) override;

private:
    // The wake-up of waitForEvents on the program's main thread, kept from one pass to the next.
    QPointer<QTimer> wake_;
    qint64 wakeDueNs_ = 0;
};
