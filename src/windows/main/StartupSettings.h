#pragma once

#include <QString>
#include <functional>

class BugReport;

// The general settings and the start information, read when the main window is set up. The settings file
// "solvsetup.txt" holds one record a line, six fields joined by ";": sound on, function kind, English
// units, momentum factor, run mode, power control of scheduled runs; the last line wins. The start
// information file "StartInfoReq.txt" says whether the getting-started window opens at start-up.
class StartupSettings {
public:
    // Where the settings show on the main window: the speed gauge's units and the tray option's check mark,
    // both drawn by the concerns that own those controls.
    struct Display {
        std::function<void(bool englishUnits)> showUnits;
        std::function<void(bool tray)> showTrayOption;
    };

    // bugReport takes a settings file that cannot be read.
    StartupSettings(BugReport& bugReport, Display display);

    // Reads the settings file into the shared variables and shows the units on the speed gauge and the
    // run mode on the tray option. A missing file is created empty. A file that cannot be read, or a
    // record whose Boolean field is not a Boolean, opens the bug report window; the values read before
    // the fault stay, and the gauge, the tray option and the momentum factor are then left as they were.
    void LoadSetups();

    // Reads the start information file into ShowStartInfo and answers whether it asks for the
    // getting-started window. A missing or unreadable file, or a line that is no Boolean, asks for nothing
    // and says no word.
    bool CheckStartInfo();

private:
    void applyRunMode();

    BugReport& bugReport_;
    Display display_;
};
