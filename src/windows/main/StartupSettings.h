#pragma once

#include <QString>
#include <functional>

class frmMain;

// The general settings and the start information, read when the main window is set up. The settings file
// "solvsetup.txt" holds one record a line, six fields joined by ";": sound on, function kind, English
// units, momentum factor, run mode, power control of scheduled runs; the last line wins. The start
// information file "StartInfoReq.txt" says whether the getting-started window opens at start-up.
class StartupSettings {
public:
    explicit StartupSettings(frmMain& main);

    // Reads the settings file into the shared variables and shows the units on the speed gauge and the
    // run mode on the tray option. A missing file is created empty. A file that cannot be read, or a
    // record whose Boolean field is not a Boolean, opens the bug report window; the values read before
    // the fault stay, and the gauge, the tray option and the momentum factor are then left as they were.
    void LoadSetups();

    // Opens the getting-started window when the start information file asks for it. A missing or
    // unreadable file, or a line that is no Boolean, leaves the window closed without a word.
    void CheckStartInfo();

    using Opener = std::function<void()>;
    // The getting-started window installs itself here; until it does, nothing opens.
    static void setGettingStartedOpener(Opener open);

private:
    void applyUnits();
    void applyRunMode();

    frmMain& main_;
};
