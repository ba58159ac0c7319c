#pragma once

#include "frmMain.h"

// What the main window keeps to itself, reached by its tests: the concerns a test drives where no control
// of the window does what it needs (setting a state up, or a procedure that runs without a click).
class MainWindowProbe {
public:
    static WindowOpener& windows(frmMain& main) { return *main.windows_; }
    static PowerSequence& power(frmMain& main) { return *main.power_; }
    static CategoryTabs& tabs(frmMain& main) { return *main.tabs_; }
    static RouteFileMenus& fileMenus(frmMain& main) { return *main.fileMenus_; }
    static Dashboard& dashboard(frmMain& main) { return *main.dashboard_; }
    static ScheduleControls& scheduleControls(frmMain& main) { return *main.scheduleControls_; }
    static StartupSettings& settings(frmMain& main) { return *main.settings_; }
    static StepEditorPanels& stepEditor(frmMain& main) { return *main.stepEditor_; }
    static DeviceCommands& commands(frmMain& main) { return *main.commands_; }
    // Every timer of the window.
    static std::array<Timer*, 28> timers(const frmMain& main) { return main.timers(); }
};
