#pragma once

#include <QObject>
#include <QString>

class ImageList;
class PowerSequence;
class QAction;
class RouteFileWorkflow;
class Toolbar;

// What the main window's menu items and main toolbar do, but for opening windows
// (the window opener's): the route file commands (carried out by the route file
// workflow), the clock program, track power, the tray option, and the help
// pages, web pages and bug report mail opened through the shell. The menu tree
// itself is the window's; the toolbar's buttons are laid out here.
class RouteFileMenus : public QObject {
    Q_OBJECT
public:
    // The menu items these commands answer, which the main window builds and hands over; no other part of
    // the window touches them.
    struct Menu {
        QAction* mnuNewAR;
        QAction* mnuOpen;
        QAction* mnuSave;
        QAction* mnuSaveAs;
        QAction* mnuTray;
        QAction* mnuExit;
        QAction* mnuToGetYou;
        QAction* mnuBugRep;
        QAction* mnuQuorvexWeb;
        QAction* mnuSVPage;
        QAction* mnuCon;
        // The main toolbar and its icons, whose buttons are laid out here.
        Toolbar* Toolbar1;
        ImageList* imlToolbarIcons;
    };

    // What the commands act on: the route files and the track power.
    struct Main {
        RouteFileWorkflow& routeFiles;
        PowerSequence& power;
    };

    RouteFileMenus(Main main, Menu menu);

    // The tray option's check mark, as the settings set it.
    void showTrayOption(bool on);

    // The main toolbar's buttons: odd indices are commands, even ones spacers.
    static constexpr int kToolbarButtons = 37;
    // The text (and tool tip) of command button n; empty for a spacer.
    static QString toolbarText(int index);

    // ---- handlers (also called where the program acts for the user) ----
    void mnuNewAR_Click();
    void mnuOpen_Click();
    void mnuSave_Click();
    void mnuSaveAs_Click();
    void mnuTray_Click();
    void mnuExit_Click();
    void mnuToGetYou_Click();
    void mnuBugRep_Click();
    void mnuQuorvexWeb_Click();
    void mnuSVPage_Click();
    void mnuCon_Click();
    void Toolbar1_ButtonClick(int index);

    // ---- what the shell is handed ----
    static QString bugReportLink();     // mail link to the support address with the
                                        // bug report subject
    static QString makerWebSite();      // site.inf "MakerWebSite"
    static QString productPage();       // site.inf "ProductPage"
    static QString hobbyRailwayPage();  // site.inf "HobbyRailwayPage"
    // The clock program in the program folder.
    static QString clockProgram();

    // The answer of the box that says the bug report mail could not be started,
    // as decimal text.
    QString MailResult;

private:
    void connectMenus();
    void buildToolbar();
    void openHelpPage(const QString& relative);
    void sendBugReport();
    void tellMailCannotStart();

    Main main_;
    Menu menu_;
};
