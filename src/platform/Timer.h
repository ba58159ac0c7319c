#pragma once

#include <QObject>
#include <QPointer>

class QTimer;
class Clock;

// A window timer: an interval in milliseconds and an enabled flag. Short intervals run at the rate the
// desktop's timers had (about 15 ms), and a tick that arrives while the handler of the previous one is
// still running (because it lets events run) is dropped instead of running nested.
class Timer : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Interval READ interval WRITE setInterval)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)

public:
    static constexpr int kShortestInterval = 15;

    explicit Timer(QObject* parent = nullptr, int interval = 0);
    ~Timer() override;

    int interval() const { return interval_; }
    // The interval the clock waits between ticks.
    int effectiveInterval() const;
    void setInterval(int ms);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    // Called by the clock when the interval has passed.
    void fire();

    // A clock that goes away while the timer runs lets go of it first, so the timer never calls back
    // into a clock that no longer exists.
    void clockGone() { clock_ = nullptr; }

    // The system clock's engine; created on first use.
    QTimer* systemTimer();

signals:
    void Tick();

private:
    void restart();

    int interval_ = 0;
    bool enabled_ = false;
    bool running_ = false;
    QTimer* systemTimer_ = nullptr;
    // The clock that drives the timer now; it stays the same until the timer stops.
    Clock* clock_ = nullptr;
};
