#pragma once

// Header only: the support library does not link the engine, only the tests that include this do.

#include <QList>
#include <QString>
#include <QStringList>

#include "Clock.h"
#include "CommandPacer.h"

// Test stand-in for the command station: takes the pacer's bytes in place of the link and notes each with
// the clock's tick at the moment it went out. Installs itself for its lifetime and starts the pacer afresh,
// so every test begins with an empty line.
class PacerRecorder {
public:
    struct Sent {
        int value;
        qint64 tick;
        bool operator==(const Sent&) const = default;
    };

    PacerRecorder() {
        CommandPacer::current().reset();
        // The pacer keeps the time on the test's clock, not a writer thread.
        previousWriter_ = CommandPacer::current().setWriter(nullptr);
        previous_ = CommandPacer::current().setSender([this](int value) {
            sent_.append({value, Clock::current().tickCount()});
            if (onSend_) onSend_(value);
        });
    }
    ~PacerRecorder() {
        CommandPacer::current().reset();
        CommandPacer::current().setSender(previous_);
        CommandPacer::current().setWriter(previousWriter_);
    }
    PacerRecorder(const PacerRecorder&) = delete;
    PacerRecorder& operator=(const PacerRecorder&) = delete;

    const QList<Sent>& sent() const { return sent_; }
    QList<int> bytes() const {
        QList<int> values;
        for (const Sent& s : sent_) values.append(s.value);
        return values;
    }
    // Milliseconds between each byte and the one before it (the first byte counts from `from`).
    QList<qint64> gaps(qint64 from) const {
        QList<qint64> result;
        for (const Sent& s : sent_) {
            result.append(s.tick - from);
            from = s.tick;
        }
        return result;
    }
    // "value@tick-from" for each byte, for readable failure messages.
    QString trace(qint64 from = 0) const {
        QStringList parts;
        for (const Sent& s : sent_) parts.append(QStringLiteral("%1@%2").arg(s.value).arg(s.tick - from));
        return parts.join(QLatin1Char(' '));
    }
    void clear() { sent_.clear(); }
    // Runs as each byte goes out (a handler that sends in the middle of another command, say).
    void onSend(std::function<void(int)> action) { onSend_ = std::move(action); }

private:
    QList<Sent> sent_;
    CommandPacer::Sender previous_;
    ByteWriter* previousWriter_ = nullptr;
    std::function<void(int)> onSend_;
};
