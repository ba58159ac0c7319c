/*
 * Shows a reported problem in a critical message box under Title.
 */
#include "BugReportBox.h"

#include "MessageBox.h"

void BugReportBox::show(const QString& problem) {
    MsgBox(problem, MsgBoxStyle::Critical, Title);
}
