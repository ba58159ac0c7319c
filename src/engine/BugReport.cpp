/*
 * Passes a trapped error to the installed handler and stops there; with no handler set, a critical
 * message box shows it instead.
 */
#include "BugReport.h"

#include "MessageBox.h"

namespace {
BugReport::Handler& installedHandler() {
    static BugReport::Handler handler;
    return handler;
}
}  // namespace

void BugReport::show(const QString& problem) {
    if (const Handler& handler = installedHandler()) {
        handler(problem);
        return;
    }
    MsgBox(problem, MsgBoxStyle::Critical, Title);
}

void BugReport::setHandler(Handler handler) {
    installedHandler() = std::move(handler);
}
