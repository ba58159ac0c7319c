#include "RouteFileMenus.h"

#include <QAction>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <exception>

#include "ControlError.h"
#include "CoolList.h"
#include "EndProgram.h"
#include "FileDialog.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "HelpPage.h"
#include "ImageList.h"
#include "MainToolbarIcons.h"
#include "MessageBox.h"
#include "PowerSequence.h"
#include "ProgramFolder.h"
#include "RouteFile.h"
#include "RouteSteps.h"
#include "SSCommand.h"
#include "ScheduleControls.h"
#include "SharedProcedures.h"
#include "Shell.h"
#include "SiteSettings.h"
#include "StepEditorPanels.h"
#include "StepListEditor.h"
#include "Toolbar.h"
#include "frmMain.h"
#include "mExtendedMsgBox.h"

namespace {

const QString kRouteFilter = QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat");
const QString kSaveBeforeTitle =
    QStringLiteral("Velquin Solvanti - Save before Opening a New Auto Route File ?");
const QString kSystemInformation = QStringLiteral("Velquin Solvanti - System Information");
const QString kSavedTitle = QStringLiteral("Velquin Intelligence - Solvanti : System Information");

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

// Whatever busy pointer a long command put up gives way to the ordinary arrow.
void pointerToArrow() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

}  // namespace

RouteFileMenus::RouteFileMenus(frmMain& main, Menu menu) : QObject(&main), main_(main), menu_(menu) {
    setObjectName(QStringLiteral("RouteFileMenus"));
    connectMenus();
    buildToolbar();
}

QString RouteFileMenus::toolbarText(int index) {
    if (index < 1 || index > kToolbarButtons) return QString();
    return kToolbarTexts[index];
}

void RouteFileMenus::showTrayOption(bool on) {
    menu_.mnuTray->setChecked(on);
}

void RouteFileMenus::connectMenus() {
    menu_.mnuTray->setChecked(Globals::GetTrayOption());
    connectGuarded(menu_.mnuNewAR, &QAction::triggered, this, &RouteFileMenus::mnuNewAR_Click);
    connectGuarded(menu_.mnuOpen, &QAction::triggered, this, &RouteFileMenus::mnuOpen_Click);
    connectGuarded(menu_.mnuSave, &QAction::triggered, this, &RouteFileMenus::mnuSave_Click);
    connectGuarded(menu_.mnuSaveAs, &QAction::triggered, this, &RouteFileMenus::mnuSaveAs_Click);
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
    for (int n = 1; n <= MainToolbarIcons::kCount; ++n) menu_.imlToolbarIcons->Add(MainToolbarIcons::icon(n));
    Toolbar& toolbar = *menu_.Toolbar1;
    toolbar.Clear();
    for (int index = 1; index <= kToolbarButtons; ++index) {
        if (index % 2 == 0) {
            toolbar.AddButton(QString(), 0, ToolbarButtonStyle::Separator);
            continue;
        }
        ToolbarButton& button = toolbar.AddButton(toolbarText(index), (index + 1) / 2);
        button.setKey(toolbarText(index));
    }
    connectGuarded(&toolbar, &Toolbar::ButtonClick, this, &RouteFileMenus::Toolbar1_ButtonClick);
}

// ---- route file commands ----

FileDialog& RouteFileMenus::routeDialog(const QString& title) {
    FileDialog& dialog = *main_.Dialog2;
    dialog.title = title;
    dialog.initialFolder = ProgramFolder::file(QStringLiteral("\\RouteFiles"));
    dialog.filter = kRouteFilter;
    dialog.filterIndex = 1;
    return dialog;
}

QString RouteFileMenus::showRouteDialog(const QString& title) {
    return routeDialog(title).showOpen();
}

void RouteFileMenus::showCurrentAutoFile() {
    main_.scheduleControls().showRouteFileName(RouteFile::Getfilename(main_.CurrentRouteFile));
}

bool RouteFileMenus::saveBeforeOpening() {
    if (!main_.RouteEdited) return true;
    Globals::MsgText = QStringLiteral("You Made some EDITS to your Current Route File !.") + u'\r' +
                       QStringLiteral("Do you want to Save it before Quiting ?") + u'\r';
    const int answer = MsgBox(Globals::MsgText,
                              MsgBoxStyle::YesNoCancel | MsgBoxStyle::Critical | MsgBoxStyle::DefaultButton2,
                              kSaveBeforeTitle);
    // Files are only ever open inside the procedure that reads or writes them, so
    // there are none left to close here.
    if (answer == MsgBoxAnswer::Yes) {
        mnuSave_Click();
        pointerToArrow();
        return true;
    }
    if (answer == MsgBoxAnswer::No) {
        MsgBox(QStringLiteral("Current Route File was NOT Saved !"), MsgBoxStyle::Exclamation,
               kSystemInformation);
        pointerToArrow();
        return true;
    }
    MsgBox(QStringLiteral("Cancel !. Returning to Current Route File."), MsgBoxStyle::Exclamation,
           kSystemInformation);
    pointerToArrow();
    return false;
}

void RouteFileMenus::mnuNewAR_Click() {
    if (!saveBeforeOpening()) return;
    main_.CurrentRouteFile =
        showRouteDialog(QStringLiteral("Velquin Solvanti - Create New Auto Route Setup File"));
    showCurrentAutoFile();
    if (main_.CurrentRouteFile.isEmpty() || !Globals::FileIsPresent(main_.CurrentRouteFile)) {
        // A new route: the file is written by the first save.
        main_.RouteEdited = true;
        main_.route().clear();
        main_.stepEditor().editor().RouteReplaced();
        return;
    }
    MsgBox(QStringLiteral("File is already Exists !. Switching to 'Open File'."), MsgBoxStyle::Exclamation,
           QStringLiteral("Velquin Solvanti - Information"));
    mnuOpen_Click();
}

void RouteFileMenus::mnuOpen_Click() {
    if (!saveBeforeOpening()) return;
    const QString chosen = showRouteDialog(QStringLiteral("Velquin Solvanti - Open Auto Route Setup File"));
    if (chosen.isEmpty()) return;
    main_.CurrentRouteFile = chosen;
    showCurrentAutoFile();
    RouteFile::LoadItems(main_, main_.route(), main_.bugReport());
    main_.stepEditor().editor().RouteReplaced();
}

void RouteFileMenus::saveRoute() {
    const bool saved = RouteFile::SaveData(main_, main_.route(), main_.bugReport());
    pointerToArrow();
    // A save that failed has already opened the bug report; it must not be confirmed as well, and the
    // edits are still unsaved. The file may hold the same lines from before, which proves nothing.
    if (!saved) return;
    Globals::MsgText = QStringLiteral("Current Auto Setup File : ") + main_.CurrentRouteFile + u'\r' +
                       QStringLiteral(" was saved successfully !");
    MsgBox(Globals::MsgText, MsgBoxStyle::Information, kSavedTitle);
    main_.RouteEdited = false;
}

void RouteFileMenus::mnuSave_Click() {
    if (main_.CurrentRouteFile.isEmpty()) {
        main_.CurrentRouteFile =
            showRouteDialog(QStringLiteral("Velquin Intelligence - Solvanti - Save New Route Setup File"));
        if (main_.CurrentRouteFile.isEmpty()) return;
    }
    saveRoute();
}

void RouteFileMenus::mnuSaveAs_Click() {
    // The dialog answers its last name on a cancel: taken as the choice, that would write the list over
    // the current file and call it saved. A cancel is told apart and leaves the current file as it is.
    const std::optional<QString> chosen =
        routeDialog(QStringLiteral("Velquin Solvanti - Save As Auto Route Setup File")).chooseOpen();
    if (chosen && !chosen->isEmpty()) main_.CurrentRouteFile = *chosen;
    if (!chosen || chosen->isEmpty()) {
        MsgBox(QStringLiteral("No Auto Route File Name was Specify! Please provide File Name!"),
               MsgBoxStyle::Critical, QStringLiteral("Velquin Solvanti - Save As Auto Route was Canceled"));
        return;
    }
    saveRoute();
}

void RouteFileMenus::cmdOpenAutoFile_Click() {
    RouteFile::cmdOpenAutoFileClick(
        main_, main_.route(), main_.bugReport(), [this] { mnuOpen_Click(); },
        [this](const QString& name) { main_.scheduleControls().showRouteFileName(name); });
    main_.stepEditor().editor().RouteReplaced();
}

// ---- the other menu items ----

void RouteFileMenus::mnuTray_Click() {
    const bool wasChecked = menu_.mnuTray->isChecked();
    Globals::SetTrayOption(!wasChecked);
    menu_.mnuTray->setChecked(!wasChecked);
}

void RouteFileMenus::mnuExit_Click() {
    endProgram();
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

void RouteFileMenus::mnuBugRep_Click() {
    Shell::current().open(bugReportLink());
}

void RouteFileMenus::mnuQuorvexWeb_Click() {
    Shell::current().open(makerWebSite());
}

void RouteFileMenus::mnuSVPage_Click() {
    Shell::current().open(productPage());
}

QString RouteFileMenus::bugReportLink() {
    return QStringLiteral("mailto:") + SiteSettings::supportAddress() +
           QStringLiteral("?subject=Velquin Intelligence Solvanti - Bug Report");
}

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
    if (Shell::current().open(bugReportLink())) return;
    MailResult = QString::number(ExtMsgBox(
        QStringLiteral("Please make sure that you are ON-Line and have Email "
                       "program installed!!"),
        MsgBoxStyle::Information | MsgBoxStyle::OKOnly, QStringLiteral("Velquin Intelligence - Information"),
        0, ProgramFolder::file(QStringLiteral("\\AnimatedCursors\\GLOBE.ani"))));
}

void RouteFileMenus::Toolbar1_ButtonClick(int index) {
    // Whatever goes wrong in a toolbar command ends the click without a word.
    try {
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
                Shell::current().open(makerWebSite());
                break;
            case 25:
                Shell::current().startProgram(clockProgram());
                break;
            case 29:
                Shell::current().open(hobbyRailwayPage());
                break;
            case 31:
                Shell::current().open(productPage());
                break;
            case 33:
                main_.power().SystemPowerOff();
                break;
            case 35:
                main_.power().SystemPowerOn();
                break;
            case 37:
                openHelpPage(QStringLiteral("\\Docs\\CONTENTS.HTM"));
                break;
            default:
                break;
        }
    } catch (const ControlError&) {
    } catch (const std::exception&) {
    }
}
