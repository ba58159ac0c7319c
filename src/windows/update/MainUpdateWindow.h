#pragma once

#include "WindowInstance.h"

class frmFernwick;

// The main program's update window: the update window both programs share, handed the main program's
// question and its answer to Yes, which shows the shutdown splash and hides the windows so that the update
// program can replace the main program once it has ended.
namespace MainUpdateWindow {

WindowInstance<frmFernwick>& instance();

// Yes to the update: the shutdown splash comes up, this window and the main window go. Answers false, and
// changes nothing, when the user keeps the program at the question about a route's unsaved edits.
bool closeForUpdate();

}  // namespace MainUpdateWindow
