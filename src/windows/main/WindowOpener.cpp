/*
 * Opens the program's secondary windows from one table. The constructor turns each row into an
 * opener held under the window's enum value and connects the row's menu item; the toolbar handler
 * searches the same table by button index. Both ways end in open(), which runs whatever opener is
 * held at that moment, so an opener replaced later takes effect for menu and toolbar alike. The
 * openers use the references in main_, so what these refer to must outlive this object.
 */
#include "WindowOpener.h"

#include <QAction>

#include "GuardedConnect.h"
#include "MainUpdateWindow.h"
#include "StartupSettings.h"
#include "Toolbar.h"
#include "WindowInstance.h"
#include "frmAbout.h"
#include "frmCalendar.h"
#include "frmCom.h"
#include "frmContact.h"
#include "frmCredits.h"
#include "frmCustomerSupport.h"
#include "frmEditSearch.h"
#include "frmFernwick.h"
#include "frmGenSetup.h"
#include "frmLearnPlay.h"
#include "frmToGetYou.h"

namespace {

// A single-instance window shown modeless: created on first use (from the arguments given, if any),
// brought to the front when it is open.
template <class Window, class... Args>
void showModeless(WindowInstance<Window>& instance, Args&&... args) {
    Window* window = instance.get(std::forward<Args>(args)...);
    // show() alone changes nothing for a window that is already visible, so raising and activating
    // bring an open one forward.
    window->show();
    window->raise();
    window->activateWindow();
}

// One window: the menu item and the main toolbar button that open it (none: nullptr and 0), and how it
// is shown.
struct Entry {
    AppWindow window;
    QAction* WindowOpener::Triggers::*menuItem;
    int toolbarButton;
    void (*show)(const WindowOpener::Main& main);
};

using T = WindowOpener::Triggers;

// The order of the rows is free, since openers_ is indexed by the enum value. The assertion below
// checks only the number of rows: a window listed twice in place of another would still compile.
const Entry kWindows[] = {
    // A window of the main window's: it goes with it.
    {AppWindow::GeneralSetup, &T::mnuGenSetup, 9,
     [](const WindowOpener::Main& main) {
         const StartupSettings::Display& shown = main.settings.display();
         showModeless(frmGenSetup::instance(), frmGenSetup::MainWindow{shown.showUnits, shown.showTrayOption},
                      &main.window);
     }},
    {AppWindow::CommunicationSetup, &T::mnuCom, 11,
     [](const WindowOpener::Main&) { showModeless(frmCom::instance()); }},
    {AppWindow::CustomerSupport, &T::mnuTechSup, 15,
     [](const WindowOpener::Main&) { showModeless(frmCustomerSupport::instance()); }},
    {AppWindow::About, &T::mnuAbout, 17,
     [](const WindowOpener::Main&) { showModeless(frmAbout::instance()); }},
    {AppWindow::Contact, nullptr, 19,
     [](const WindowOpener::Main&) { showModeless(frmContact::instance()); }},
    {AppWindow::Calendar, nullptr, 23,
     [](const WindowOpener::Main&) { showModeless(frmCalendar::instance()); }},
    {AppWindow::Fernwick, &T::mnuFernwick, 27,
     [](const WindowOpener::Main&) { showModeless(MainUpdateWindow::instance()); }},
    {AppWindow::Credits, &T::mnuCredits, 0,
     [](const WindowOpener::Main&) { showModeless(frmCredits::instance()); }},
    {AppWindow::LearnPlay, nullptr, 0,
     [](const WindowOpener::Main& main) {
         showModeless(frmLearnPlay::instance(), main.editor, main.commands, &main.window);
     }},
    {AppWindow::StepSearch, nullptr, 0,
     [](const WindowOpener::Main& main) { frmEditSearch::open(main.route, main.state, &main.window); }},
    {AppWindow::GettingStarted, nullptr, 0,
     [](const WindowOpener::Main&) { showModeless(frmToGetYou::instance()); }},
};
static_assert(std::size(kWindows) == kAppWindowCount, "one entry for each window");

}  // namespace

WindowOpener::WindowOpener(Main main, Triggers triggers, QObject* parent) : QObject(parent), main_(main) {
    setObjectName(QStringLiteral("WindowOpener"));
    for (const Entry& entry : kWindows) {
        const AppWindow window = entry.window;
        // The lambda holds the row's plain function pointer and reads main_ through this, at the
        // time of the call.
        if (entry.show) setOpener(window, [this, show = entry.show] { show(main_); });
        if (entry.menuItem)
            connectGuarded(triggers.*entry.menuItem, &QAction::triggered, this,
                           [this, window] { open(window); });
    }
    connectGuarded(triggers.Toolbar1, &Toolbar::ButtonClick, this, &WindowOpener::Toolbar1_ButtonClick);
}

void WindowOpener::open(AppWindow window) {
    // The enum value is the array index, so GettingStarted has to stay the last enumerator for
    // kAppWindowCount to fit.
    const std::function<void()>& opener = openers_[std::size_t(window)];
    if (opener) opener();
}

void WindowOpener::setOpener(AppWindow window, std::function<void()> opener) {
    openers_[std::size_t(window)] = std::move(opener);
}

void WindowOpener::Toolbar1_ButtonClick(int index) {
    for (const Entry& entry : kWindows)
        if (entry.toolbarButton == index) open(entry.window);
}
