#pragma once

#include <QString>
#include <functional>

// The desktop shell: opens documents, web pages and mail links with whatever the desktop uses for them, and
// starts other programs of the installation. Replaceable in tests.
class Shell {
public:
    // Called at most once, on the interface thread, when the desktop's opener has ended without opening
    // what it was handed (no browser, no mail program, a page it could not read).
    using Failed = std::function<void()>;
    // Called at most once, on the interface thread, when the opener has ended having opened it.
    using Opened = std::function<void()>;

    virtual ~Shell() = default;

    // Opens a local file, a web address or a mail link ("mailto:..."). Answers False when it is plain at
    // once that nothing can open it: a local file that is missing, or no opener on this computer. The
    // opener itself may take its time (it may even stay until the page is closed), so whether it managed
    // is told later: through failedLater when it did not, through openedLater when it did.
    virtual bool open(const QString& target, Failed failedLater, Opened openedLater) = 0;
    bool open(const QString& target, Failed failedLater) { return open(target, std::move(failedLater), {}); }
    bool open(const QString& target) { return open(target, {}, {}); }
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

// Hands targets to the desktop's opener program (xdg-open) and watches how it ends. An opener still
// running when the program ends is left running, with whatever it has opened.
class DesktopShell : public Shell {
public:
    // opener: the program that opens a target given as its one argument, found on the PATH unless it is
    // a path itself.
    explicit DesktopShell(QString opener = QStringLiteral("xdg-open"));

    using Shell::open;
    bool open(const QString& target, Failed failedLater, Opened openedLater) override;
    bool startProgram(const QString& path) override;

private:
    QString opener_;
};
