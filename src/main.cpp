#include "Application.h"
#include "Start.h"
#include "TerminationSignals.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    TerminationSignals::install();
    Start::Main();
    return app.exec();
}
