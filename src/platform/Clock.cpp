#include "Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "Timer.h"

namespace {
Clock* installedClock = nullptr;

SystemClock& systemClock() {
    static SystemClock clock;
    return clock;
}

const QElapsedTimer& processTimer() {
    static const QElapsedTimer timer = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return timer;
}
}  // namespace

Clock& Clock::current() {
    return installedClock ? *installedClock : systemClock();
}

Clock& Clock::system() {
    return systemClock();
}

void Clock::setCurrent(Clock* clock) {
    installedClock = clock;
}

qint64 SystemClock::tickCount() const {
    return processTimer().elapsed();
}

qint64 SystemClock::tickNanoseconds() const {
    return processTimer().nsecsElapsed();
}

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

void SystemClock::sleep(int ms) {
    if (ms > 0) QThread::msleep(ulong(ms));
}

void SystemClock::doEvents() {
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void SystemClock::pause(int ms) {
    if (!QCoreApplication::instance()) {
        sleep(ms);
        return;
    }
    // WaitForMoreEvents sleeps in the event dispatcher; the single-shot timer wakes it at the deadline.
    QDeadlineTimer deadline(ms);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(ms);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SystemClock::startTimer(Timer& timer) {
    QTimer* engine = timer.systemTimer();
    engine->start(timer.effectiveInterval());
}

void SystemClock::stopTimer(Timer& timer) {
    if (QTimer* engine = timer.systemTimer()) engine->stop();
}

void SystemClock::waitForEvents(int ms) {
    QCoreApplication* application = QCoreApplication::instance();
    if (!application) {
        sleep(ms);
        return;
    }
    ms = std::max(ms, 0);
    // One pass that blocks until something arrives: a posted event, a timer, or this wake-up at the latest.
    if (QThread::currentThread() != application->thread()) {
        QTimer wake;
        wake.setSingleShot(true);
        wake.setTimerType(Qt::PreciseTimer);
        wake.start(ms);
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return;
    }
    // A wait makes a pass for every event that arrives (a running route's animations bring dozens a second)
    // and asks each time for the same moment. The wake-up already set for it stays, rather than a timer made,
    // registered and destroyed on every pass; it is set anew when it would come later than asked, or more
    // than a millisecond (the timers' resolution) earlier. The application owns it, so it goes with the
    // application.
    if (!wake_) {
        wake_ = new QTimer(application);
        wake_->setSingleShot(true);
        wake_->setTimerType(Qt::PreciseTimer);
    }
    constexpr qint64 kNsPerMs = 1000000;
    const qint64 dueNs = tickNanoseconds() + ms * kNsPerMs;
    if (!wake_->isActive() || wakeDueNs_ > dueNs || wakeDueNs_ <= dueNs - kNsPerMs) {
        wake_->start(ms);
        wakeDueNs_ = dueNs;
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
