#pragma once

#include "BugReport.h"

// The bug report as a plain message box under the bug report window's title, which tells the user what
// went wrong; the main window reports through it while the bug report window is not part of the program.
class BugReportBox : public BugReport {
public:
    void show(const QString& problem) override;
};
