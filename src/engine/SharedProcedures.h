#pragma once

#include <QString>

// The small procedures every window of the main program shares, beside the shared variables (the window
// drag is with the windows, in WindowDrag.h).
namespace Globals {

// True when the path names a plain file that can be opened for reading; it is opened and closed again,
// never read, never created. A pipe or a device is never opened (that could wait for ever, or move a
// serial line), so it answers False.
bool CanOpenFile(const QString& path);

// True when the path names a plain file (a folder or a hidden file does not count); a name with the
// wildcards * and ? counts when any plain file in its folder matches. Letter case does not matter.
bool FileIsPresent(const QString& path);

// The TRAY option of "VelquinSV.ini" in the program folder: minimising the main window hides it behind
// the tray icon. Anything but "True" is read as False and stored back as "False".
bool GetTrayOption();
// False when the INI file could not be written: the option then stays what the file says.
bool SetTrayOption(bool flag);
// Tells the user that the tray option could not be stored, and names the INI file.
void ReportTrayOptionNotStored();

}  // namespace Globals
