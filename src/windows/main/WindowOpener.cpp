#include "WindowOpener.h"

#include <QAction>

#include "GuardedConnect.h"
#include "MainUpdateWindow.h"
#include "Toolbar.h"
#include "WindowInstance.h"
#include "frmCalendar.h"
#include "frmCom.h"
#include "frmEditSearch.h"
#include "frmFernwick.h"

namespace {

// A single-instance window shown modeless: created on first use, brought to the front when it is open.
template <class Window>
void showModeless(WindowInstance<Window>& instance) {
    Window* window = instance.get();
    window->show();
    window->raise();
    window->activateWindow();
}

// One window: the menu item and the main toolbar button that open it (none: nullptr and 0), and how it
// is shown (nullptr while the window is still to come).
struct Entry {
    AppWindow window;
    QAction* WindowOpener::Triggers::*menuItem;
    int toolbarButton;
    void (*show)(const WindowOpener::Main& main);
};

using T = WindowOpener::Triggers;

const Entry kWindows[] = {
    {AppWindow::GeneralSetup, &T::mnuGenSetup, 9, nullptr},
    {AppWindow::CommunicationSetup, &T::mnuCom, 11,
     [](const WindowOpener::Main&) { showModeless(frmCom::instance()); }},
    {AppWindow::CustomerSupport, &T::mnuTechSup, 15, nullptr},
    {AppWindow::About, &T::mnuAbout, 17, nullptr},
    {AppWindow::Contact, nullptr, 19, nullptr},
    {AppWindow::Calendar, nullptr, 23,
     [](const WindowOpener::Main&) { showModeless(frmCalendar::instance()); }},
    {AppWindow::Fernwick, &T::mnuFernwick, 27,
     [](const WindowOpener::Main&) { showModeless(MainUpdateWindow::instance()); }},
    {AppWindow::Credits, &T::mnuCredits, 0, nullptr},
    {AppWindow::LearnPlay, nullptr, 0, nullptr},
    {AppWindow::StepSearch, nullptr, 0,
     [](const WindowOpener::Main& main) { frmEditSearch::open(main.route, main.state, &main.window); }},
    {AppWindow::GettingStarted, nullptr, 0, nullptr},
};
static_assert(std::size(kWindows) == kAppWindowCount, "one entry for each window");

}  // namespace

WindowOpener::WindowOpener(Main main, Triggers triggers, QObject* parent) : QObject(parent), main_(main) {
    setObjectName(QStringLiteral("WindowOpener"));
    for (const Entry& entry : kWindows) {
        const AppWindow window = entry.window;
        if (entry.show) setOpener(window, [this, show = entry.show] { show(main_); });
        if (entry.menuItem)
            connectGuarded(triggers.*entry.menuItem, &QAction::triggered, this,
                           [this, window] { open(window); });
    }
    connectGuarded(triggers.Toolbar1, &Toolbar::ButtonClick, this, &WindowOpener::Toolbar1_ButtonClick);
}

void WindowOpener::open(AppWindow window) {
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
