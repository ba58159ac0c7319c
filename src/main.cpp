#include "Application.h"
#include "Start.h"
#include "TerminationSignals.h"
#include "WindowInstance.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    TerminationSignals::install();
    static WindowInstance<frmMain> mainWindow;
    Start::setMainWindowLoader([] { mainWindow->show(); });
    Start::Main();
    return app.exec();
}
