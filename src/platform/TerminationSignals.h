#pragma once

// SIGTERM (a shutdown, a plain kill) and SIGINT (Ctrl+C in the terminal) end the program the way closing
// its window does, through endProgram(): the end hooks run, so the serial port is let go and its lock file
// removed, instead of the process vanishing with the port's lock left behind.
//
// The signal handler only writes a byte into a pipe; the event loop (also the one inside any wait that
// lets events run) reads it and ends the program from there, where ending is safe. A second signal that
// arrives before the first was handled (the program is not letting events run) ends the process the
// system's way, so it can always be stopped.
namespace TerminationSignals {

// Call once, after the application object exists.
void install();

}  // namespace TerminationSignals
