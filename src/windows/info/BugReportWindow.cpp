/*
 * The problem is added before the shared window is shown and raised.
 */
#include "BugReportWindow.h"

#include "frmBugReport.h"

void BugReportWindow::show(const QString& problem) {
    frmBugReport* window = frmBugReport::instance().get();
    window->addProblem(problem);
    window->show();
    window->raise();
}
