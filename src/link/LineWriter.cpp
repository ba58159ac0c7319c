#include "LineWriter.h"

#include <pthread.h>
#include <sched.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <limits>

#include "CommandPacer.h"

namespace {
constexpr qint64 kNsPerMs = 1000000;
constexpr qint64 kNsPerSecond = 1000000000;
// A long pause is slept in slices of this length, so a drop or the end of the writer is seen in time; the
// last slice ends exactly at the due time.
constexpr qint64 kSliceNs = 50 * kNsPerMs;
// The time slice the writer asks for when it runs at normal priority: the shortest the kernel grants.
constexpr quint64 kShortSliceNs = 100000;
// The highest SCHED_FIFO priority this process may ask for: the system's maximum, capped by RLIMIT_RTPRIO;
// 0 when the limit allows none.
int allowedRealTimePriority() {
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0) return 0;
    const int highest = sched_get_priority_max(SCHED_FIFO);
    if (highest < 0) return 0;
    if (limit.rlim_cur == RLIM_INFINITY) return highest;
    return int(std::min<rlim_t>(limit.rlim_cur, rlim_t(highest)));
}

// The kernel's argument of sched_setattr and sched_getattr (glibc before 2.41 has no wrapper for them).
struct SchedAttr {
    quint32 size;
    quint32 sched_policy;
    quint64 sched_flags;
    qint32 sched_nice;
    quint32 sched_priority;
    quint64 sched_runtime;
    quint64 sched_deadline;
    quint64 sched_period;
};

// A normal thread woken on a busy processor may wait out the running thread's time slice (some
// milliseconds) before it runs. Since Linux 6.12 a normal thread may ask for a shorter slice, with no
// privilege: its wake-ups then run first, and it is never given more processor time for it. Older kernels
// take the request and ignore it, so it is read back. True when the thread has the short slice.
bool askForShortSlice() {
    SchedAttr attr{};
    attr.size = sizeof attr;
    attr.sched_policy = SCHED_OTHER;
    errno = 0;
    const int nice = getpriority(PRIO_PROCESS, 0);  // the calling thread's, on Linux
    attr.sched_nice = errno == 0 ? nice : 0;
    attr.sched_runtime = kShortSliceNs;
    return syscall(SYS_sched_setattr, 0, &attr, 0) == 0 && LineWriter::timeSliceNs() == kShortSliceNs;
}

void raisePriority() {
    const int priority = allowedRealTimePriority();
    bool realTime = false;
    if (priority >= sched_get_priority_min(SCHED_FIFO) && priority > 0) {
        sched_param param{};
        param.sched_priority = priority;
        realTime = pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0;
    }
    bool shortSlice = false;
    if (!realTime) {
        // The kernel lets a normal thread's sleep end up to 50 us late by default, to gather wake-ups; the
        // writer's sleeps end on a byte's moment, so it asks for none. A real-time thread has none anyway.
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
        shortSlice = askForShortSlice();
    }
    // Whoever wonders why pauses are less punctual on one machine than another finds the answer here.
    static std::atomic<bool> told{false};
    if (told.exchange(true)) return;
    if (realTime) {
        std::fprintf(stderr,
                     "Solvanti: the serial line's writer runs at real-time priority (SCHED_FIFO %d)\n",
                     priority);
        return;
    }
    const char* const slice = shortSlice ? " with a short time slice" : "";
    if (priority > 0)
        std::fprintf(stderr,
                     "Solvanti: the serial line's writer runs at normal priority (SCHED_OTHER%s): the system "
                     "refused SCHED_FIFO %d\n",
                     slice, priority);
    else
        std::fprintf(stderr,
                     "Solvanti: the serial line's writer runs at normal priority (SCHED_OTHER%s): "
                     "RLIMIT_RTPRIO allows no real-time priority\n",
                     slice);
}
}  // namespace

LineWriter::LineWriter(DirectWrite direct, Written written, HandOver handOver, QObject* context)
    : direct_(std::move(direct)),
      written_(std::move(written)),
      handOver_(std::move(handOver)),
      context_(context) {}

LineWriter::~LineWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
}

quint64 LineWriter::timeSliceNs() {
    SchedAttr attr{};
    if (syscall(SYS_sched_getattr, 0, &attr, unsigned(sizeof attr), 0) != 0) return 0;
    return attr.sched_runtime;
}

qint64 LineWriter::monotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * kNsPerSecond + now.tv_nsec;
}

quint64 LineWriter::queue(const QList<CommandByte>& command, qint64 dueNs) {
    std::lock_guard lock(mutex_);
    const quint64 id = ++lastQueued_;
    if (command.isEmpty()) {
        // Nothing to send; it is done once everything before it is (commands finish in order).
        if (queue_.empty() && !byteInFlight_ && !finishing_) {
            doneUpTo_ = id;
            begunUpTo_ = id;
        } else {
            queue_.push_back({-1, 0, id, true, 0});
        }
    } else {
        for (qsizetype i = 0; i < command.size(); ++i)
            queue_.push_back({command[i].value, qint64(std::max(command[i].pauseAfterMs, 0)) * kNsPerMs, id,
                              i == command.size() - 1, i == 0 ? dueNs : 0});
    }
    if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    changed_.notify_all();
    return id;
}

bool LineWriter::hasQueuedBytes() const {
    std::lock_guard lock(mutex_);
    return !queue_.empty() || byteInFlight_;
}

std::optional<qint64> LineWriter::endsAt(quint64 command) const {
    std::lock_guard lock(mutex_);
    if (command == 0 || command != lastEnded_) return std::nullopt;
    return lastEndNs_;
}

bool LineWriter::withdraw(quint64 command) {
    {
        std::lock_guard lock(mutex_);
        if (command <= begunUpTo_ || command > lastQueued_) return false;
        std::erase_if(queue_, [command](const Byte& byte) { return byte.command == command; });
    }
    changed_.notify_all();
    return true;
}

void LineWriter::drop() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
        finishing_ = 0;
        lineFreeAt_ = 0;
        lastEnded_ = 0;
        begunUpTo_ = lastQueued_;
        ++generation_;
        doneUpTo_ = lastQueued_;
    }
    changed_.notify_all();
}

qint64 LineWriter::nextDue() const {
    return std::max(lineFreeAt_, queue_.front().dueNs);
}

void LineWriter::run() {
    // Named, so that a look at the process's threads (top -H, ps -L) finds the one that keeps the pauses.
    pthread_setname_np(pthread_self(), "solvanti-line");
    raisePriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stop_) return;
        const qint64 now = monotonicNs();
        // Telling the interface thread wakes it, and that may take this thread's processor: a byte due now
        // goes out first, and the command before it is told done once the byte is on the line.
        const bool byteDue = !queue_.empty() && now >= nextDue();
        if (finishing_ && now >= lineFreeAt_ && !byteDue) {
            tellFinished();
            continue;
        }
        if (queue_.empty()) {
            if (finishing_) {
                const qint64 wake = std::min(lineFreeAt_, now + kSliceNs);
                lock.unlock();
                sleepUntil(wake);
                lock.lock();
            } else {
                changed_.wait(lock);
            }
            continue;
        }
        if (const qint64 due = nextDue(); now < due) {
            // A command that is done while the next one waits for its moment is told as done meanwhile.
            const qint64 wake = std::min({due, now + kSliceNs, finishing_ ? lineFreeAt_ : due});
            lock.unlock();
            sleepUntil(wake);
            lock.lock();
            continue;
        }

        const Byte byte = queue_.front();
        queue_.pop_front();
        begunUpTo_ = std::max(begunUpTo_, byte.command);
        const quint64 generation = generation_;
        // The pause runs from the moment the byte is out, however long putting it there took, so the clock
        // is read before anything else (even the lock) can delay it.
        qint64 outAt = 0;
        bool direct = false;
        if (byte.value >= 0) {
            byteInFlight_ = true;
            lock.unlock();
            direct = direct_ && direct_(byte.value);
            outAt = monotonicNs();
            lock.lock();
            if (!direct && !handOver(lock, byte.value, generation)) return;
            byteInFlight_ = false;
        }
        if (!direct) outAt = monotonicNs();
        if (generation == generation_) {  // dropped meanwhile: the line's timing starts afresh
            if (finishing_) tellFinished();
            lineFreeAt_ = outAt + byte.pauseAfterNs;
            if (byte.last) {
                finishing_ = byte.command;
                if (byte.value >= 0) {
                    lastEnded_ = byte.command;
                    lastEndNs_ = lineFreeAt_;
                    // The engine may hand over its next command now, early enough to be on time.
                    wakeInterface();
                }
            }
        }
        if (direct && written_) {
            lock.unlock();
            written_(byte.value);
            lock.lock();
        }
    }
}

bool LineWriter::handOver(std::unique_lock<std::mutex>& lock, int value, quint64 generation) {
    if (generation != generation_) return !stop_;  // dropped while the device was tried
    const quint64 target = handOversDone_ + 1;
    QMetaObject::invokeMethod(
        context_,
        [this, value, generation] {
            bool dropped;
            {
                std::lock_guard check(mutex_);
                dropped = generation != generation_;
            }
            // A byte dropped while its hand-over was on its way (a lost port ending a run) never reaches the
            // line, nor brings a box about a port that has gone.
            if (!dropped) handOver_(value);
            {
                std::lock_guard done(mutex_);
                ++handOversDone_;
            }
            changed_.notify_all();
        },
        Qt::QueuedConnection);
    changed_.wait(lock, [&] { return stop_ || handOversDone_ >= target; });
    return !stop_;
}

void LineWriter::tellFinished() {
    doneUpTo_ = finishing_;
    finishing_ = 0;
    wakeInterface();
}

void LineWriter::wakeInterface() {
    QMetaObject::invokeMethod(
        context_, [] {}, Qt::QueuedConnection);
}

void LineWriter::sleepUntil(qint64 dueNs) {
    timespec due{};
    due.tv_sec = time_t(dueNs / kNsPerSecond);
    due.tv_nsec = long(dueNs % kNsPerSecond);
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr) == EINTR) {
    }
}
