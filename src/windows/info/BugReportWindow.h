#pragma once

#include "BugReport.h"

// The bug report as its window: a trapped error opens the bug report window without blocking the caller
// (or adds to it when it is open already), and the program goes on.
class BugReportWindow : public BugReport {
public:
    void show(const QString& problem) override;
};
