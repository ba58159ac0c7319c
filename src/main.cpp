#include "Application.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "Start.h"
#include "TerminationSignals.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    TerminationSignals::install();
    // Command bytes leave from the link's own thread, on time whatever the windows are doing.
    CommandPacer::current().setWriter(&CommandStationLink::current().writer());
    Start::Main();
    return app.exec();
}
