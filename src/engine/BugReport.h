#pragma once

#include <QString>

// Where the file procedures send an error they trapped: the bug report window, shown without blocking the
// caller, after which the program goes on. The window layer hands it to the code that reads and writes
// files.
class BugReport {
public:
    virtual ~BugReport() = default;

    // Reports one trapped error; `problem` says what failed.
    virtual void show(const QString& problem) = 0;

    // The title of the bug report window.
    static inline const QString Title = QStringLiteral("Quorvex Design - Bug Report");
};
