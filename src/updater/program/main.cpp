#include "Application.h"
#include "MessageBox.h"
#include "UpdateProgram.h"
#include "WindowInstance.h"
#include "frmFernwick.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    setProgramTitle(QStringLiteral("Fernwick"));
    // The update window is the program: Done closes it and, as the last window, ends Fernwick.
    static WindowInstance<frmFernwick> window([] { return new frmFernwick(UpdateProgram::updater()); });
    window->show();
    return app.exec();
}
