#pragma once

#include <QList>
#include <QString>

#include "Shell.h"

// Test shell: records every document, link and program instead of opening or starting it, and answers
// success unless told to fail. Installs itself for its lifetime.
class RecordingShell : public Shell {
public:
    enum class Kind { Open, Start };
    struct Call {
        Kind kind;
        QString target;
    };

    RecordingShell();
    ~RecordingShell() override;

    bool open(const QString& target) override;
    bool startProgram(const QString& path) override;

    // Every later call answers this.
    void setSucceeds(bool succeeds) { succeeds_ = succeeds; }

    const QList<Call>& calls() const { return calls_; }
    QStringList opened() const;
    QStringList started() const;
    void clear() { calls_.clear(); }

private:
    QList<Call> calls_;
    bool succeeds_ = true;
};
