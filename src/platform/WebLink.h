#pragma once

#include <QString>

// Web pages and mail links handed to the desktop. Like a help page, a link that cannot be opened is never a
// silent click: the user is told so and given the address, to open or write to by other means.
class WebLink {
public:
    // Opens a web address or a "mailto:" link through the current shell. When it cannot be handed over, or
    // the desktop's opener later ends without opening it, a box says so and names the address. Answers
    // whether the link was handed over.
    static bool open(const QString& address);
};
