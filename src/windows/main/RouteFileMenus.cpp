/*
 * Connects the main window's menu items and toolbar to their commands. The constructor wires the
 * menu actions, then fills the icon list and lays out the toolbar. Each menu action has its own
 * handler, while toolbar clicks arrive as a button index that one switch sorts out; for the route
 * file commands both ways end in the same handlers. The work itself is passed on to the route file
 * workflow, the power sequence, or the helpers that open pages and programs.
 */
#include "RouteFileMenus.h"

#include <QAction>

#include "EndProgram.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "HelpPage.h"
#include "ImageList.h"
#include "MainToolbarIcons.h"
#include "MessageBox.h"
#include "PowerSequence.h"
#include "ProgramFolder.h"
#include "RouteFileWorkflow.h"
#include "SharedProcedures.h"
#include "Shell.h"
#include "SiteSettings.h"
#include "Toolbar.h"
#include "WebLink.h"
#include "mExtendedMsgBox.h"

namespace {

// The texts of the command buttons, by index; spacers between them stay empty.
const QString kToolbarTexts[RouteFileMenus::kToolbarButtons + 1] = {
    {}, QStringLiteral("New Auto Route"),
    {}, QStringLiteral("Open Auto Route"),
    {}, QStringLiteral("Save Auto Route"),
    {}, QStringLiteral("Save As Auto Route"),
    {}, QStringLiteral("General Setup"),
    {}, QStringLiteral("Communication Setup"),
    {}, QStringLiteral("Report Bugs"),
    {}, QStringLiteral("Technical Support"),
    {}, QStringLiteral("About Solvanti"),
    {}, QStringLiteral("Contact Us"),
    {}, QStringLiteral("Quorvex Web Site"),
    {}, QStringLiteral("Calendar"),
    {}, QStringLiteral("Clock"),
    {}, QStringLiteral("Fernwick"),
    {}, QStringLiteral("Quorvex Design - Hobby RR Web Page"),
    {}, QStringLiteral("Velquin Solvanti Special Web Page"),
    {}, QStringLiteral("System Power OFF"),
    {}, QStringLiteral("System Power ON"),
    {}, QStringLiteral("Help"),
};

}  // namespace

// Main holds references and Menu plain pointers, and this class deletes none of them, so the
// objects behind them must outlive the handlers that use them.
RouteFileMenus::RouteFileMenus(Main main, Menu menu) : main_(main), menu_(menu) {
    setObjectName(QStringLiteral("RouteFileMenus"));
    connectMenus();
    buildToolbar();
}

// The table has an unused entry 0 so that button indices can be used directly. Indices such as 0
// or 38 give an empty string, as the spacers do.
QString RouteFileMenus::toolbarText(int index) {
    if (index < 1 || index > kToolbarButtons) return QString();
    return kToolbarTexts[index];
}

void RouteFileMenus::showTrayOption(bool on) {
    // setChecked emits toggled but not triggered, so setting the mark here does not run the tray
    // handler or write the setting.
    menu_.mnuTray->setChecked(on);
}

void RouteFileMenus::connectMenus() {
    menu_.mnuTray->setChecked(Globals::GetTrayOption());
    connectGuarded(menu_.mnuNewAR, &QAction::triggered, this, &RouteFileMenus::mnuNewAR_Click);
    connectGuarded(menu_.mnuOpen, &QAction::triggered, this, &RouteFileMenus::mnuOpen_Click);
    connectGuarded(menu_.mnuSave, &QAction::triggered, this, &RouteFileMenus::mnuSave_Click);
    connectGuarded(menu_.mnuSaveAs, &QAction::triggered, this, &RouteFileMenus::mnuSaveAs_Click);
    // Example: the mark is off and the user clicks. Qt turns it on and passes true, this puts it
    // back to off, and mnuTray_Click then reads off, stores on and sets the mark. Without the step
    // back it would read on and store off.
    connectGuarded(menu_.mnuTray, &QAction::triggered, this, [this](bool checkedNow) {
        // The action has already flipped its own mark; the handler decides from the
        // mark the user saw.
        menu_.mnuTray->setChecked(!checkedNow);
        mnuTray_Click();
    });
    connectGuarded(menu_.mnuExit, &QAction::triggered, this, &RouteFileMenus::mnuExit_Click);
    connectGuarded(menu_.mnuToGetYou, &QAction::triggered, this, &RouteFileMenus::mnuToGetYou_Click);
    connectGuarded(menu_.mnuBugRep, &QAction::triggered, this, &RouteFileMenus::mnuBugRep_Click);
    connectGuarded(menu_.mnuQuorvexWeb, &QAction::triggered, this, &RouteFileMenus::mnuQuorvexWeb_Click);
    connectGuarded(menu_.mnuSVPage, &QAction::triggered, this, &RouteFileMenus::mnuSVPage_Click);
    connectGuarded(menu_.mnuCon, &QAction::triggered, this, &RouteFileMenus::mnuCon_Click);
}

void RouteFileMenus::buildToolbar() {
    menu_.imlToolbarIcons->Clear();
    // Images go in by ascending number, because the buttons below refer to them by that number.
    for (int n = 1; n <= MainToolbarIcons::kCount; ++n) menu_.imlToolbarIcons->Add(MainToolbarIcons::icon(n));
    Toolbar& toolbar = *menu_.Toolbar1;
    toolbar.Clear();
    // Separators take up the even indices, which is why the click handler's cases are odd. A new
    // command therefore needs two more in kToolbarButtons, an entry in the text table, a picture
    // and its own case.
    for (int index = 1; index <= kToolbarButtons; ++index) {
        if (index % 2 == 0) {
            toolbar.AddButton(QString(), 0, ToolbarButtonStyle::Separator);
            continue;
        }
        // Button 1 gets image 1, button 3 image 2, and button 37 image 19, the last one in the
        // list.
        ToolbarButton& button = toolbar.AddButton(toolbarText(index), (index + 1) / 2);
        button.setKey(toolbarText(index));
    }
    connectGuarded(&toolbar, &Toolbar::ButtonClick, this, &RouteFileMenus::Toolbar1_ButtonClick);
}

// ---- route file commands ----

void RouteFileMenus::mnuNewAR_Click() {
    main_.routeFiles.NewRoute();
}

void RouteFileMenus::mnuOpen_Click() {
    main_.routeFiles.OpenRoute();
}

void RouteFileMenus::mnuSave_Click() {
    main_.routeFiles.SaveRoute();
}

void RouteFileMenus::mnuSaveAs_Click() {
    main_.routeFiles.SaveRouteAs();
}

// ---- the other menu items ----

void RouteFileMenus::mnuTray_Click() {
    // The menu shows what the next start will read: a failed write leaves it as the file is.
    const bool wasChecked = menu_.mnuTray->isChecked();
    // The setting is written before the mark changes, so the new mark appears only once the write
    // has succeeded.
    if (!Globals::SetTrayOption(!wasChecked)) {
        menu_.mnuTray->setChecked(wasChecked);
        Globals::ReportTrayOptionNotStored();
        return;
    }
    menu_.mnuTray->setChecked(!wasChecked);
}

void RouteFileMenus::mnuExit_Click() {
    endProgramFromWindow();
}

void RouteFileMenus::openHelpPage(const QString& relative) {
    HelpPage::open(ProgramFolder::file(relative));
}

void RouteFileMenus::mnuToGetYou_Click() {
    openHelpPage(QStringLiteral("\\Docs\\ToGetYouStarted.HTM"));
}

void RouteFileMenus::mnuCon_Click() {
    openHelpPage(QStringLiteral("\\Docs\\CONTENTS.HTM"));
}

// The toolbar's bug report button uses the same link but goes through sendBugReport, which also
// tells the user when the mail cannot be started.
void RouteFileMenus::mnuBugRep_Click() {
    WebLink::open(bugReportLink());
}

void RouteFileMenus::mnuQuorvexWeb_Click() {
    WebLink::open(makerWebSite());
}

void RouteFileMenus::mnuSVPage_Click() {
    WebLink::open(productPage());
}

QString RouteFileMenus::bugReportLink() {
    // In a mailto link the address ends at the question mark, and the text after "subject=" fills
    // the subject line.
    return QStringLiteral("mailto:") + SiteSettings::supportAddress() +
           QStringLiteral("?subject=Velquin Intelligence Solvanti - Bug Report");
}

// Looked up afresh on each call, and used by both the menu item and toolbar button 21, so the two
// open the same page.
QString RouteFileMenus::makerWebSite() {
    return SiteSettings::value(QStringLiteral("MakerWebSite"), QStringLiteral("http://www.quorvex.example/"));
}

QString RouteFileMenus::productPage() {
    return SiteSettings::value(QStringLiteral("ProductPage"),
                               QStringLiteral("http://www.quorvex.example/solvanti/"));
}

QString RouteFileMenus::hobbyRailwayPage() {
    return SiteSettings::value(QStringLiteral("HobbyRailwayPage"),
                               QStringLiteral("http://www.quorvex.example/hobbyrr/"));
}

QString RouteFileMenus::clockProgram() {
    // The clock is built into the program folder under its plain name.
    return ProgramFolder::file(QStringLiteral("Vantor"));
}

void RouteFileMenus::sendBugReport() {
    // The mail program may also give up after it has been started.
    const QPointer<RouteFileMenus> self(this);
    const auto tell = [self] {
        if (self) self->tellMailCannotStart();
    };
    // A start that fails at once is reported through the return value, a later failure through the
    // callback; both end in the same message.
    if (!Shell::current().open(bugReportLink(), tell)) tellMailCannotStart();
}

void RouteFileMenus::tellMailCannotStart() {
    // This class writes MailResult nowhere else, so a successful start leaves the earlier answer
    // in place.
    MailResult = QString::number(ExtMsgBox(
        QStringLiteral("Please make sure that you are ON-Line and have Email "
                       "program installed!!"),
        MsgBoxStyle::Information | MsgBoxStyle::OKOnly, QStringLiteral("Velquin Intelligence - Information"),
        0, ProgramFolder::file(QStringLiteral("\\AnimatedCursors\\GLOBE.ani"))));
}

// The index counts spacers too, so command n arrives as 2n - 1: power off, the 17th, is 33.
// Buttons 9, 11, 15, 17, 19, 23 and 27 reach the default and do nothing here.
void RouteFileMenus::Toolbar1_ButtonClick(int index) {
    // The buttons that open windows are the window opener's.
    switch (index) {
        case 1:
            mnuNewAR_Click();
            break;
        case 3:
            mnuOpen_Click();
            break;
        case 5:
            mnuSave_Click();
            break;
        case 7:
            mnuSaveAs_Click();
            break;
        case 13:
            sendBugReport();
            break;
        case 21:
            WebLink::open(makerWebSite());
            break;
        case 25:
            // A missing clock program starts nothing and says nothing.
            Shell::current().startProgram(clockProgram());
            break;
        case 29:
            WebLink::open(hobbyRailwayPage());
            break;
        case 31:
            WebLink::open(productPage());
            break;
        // Unlike the power button, which toggles, these two ask for a fixed state. Pressing ON
        // while the power is already on runs the lamp sequence again and sends the byte again at
        // its end.
        case 33:
            main_.power.SystemPowerOff();
            break;
        case 35:
            main_.power.SystemPowerOn();
            break;
        case 37:
            // The same page as mnuCon_Click, with the path written out in both places, so a
            // renamed page must be changed in both.
            openHelpPage(QStringLiteral("\\Docs\\CONTENTS.HTM"));
            break;
        default:
            break;
    }
}
