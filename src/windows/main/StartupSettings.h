#pragma once

#include <functional>

class BugReport;

// The general settings and the start information as the main window reads and shows them. The settings
// file's rules are SettingsFile's; this shows what it read on the main window and reports a file it cannot
// read. The start information file "StartInfoReq.txt" says whether the getting-started window opens at
// start-up.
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

    // The units of the shared settings on the speed gauge (its caption and scale), the needle at 0.
    void applyUnits();
    // The run mode of the shared settings on the tray option and its menu check mark: "Tray" on,
    // "TaskBar" and "Interactive" off, any other text leaves both alone.
    void applyRunMode();

    // Where the settings show on the main window, for the general setup window to show its changes.
    const Display& display() const { return display_; }

    // Reads the start information file into ShowStartInfo and answers whether it asks for the
    // getting-started window. A missing or unreadable file, or a line that is no Boolean, asks for nothing
    // and says no word.
    bool CheckStartInfo();

private:
    BugReport& bugReport_;
    Display display_;
};
