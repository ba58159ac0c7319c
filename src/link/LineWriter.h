#pragma once

#include <QList>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "ByteWriter.h"

class QObject;

// Puts command bytes on the line from a thread of its own. Each byte is due when the pause after the byte
// before it has passed, and a command's first byte no earlier than the moment it was queued for (the
// engine's waits between commands end on the line's timeline, so the engine queues the next command a
// little before it is due); the thread sleeps to that due time on the machine's monotonic clock, in
// nanoseconds and as an absolute time, so neither the interface thread nor the thread's own wake-up
// latency adds to the next pause. Commands go out whole and in the order they were queued.
//
// It is the one writer of the line: the route engine's commands and the link's own bytes (the setup
// window's buttons, the power-off at every opening, the test sender) all queue here, so no byte ever
// lands between the bytes of another command.
//
// A byte goes straight to the device when the device lets it (an open port with a handle). Otherwise it is
// handed to the interface thread and put on the line there, the old way: a closed port shows its box
// there. The thread waits until that is over, and the pause after the byte runs from then, so boxes come
// one at a time, each before the next byte. A byte dropped before its hand-over ran is not put anywhere.
//
// The thread starts with the first command. It asks for the highest real-time (SCHED_FIFO) priority the
// process's RLIMIT_RTPRIO allows (none when that is 0); at normal priority it asks instead for the shortest
// time slice and no timer slack, which need no privilege. It says once per process, on stderr, which
// scheduling class it runs in.
//
// Thread rules: everything below the constructor is called on the interface thread (context's), except
// clockNs, isDone, endsAt and hasQueuedBytes, which any thread may call. The writer's thread and those calls
// share the state under mutex_; the callbacks run without it. The destructor joins the thread.
class LineWriter : public ByteWriter {
public:
    // Writes one byte to the device from the writer's thread; false when the device cannot take it that
    // way now.
    using DirectWrite = std::function<bool(int value)>;
    // Told on the writer's thread that a byte went out directly, once its pause has been booked: whatever
    // it does there cannot lengthen that pause.
    using Written = std::function<void(int value)>;
    // Puts one byte on the line on the interface thread.
    using HandOver = std::function<void(int value)>;

    // Handed-over bytes run on context's thread, and only while context lives.
    LineWriter(DirectWrite direct, Written written, HandOver handOver, QObject* context);
    // Stops the thread; bytes still queued are dropped.
    ~LineWriter() override;
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    qint64 clockNs() const override { return monotonicNs(); }
    quint64 queue(const QList<CommandByte>& command, qint64 dueNs = 0) override;
    bool isDone(quint64 command) const override { return doneUpTo_.load() >= command; }
    std::optional<qint64> endsAt(quint64 command) const override;
    bool withdraw(quint64 command) override;
    bool hasQueuedBytes() const override;
    void drop() override;

    // The machine's monotonic clock in nanoseconds, as the writer keeps it.
    static qint64 monotonicNs();
    // The calling thread's time slice at normal priority, in nanoseconds, as the kernel tells it; 0 where it
    // tells none (before Linux 6.12, which gives a normal thread no slice of its own).
    static quint64 timeSliceNs();

private:
    struct Byte {
        int value;
        qint64 pauseAfterNs;
        quint64 command;
        bool last;
        // Not before this moment (a command's first byte; 0 for the others).
        qint64 dueNs;
    };

    void run();
    // Puts the byte on the line on the interface thread and waits until that is over; false when the
    // writer stops meanwhile. Called with the lock held; it is let go during the wait. A byte of an
    // earlier generation (dropped since it was taken from the queue) is not handed over.
    bool handOver(std::unique_lock<std::mutex>& lock, int value, quint64 generation);
    // The moment the next queued byte may go out. Called with the lock held and the queue not empty.
    qint64 nextDue() const;
    // Tells the interface thread that a command's last byte is out or a command is done (it may be waiting
    // for that).
    void wakeInterface();
    // The command whose pause has run out is done: the interface thread is told. Called with the lock held.
    void tellFinished();
    static void sleepUntil(qint64 dueNs);

    const DirectWrite direct_;
    const Written written_;
    const HandOver handOver_;
    QObject* const context_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Byte> queue_;
    bool byteInFlight_ = false;
    // The command whose last byte is out and whose pause is still running.
    quint64 finishing_ = 0;
    qint64 lineFreeAt_ = 0;
    // The command whose last byte went out last, and the end of the pause after it (0: none, or dropped).
    quint64 lastEnded_ = 0;
    qint64 lastEndNs_ = 0;
    // Every command up to this one has had its first byte taken from the queue.
    quint64 begunUpTo_ = 0;
    quint64 lastQueued_ = 0;
    // Changes with every drop: a byte that was on its way then no longer books the line.
    quint64 generation_ = 0;
    // Counts handed-over bytes the interface thread has finished.
    quint64 handOversDone_ = 0;
    bool stop_ = false;
    std::atomic<quint64> doneUpTo_{0};
    std::thread thread_;
};
