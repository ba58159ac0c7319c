#pragma once

// Header only: the support library does not link the engine, only the tests that include this do.

#include <QStringList>

#include "BugReport.h"

// The file errors the engine reported, kept for its tests instead of shown.
class RecordingBugReport : public BugReport {
public:
    QStringList problems;
    void show(const QString& problem) override { problems << problem; }
};
