#include "MainUpdateWindow.h"

#include "EndProgram.h"
#include "UpdateProgram.h"
#include "frmFernwick.h"
#include "frmMain.h"
#include "frmSplashShutDown.h"

namespace MainUpdateWindow {

WindowInstance<frmFernwick>& instance() {
    static WindowInstance<frmFernwick> window(
        [] { return new frmFernwick(UpdateProgram::mainProgram(&MainUpdateWindow::closeForUpdate)); });
    return window;
}

bool closeForUpdate() {
    // The program ends once Fernwick has started, and Fernwick replaces it: a route with unsaved edits is
    // saved or given up now, and a Cancel leaves the program as it is, not updated.
    if (!EndProgram::mayEnd()) return false;
    frmSplashShutDown::instance()->show();
    if (frmFernwick* window = instance().existing()) window->hide();
    if (frmMain* main = frmMain::instance().existing()) main->hide();
    return true;
}

}  // namespace MainUpdateWindow
