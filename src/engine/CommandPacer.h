#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QtGlobal>
#include <functional>
#include <limits>
#include <optional>

class ByteWriter;
class Clock;
class Timer;

// One byte of a command and the time the command station needs before the next byte on the line.
struct CommandByte {
    int value = 0;
    int pauseAfterMs = 0;
    bool operator==(const CommandByte&) const = default;
};

// The one road to the command station. A command is handed over whole, as its bytes with the pause after
// each; commands go out in the order they were handed over and the bytes of two commands never mix, even
// when a button or a timer sends while another command is in one of its pauses (the program is single
// threaded, so such a sender runs inside the other command's wait).
//
// In the running program a writer thread owns the line (see ByteWriter): send() hands it the whole command
// and lets events run until the command's last byte is out and the pause after it is nearly over, so bytes
// leave on time whatever the interface thread is doing. Every gap on the line is then timed by the writer:
// the engine's time runs on the line's timeline (see timelineNs), its waits end a little before their
// moment on it, and the next command is handed over with that moment as its due time, so the interface
// thread's wake-up never lengthens a pause. Without a writer, or while a test's virtual clock is current, the
// pacer keeps the time itself on the calling thread: whoever is waiting (a command for its own bytes, or any
// of the engine's waits) sends the bytes that have fallen due and sleeps until the next one is due; a window
// timer does the same while bytes are queued, for the moments when the code that is waiting is not ours (a
// message box, a wait of another window). Either way waiting costs no processor time, and each caller of
// send() returns once its own last byte is out and the pause after it has passed.
//
// Times are kept in nanoseconds of the current clock; the engine's deadlines are given in its ticks.
class CommandPacer {
public:
    using Sender = std::function<void(int value)>;

    // The program's one pacer.
    static CommandPacer& current();

    // Where bytes go when the pacer keeps their time itself, which only tests on the virtual clock ask
    // for: they hand in a recorder. With no sender bytes are still paced, then dropped. Answers the sender
    // it replaces.
    //
    // The sender may let events run before it returns (the link's box on a closed port waits for the
    // user's OK). Until it returns no further byte goes out: the fallback timer and nested waits send
    // nothing, and a command handed over meanwhile is queued and send() returns at once, since it could not
    // finish before the call beneath it does. The next byte follows the return with its usual pause.
    Sender setSender(Sender sender);
    // The writer that takes over the line's timing while the machine's clock is current (the program
    // installs the link's); nullptr leaves the timing to the pacer. Answers the writer it replaces.
    ByteWriter* setWriter(ByteWriter* writer);

    // Queues the command behind every byte already waiting, then lets events run until its last byte is
    // out and the pause after that byte has passed (with the writer: nearly passed, the rest is on the
    // timeline). An empty command returns at once.
    //
    // Given `withdrawn`, a command handed to the writer ahead of its moment is taken back, and send() returns
    // at once, when that answers true before the command's first byte is out (a stop pressed meanwhile):
    // no byte of it goes out. A command that has begun goes out whole.
    void send(const QList<CommandByte>& command, const std::function<bool()>& withdrawn = {});

    // Lets events run until the tick count reaches deadline, sending whatever falls due meanwhile; the
    // thread sleeps in between. Every wait of the route engine goes through here.
    //
    // Given a `stop`, it ends early once that answers true. It is asked after each batch of events, so a stop
    // that arrives as an event (a button) ends the wait at once, while a wait that nothing disturbs sleeps
    // through to its deadline.
    void waitUntil(qint64 deadline, const std::function<bool()>& stop = {});

    // The engine's now, in nanoseconds of the current clock. With the writer it is the line's timeline: the
    // moment the last command's pause ends, or the last timeline wait's deadline, when that is still ahead
    // or only a little past (the interface thread woke late); otherwise, and without a writer, the clock.
    qint64 timelineNs() const;
    // waitUntil on the timeline, in nanoseconds: with the writer it returns a little before the deadline
    // (so the command that follows is handed over in time) and the deadline is the timeline's now from then.
    // Without the writer it is waitUntil.
    void waitOnTimeline(qint64 deadlineNs, const std::function<bool()>& stop = {});

    // Sends every byte whose time has come.
    void sendDue();

    // Bytes are waiting to go out.
    bool hasQueuedBytes() const;

    // Drops every queued byte and forgets the line's timing, for a fresh start (a new clock in tests, or the
    // program ending). A caller still waiting for dropped bytes returns.
    void reset();

private:
    struct QueuedByte {
        int value;
        qint64 pauseAfterNs;
        quint64 command;
        bool lastOfCommand;
    };

    // The writer keeps the time: it is installed and the machine's clock is current.
    bool writerKeepsTime() const;
    void sendThroughWriter(const QList<CommandByte>& command, const std::function<bool()>& withdrawn);
    // The timeline's moment when it is not the clock's now.
    std::optional<qint64> anchor() const;
    // Sets the fallback timer for the next due byte; restart also when it is set already (a new clock).
    void armTimer(bool restart);
    // The line's timing belongs to one clock: a new clock (tests install one per case) starts it afresh.
    void followClock();
    // Sleeps, letting events run, until the clock reaches wakeNs (at least one millisecond); with
    // untilEvent it returns earlier, as soon as some event has run.
    static void sleepUntil(qint64 wakeNs, bool untilEvent = false);

    Sender sender_;
    ByteWriter* writer_ = nullptr;
    QList<QueuedByte> queue_;
    // Commands whose last byte is out, with the time at which the pause after it ends.
    QHash<quint64, qint64> finished_;
    // Commands handed over while a byte was being handed over: nobody waits for them to finish.
    QSet<quint64> unwaited_;
    quint64 nextCommand_ = 1;
    // The sender is running: a byte is being handed over.
    bool handingOver_ = false;
    qint64 lineFreeAt_ = std::numeric_limits<qint64>::min();
    qint64 lastSentAt_ = std::numeric_limits<qint64>::min();
    const Clock* clock_ = nullptr;
    Timer* timer_ = nullptr;
    qint64 timerSetFor_ = 0;
    // The end of the last command's pause or the last timeline wait's deadline, with the writer.
    std::optional<qint64> anchor_;
    // The writer's clock minus ours.
    qint64 writerOffsetNs_ = 0;
};
