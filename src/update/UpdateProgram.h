#pragma once

#include <QString>
#include <cstdint>
#include <functional>

// What sets the update window of one program apart: its question when a newer version is found, its words
// when the user says No, its progress bar's design, and what Yes does. The main program closes itself so
// that the update program can replace it; the update program installs the new version.
struct UpdateProgram {
    struct Message {
        QString title;
        QString prompt;
        QString cursorFile;  // relative to the program folder
    };

    Message question;
    Message canceled;
    std::uint32_t progressEndColour = 0;
    int progressMax = 100;
    QString progressTip;
    // The main program's Yes; empty in the update program, whose Yes installs. Answers whether the program
    // is closing: the user may still keep it (a route with unsaved edits, and Cancel).
    std::function<bool()> closeForUpdate;

    bool installs() const { return !closeForUpdate; }

    // The main program's window; closeForUpdate shows the shutdown splash and hides the windows.
    static UpdateProgram mainProgram(std::function<bool()> closeForUpdate);
    // Fernwick's window.
    static UpdateProgram updater();
};
