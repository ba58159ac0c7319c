#pragma once

#include <QString>

// The program's help pages are HTML files of the program folder, handed to the desktop to show. A page
// that cannot be shown is never a silent click: the user is told so and where the file is, so that it can
// be opened by hand.
class HelpPage {
public:
    // Opens the page at path through the current shell; on failure shows why and the file's full path.
    // Answers whether the page was handed over.
    static bool open(const QString& path);
};
