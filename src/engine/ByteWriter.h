#pragma once

#include <QList>
#include <QtGlobal>

struct CommandByte;

// A writer that puts the pacer's bytes on the line from a thread of its own and keeps their pauses on the
// machine's clock, so a busy or late interface thread cannot move a byte. The pacer hands it whole
// commands and waits, letting events run, until each is done; the writer posts an event to the interface
// thread whenever a command is done, so that wait sleeps instead of polling.
class ByteWriter {
public:
    virtual ~ByteWriter() = default;

    // Queues the command behind every command queued before and answers at once with its number (numbers
    // only grow). Called on the interface thread.
    virtual quint64 queue(const QList<CommandByte>& command) = 0;
    // The command's last byte is out and the pause after it has passed, or the command was dropped.
    virtual bool isDone(quint64 command) const = 0;
    // Bytes are waiting to go out, or one is on its way.
    virtual bool hasQueuedBytes() const = 0;
    // Drops every queued byte and forgets the line's timing; every command handed over counts as done.
    virtual void drop() = 0;
};
