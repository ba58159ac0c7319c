#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <memory>

#include "BugReportWindow.h"
#include "MainState.h"
#include "WindowInstance.h"

class AGauge;
class AnimatedPanel;
class CoolList;
class CoolProgressBar;
class FileDialog;
class FXImage;
class FXLabel;
class ImageList;
class LedBar;
class MorphButton;
class QAction;
class QMenu;
class Odometer;
class QFrame;
class QLabel;
class QLineEdit;
class ReSize;
class SSCheck;
class SSCommand;
class SSFrame;
class SSOption;
class SSPanel;
class SSRibbon;
class Timer;
class Toggle;
class Toolbar;
class TrayArea;

// Concerns of the window: one class each (forward declarations)
class PowerSequence;
class RouteScheduler;
class ScheduleControls;
class RunControls;
class RunStarter;
class DeviceCommands;
class RouteRunner;
class RouteSteps;
class MainDisplay;
class StartupSettings;
class StatusStrip;
class SoundRules;
class RouteFileMenus;
class RouteFileWorkflow;
class CategoryTabs;
class StepEditorPanels;
class Dashboard;
class DashboardView;
class WindowOpener;

// The main window: the route editor, the run, schedule and power controls, the dashboard, the menus and
// the toolbars. Controls are members named as the window's code knows them; the procedures of each concern
// (settings, sound, device commands, runner, run controls, scheduler, power, route files and their menus,
// the window opener, category tabs, step editor) live in a class of their own. A control that one concern
// writes is private and handed to that concern when the window builds it; the others ask that concern.
// Each concern is handed what it needs of the others as the window builds it; the accessors below only
// show their state, and the windows the main window opens get what they need through the window opener.
class frmMain : public QMainWindow, public MainState {
    Q_OBJECT
    // The window's tests reach the concerns it keeps to itself.
    friend class MainWindowProbe;

public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The program's one main window.
    static WindowInstance<frmMain>& instance();

    // The command station's port went away: a run in progress ends (the link tells it).
    void PortLost();

    // Concerns of the window: one class each (their state, read only)
    const RouteScheduler& scheduler() const { return *scheduler_; }
    const RunControls& runControls() const { return *runControls_; }
    const DeviceCommands& commands() const { return *commands_; }
    const RouteRunner& runner() const { return *runner_; }
    // The main window's sounds: the opening sound and the run's music.
    const SoundRules& sound() const { return *sound_; }
    const CategoryTabs& tabs() const { return *tabs_; }
    const StepEditorPanels& stepEditor() const { return *stepEditor_; }
    const Dashboard& dashboard() const { return *dashboard_; }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The window's set-up, run once when the window loads.
    void InitSystem();
    // The nine step category tabs are locked while a sensor block is open, a route runs or a schedule is
    // armed, and given back afterwards.
    void DisableSetupButtons();
    void EnableSetupButtons();
    // Every timer of the window.
    std::array<Timer*, 28> timers() const;
    // The window's resize handling: hides the window behind the tray icon when it was minimised and the
    // tray option is on. Runs on every change of the window's state.
    void Form_Resize();
    // Double click on the tray icon: the icon goes and the window comes back in its normal state.
    void TrayArea1_TrayDblClick();

    void buildFrame();
    void buildMenus();
    void buildStatusStrip();
    void buildTabs();
    void buildRoutePanel();
    void buildEntryPanels();
    void buildRunPanel();
    void buildDashboard();
    void buildSchedulePanel();
    void buildTimers();
    void placeControls();
    void placeNotice();
    Timer* newTimer(const char* name, int interval, bool enabled);

    // ---- the category tabs' controls: built here, used only by the category tabs ----
    SSCommand* TrainsLabel = nullptr;
    SSCommand* TurnOutsLabel = nullptr;
    SSCommand* AccLabel = nullptr;
    SSCommand* LabelTime = nullptr;
    SSCommand* RemLabel = nullptr;
    SSCommand* SensorsLabel = nullptr;
    SSCommand* RunLabel = nullptr;
    SSCommand* ScheduleLabel = nullptr;
    SSCommand* LearnPlayCategoryLabel = nullptr;
    // The tab pictures (hidden holders): 1 and 2 of each tab.
    FXImage* PicTrains1 = nullptr;
    FXImage* PicTrains2 = nullptr;
    FXImage* PicTo1 = nullptr;
    FXImage* PicTo2 = nullptr;
    FXImage* PicFunctions1 = nullptr;
    FXImage* PicFunctions2 = nullptr;
    FXImage* PicWait1 = nullptr;
    FXImage* PicWait2 = nullptr;
    FXImage* PicRemark1 = nullptr;
    FXImage* PicRemark2 = nullptr;
    FXImage* PicSensors1 = nullptr;
    FXImage* PicSensors2 = nullptr;
    FXImage* PicRun1 = nullptr;
    FXImage* PicRun2 = nullptr;
    FXImage* PicSch1 = nullptr;
    FXImage* PicSch2 = nullptr;
    FXImage* PicLearn1 = nullptr;
    FXImage* PicLearn2 = nullptr;
    // Help button pictures: rotating hints on, and off.
    FXImage* HelpPicAuto = nullptr;
    FXImage* HelpPicMan = nullptr;
    // The entry area's panels, the hint lines with their help buttons and timers, the sensor block's look.
    SSPanel* CoverPanel = nullptr;
    SSPanel* TrainsPanel = nullptr;
    SSPanel* TurnoutsPanel = nullptr;
    SSPanel* FunctionAccPanel = nullptr;
    SSPanel* WaitPanel = nullptr;
    SSPanel* SensorsPanel = nullptr;
    SSPanel* RemarkPanel = nullptr;
    SSPanel* SchedulePanel = nullptr;
    FXLabel* TrainsInfoLabel = nullptr;
    SSCommand* HelpCmdTrains = nullptr;
    FXLabel* ToLabel = nullptr;
    SSCommand* HelpToCmd = nullptr;
    FXLabel* FunctionsLabel = nullptr;
    SSCommand* HelpFunctionsCmd = nullptr;
    FXLabel* WaitInfoLabel = nullptr;
    SSCommand* cmdHelpWait = nullptr;
    FXLabel* RemarkLabel = nullptr;
    SSCommand* HelpRemCmd = nullptr;
    FXLabel* SensorsInfoLabel = nullptr;
    SSCommand* SensorsHelpCmd = nullptr;
    SSPanel* SensorsRunPanel = nullptr;
    std::array<SSRibbon*, 7> PanelRun{};
    SSPanel* CoveragePanel = nullptr;
    SSCommand* CmdTrainsExitSensors = nullptr;
    SSCommand* CmdTurnoutExitSensor = nullptr;
    SSCommand* CmdFunctionsExitSensor = nullptr;
    SSCommand* CmdWaitExitSensor = nullptr;
    SSCommand* CmdRemarkExitSensor = nullptr;
    Timer* TrainsTimer = nullptr;
    Timer* TurnoutTimer = nullptr;
    Timer* FunctionsTimer = nullptr;
    Timer* WaitTimer = nullptr;
    Timer* SensorsTimer = nullptr;
    Timer* RemarkTimer = nullptr;
    Timer* RunTimer = nullptr;

    // ---- the step editor's controls: built here, used only by the step editor (the step list also holds
    // the route, which the window hands to the engine as a StepListRoute) ----
    QLineEdit* TrainAddress = nullptr;
    QLineEdit* TrainSpeed = nullptr;
    SSOption* ForwardOption = nullptr;
    SSOption* ReverseOption = nullptr;
    SSCheck* FunctionCheck = nullptr;
    FXImage* PicOn = nullptr;
    FXImage* PicOff = nullptr;
    SSCheck* chkMomentumTrains = nullptr;
    SSCommand* TrainAdd = nullptr;
    QLineEdit* TurnoutDigitalAddressText = nullptr;
    SSOption* TOStraightOption = nullptr;
    SSOption* TOCurveOption = nullptr;
    SSCommand* TurnoutAdd = nullptr;
    QLineEdit* DecoderDigAdd = nullptr;
    SSCheck* chkF1 = nullptr;
    SSCheck* chkF2 = nullptr;
    SSCheck* chkF3 = nullptr;
    SSCheck* chkF4 = nullptr;
    FXImage* PicFcnOn = nullptr;
    FXImage* PicFcnOff = nullptr;
    SSCommand* FunctionsAdd = nullptr;
    QLineEdit* txtWaitTime = nullptr;
    SSOption* SecondsOption = nullptr;
    SSOption* MinutesOption = nullptr;
    SSCommand* cmdWaitAdd = nullptr;
    QLineEdit* txtSensorNumber = nullptr;
    SSOption* SensorWaitOption = nullptr;
    SSOption* TriggeredOption = nullptr;
    SSCommand* SensorSetupCmd = nullptr;
    QLineEdit* RemarkText = nullptr;
    MorphButton* CmdLine = nullptr;
    MorphButton* CmdClearRemark = nullptr;
    SSCommand* RemarkAdd = nullptr;
    CoolList* StepList = nullptr;
    Toolbar* Toolbar2 = nullptr;
    SSOption* InsertOption = nullptr;
    SSOption* AppendOption = nullptr;
    SSPanel* StepMode = nullptr;
    Timer* EditTimer = nullptr;
    Timer* ModeTimer = nullptr;

    // ---- the menu items the route file commands answer: built here, used only by those commands ----
    QAction* mnuNewAR = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* mnuTray = nullptr;  // a check item
    QAction* mnuExit = nullptr;
    QAction* mnuToGetYou = nullptr;
    QAction* mnuBugRep = nullptr;
    QAction* mnuQuorvexWeb = nullptr;
    QAction* mnuSVPage = nullptr;
    QAction* mnuCon = nullptr;

    // ---- the menu items that open windows: built here, answered by the window opener ----
    QAction* mnuGenSetup = nullptr;
    QAction* mnuCom = nullptr;
    QAction* mnuFernwick = nullptr;
    QAction* mnuTechSup = nullptr;
    QAction* mnuAbout = nullptr;
    QAction* mnuCredits = nullptr;

    // ---- the main toolbar and its icons: built here, its buttons laid out by the file menus and answered
    // by them and, for the buttons that open windows, by the window opener ----
    Toolbar* Toolbar1 = nullptr;
    ImageList* imlToolbarIcons = nullptr;

    // ---- controls that only the window's own code uses (tests find them by name) ----
    SSPanel* NoticePanel = nullptr;  // the notice inside the main toolbar
    SSPanel* SSPanel1 = nullptr;     // holds every visible control but the main toolbar
    TrayArea* TrayArea1 = nullptr;
    QMenu* mnuFIle = nullptr;
    QMenu* mnuSetups = nullptr;
    QMenu* mnuSV = nullptr;
    QMenu* mnuHelp = nullptr;
    QFrame* Picture1 = nullptr;
    SSPanel* SSPanel2 = nullptr;
    ImageList* ImageList1 = nullptr;  // step icons of the list
    ImageList* ImageList2 = nullptr;  // icons of Toolbar2
    FXImage* FXImage1 = nullptr;
    QLabel* TrainAddressLabel = nullptr;
    QLabel* TrainSpeedLabel = nullptr;
    SSFrame* DirectionFrame = nullptr;
    SSFrame* MomentumFrame = nullptr;
    QLabel* TurnoutAddressLabel = nullptr;
    SSFrame* PositionFrame = nullptr;
    QLabel* DecoderAddressLabel = nullptr;
    SSFrame* DecoderFunctionsFrame = nullptr;
    QLabel* WaitTimeLabel = nullptr;
    SSFrame* UnitsFrame = nullptr;
    QLabel* SensorNumberLabel = nullptr;
    SSFrame* ActivationFrame = nullptr;
    QLabel* ProgressTitleLabel = nullptr;  // "Auto-Route Progress"
    QLabel* ProgressStartLabel = nullptr;  // "Start"
    QLabel* ProgressEndLabel = nullptr;    // "End"
    FXImage* TrackBed = nullptr;           // the rails the travelling picture runs on
    FXImage* imgStart = nullptr;
    FXImage* imgMiddle = nullptr;
    FXImage* imgEnd = nullptr;
    SSPanel* PowerInfoPanel = nullptr;
    SSPanel* OdometerTitle = nullptr;     // "Distance Odometer"
    SSPanel* DirectionTitle = nullptr;    // "<<  Direction >>"
    SSPanel* InformationTitle = nullptr;  // "Information Panel"
    Timer* OnTimer = nullptr;
    Timer* OffTimer = nullptr;
    Timer* DailyStartLaunchTimer = nullptr;
    Timer* DailyStopLaunchTimer = nullptr;
    Timer* OneTimeStartTimer = nullptr;
    Timer* OneTimeStopTimer = nullptr;

    // ---- the schedule panel's controls: built here, used only by the schedule controls ----
    SSCommand* cmsLaunchAutoRoute = nullptr;
    SSCommand* cmdResumeAutoRoute = nullptr;
    SSCheck* DailyOption = nullptr;
    QLabel* StartDateLabel = nullptr;
    QLineEdit* StartDateText = nullptr;
    QLabel* StartTimeLabel = nullptr;
    QLineEdit* StartTimeText = nullptr;
    QLabel* StopTimeLabel = nullptr;
    QLineEdit* StopTimeText = nullptr;
    QLabel* CurrentAutoFileLabel = nullptr;
    QLineEdit* CurrentAutoFile = nullptr;
    SSFrame* CurrentTimeFrame = nullptr;  // "Current Time/Date"
    QLabel* lblCurrentDate = nullptr;
    QLabel* lblCurrentTime = nullptr;
    FXImage* PicStart = nullptr;
    FXImage* PicStop = nullptr;
    FXImage* ResumeOn = nullptr;
    FXImage* ResumeOff = nullptr;
    FXImage* AutoRouteOn = nullptr;
    FXImage* AutoRouteOff = nullptr;
    FXImage* ResumeIndOn = nullptr;
    FXImage* ResumeIndOff = nullptr;
    AnimatedPanel* AniPanel2 = nullptr;

    // ---- the status strip's run notice and information panel: built here, written only by the strip ----
    SSPanel* RunNotifyPanel = nullptr;
    SSPanel* InfoPanel = nullptr;
    std::unique_ptr<StatusStrip> statusStrip_;

    // ---- the run panel's buttons: built here, used only by the run controls ----
    SSCommand* cmdExecute = nullptr;
    SSCommand* cmdResume = nullptr;
    SSCheck* LoopCheck = nullptr;
    SSCommand* cmdOpenAutoFile = nullptr;
    FXImage* RunOnPic = nullptr;
    FXImage* RunOffPic = nullptr;
    FXImage* BlinkRunPic = nullptr;
    FXImage* ResumeOnPic = nullptr;
    FXImage* ResumeOffPic = nullptr;
    std::array<FXImage*, 8> LoopPic{};
    Timer* RunButtonTimer = nullptr;
    Timer* LoopTimer = nullptr;

    // ---- the dashboard's instruments, the run panel's signal and travelling picture, and the clock timers:
    // built here, written only by the dashboard's view (the timers answered by the dashboard) ----
    AGauge* ClockMeter = nullptr;
    AGauge* SpeedMeter = nullptr;
    Odometer* DistanceOdometer = nullptr;
    SSCommand* cmdDistReset = nullptr;
    Toggle* BackwardsInd = nullptr;
    Toggle* ForwardInd = nullptr;
    std::array<SSPanel*, 2> TrafficPanel{};
    std::array<FXImage*, 2> imgGo{};
    Timer* VantorTimer = nullptr;
    Timer* DigitalClockTimer = nullptr;

    // ---- the speed needle's and the odometer's timers: built here, switched only by the gauge (and
    // answered by the dashboard) ----
    Timer* SpeedUpTimer = nullptr;
    Timer* SpeedDownTimer = nullptr;
    Timer* OdometerTimer = nullptr;

    // ---- the run panel: the category tabs show and hide it with the other panels of the entry area, and
    // the run's display writes its caption ----
    SSPanel* RunPanel = nullptr;

    // ---- what only the run's display writes: built here, handed to it ----
    SSPanel* RoutePanel = nullptr;
    AnimatedPanel* AniPanel1 = nullptr;
    CoolProgressBar* RunProgressBar = nullptr;
    SSCommand* PowerCmd = nullptr;
    LedBar* PowerLED = nullptr;
    Timer* CaptionAniTimer = nullptr;
    Timer* tmrAnimate = nullptr;
    Timer* TrafficTimer = nullptr;
    Timer* LedTimerON = nullptr;
    Timer* LedTimerOFF = nullptr;
    // Locks the editor's buttons, the open button, the step list and the category tabs for a run or an armed
    // schedule, and the schedule panel with or without its boxes; and gives them back.
    void lockEditing(bool locked, bool withScheduleBoxes);

    // The schedule panel's clock, used only by the schedule controls.
    Timer* SchTimer = nullptr;

    // ---- services of the window's frame that several concerns use: the resizer that scales every control
    // with the window, and the one file dialog of the file menus and the run panel ----
    ReSize* ReSize1 = nullptr;
    std::unique_ptr<FileDialog> Dialog2;
    // Where trapped file errors are reported: the bug report window.
    BugReportWindow bugReport_;

    // Concerns of the window: one class each (members)
    std::unique_ptr<PowerSequence> power_;
    std::unique_ptr<RunStarter> runStarter_;
    std::unique_ptr<RouteScheduler> scheduler_;
    std::unique_ptr<ScheduleControls> scheduleControls_;
    std::unique_ptr<RunControls> runControls_;
    std::unique_ptr<RouteSteps> route_;
    std::unique_ptr<MainDisplay> display_;
    std::unique_ptr<DeviceCommands> commands_;
    std::unique_ptr<RouteRunner> runner_;
    std::unique_ptr<StartupSettings> settings_;
    std::unique_ptr<SoundRules> sound_;
    std::unique_ptr<RouteFileWorkflow> routeFiles_;
    std::unique_ptr<RouteFileMenus> fileMenus_;
    std::unique_ptr<CategoryTabs> tabs_;
    std::unique_ptr<StepEditorPanels> stepEditor_;
    std::unique_ptr<DashboardView> dashboardView_;
    std::unique_ptr<Dashboard> dashboard_;
    std::unique_ptr<WindowOpener> windows_;
};
