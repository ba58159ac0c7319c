#pragma once

#include <QString>
#include <functional>

// Where the file procedures of the main window send an error they trapped: the bug report window, shown
// without blocking the caller, after which the program goes on. The window belongs to the auxiliary
// windows and installs itself here; until it does, a plain message box tells the user what went wrong.
namespace BugReport {

using Handler = std::function<void(const QString& problem)>;

// Reports one trapped error; `problem` says what failed, for the stand-in box.
void show(const QString& problem);

// Installs the bug report window; an empty handler puts the message box back.
void setHandler(Handler handler);

// The title of the bug report window, which the stand-in box borrows.
inline const QString Title = QStringLiteral("Quorvex Design - Bug Report");

}  // namespace BugReport
