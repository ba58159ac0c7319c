#include "CommandPacer.h"

#include <algorithm>

#include "ByteWriter.h"
#include "Clock.h"
#include "Timer.h"

namespace {
constexpr qint64 kNsPerMs = 1000000;
// However the writer's wake-up goes astray, the waiting caller looks again this often.
constexpr int kWriterRecheckMs = 50;
// How long before a moment on the line's timeline the interface thread wakes to hand over what follows it:
// more than its wake-up takes on a loaded machine, and too short for anyone to see a caption come early.
constexpr qint64 kHandOverLeadNs = 20 * kNsPerMs;
// How far behind the clock the timeline may fall (the interface thread woke late, a repaint held it up) and
// still hold; later than that, whatever the engine does next starts from now.
constexpr qint64 kTimelineSlackNs = 100 * kNsPerMs;

qint64 nowNs() {
    return Clock::current().tickNanoseconds();
}

// A millisecond deadline of the engine's ticks in nanoseconds, saturating instead of overflowing.
qint64 toNs(qint64 ms) {
    if (ms >= std::numeric_limits<qint64>::max() / kNsPerMs) return std::numeric_limits<qint64>::max();
    if (ms <= std::numeric_limits<qint64>::min() / kNsPerMs) return std::numeric_limits<qint64>::min();
    return ms * kNsPerMs;
}
}  // namespace

CommandPacer& CommandPacer::current() {
    // Never destroyed: a wait may still be running while the program ends.
    static CommandPacer* pacer = new CommandPacer;
    return *pacer;
}

CommandPacer::Sender CommandPacer::setSender(Sender sender) {
    std::swap(sender_, sender);
    return sender;
}

ByteWriter* CommandPacer::setWriter(ByteWriter* writer) {
    std::swap(writer_, writer);
    anchor_.reset();
    // Both clocks are the machine's monotonic clock from different starts: the difference is read once, so
    // a moment taken from one and handed back converts to itself.
    if (writer_) writerOffsetNs_ = writer_->clockNs() - Clock::system().tickNanoseconds();
    return writer;
}

bool CommandPacer::writerKeepsTime() const {
    return writer_ && &Clock::current() == &Clock::system();
}

bool CommandPacer::hasQueuedBytes() const {
    return !queue_.isEmpty() || (writer_ && writer_->hasQueuedBytes());
}

std::optional<qint64> CommandPacer::anchor() const {
    if (!anchor_ || !writerKeepsTime() || *anchor_ < nowNs() - kTimelineSlackNs) return std::nullopt;
    return anchor_;
}

qint64 CommandPacer::timelineNs() const {
    return anchor().value_or(nowNs());
}

void CommandPacer::sendThroughWriter(const QList<CommandByte>& command,
                                     const std::function<bool()>& withdrawn) {
    ByteWriter* const writer = writer_;
    const qint64 offset = writerOffsetNs_;
    const std::optional<qint64> due = anchor();
    const quint64 id = writer->queue(command, due ? *due + offset : 0);
    bool mayWithdraw = bool(withdrawn);
    // The writer posts an event when the last byte is out and when the command is done, which ends the
    // wait at once.
    for (;;) {
        if (const std::optional<qint64> end = writer->endsAt(id)) {
            const qint64 left = *end - writer->clockNs();
            if (left <= kHandOverLeadNs) {
                anchor_ = *end - offset;
                return;
            }
            Clock::current().waitForEvents(
                int(std::min<qint64>((left - kHandOverLeadNs + kNsPerMs - 1) / kNsPerMs, kWriterRecheckMs)));
            continue;
        }
        if (writer->isDone(id)) return;  // dropped, or overtaken by a later command
        if (mayWithdraw && withdrawn()) {
            if (writer->withdraw(id)) return;
            mayWithdraw = false;  // begun: it goes out whole
        }
        Clock::current().waitForEvents(kWriterRecheckMs);
    }
}

void CommandPacer::send(const QList<CommandByte>& command, const std::function<bool()>& withdrawn) {
    if (command.isEmpty()) return;
    if (writerKeepsTime()) {
        sendThroughWriter(command, withdrawn);
        return;
    }
    const quint64 id = nextCommand_++;
    const bool lineWasIdle = queue_.isEmpty();
    for (qsizetype i = 0; i < command.size(); ++i)
        queue_.append(
            {command[i].value, std::max(command[i].pauseAfterMs, 0) * kNsPerMs, id, i == command.size() - 1});
    // A byte further down this stack is still being handed over (its box is open): this command cannot go
    // out before that call returns, and that call cannot return before this one does. The bytes keep their
    // place in the queue and follow once the line is free again.
    if (handingOver_) {
        unwaited_.insert(id);
        return;
    }
    if (lineWasIdle) armTimer(true);

    for (;;) {
        sendDue();
        qint64 wake;
        if (const auto done = finished_.constFind(id); done != finished_.constEnd()) {
            wake = done.value();
            if (nowNs() >= wake) {
                finished_.remove(id);
                return;
            }
        } else if (std::none_of(queue_.cbegin(), queue_.cend(),
                                [id](const QueuedByte& b) { return b.command == id; })) {
            return;  // dropped by a reset
        } else {
            wake = lineFreeAt_;
        }
        sleepUntil(wake);
    }
}

void CommandPacer::waitUntil(qint64 deadline, const std::function<bool()>& stop) {
    const qint64 deadlineNs = toNs(deadline);
    for (;;) {
        sendDue();
        if (nowNs() >= deadlineNs || (stop && stop())) return;
        // While a byte is being handed over nothing can go out, so only the deadline (or, for a wait that
        // can be stopped, any event) can wake us.
        sleepUntil(queue_.isEmpty() || handingOver_ ? deadlineNs : std::min(deadlineNs, lineFreeAt_),
                   bool(stop));
    }
}

void CommandPacer::waitOnTimeline(qint64 deadlineNs, const std::function<bool()>& stop) {
    if (!writerKeepsTime()) {
        // Rounded up to the tick: a deadline between ticks is not reached before the tick after it.
        waitUntil(deadlineNs / kNsPerMs + (deadlineNs % kNsPerMs > 0 ? 1 : 0), stop);
        return;
    }
    for (;;) {
        const qint64 wake = deadlineNs - kHandOverLeadNs;
        if (nowNs() >= wake) {
            anchor_ = deadlineNs;
            return;
        }
        if (stop && stop()) return;
        sleepUntil(wake, bool(stop));
    }
}

void CommandPacer::sendDue() {
    // The sender may let events run (the link's box on a closed port waits for the user's OK); nothing
    // more goes out until it returns, so boxes never stack and the user answers them in order.
    if (handingOver_) return;
    followClock();
    while (!queue_.isEmpty()) {
        const qint64 now = nowNs();
        if (now < lineFreeAt_) break;
        const QueuedByte byte = queue_.takeFirst();
        lineFreeAt_ = now + byte.pauseAfterNs;
        lastSentAt_ = now;
        if (sender_) {
            const Sender sender = sender_;  // the sender may be replaced while it runs
            if (timer_) timer_->setEnabled(false);
            handingOver_ = true;
            struct Done {
                bool& flag;
                ~Done() { flag = false; }
            } done{handingOver_};
            sender(byte.value);
        }
        // The pause runs from the moment the byte is out, however long handing it over took.
        const qint64 pauseEnd = std::max(now, nowNs()) + byte.pauseAfterNs;
        lineFreeAt_ = pauseEnd;
        if (byte.lastOfCommand && !unwaited_.remove(byte.command)) finished_.insert(byte.command, pauseEnd);
    }
    if (queue_.isEmpty()) {
        if (timer_) timer_->setEnabled(false);
    } else {
        armTimer(false);
    }
}

void CommandPacer::followClock() {
    const Clock* clock = &Clock::current();
    // A clock that is not the one the line was timed on, or time that went back, is a new clock.
    if (clock == clock_ && clock->tickNanoseconds() >= lastSentAt_) return;
    clock_ = clock;
    lineFreeAt_ = lastSentAt_ = std::numeric_limits<qint64>::min();
    for (qint64& pauseEnd : finished_) pauseEnd = std::numeric_limits<qint64>::min();
}

void CommandPacer::reset() {
    if (writer_) writer_->drop();
    anchor_.reset();
    queue_.clear();
    finished_.clear();
    unwaited_.clear();
    lineFreeAt_ = lastSentAt_ = std::numeric_limits<qint64>::min();
    if (timer_) timer_->setEnabled(false);
}

// The timer is set for the moment the next byte falls due, so it wakes the thread once a byte and not
// more; a due time already past fires at the shortest timer interval.
void CommandPacer::armTimer(bool restart) {
    if (!timer_) {
        timer_ = new Timer(nullptr, 1);
        QObject::connect(timer_, &Timer::Tick, [this] { sendDue(); });
    }
    if (!restart && timer_->isEnabled() && timerSetFor_ == lineFreeAt_) return;
    timerSetFor_ = lineFreeAt_;
    // A line that has never been used is free now; subtracting from its far-past mark would overflow.
    const qint64 now = nowNs();
    const qint64 waitNs = lineFreeAt_ <= now ? 0 : lineFreeAt_ - now;
    // Rounded up: a timer that fires before the byte is due would only have to be set again.
    const qint64 waitMs = (waitNs + kNsPerMs - 1) / kNsPerMs;
    timer_->setInterval(int(std::clamp<qint64>(waitMs, 1, std::numeric_limits<int>::max())));
    // Enabling starts the timer on the clock that is current now.
    timer_->setEnabled(true);
}

void CommandPacer::sleepUntil(qint64 wakeNs, bool untilEvent) {
    const qint64 now = nowNs();
    if (wakeNs <= now) return;
    const qint64 leftMs = (wakeNs - now + kNsPerMs - 1) / kNsPerMs;
    const int ms = int(std::min<qint64>(leftMs, std::numeric_limits<int>::max()));
    if (untilEvent)
        Clock::current().waitForEvents(ms);
    else
        Clock::current().pause(ms);
}
