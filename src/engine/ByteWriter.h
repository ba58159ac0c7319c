#pragma once

#include <QList>
#include <QtGlobal>
#include <optional>

struct CommandByte;

// A writer that puts the pacer's bytes on the line from a thread of its own and keeps their pauses on the
// machine's clock, so a busy or late interface thread cannot move a byte. The pacer hands it whole
// commands, each with the moment its first byte is due, and waits, letting events run, until the last byte
// is out and the pause after it is nearly over; the writer posts an event to the interface thread when a
// command's last byte is out and when a command is done, so that wait sleeps instead of polling.
//
// Times are on the writer's own clock (clockNs), which runs at the rate of the machine's monotonic clock.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;

    // The writer's clock in nanoseconds.
    virtual qint64 clockNs() const = 0;
    // Queues the command behind every command queued before and answers at once with its number (numbers
    // only grow). Its first byte goes out once the line is free and dueNs has come (0: as soon as the line
    // is free). Called on the interface thread.
    virtual quint64 queue(const QList<CommandByte>& command, qint64 dueNs = 0) = 0;
    // The command's last byte is out and the pause after it has passed, or the command was dropped.
    virtual bool isDone(quint64 command) const = 0;
    // Once the command's last byte is out: the moment the pause after it ends, until a later command's last
    // byte is out or the line is dropped. Nothing before, and nothing for a command that never went out.
    virtual std::optional<qint64> endsAt(quint64 command) const = 0;
    // Takes the command back if none of its bytes has gone out yet; false, and nothing changed, once one
    // has (a command that has begun goes out whole).
    virtual bool withdraw(quint64 command) = 0;
    // Bytes are waiting to go out, or one is on its way.
    virtual bool hasQueuedBytes() const = 0;
    // Drops every queued byte and forgets the line's timing; every command handed over counts as done.
    virtual void drop() = 0;
};
