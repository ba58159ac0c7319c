#include "Application.h"
#include "WindowInstance.h"
#include "frmClockAnalog.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    // Closing the clock window releases it and, as the last window, ends the program.
    static WindowInstance<frmClockAnalog> clockWindow;
    clockWindow->show();
    return app.exec();
}
