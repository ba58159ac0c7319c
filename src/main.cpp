#include <QApplication>

#include "Start.h"
#include "WindowInstance.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    static WindowInstance<frmMain> mainWindow;
    Start::setMainWindowLoader([] { mainWindow->show(); });
    Start::Main();
    return app.exec();
}
