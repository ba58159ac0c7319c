/*
 * Records open and start requests in one list and answers each with succeeds_. The callbacks of an
 * open call are kept with its record until openerFails() or openerOpens() plays the outcome, which
 * uses up both.
 */
#include "RecordingShell.h"

#include <utility>

RecordingShell::RecordingShell() {
    Shell::setCurrent(this);
}

RecordingShell::~RecordingShell() {
    if (&Shell::current() == this) Shell::setCurrent(nullptr);
}

bool RecordingShell::open(const QString& target, Failed failedLater, Opened openedLater) {
    // Recorded even when the answer is false.
    calls_.append({Kind::Open, target, std::move(failedLater), std::move(openedLater)});
    return succeeds_;
}

bool RecordingShell::startProgram(const QString& path) {
    calls_.append({Kind::Start, path, {}, {}});
    return succeeds_;
}

void RecordingShell::openerFails() {
    // Searches from the newest call back: with an open followed by a program start, the start is
    // skipped and the open is chosen.
    for (qsizetype i = calls_.size() - 1; i >= 0; --i) {
        if (calls_[i].kind != Kind::Open) continue;
        // An opener ends once.
        const Failed failed = std::exchange(calls_[i].failedLater, Failed());
        // Both callbacks leave the record before the local copy runs, so the callback may itself
        // open something or clear the calls.
        calls_[i].openedLater = {};
        if (failed) failed();
        return;
    }
}

void RecordingShell::openerOpens() {
    for (qsizetype i = calls_.size() - 1; i >= 0; --i) {
        if (calls_[i].kind != Kind::Open) continue;
        const Opened opened = std::exchange(calls_[i].openedLater, Opened());
        calls_[i].failedLater = {};
        if (opened) opened();
        return;
    }
}

QStringList RecordingShell::opened() const {
    QStringList result;
    for (const Call& call : calls_)
        if (call.kind == Kind::Open) result.append(call.target);
    return result;
}

QStringList RecordingShell::started() const {
    QStringList result;
    for (const Call& call : calls_)
        if (call.kind == Kind::Start) result.append(call.target);
    return result;
}
