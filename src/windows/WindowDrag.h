#pragma once

class QWidget;

namespace Globals {

// Called from a mouse-down handler of a window without a caption: the window follows the mouse until the
// button is released, as if its caption had been grabbed.
void DragWindow(QWidget* form);

}  // namespace Globals
