#pragma once

#include <QList>
#include <QString>

#include "Shell.h"

// Test shell: records every document, link and program instead of opening or starting it, and answers
// success unless told to fail. Installs itself for its lifetime. An opener that gets going and then fails
// is played with openerFails(), one that ends having opened its target with openerOpens().
class RecordingShell : public Shell {
public:
    enum class Kind { Open, Start };
    struct Call {
        Kind kind;
        QString target;
        Failed failedLater;  // empty for programs and for callers that do not listen
        Opened openedLater;
    };

    RecordingShell();
    ~RecordingShell() override;

    using Shell::open;
    bool open(const QString& target, Failed failedLater, Opened openedLater) override;
    bool startProgram(const QString& path) override;

    // Every later call answers this.
    void setSucceeds(bool succeeds) { succeeds_ = succeeds; }
    // The opener of the last open call ends in failure: its caller hears of it now.
    void openerFails();
    // The opener of the last open call ends having opened it: its caller hears of it now.
    void openerOpens();

    const QList<Call>& calls() const { return calls_; }
    QStringList opened() const;
    QStringList started() const;
    void clear() { calls_.clear(); }

private:
    QList<Call> calls_;
    bool succeeds_ = true;
};
