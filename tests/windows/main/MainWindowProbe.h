#pragma once

#include "frmMain.h"

// What the main window keeps to itself, reached by its tests: the concern that opens the other windows.
class MainWindowProbe {
public:
    static WindowOpener& windows(frmMain& main) { return *main.windows_; }
};
