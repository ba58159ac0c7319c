#pragma once

#include <QDateTime>
#include <QList>
#include <QPointer>

#include "Clock.h"
#include "Timer.h"

// Test clock: time moves only when the code under test sleeps or waits, or when the test advances it, so
// a two-minute wait or a daily schedule runs in milliseconds. Timers fire when their time has come and
// events are being handled. Installs itself for its lifetime.
class VirtualClock : public Clock {
public:
    explicit VirtualClock(const QDateTime& start = QDateTime(QDate(2026, 12, 17), QTime(8, 0)));
    ~VirtualClock() override;

    qint64 tickCount() const override { return ticks_; }
    QDateTime now() const override { return start_.addMSecs(ticks_); }
    void sleep(int ms) override;
    void doEvents() override;
    void pause(int ms) override;
    // Time runs on to the next timer or by ms, whichever comes first, as a real wait ends with the first
    // event that arrives.
    void waitForEvents(int ms) override;
    void startTimer(Timer& timer) override;
    void stopTimer(Timer& timer) override;

    // Moves time on by ms, firing every timer whose time comes on the way and handling events.
    void advance(qint64 ms);
    // Total of the sleeps the code asked for (they do not handle events).
    qint64 sleptMs() const { return slept_; }
    // How often the code let time run by pausing or waiting for events: each is a wake-up of the thread.
    int waits() const { return waits_; }
    int activeTimers() const;

private:
    struct Entry {
        QPointer<Timer> timer;
        qint64 due;
    };
    // Answers whether any timer fired.
    bool fireDue();
    qint64 nextDue() const;

    QDateTime start_;
    qint64 ticks_ = 1000;
    qint64 slept_ = 0;
    int waits_ = 0;
    QList<Entry> timers_;
};
