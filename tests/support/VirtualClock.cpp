/*
 * Keeps time as a millisecond counter and a list of running timers with their due ticks. The
 * waiting methods move the counter and call fireDue(), which fires what has come due; sleep()
 * moves it without firing, so overdue timers wait for the next event handling.
 */
#include "VirtualClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <limits>

// The tick count begins at 1000, so the start is set back by as much and now() first answers the
// requested time.
VirtualClock::VirtualClock(const QDateTime& start) : start_(start.addMSecs(-1000)) {
    Clock::setCurrent(this);
}

VirtualClock::~VirtualClock() {
    for (const Entry& entry : timers_)
        if (entry.timer) entry.timer->clockGone();
    if (&Clock::current() == this) Clock::setCurrent(nullptr);
}

void VirtualClock::sleep(int ms) {
    ticks_ += std::max(ms, 0);
    slept_ += std::max(ms, 0);
}

void VirtualClock::doEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    fireDue();
}

void VirtualClock::pause(int ms) {
    ++waits_;
    advance(std::max(ms, 0));
}

void VirtualClock::waitForEvents(int ms) {
    ++waits_;
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (fireDue()) return;
    // At tick 1000, a wait of 500 with a timer due at 1200 ends at 1200; with no timer it ends at
    // 1500.
    ticks_ = std::max(ticks_, std::min(ticks_ + std::max(ms, 0), nextDue()));
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    fireDue();
}

void VirtualClock::advance(qint64 ms) {
    const qint64 end = ticks_ + ms;
    for (;;) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        fireDue();
        const qint64 next = nextDue();
        if (next > end) break;
        ticks_ = std::max(ticks_, next);
    }
    ticks_ = std::max(ticks_, end);  // a handler that waited inside may have moved time further
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    fireDue();
}

void VirtualClock::startTimer(Timer& timer) {
    stopTimer(timer);
    // The interval counts from now, also for a timer that was already running.
    timers_.append({&timer, ticks_ + timer.effectiveInterval()});
}

void VirtualClock::stopTimer(Timer& timer) {
    timers_.removeIf([&](const Entry& entry) { return entry.timer == &timer || entry.timer.isNull(); });
}

int VirtualClock::activeTimers() const {
    return int(
        std::count_if(timers_.begin(), timers_.end(), [](const Entry& e) { return !e.timer.isNull(); }));
}

qint64 VirtualClock::nextDue() const {
    qint64 next = std::numeric_limits<qint64>::max();
    for (const Entry& entry : timers_)
        if (entry.timer) next = std::min(next, entry.due);
    return next;
}

// Fires each due timer once; a timer that fell behind ticks again one interval after now, as window
// timers do, instead of catching up with a burst.
bool VirtualClock::fireDue() {
    // Due timers are gathered before any fires, since a handler may start or stop timers and so
    // change the list.
    QList<QPointer<Timer>> due;
    for (Entry& entry : timers_) {
        if (entry.timer && entry.due <= ticks_) {
            due.append(entry.timer);
            // A timer of 300 due at 1200 that is reached at 5000 fires once and is next due at
            // 5300.
            entry.due = ticks_ + entry.timer->effectiveInterval();
        }
    }
    for (const QPointer<Timer>& timer : due)
        if (timer) timer->fire();
    return !due.isEmpty();
}
