#pragma once

// Header only: the support library does not link the windows, only the tests that include this do.

#include <QCoreApplication>
#include <QStringList>

#include "frmBugReport.h"

// The trapped errors the bug report window shows now, one entry each; empty when it is not open.
inline QStringList shownBugReports() {
    const frmBugReport* window = frmBugReport::instance().existing();
    return window ? window->problems() : QStringList();
}

// Closes the bug report window, so the next case starts without one.
inline void closeBugReports() {
    frmBugReport::instance().unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
