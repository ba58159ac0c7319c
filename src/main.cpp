#include "Application.h"
#include "Start.h"
#include "WindowInstance.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    static WindowInstance<frmMain> mainWindow;
    Start::setMainWindowLoader([] { mainWindow->show(); });
    Start::Main();
    return app.exec();
}
