#pragma once

#include <QString>

// The desktop shell: opens documents, web pages and mail links with whatever the desktop uses for them, and
// starts other programs of the installation. Replaceable in tests.
class Shell {
public:
    virtual ~Shell() = default;

    // Opens a local file, a web address or a mail link ("mailto:..."). Answers False when nothing could
    // open it: a local file that is missing, or a link no program of the desktop takes.
    virtual bool open(const QString& target) = 0;
    // Starts the program at this path with no arguments and does not wait for it; every call starts one
    // more copy. Answers False when it could not be started (missing, not executable).
    virtual bool startProgram(const QString& path) = 0;

    static Shell& current();
    // nullptr puts the desktop shell back.
    static void setCurrent(Shell* shell);

    // The address the desktop is handed for a target: web and mail links as they stand, anything else as a
    // local file (backslashes read as folder separators).
    static QString urlFor(const QString& target);
};

class DesktopShell : public Shell {
public:
    bool open(const QString& target) override;
    bool startProgram(const QString& path) override;
};
