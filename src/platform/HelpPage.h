#pragma once

#include <QString>

// The program's help pages are HTML files of the program folder, handed to the desktop to show. A page
// that cannot be shown is never a silent click: the user is told so and where the file is, so that it can
// be opened by hand.
class HelpPage {
public:
    // Opens the page at path through the current shell. When it cannot be handed over, or the desktop's
    // opener later ends without showing it, a box says why and gives the file's full path. Answers whether
    // the page was handed over.
    static bool open(const QString& path);
};
