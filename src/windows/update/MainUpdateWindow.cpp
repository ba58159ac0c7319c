#include "MainUpdateWindow.h"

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

void closeForUpdate() {
    frmSplashShutDown::instance()->show();
    if (frmFernwick* window = instance().existing()) window->hide();
    if (frmMain* main = frmMain::instance().existing()) main->hide();
}

}  // namespace MainUpdateWindow
