#include "Timer.h"

#include <QScopeGuard>
#include <QTimer>
#include <algorithm>

#include "Clock.h"

Timer::Timer(QObject* parent, int interval) : QObject(parent), interval_(interval) {}

Timer::~Timer() {
    if (clock_) clock_->stopTimer(*this);
}

int Timer::effectiveInterval() const {
    return std::max(interval_, kShortestInterval);
}

void Timer::setInterval(int ms) {
    interval_ = std::max(ms, 0);
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

// A timer ticks only while it is enabled with a non-zero interval; changing either starts the interval anew.
void Timer::restart() {
    if (clock_) {
        clock_->stopTimer(*this);
        clock_ = nullptr;
    }
    if (enabled_ && interval_ > 0) {
        clock_ = &Clock::current();
        clock_->startTimer(*this);
    }
}

void Timer::fire() {
    if (running_ || !enabled_ || interval_ == 0) return;
    running_ = true;
    QPointer<Timer> self(this);
    // A handler that throws must not leave the timer believing it is still inside that tick: it would
    // never tick again.
    const auto done = qScopeGuard([&self] {
        if (self) self->running_ = false;
    });
    emit Tick();
}

QTimer* Timer::systemTimer() {
    if (!systemTimer_) {
        systemTimer_ = new QTimer(this);
        // Qt's default coarse timers may fire up to 5 % early; a window timer never fires before its
        // interval has passed (the splash shows its full 5 s, a power tick is never short).
        systemTimer_->setTimerType(Qt::PreciseTimer);
        connect(systemTimer_, &QTimer::timeout, this, &Timer::fire);
    }
    return systemTimer_;
}
