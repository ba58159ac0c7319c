// The host program: controlhost [library [registered name]] loads, registers and creates at once.
#include <QApplication>

#include "HostWindow.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    HostWindow window;
    const QStringList args = application.arguments();
    if (args.size() > 1 && window.openLibrary(args.at(1)) && args.size() > 2) window.create(args.at(2));
    window.show();
    return application.exec();
}
