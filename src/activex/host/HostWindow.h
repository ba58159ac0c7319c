#pragma once

#include <QImage>
#include <QMainWindow>
#include <optional>

#include "ControlHost.h"

class QAction;
class QLineEdit;
class QPlainTextEdit;

// The host program's window: a stage the control is placed on, a log of what happened (results, errors,
// events, property notifications) and a line for commands to the control (see HostCommand). The menus
// load, register and unregister a library, create a control by its registered name, switch between
// designing and running, and save or load the control's settings.
class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(QWidget* parent = nullptr);
    ~HostWindow() override;

    ControlHost& host() { return host_; }
    // Loads and registers a library; answers false after logging why not.
    bool openLibrary(const QString& path);
    bool create(const QString& progId);
    // Runs one command line; its result, or why it is not a command, or its error number, goes to the log.
    void runCommand(const QString& line);
    QString logText() const;

private:
    // Pictures typed as @path: far beyond any picture a control shows.
    static constexpr qint64 kLargestPicture = 64 * 1024 * 1024;

    void log(const QString& line);
    void logRegistryProblem();
    // What the registry holds about the control's class: type library, file version, enumerations, help
    // strings.
    void logTypeInformation();
    // The picture in the file, or nothing after logging why not.
    std::optional<QImage> readPicture(const QString& path);
    void chooseLibrary();
    void chooseClass();
    void saveSettings();
    void loadSettings();
    void setDesignMode(bool designing);

    ControlHost host_;
    QWidget* stage_;
    QPlainTextEdit* log_;
    QLineEdit* command_;
    QAction* designMode_;
};
