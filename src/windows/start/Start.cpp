#include "Start.h"

#include <QApplication>
#include <QDir>
#include <memory>

#include "EndProgram.h"
#include "Globals.h"
#include "InstanceLock.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "frmMain.h"
#include "frmSplash.h"

namespace {
// Held for the whole run: while it is held, a second copy refuses to start.
std::unique_ptr<InstanceLock> instanceLock;
}  // namespace

namespace Start {

void Main() {
    Globals::reset();
    auto lock = std::make_unique<InstanceLock>(InstanceLock::defaultPath());
    // A lock that cannot be made (an unwritable configuration folder) tells nothing; the copy starts.
    if (lock->tryAcquire() == InstanceLock::State::Taken) {
        MsgBox(QString::fromLatin1(kAlreadyRunning), MsgBoxStyle::OKOnly | MsgBoxStyle::Exclamation,
               QStringLiteral("Solvanti"));
        endProgram();
        return;
    }
    instanceLock = std::move(lock);

    // Files are named relative to the program folder; where it cannot be entered the program carries on
    // in the folder it was started from.
    QDir::setCurrent(ProgramFolder::path());

    frmSplash::instance()->show();

    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

void ShowMainWindow() {
    frmMain::instance()->show();
}

}  // namespace Start
