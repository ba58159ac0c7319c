#pragma once

#include <QObject>
#include <array>
#include <functional>

class DeviceCommands;
class QAction;
class QWidget;
class RouteSteps;
class StartupSettings;
class StepListEditor;
class Toolbar;
struct MainState;

// The program's windows that the main window opens: from its menus, its main toolbar, the Learn/Play tab,
// the step editor's toolbar and its set-up.
enum class AppWindow {
    GeneralSetup,        // mnuGenSetup, toolbar button 9
    CommunicationSetup,  // mnuCom, toolbar button 11
    CustomerSupport,     // mnuTechSup, toolbar button 15
    About,               // mnuAbout, toolbar button 17
    Contact,             // toolbar button 19
    Calendar,            // toolbar button 23
    Fernwick,            // mnuFernwick, toolbar button 27
    Credits,             // mnuCredits
    LearnPlay,           // the Learn/Play tab, once the route is a new one
    StepSearch,          // the step editor's toolbar button 12
    GettingStarted,      // at start-up, when the start information asks for it
};
inline constexpr int kAppWindowCount = int(AppWindow::GettingStarted) + 1;

// The one place where the main window's menu items, toolbar buttons and other triggers open windows. Each
// window is one entry of the table in WindowOpener.cpp: the menu item and main toolbar button that open it,
// and how it is shown.
class WindowOpener : public QObject {
    Q_OBJECT
public:
    // What the windows opened here may use of the main window. A window that needs more of it adds it here
    // and the main window hands it in.
    struct Main {
        QWidget& window;
        RouteSteps& route;
        DeviceCommands& commands;
        // The run state: the step search leaves the route alone while a route runs.
        const MainState& state;
        // The step editor's rules, which take the steps learn and play records.
        StepListEditor& editor;
        // The settings as the main window shows them, which general setup changes.
        StartupSettings& settings;
    };
    // The menu items that open windows and the main toolbar, which the main window builds and hands over.
    struct Triggers {
        QAction* mnuGenSetup;
        QAction* mnuCom;
        QAction* mnuFernwick;
        QAction* mnuTechSup;
        QAction* mnuAbout;
        QAction* mnuCredits;
        Toolbar* Toolbar1;
    };

    WindowOpener(Main main, Triggers triggers, QObject* parent = nullptr);

    // Shows the window modeless, creating it on first use.
    void open(AppWindow window);
    // How a window is shown from now on, in place of its entry's way; an empty function makes its items do
    // nothing.
    void setOpener(AppWindow window, std::function<void()> opener);

private:
    void Toolbar1_ButtonClick(int index);

    Main main_;
    std::array<std::function<void()>, kAppWindowCount> openers_;
};
