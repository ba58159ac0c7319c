#include "Application.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "EndProgram.h"
#include "Start.h"
#include "TerminationSignals.h"
#include "frmCom.h"
#include "frmMain.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    TerminationSignals::install();

    // The program's one link to the command station, handed to all that use it here. Never destroyed: a
    // wait may still be sending while the program ends.
    static CommandStationLink* const link = new CommandStationLink;
    // Command bytes leave from the link's own thread, on time whatever the windows are doing.
    CommandPacer::current().setWriter(&link->writer());
    // Ending the program, even from inside a wait, lets go of the port without a last byte.
    EndProgram::addHook([] { link->release(); });
    frmCom::instance().setMaker([] { return new frmCom(*link); });
    // A run cannot go on without its line: a port that goes away ends it.
    QObject::connect(link, &CommandStationLink::PortLost, link, [] {
        if (frmMain* main = frmMain::instance().existing()) main->PortLost();
    });

    Start::Main();
    return app.exec();
}
