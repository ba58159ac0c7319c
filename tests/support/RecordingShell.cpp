#include "RecordingShell.h"

RecordingShell::RecordingShell() {
    Shell::setCurrent(this);
}

RecordingShell::~RecordingShell() {
    if (&Shell::current() == this) Shell::setCurrent(nullptr);
}

bool RecordingShell::open(const QString& target) {
    calls_.append({Kind::Open, target});
    return succeeds_;
}

bool RecordingShell::startProgram(const QString& path) {
    calls_.append({Kind::Start, path});
    return succeeds_;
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
