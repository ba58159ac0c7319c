#pragma once

// Header only: the support library does not link the engine, only the tests that include this do.

#include <QList>
#include <functional>
#include <map>
#include <optional>

#include "ByteWriter.h"
#include "Clock.h"
#include "CommandPacer.h"

// A writer thread's stand-in on the machine's clock, whose commands go out when the test says: it notes
// each command with the due time it was handed over with, and a command it lets out is out at once, the
// pause after its last byte ending `endsAfterNs` later. Its clock runs a fixed offset from the program's,
// as the real writer's does. Installs itself in the pacer for its lifetime, starting and ending with an
// empty line.
class ScriptedByteWriter : public ByteWriter {
public:
    struct Handed {
        QList<CommandByte> bytes;
        qint64 dueNs;
    };

    ScriptedByteWriter() {
        CommandPacer::current().reset();
        previous_ = CommandPacer::current().setWriter(this);
    }
    ~ScriptedByteWriter() override {
        CommandPacer::current().reset();
        CommandPacer::current().setWriter(previous_);
    }
    ScriptedByteWriter(const ScriptedByteWriter&) = delete;
    ScriptedByteWriter& operator=(const ScriptedByteWriter&) = delete;

    // Called as each command is handed over, with its number; it may hold the command back.
    std::function<void(quint64)> onQueue;
    // How long after a command goes out the pause after its last byte ends.
    qint64 endsAfterNs = 0;

    static constexpr qint64 kOffsetNs = 5'000'000'000;

    qint64 clockNs() const override { return Clock::system().tickNanoseconds() + kOffsetNs; }
    quint64 queue(const QList<CommandByte>& command, qint64 dueNs) override {
        const quint64 id = quint64(handed_.size()) + 1;
        handed_.append({command, dueNs});
        held_ = false;
        if (onQueue) onQueue(id);
        if (!held_) letOut(id);
        return id;
    }
    // Keeps the command being handed over from going out (call from onQueue).
    void hold() { held_ = true; }
    // The held command's first byte is out; the rest follows with letOut.
    void begin(quint64 id) { begun_.append(id); }
    // The held command goes out now.
    void letOut(quint64 id) { ends_[id] = clockNs() + endsAfterNs; }
    bool isDone(quint64 id) const override {
        const auto end = ends_.find(id);
        return withdrawn_.contains(id) || (end != ends_.end() && clockNs() >= end->second);
    }
    std::optional<qint64> endsAt(quint64 id) const override {
        const auto end = ends_.find(id);
        if (end == ends_.end()) return std::nullopt;
        return end->second;
    }
    bool withdraw(quint64 id) override {
        asked_.append(id);
        if (ends_.count(id) || begun_.contains(id)) return false;
        withdrawn_.append(id);
        return true;
    }
    bool hasQueuedBytes() const override { return false; }
    void drop() override {}

    const QList<Handed>& handed() const { return handed_; }
    const QList<quint64>& withdrawn() const { return withdrawn_; }
    // Every command the pacer asked to take back, taken or not.
    const QList<quint64>& asked() const { return asked_; }

private:
    ByteWriter* previous_ = nullptr;
    QList<Handed> handed_;
    std::map<quint64, qint64> ends_;
    QList<quint64> withdrawn_;
    QList<quint64> asked_;
    QList<quint64> begun_;
    bool held_ = false;
};
