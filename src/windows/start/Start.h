#pragma once

// Start-up of the main program.
namespace Start {

// The message a second copy shows before it ends.
inline constexpr const char* kAlreadyRunning =
    "Velquin Solvanti is already running. Please close previous RUNS !";

// The program's entry point: refuses a second running copy, makes the program folder the current
// directory and shows the splash window; from then on the program runs in window events.
void Main();

// Loads and shows the main window (the splash window's timer calls it).
void ShowMainWindow();

}  // namespace Start
