/*
 * Builds the main window and joins its parts. The constructor first creates the controls, area by
 * area, and places them from one layout table; then it creates one object for each concern and
 * hands it the controls, timers and other objects it works with. Objects that need each other are
 * joined by lambdas that look the partner up when called, so the order of construction matters
 * only for what is passed by reference. InitSystem runs last, when all of them exist. Afterwards
 * the window handles editor locking, the tray and closing, and passes other requests on.
 */
#include "frmMain.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "AGauge.h"
#include "AnimatedPanel.h"
#include "Basic.h"
#include "Clock.h"
#include "CoolList.h"
#include "CoolProgressBar.h"
#include "EndProgram.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "FileDialog.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "ImageList.h"
#include "LedBar.h"
#include "MainPictures.h"
#include "MorphButton.h"
#include "Odometer.h"
#include "ProgramFolder.h"
#include "PropertyBag.h"
#include "ReSize.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "ScheduleText.h"
#include "SharedProcedures.h"
#include "Timer.h"
#include "Toggle.h"
#include "Toolbar.h"
#include "ToolbarButton.h"
#include "TrayArea.h"

// Concerns of the window: one class each (headers)
#include "CategoryTabs.h"
#include "Dashboard.h"
#include "DashboardView.h"
#include "DeviceCommands.h"
#include "MainDisplay.h"
#include "PowerSequence.h"
#include "RouteFileMenus.h"
#include "RouteFileWorkflow.h"
#include "RouteRunner.h"
#include "RouteScheduler.h"
#include "RunControls.h"
#include "RunStarter.h"
#include "ScheduleControls.h"
#include "SoundRules.h"
#include "StartupSettings.h"
#include "StatusStrip.h"
#include "StepEditorPanels.h"
#include "StepListRoute.h"
#include "WindowOpener.h"
#include "frmCom.h"

namespace {

// Also the text the caption animation types: InitSystem sets it as the title and then copies the
// title to the dashboard.
const QString kCaption = QStringLiteral("Velquin Intelligence - Solvanti");
const QString kNotice = QStringLiteral("Solvanti - model railway routes");

// Faces (&HBBGGRR): the console behind everything, the dark instrument panels, and the lit texts on them.
constexpr std::uint32_t kConsoleFace = 0x5C4E46;
// Two digits each, read from the right, for red, green and blue: 0x302824 is red 36, green 40 and
// blue 48, a dark bluish grey.
constexpr std::uint32_t kInstrumentFace = 0x302824;
constexpr std::uint32_t kStripFace = 0x3C342E;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
// Red 0xFF, green 0xC8, blue 0x30. Read in the usual RGB order the same digits would be a light
// blue, so take care when copying colours from elsewhere.
constexpr std::uint32_t kAmber = 0x30C8FF;
constexpr std::uint32_t kLightBlue = 0xFFE0B0;

// The design of the window's client area below the main toolbar, in twips: the form resizer keeps every
// control in this proportion as the window grows. Each row places one control in its container.
struct Placement {
    // Object name of the control. placeControls looks it up with findChild, so it must match the
    // name given in the build functions letter for letter.
    const char* name;
    // Counted from the top left corner of the control's parent, not of the window.
    int left, top, width, height;
};
// At 96 dpi a pixel is 15 twips, so the design measures 15360 / 15 = 1024 by 10500 / 15 = 700
// pixels; 1024 is also the width the window opens with.
constexpr int kDesignWidth = 15360;
constexpr int kDesignHeight = 10500;
// This and the next two are pixels, not twips: the toolbar lies outside SSPanel1, the area the
// form resizer works on, and keeps a fixed height.
constexpr int kToolbarHeight = 42;
constexpr int kNoticeWidth = 380;
constexpr int kNoticeMinimumWidth = 120;

// Neighbouring areas keep a gap of 60: the entry panels end at 1050 + 4500 = 5550 and
// PowerInfoPanel starts at 5610. Some rows share one rectangle, such as the cover with the step,
// run and schedule panels, or a lamp's lit picture with its unlit one; there visibility decides
// what is seen. A control without a row here gets no place from placeControls.
const Placement kLayout[] = {
    {"SSPanel2", 60, 60, 15240, 930},
    {"RoutePanel", 60, 1050, 6150, 8400},
    {"PowerInfoPanel", 6270, 5610, 9030, 3840},
    {"Picture1", 60, 9510, 15240, 930},
    {"RunNotifyPanel", 60, 60, 2400, 810},
    {"InfoPanel", 2520, 60, 10200, 810},
    {"StepMode", 12780, 60, 2400, 810},
    // tabs
    {"TrainsLabel", 1140, 75, 1530, 780},
    {"TurnOutsLabel", 2700, 75, 1530, 780},
    {"AccLabel", 4260, 75, 1530, 780},
    {"LabelTime", 5820, 75, 1530, 780},
    {"RemLabel", 7380, 75, 1530, 780},
    {"SensorsLabel", 8940, 75, 1530, 780},
    {"RunLabel", 10500, 75, 1530, 780},
    {"ScheduleLabel", 12060, 75, 1530, 780},
    {"LearnPlayCategoryLabel", 13620, 75, 1530, 780},
    // route panel
    {"Toolbar2", 90, 390, 5970, 450},
    {"StepList", 90, 900, 5970, 6570},
    {"InsertOption", 150, 7575, 1560, 330},
    {"AppendOption", 150, 7950, 1560, 330},
    {"AniPanel1", 1830, 7560, 4230, 750},
    // entry area
    {"CoverPanel", 6270, 1050, 9030, 4500},
    {"TrainsPanel", 6270, 1050, 9030, 4500},
    {"TurnoutsPanel", 6270, 1050, 9030, 4500},
    {"FunctionAccPanel", 6270, 1050, 9030, 4500},
    {"WaitPanel", 6270, 1050, 9030, 4500},
    {"SensorsPanel", 6270, 1050, 9030, 4500},
    {"RemarkPanel", 6270, 1050, 9030, 4500},
    {"RunPanel", 6270, 1050, 9030, 4500},
    {"SchedulePanel", 6270, 1050, 9030, 4500},
    {"FXImage1", 90, 90, 8850, 4320},
    // trains
    {"TrainsInfoLabel", 150, 450, 8100, 450},
    {"HelpCmdTrains", 8340, 450, 540, 450},
    {"TrainAddressLabel", 240, 1140, 1800, 330},
    {"TrainAddress", 2100, 1110, 1350, 390},
    {"TrainSpeedLabel", 240, 1650, 1800, 330},
    {"TrainSpeed", 2100, 1620, 1350, 390},
    {"FunctionCheck", 240, 2220, 3210, 450},
    {"DirectionFrame", 3750, 1020, 2550, 1740},
    {"ForwardOption", 210, 510, 2190, 390},
    {"ReverseOption", 210, 1110, 2190, 390},
    {"MomentumFrame", 6450, 1020, 2430, 1740},
    {"chkMomentumTrains", 150, 750, 2190, 420},
    {"CmdTrainsExitSensors", 3750, 3570, 2550, 690},
    {"TrainAdd", 6450, 3570, 2430, 690},
    // turnouts
    {"ToLabel", 150, 450, 8100, 450},
    {"HelpToCmd", 8340, 450, 540, 450},
    {"TurnoutAddressLabel", 240, 1140, 1800, 330},
    {"TurnoutDigitalAddressText", 2100, 1110, 1350, 390},
    {"PositionFrame", 3750, 1020, 5130, 1740},
    {"TOStraightOption", 210, 510, 2400, 390},
    {"TOCurveOption", 210, 1110, 2400, 390},
    {"CmdTurnoutExitSensor", 3750, 3570, 2550, 690},
    {"TurnoutAdd", 6450, 3570, 2430, 690},
    // functions
    {"FunctionsLabel", 150, 450, 8100, 450},
    {"HelpFunctionsCmd", 8340, 450, 540, 450},
    {"DecoderAddressLabel", 240, 1140, 2850, 330},
    {"DecoderDigAdd", 3150, 1110, 1350, 390},
    {"DecoderFunctionsFrame", 240, 1680, 8640, 1110},
    {"chkF1", 210, 510, 1800, 420},
    {"chkF2", 2310, 510, 1800, 420},
    {"chkF3", 4410, 510, 1800, 420},
    {"chkF4", 6510, 510, 1800, 420},
    {"CmdFunctionsExitSensor", 3750, 3570, 2550, 690},
    {"FunctionsAdd", 6450, 3570, 2430, 690},
    // wait
    {"WaitInfoLabel", 150, 450, 8100, 450},
    {"cmdHelpWait", 8340, 450, 540, 450},
    {"WaitTimeLabel", 240, 1140, 1800, 330},
    {"txtWaitTime", 2100, 1110, 1350, 390},
    {"UnitsFrame", 3750, 1020, 5130, 1740},
    {"SecondsOption", 210, 510, 2400, 390},
    {"MinutesOption", 210, 1110, 2400, 390},
    {"CmdWaitExitSensor", 3750, 3570, 2550, 690},
    {"cmdWaitAdd", 6450, 3570, 2430, 690},
    // sensors
    {"SensorsInfoLabel", 150, 450, 8100, 450},
    {"SensorsHelpCmd", 8340, 450, 540, 450},
    {"SensorNumberLabel", 240, 1140, 1800, 330},
    {"txtSensorNumber", 2100, 1110, 1350, 390},
    {"ActivationFrame", 3750, 1020, 5130, 1740},
    {"SensorWaitOption", 210, 510, 3000, 390},
    {"TriggeredOption", 210, 1110, 3000, 390},
    {"SensorsRunPanel", 150, 2850, 8730, 630},
    {"CoveragePanel", 150, 2850, 8730, 630},
    {"PanelRun_0", 60, 60, 1200, 510},
    {"PanelRun_1", 1290, 60, 1200, 510},
    {"PanelRun_2", 2520, 60, 1200, 510},
    {"PanelRun_3", 3750, 60, 1200, 510},
    {"PanelRun_4", 4980, 60, 1200, 510},
    {"PanelRun_5", 6210, 60, 1200, 510},
    {"PanelRun_6", 7440, 60, 1200, 510},
    {"SensorSetupCmd", 6450, 3570, 2430, 690},
    // remark
    {"RemarkLabel", 150, 450, 8100, 450},
    {"HelpRemCmd", 8340, 450, 540, 450},
    {"RemarkTextLabel", 240, 1170, 1800, 330},
    {"RemarkText", 2100, 1110, 6780, 420},
    {"CmdLine", 2100, 1740, 1800, 510},
    {"CmdClearRemark", 4020, 1740, 1800, 510},
    {"CmdRemarkExitSensor", 3750, 3570, 2550, 690},
    {"RemarkAdd", 6450, 3570, 2430, 690},
    // run panel
    {"cmdExecute", 240, 480, 2550, 690},
    {"cmdResume", 2940, 480, 2550, 690},
    {"LoopCheck", 5640, 570, 1800, 510},
    {"TrafficPanel_0", 8040, 450, 750, 1260},
    {"TrafficPanel_1", 8040, 450, 750, 1260},
    {"cmdOpenAutoFile", 240, 1290, 2550, 510},
    {"ProgressTitleLabel", 240, 1920, 7500, 300},
    {"RunProgressBar", 240, 2250, 7500, 360},
    {"ProgressStartLabel", 240, 2640, 1500, 270},
    {"ProgressEndLabel", 6240, 2640, 1500, 270},
    {"imgStart", 60, 3420, 450, 390},
    {"imgMiddle", 2490, 3420, 450, 390},
    {"imgEnd", 5970, 3420, 450, 390},
    {"imgGo_0", 495, 3555, 510, 330},
    {"imgGo_1", 495, 3555, 840, 330},
    {"TrackBed", 60, 3840, 6450, 180},
    // dashboard
    {"ClockMeter", 120, 120, 2940, 2940},
    {"SpeedMeter", 3150, 120, 2940, 2940},
    {"PowerCmd", 6210, 150, 2700, 570},
    {"PowerLED", 6210, 810, 2700, 300},
    {"OdometerTitle", 6210, 1230, 2700, 270},
    {"DistanceOdometer", 6210, 1530, 1740, 450},
    {"cmdDistReset", 8010, 1530, 900, 450},
    {"DirectionTitle", 6210, 2100, 2700, 270},
    {"BackwardsInd", 6270, 2400, 1260, 900},
    {"ForwardInd", 7590, 2400, 1260, 900},
    {"InformationTitle", 120, 3390, 8790, 330},
    // schedule
    {"cmsLaunchAutoRoute", 240, 480, 2550, 690},
    {"cmdResumeAutoRoute", 2940, 480, 2550, 690},
    {"DailyOption", 5640, 570, 1800, 510},
    {"AutoRouteOn", 7680, 660, 390, 390},
    {"AutoRouteOff", 7680, 660, 390, 390},
    {"ResumeIndOn", 8220, 660, 390, 390},
    {"ResumeIndOff", 8220, 660, 390, 390},
    {"StartDateLabel", 240, 1470, 1380, 330},
    {"StartDateText", 1680, 1440, 1650, 390},
    {"StartTimeLabel", 240, 1980, 1380, 330},
    {"StartTimeText", 1680, 1950, 1650, 390},
    {"StopTimeLabel", 240, 2490, 1380, 330},
    {"StopTimeText", 1680, 2460, 1650, 390},
    {"CurrentAutoFileLabel", 240, 3090, 1380, 330},
    {"CurrentAutoFile", 1680, 3060, 4230, 390},
    {"CurrentTimeFrame", 6150, 1350, 2730, 1740},
    {"lblCurrentDate", 150, 450, 2430, 450},
    {"lblCurrentTime", 150, 990, 2430, 600},
    {"AniPanel2", 6150, 3210, 2730, 660},
};

// Takes fractional sizes, such as the 8.5 points of the notice, hence setPointSizeF.
QFont typeface(double points, bool bold = false) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The step list's bold Garamond: the distribution's EB Garamond where it is installed, another Garamond or
// the desktop's serif face where it is not.
QFont garamond(double points) {
    // Qt tries the families from left to right; the Serif hint guides its choice if none of them
    // is found.
    QFont f;
    f.setFamilies({QStringLiteral("EB Garamond"), QStringLiteral("Garamond"), QStringLiteral("serif")});
    f.setStyleHint(QFont::Serif);
    f.setPointSizeF(points);
    f.setWeight(QFont::Bold);
    return f;
}

// Returns the control it was given, with its own type, so that a control can be created, named and
// assigned in one expression.
template <class Control>
Control* named(Control* control, const QString& name) {
    control->setObjectName(name);
    return control;
}

// A control that shows no caption is found by its name.
template <class Control>
Control* nameless(Control* control, const QString& name) {
    named(control, name);
    control->setAccessibleName(name);
    return control;
}

// Gives the elements of a control array the names that kLayout uses: arrayName("PanelRun", 3) is
// PanelRun_3.
QString arrayName(const char* name, int index) {
    return QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(index);
}

// A panel without a caption takes its object name as accessible name; one with a caption gets none
// here and callers add it where they need it.
SSPanel* panel(QWidget* parent, const QString& name, const QString& caption, std::uint32_t face,
               std::uint32_t text) {
    auto* p = named(new SSPanel(parent), name);
    p->setBackColor(face);
    p->setForeColor(text);
    if (caption.isEmpty())
        p->setAccessibleName(name);
    else
        p->setCaption(caption);
    return p;
}

// A container panel with its title along the top edge.
SSPanel* titledPanel(QWidget* parent, const QString& name, const QString& caption, std::uint32_t face,
                     std::uint32_t text) {
    // The lines below override only what a title needs. A caller can still change the result
    // afterwards, as buildRunPanel does with the text colour.
    auto* p = panel(parent, name, caption, face, text);
    p->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    p->setFont(typeface(10, true));
    p->setTextStyle(TextStyles::RaisedLight);
    return p;
}

// Callers on the dark panels pass their own text and face colours. The font is made bold here, so
// a caller that wants a plain one has to set it afterwards, as buildTabs does.
SSCommand* button(QWidget* parent, const QString& name, const QString& caption,
                  std::uint32_t text = 0x80000012u, std::uint32_t face = 0x8000000Fu, double points = 9) {
    auto* b = named(new SSCommand(parent), name);
    b->setCaption(caption);
    b->setForeColor(text);
    b->setBackColor(face);
    b->setFont(typeface(points, true));
    return b;
}

// The remark panel's two small buttons are the program's own push button in its rounded look.
MorphButton* morphButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* b = named(new MorphButton(parent), name);
    // The button takes its design from a property bag in one go, so the bag has to be filled
    // before ReadProperties is called. The integers are wrapped as qint32 or qint16, which gives
    // each stored value a definite type.
    PropertyBag bag;
    bag.WriteProperty("BTYPE", QVariant::fromValue<qint32>(3));
    bag.WriteProperty("TX", caption);
    bag.WriteProperty("FONT", typeface(9, true));
    bag.WriteProperty("COLTYPE", QVariant::fromValue<qint32>(1));
    bag.WriteProperty("FOCUSR", true);
    bag.WriteProperty("BCOL", QVariant::fromValue<qint32>(0xC8D0D4));
    bag.WriteProperty("FCOLO", QVariant::fromValue<qint32>(0xFF0000));
    bag.WriteProperty("MPTR", QVariant::fromValue<qint16>(1));
    bag.WriteProperty("UMCOL", true);
    bag.WriteProperty("PICPOS", QVariant::fromValue<qint32>(3));
    b->ReadProperties(bag);
    return b;
}

SSOption* option(QWidget* parent, const QString& name, const QString& caption,
                 std::uint32_t face = 0x8000000Fu, std::uint32_t text = 0x80000012u) {
    auto* o = named(new SSOption(parent), name);
    o->setCaption(caption);
    o->setBackColor(face);
    o->setForeColor(text);
    o->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // On by default. Callers switch it off where other code sets the look under the pointer, so
    // that the two do not work against each other.
    o->setHoverHighlight(true);
    o->setFont(typeface(9));
    return o;
}

SSCheck* check(QWidget* parent, const QString& name, const QString& caption, std::uint32_t face = 0x8000000Fu,
               std::uint32_t text = 0x80000012u) {
    auto* c = named(new SSCheck(parent), name);
    c->setCaption(caption);
    c->setBackColor(face);
    c->setForeColor(text);
    c->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The Daily box of the schedule turns this off again after it is created.
    c->setHoverHighlight(true);
    c->setFont(typeface(9));
    return c;
}

SSFrame* frame(QWidget* parent, const QString& name, const QString& caption, std::uint32_t face = 0x8000000Fu,
               std::uint32_t text = 0x80000012u) {
    auto* f = named(new SSFrame(parent), name);
    f->setCaption(caption);
    f->setBackColor(face);
    f->setForeColor(text);
    f->setAlignment(Qt::AlignLeft);
    f->setFont(typeface(9, true));
    return f;
}

FXLabel* hintLabel(QWidget* parent, const QString& name, const QString& caption) {
    auto* l = named(new FXLabel(parent), name);
    l->setCaption(caption);
    // Dark blue in the colour order used here: blue 0x80, green and red 0.
    l->setForeColor(0x800000);
    l->setFont(typeface(10, true));
    return l;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text, const QColor& colour = Qt::black,
              double points = 9, bool bold = false) {
    auto* l = named(new QLabel(text, parent), name);
    l->setFont(typeface(points, bold));
    // palette() gives a read-only reference, so the colour is changed in a copy, which must be set
    // back to take effect.
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

// A line edit has no caption, so it goes through nameless() and can be found by its accessible
// name.
QLineEdit* textBox(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* t = nameless(new QLineEdit(text, parent), name);
    t->setFont(typeface(10));
    return t;
}

// A hidden holder of one picture, as the window keeps the pictures its controls switch between.
FXImage* pictureHolder(QWidget* parent, const QString& name, const QImage& picture) {
    auto* holder = nameless(new FXImage(parent), name);
    holder->setPicture(picture);
    // Never placed either: no holder has a row in kLayout. Buttons and boxes take the picture from
    // it through Picture().
    holder->hide();
    return holder;
}

// A picture shown on a panel, drawn on the panel's own face.
FXImage* image(QWidget* parent, const QString& name, const QImage& picture, std::uint32_t face) {
    auto* i = nameless(new FXImage(parent), name);
    i->setPicture(picture);
    // With no edge and the panel's own colour behind the picture, the strip that the kept aspect
    // ratio leaves empty does not stand out.
    i->setShowEdge(false);
    i->setKeepAspect(true);
    i->setBackColor(face);
    return i;
}

}  // namespace

// Works in three stages that must keep their order: controls, then concern objects, then
// InitSystem. The concern objects receive plain pointers to controls and timers, so those have to
// exist before the objects are built. The controls belong to their Qt parents, while the concern
// objects are held by the window's members.
frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(kCaption);
    setWindowIcon(QIcon(QPixmap::fromImage(MainPictures::windowIcon())));
    setMinimumSize(800, 600);
    resize(1024, 768);

    // Comes first because it creates SSPanel1, the parent of the areas that follow, and ReSize1,
    // which places them.
    buildFrame();
    buildStatusStrip();
    // Must run before buildEntryPanels: the help buttons made there take their picture from
    // HelpPicMan, which is created here.
    buildTabs();
    buildRoutePanel();
    buildEntryPanels();
    buildRunPanel();
    buildDashboard();
    buildSchedulePanel();
    // The timers, too, have to exist before the concern objects, as many of those are handed
    // pointers to them.
    buildTimers();
    // Finds the controls by name, so it has to follow the last function that creates one.
    placeControls();

    TrayArea1 = named(new TrayArea(this), QStringLiteral("TrayArea1"));
    // The double click on the tray icon is the way back once Form_Resize has hidden the window.
    connectGuarded(TrayArea1, &TrayArea::TrayDblClick, this, &frmMain::TrayArea1_TrayDblClick);
    // A button pressed on the tray icon asks for nothing; only the double click brings the window back.
    connectGuarded(TrayArea1, &TrayArea::TrayMouseDown, this, [](int&) {});

    // Concerns of the window: one class each (construction)
    scheduleControls_ = std::make_unique<ScheduleControls>(
        ScheduleControls::Window{[this]() -> RouteScheduler& { return *scheduler_; },
                                 [this](bool running) { runControls_->showExecuteForScheduledRun(running); },
                                 [this] { dashboard_->StopTrainControls(); }},
        ScheduleControls::Panel{cmsLaunchAutoRoute, cmdResumeAutoRoute, DailyOption, StartDateText,
                                StartTimeText, StopTimeText, CurrentAutoFile, lblCurrentDate, lblCurrentTime,
                                PicStart, PicStop, ResumeOn, ResumeOff, AutoRouteOn, AutoRouteOff,
                                ResumeIndOn, ResumeIndOff, AniPanel2, SchTimer});
    // From here on the order follows the references: a dereferenced pointer such as *statusStrip_
    // must already be set when it is passed. By contrast, scheduler_, runControls_ and dashboard_,
    // which scheduleControls_ above uses, are reached through lambdas and may still be empty at
    // this point.
    statusStrip_ = std::make_unique<StatusStrip>(StatusStrip::Panels{RunNotifyPanel, InfoPanel});
    // The two clicks go to runStarter_, which is created further down; the lambdas read the member
    // only when they are called. RunButtonTimer is handed to dashboard_ as well, so both objects
    // work on the same timer and a change made by one is felt by the other.
    runControls_ = std::make_unique<RunControls>(
        RunControls::Panel{cmdExecute, cmdResume, LoopCheck, cmdOpenAutoFile, RunOnPic, RunOffPic,
                           BlinkRunPic, ResumeOnPic, ResumeOffPic, LoopPic, RunButtonTimer, LoopTimer},
        RunControls::Clicks{[this] { runStarter_->ExecuteClick(); }, [this] { runStarter_->ResumeClick(); }},
        *this, *statusStrip_, *Dialog2);
    // Takes runControls_ by reference, hence its place after it. The callback lets it set the
    // window title without being given the window.
    dashboardView_ = std::make_unique<DashboardView>(
        DashboardView::Instruments{ClockMeter, SpeedMeter, DistanceOdometer, cmdDistReset, ForwardInd,
                                   BackwardsInd, TrafficPanel, imgGo},
        *ReSize1, *runControls_, [this](const QString& caption) { setWindowTitle(caption); });
    // CaptionAniTimer, TrafficTimer, tmrAnimate and the two LED timers also go to display_ below.
    // Both sides hold the same timer objects, so switching one off there stops it here too.
    dashboard_ = std::make_unique<Dashboard>(
        *this, *dashboardView_,
        Dashboard::Timers{VantorTimer, DigitalClockTimer, CaptionAniTimer, OdometerTimer, SpeedUpTimer,
                          SpeedDownTimer, RunButtonTimer, TrafficTimer, tmrAnimate, LedTimerON, LedTimerOFF});
    sound_ = std::make_unique<SoundRules>();
    // Wraps the step list as the route. The objects below that take *route_ therefore work on the
    // very rows the user sees, and a change by one of them is at once visible to the others.
    route_ = std::make_unique<StepListRoute>(*StepList);
    // The panel is filled by position, not by name. Many neighbours share a type, so two swapped
    // entries, for instance PicTrains1 and PicTrains2, would compile and show up only as a wrong
    // picture. Keep to the order of the struct in the header.
    tabs_ = std::make_unique<CategoryTabs>(
        CategoryTabs::Panel{
            // the tabs and their pictures
            TrainsLabel, TurnOutsLabel, AccLabel, LabelTime, RemLabel, SensorsLabel, RunLabel, ScheduleLabel,
            LearnPlayCategoryLabel, PicTrains1, PicTrains2, PicTo1, PicTo2, PicFunctions1, PicFunctions2,
            PicWait1, PicWait2, PicRemark1, PicRemark2, PicSensors1, PicSensors2, PicRun1, PicRun2, PicSch1,
            PicSch2, PicLearn1, PicLearn2, HelpPicAuto, HelpPicMan,
            // the entry area
            CoverPanel, TrainsPanel, TurnoutsPanel, FunctionAccPanel, WaitPanel, SensorsPanel, RemarkPanel,
            RunPanel, SchedulePanel,
            // the hint lines
            TrainsInfoLabel, HelpCmdTrains, ToLabel, HelpToCmd, FunctionsLabel, HelpFunctionsCmd,
            WaitInfoLabel, cmdHelpWait, RemarkLabel, HelpRemCmd, SensorsInfoLabel, SensorsHelpCmd,
            // the sensor block
            SensorsRunPanel, PanelRun, CoveragePanel, CmdTrainsExitSensors, CmdTurnoutExitSensor,
            CmdFunctionsExitSensor, CmdWaitExitSensor, CmdRemarkExitSensor,
            // the hint timers
            TrainsTimer, TurnoutTimer, FunctionsTimer, WaitTimer, SensorsTimer, RemarkTimer, RunTimer},
        *this,
        // The step editor is built next: the tabs reach it only once the window runs.
        CategoryTabs::Editor{[this](EditorPanel panel) { stepEditor_->focusFirstField(panel); },
                             [this] { return routeFiles_->StartUnnamedRoute(); },
                             [this] { windows_->open(AppWindow::LearnPlay); }});
    // The tabs and the step editor need each other: the editor gets *tabs_ directly, while the
    // tabs got their way back as a lambda. The search window is opened through windows_, which is
    // the last object created, so that member too is read only when the callback runs. This panel
    // is also filled by position; its order is that of the Panel struct in StepEditorPanels.h.
    stepEditor_ = std::make_unique<StepEditorPanels>(
        StepEditorPanels::Panel{
            // the step panels' fields
            TrainAddress, TrainSpeed, ForwardOption, ReverseOption, FunctionCheck, PicOn, PicOff,
            chkMomentumTrains, TrainAdd, TurnoutDigitalAddressText, TOStraightOption, TOCurveOption,
            TurnoutAdd, DecoderDigAdd, chkF1, chkF2, chkF3, chkF4, PicFcnOn, PicFcnOff, FunctionsAdd,
            txtWaitTime, SecondsOption, MinutesOption, cmdWaitAdd, txtSensorNumber, SensorWaitOption,
            TriggeredOption, SensorSetupCmd, RemarkText, CmdLine, CmdClearRemark, RemarkAdd,
            // the route panel and the mode indicator
            StepList, Toolbar2, InsertOption, AppendOption, StepMode, EditTimer, ModeTimer},
        *route_, *this, *tabs_, [this] { windows_->open(AppWindow::StepSearch); });
    // Takes references to seven objects that show something during a run, so it has to follow all
    // of them.
    display_ = std::make_unique<MainDisplay>(
        MainDisplay::Controls{RoutePanel, AniPanel1, RunPanel, RunProgressBar, PowerCmd, PowerLED,
                              CaptionAniTimer, tmrAnimate, TrafficTimer, LedTimerON, LedTimerOFF},
        MainDisplay::Window{[this](bool locked, RunDisplay::EditorLock scope) {
                                // The display's lock scope becomes a plain flag here:
                                // WithScheduleBoxes gives true, any other scope false.
                                lockEditing(locked, scope == RunDisplay::EditorLock::WithScheduleBoxes);
                            },
                            [this](bool minimised) {
                                // A minimise asked for here passes through changeEvent like one by
                                // the user. With the tray option on, and where a tray icon can be
                                // shown, it therefore ends with the window hidden.
                                if (minimised)
                                    showMinimized();
                                else
                                    showNormal();
                            }},
        MainDisplay::Owners{*statusStrip_, *runControls_, *dashboardView_, *dashboard_, *sound_,
                            *scheduleControls_, *stepEditor_});
    // These objects build on each other in this order: commands_ needs the display, runner_ the
    // commands, power_ the runner, and scheduler_ all of them.
    commands_ = std::make_unique<DeviceCommands>(*this, *route_, *display_);
    runner_ = std::make_unique<RouteRunner>(*this, *route_, *display_, *commands_, bugReport_);
    power_ = std::make_unique<PowerSequence>(*this, *display_, *runner_, *OnTimer, *OffTimer);
    connectGuarded(PowerCmd, &SSCommand::Click, this, [this] { power_->PowerCmd_Click(); });
    // Closes the circle with scheduleControls_: it takes that object by reference, and
    // scheduleControls_ reaches it through the lambda given at its own creation.
    scheduler_ = std::make_unique<RouteScheduler>(
        *this, *route_, *display_, *scheduleControls_, *commands_, *runner_, *power_,
        RouteScheduler::Timers{*OneTimeStartTimer, *OneTimeStopTimer, *DailyStartLaunchTimer,
                               *DailyStopLaunchTimer});
    // Needs one thing of the scheduler, stopping an automatic run, and gets it as a callback
    // instead of a reference.
    runStarter_ = std::make_unique<RunStarter>(*this, *route_, *display_, *runControls_, *commands_, *runner_,
                                               [this] { scheduler_->StopAutoRouteExecution(); });
    // The tray callback uses fileMenus_, which does not exist yet. Nothing may make settings_ show
    // its values before the constructor has got past fileMenus_, which is why LoadSetups is called
    // from InitSystem.
    settings_ = std::make_unique<StartupSettings>(
        bugReport_,
        StartupSettings::Display{[this](bool englishUnits) { dashboardView_->showSpeedUnits(englishUnits); },
                                 [this](bool tray) { fileMenus_->showTrayOption(tray); }});
    // Opens and saves through the dialog made in buildFrame, which runControls_ was given as well.
    // The tabs, the end question registered next, the file menu and the Open Route button all work
    // through this one object.
    routeFiles_ = std::make_unique<RouteFileWorkflow>(*this, *route_, bugReport_, *Dialog2, *display_);
    // Every end of the program that a window asks for (this window's close box and Exit, the credits, the
    // update) first offers to save a route with unsaved edits.
    endQuestion_ = EndProgram::addQuestion([this] { return routeFiles_->SaveEditsFirst(); });
    // Receives Toolbar1 together with its image list; buildFrame adds neither buttons nor pictures
    // to them.
    fileMenus_ = std::make_unique<RouteFileMenus>(
        RouteFileMenus::Main{*routeFiles_, *power_},
        RouteFileMenus::Menu{mnuNewAR, mnuOpen, mnuSave, mnuSaveAs, mnuTray, mnuExit, mnuToGetYou, mnuBugRep,
                             mnuQuorvexWeb, mnuSVPage, mnuCon, Toolbar1, imlToolbarIcons});
    // The window is passed twice, once as the parent widget and once as the run state. The editor
    // and *settings_ are taken by reference, so both must exist by now.
    windows_ = std::make_unique<WindowOpener>(
        WindowOpener::Main{*this, *route_, *commands_, *this, stepEditor_->editor(), *settings_},
        WindowOpener::Triggers{mnuGenSetup, mnuCom, mnuFernwick, mnuTechSup, mnuAbout, mnuCredits, Toolbar1});
    // The window makes these connections itself because each button is handed to one object while
    // its action belongs to another: cmdOpenAutoFile is among the run controls but acts on the
    // route files, and cmdDistReset is among the view's instruments but acts on the dashboard.
    connectGuarded(cmdOpenAutoFile, &SSCommand::Click, this, [this] { routeFiles_->OpenAutoFile(); });
    connectGuarded(cmdDistReset, &SSCommand::Click, dashboard_.get(), &Dashboard::cmdDistReset_Click);
    // The button's own highlight is switched off in buildDashboard, so the pointer's entering and
    // leaving are passed to the dashboard as true and false.
    connectGuarded(cmdDistReset, &SSCommand::MouseOver, dashboard_.get(),
                   [this] { dashboard_->cmdDistReset_Hover(true); });
    connectGuarded(cmdDistReset, &SSCommand::MouseOut, dashboard_.get(),
                   [this] { dashboard_->cmdDistReset_Hover(false); });

    // Stays the last call, because it uses dashboard_, settings_, sound_ and windows_.
    InitSystem();
}

// The holder is a local static: it is created at the first call and shared by later ones.
WindowInstance<frmMain>& frmMain::instance() {
    static WindowInstance<frmMain> window;
    return window;
}

frmMain::~frmMain() {
    // Goes first, because the registered question reaches into routeFiles_ and must not be asked
    // once that object is gone. The members are destroyed after this body and the child controls
    // later still, by the base class.
    EndProgram::removeQuestion(endQuestion_);
    // The concern classes go before the controls do: nothing a control says while it is taken down may
    // reach them any more.
    for (QObject* child : findChildren<QObject*>()) child->blockSignals(true);
}

// ---------------------------------------------------------------------------------------------------------
// Building the window

void frmMain::buildFrame() {
    // The client widget stacks the toolbar and SSPanel1 without margins or gaps. The toolbar keeps
    // its fixed height, and the stretch of 1 gives the remaining height to SSPanel1, so only the
    // instrument area grows with the window.
    auto* client = nameless(new QWidget(this), QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setCentralWidget(client);
    buildMenus();

    imlToolbarIcons = named(new ImageList(this), QStringLiteral("imlToolbarIcons"));
    Toolbar1 = nameless(new Toolbar(client), QStringLiteral("Toolbar1"));
    Toolbar1->setImageList(imlToolbarIcons);
    Toolbar1->setButtonHeight(34);
    Toolbar1->setButtonWidth(34);
    Toolbar1->setFixedHeight(kToolbarHeight);
    // A child of the toolbar but not one of its buttons; its place is worked out by placeNotice.
    // It starts without text, which InitSystem sets.
    NoticePanel = panel(Toolbar1, QStringLiteral("NoticePanel"), QString(), kInstrumentFace, kAmber);
    NoticePanel->setBevelOuter(Bevel::Inset);
    NoticePanel->setFont(typeface(8.5, true));
    // Installed only after NoticePanel exists, because eventFilter leads to placeNotice, which
    // uses it.
    Toolbar1->installEventFilter(this);
    layout->addWidget(Toolbar1);

    SSPanel1 = panel(client, QStringLiteral("SSPanel1"), QString(), kConsoleFace, kWhite);
    SSPanel1->setBorderWidth(0);
    layout->addWidget(SSPanel1, 1);

    // Works on SSPanel1, the parent of the areas in kLayout. The design size is set before
    // placeControls hands over positions that are measured in it.
    ReSize1 = named(new ReSize(SSPanel1), QStringLiteral("ReSize1"));
    ReSize1->setDesignSize(kDesignWidth, kDesignHeight);
    ReSize1->setScaleFonts(true);

    // Held by the window through a smart pointer rather than by a Qt parent, and passed by
    // dereferencing to the run controls and the route file workflow.
    Dialog2 = std::make_unique<FileDialog>();
}

void frmMain::buildMenus() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuBar"));
    // The menu and the action that stands for it in the bar get the same object name, so a lookup
    // by name needs the type as well to tell them apart.
    const auto menu = [bar](const char* name, const char* caption) {
        QMenu* m = named(bar->addMenu(QLatin1String(caption)), QLatin1String(name));
        m->menuAction()->setObjectName(QLatin1String(name));
        return m;
    };
    // The action belongs to the menu it is added to. The returned pointer is kept in a member so
    // that the constructor can hand it to fileMenus_ or windows_ later.
    const auto item = [](QMenu* m, const char* name, const char* caption) {
        return named(m->addAction(QLatin1String(caption)), QLatin1String(name));
    };
    // What each item does is wired by the route file commands; the tree, its names and captions are the
    // window's.
    mnuFIle = menu("mnuFIle", "&Auto Route File");
    mnuNewAR = item(mnuFIle, "mnuNewAR", "&New");
    mnuOpen = item(mnuFIle, "mnuOpen", "&Open");
    mnuSave = item(mnuFIle, "mnuSave", "&Save");
    mnuSaveAs = item(mnuFIle, "mnuSaveAs", "&Save As");
    mnuFIle->addSeparator();
    mnuTray = item(mnuFIle, "mnuTray", "&Minimize to System Tray");
    // A switch rather than a command: it does not hide the window by itself, and Form_Resize asks
    // for the tray option at the next minimise.
    mnuTray->setCheckable(true);
    mnuFIle->addSeparator();
    mnuExit = item(mnuFIle, "mnuExit", "&Exit");
    mnuSetups = menu("mnuSetups", "&Setups");
    mnuGenSetup = item(mnuSetups, "mnuGenSetup", "&General Setups");
    mnuCom = item(mnuSetups, "mnuCom", "&Communication Setup");
    mnuFernwick = item(mnuSetups, "mnuFernwick", "&Fernwick");
    mnuSV = menu("mnuSV", "&Solvanti");
    mnuToGetYou = item(mnuSV, "mnuToGetYou", "&To Get You Started");
    mnuTechSup = item(mnuSV, "mnuTechSup", "&Technical Support");
    mnuBugRep = item(mnuSV, "mnuBugRep", "&Report Bugs");
    mnuQuorvexWeb = item(mnuSV, "mnuQuorvexWeb", "&Quorvex Web Site");
    mnuSVPage = item(mnuSV, "mnuSVPage", "&Solvanti Special Page");
    mnuAbout = item(mnuSV, "mnuAbout", "&About Solvanti");
    mnuCredits = item(mnuSV, "mnuCredits", "&Solvanti - Credits");
    mnuHelp = menu("mnuHelp", "&Help");
    mnuCon = item(mnuHelp, "mnuCon", "&Table of Contents");
}

void frmMain::buildStatusStrip() {
    // A plain QFrame instead of an SSPanel, so its colour has to go through the Qt palette.
    Picture1 = nameless(new QFrame(SSPanel1), QStringLiteral("Picture1"));
    Picture1->setFrameShape(QFrame::Panel);
    Picture1->setFrameShadow(QFrame::Sunken);
    // Without this a child widget leaves its background unpainted, and the palette colour set
    // below would not show.
    Picture1->setAutoFillBackground(true);
    QPalette palette = Picture1->palette();
    palette.setColor(QPalette::Window, Basic::ToQColor(kStripFace));
    Picture1->setPalette(palette);

    // Starts as Idle in red. This panel and InfoPanel are taken over by statusStrip_, which is
    // built after the controls.
    RunNotifyPanel =
        panel(Picture1, QStringLiteral("RunNotifyPanel"), QStringLiteral("Idle"), kInstrumentFace, kRed);
    RunNotifyPanel->setBevelOuter(Bevel::Inset);
    RunNotifyPanel->setFont(typeface(12, true));
    // Its text colour, 0x80FFFF, is a light yellow: red and green full, blue half.
    InfoPanel = panel(Picture1, QStringLiteral("InfoPanel"), QStringLiteral("Speed/Momentum"),
                      kInstrumentFace, 0x80FFFF);
    InfoPanel->setBevelOuter(Bevel::Inset);
    InfoPanel->setFont(typeface(11, true));
    // Sits in the strip beside the other two but is handed to the step editor, which shows its
    // mode here. 0xFFFF00 is cyan in this colour order, not yellow.
    StepMode =
        panel(Picture1, QStringLiteral("StepMode"), QStringLiteral("Append"), kInstrumentFace, 0xFFFF00);
    StepMode->setBevelOuter(Bevel::Inset);
    StepMode->setFont(typeface(11, true));
}

void frmMain::buildTabs() {
    SSPanel2 = panel(SSPanel1, QStringLiteral("SSPanel2"), QStringLiteral("Setups"), kInstrumentFace, kWhite);
    SSPanel2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    SSPanel2->setFont(typeface(11, true));
    SSPanel2->setTextStyle(TextStyles::RaisedHeavy);

    using MainPictures::Tab;
    // Each tab keeps two pictures: the one shown while the pointer is on the tab and the plain one.
    struct TabDesign {
        // Address of the window's pointer member that receives the new button; onto and off work
        // the same way for the two pictures.
        SSCommand** tab;
        const char* name;
        const char* caption;
        Tab picture;
        FXImage** onto;
        const char* ontoName;
        FXImage** off;
        const char* offName;
    };
    // The columns alone say which picture is lit; the number in a picture's name does not. For
    // Trains the lit one is PicTrains2 and the plain one PicTrains1, while for Functions the lit
    // one is PicFunctions1 and the plain one PicFunctions2.
    const TabDesign tabs[] = {
        {&TrainsLabel, "TrainsLabel", "Trains", Tab::Trains, &PicTrains2, "PicTrains2", &PicTrains1,
         "PicTrains1"},
        {&TurnOutsLabel, "TurnOutsLabel", "TurnOuts", Tab::Turnouts, &PicTo2, "PicTo2", &PicTo1, "PicTo1"},
        {&AccLabel, "AccLabel", "Functions", Tab::Functions, &PicFunctions1, "PicFunctions1", &PicFunctions2,
         "PicFunctions2"},
        {&LabelTime, "LabelTime", "Wait", Tab::Wait, &PicWait2, "PicWait2", &PicWait1, "PicWait1"},
        {&RemLabel, "RemLabel", "Remark", Tab::Remark, &PicRemark1, "PicRemark1", &PicRemark2, "PicRemark2"},
        {&SensorsLabel, "SensorsLabel", "Sensors", Tab::Sensors, &PicSensors2, "PicSensors2", &PicSensors1,
         "PicSensors1"},
        {&RunLabel, "RunLabel", "Run", Tab::Run, &PicRun1, "PicRun1", &PicRun2, "PicRun2"},
        {&ScheduleLabel, "ScheduleLabel", "Scheduling", Tab::Schedule, &PicSch2, "PicSch2", &PicSch1,
         "PicSch1"},
        {&LearnPlayCategoryLabel, "LearnPlayCategoryLabel", "Learn/Play", Tab::LearnPlay, &PicLearn1,
         "PicLearn1", &PicLearn2, "PicLearn2"},
    };
    // In each round the two holders come first, since the button takes its starting picture from
    // the plain one. The finished button is then stored in the window's member through the row's
    // address.
    for (const TabDesign& design : tabs) {
        *design.onto =
            pictureHolder(SSPanel2, QLatin1String(design.ontoName), MainPictures::tab(design.picture, true));
        *design.off =
            pictureHolder(SSPanel2, QLatin1String(design.offName), MainPictures::tab(design.picture, false));
        SSCommand* tab = button(SSPanel2, QLatin1String(design.name), QLatin1String(design.caption));
        // Replaces the bold nine points that button() has just set.
        tab->setFont(typeface(8));
        tab->setPicture((*design.off)->Picture());
        // The tab's own pointer handlers give it its lit look; the generic highlight would fight them.
        tab->setHoverHighlight(false);
        *design.tab = tab;
    }
    // These two are used outside this panel as well: buildEntryPanels puts HelpPicMan on each help
    // button, and tabs_ receives both.
    HelpPicAuto = pictureHolder(SSPanel2, QStringLiteral("HelpPicAuto"), MainPictures::helpPicture(true));
    HelpPicMan = pictureHolder(SSPanel2, QStringLiteral("HelpPicMan"), MainPictures::helpPicture(false));
}

void frmMain::buildRoutePanel() {
    RoutePanel = titledPanel(SSPanel1, QStringLiteral("RoutePanel"), QStringLiteral("Auto Route - Steps"),
                             kInstrumentFace, kWhite);

    ImageList1 = named(new ImageList(this), QStringLiteral("ImageList1"));
    // Counts from 1, not 0, and includes the last number, because the pictures are numbered from
    // 1; the editor buttons below name theirs as 1 to 7.
    for (int n = 1; n <= MainPictures::kStepIconCount; ++n) ImageList1->Add(MainPictures::stepIcon(n));
    ImageList2 = named(new ImageList(this), QStringLiteral("ImageList2"));
    for (int n = 1; n <= MainPictures::kEditorIconCount; ++n) ImageList2->Add(MainPictures::editorIcon(n));

    Toolbar2 = nameless(new Toolbar(RoutePanel), QStringLiteral("Toolbar2"));
    Toolbar2->setImageList(ImageList2);
    Toolbar2->setButtonWidth(44);
    Toolbar2->setButtonHeight(28);
    // Buttons are found by index: the even ones act, the odd ones keep the actions apart.
    struct EditorButton {
        const char* text;
        int image;
    };
    const EditorButton editorButtons[] = {{"Move Up", 1}, {"Move Down", 2},   {"Edit Step", 6},
                                          {"Cancel", 3},  {"Delete Step", 4}, {"Search", 5},
                                          {"Help", 7}};
    for (const EditorButton& b : editorButtons) {
        // A separator goes in before each button, so the nth action has the index 2n: Move Up is
        // 2, Search is 6 x 2 = 12 and Help is 14. lockEditing names these indexes, so an action
        // inserted in the middle would shift the ones behind it and lock the wrong buttons unless
        // that list is changed too.
        Toolbar2->AddButton(QString(), 0, ToolbarButtonStyle::Separator);
        ToolbarButton& added = Toolbar2->AddButton(QLatin1String(b.text), b.image);
        added.setKey(QLatin1String(b.text));
    }

    // The list is also where the route is kept: the constructor wraps it in StepListRoute, so its
    // rows are the steps themselves and not just a view of them.
    StepList = nameless(new CoolList(RoutePanel), QStringLiteral("StepList"));
    // Rows of 20 pixels, texts from x = 32, the current step a gradient from BackSelectedG1 (green while a
    // route runs) to white.
    PropertyBag stepListDesign;
    // As with the remark panel's buttons, the whole design is collected first and then read in one
    // call below. In this colour order 0xFF0000 is full blue and 0xFFC0C0 a pale blue.
    stepListDesign.WriteProperty(QStringLiteral("Font"), garamond(11.25));
    stepListDesign.WriteProperty(QStringLiteral("FontSelected"), QVariant::fromValue<qint32>(0xFF0000));
    stepListDesign.WriteProperty(QStringLiteral("BackSelected"), QVariant::fromValue<qint32>(0xFFC0C0));
    stepListDesign.WriteProperty(QStringLiteral("BackSelectedG1"), QVariant::fromValue<qint32>(0xFFC0C0));
    stepListDesign.WriteProperty(QStringLiteral("BackSelectedG2"), QVariant::fromValue<qint32>(0xFFFFFF));
    stepListDesign.WriteProperty(QStringLiteral("BoxOffset"), QVariant::fromValue<qint16>(5));
    stepListDesign.WriteProperty(QStringLiteral("ItemHeight"), QVariant::fromValue<qint16>(20));
    stepListDesign.WriteProperty(QStringLiteral("ItemHeightAuto"), false);
    stepListDesign.WriteProperty(QStringLiteral("ItemOffset"), QVariant::fromValue<qint16>(2));
    stepListDesign.WriteProperty(QStringLiteral("ItemTextLeft"), QVariant::fromValue<qint16>(30));
    stepListDesign.WriteProperty(QStringLiteral("SelectModeStyle"), QVariant::fromValue<qint32>(3));
    // A step is one row: wrapped into a 20-pixel row, a train step would hide its speed on a second line.
    stepListDesign.WriteProperty(QStringLiteral("WordWrap"), false);
    StepList->ReadProperties(stepListDesign);
    // The list draws its step icons from the step image list.
    StepList->SetImageList(ImageList1);

    AniPanel1 = named(new AnimatedPanel(RoutePanel), QStringLiteral("AniPanel1"));
    // The panel has a caption, yet it also gets its object name as accessible name, so it can be
    // found whatever the caption says.
    AniPanel1->setAccessibleName(QStringLiteral("AniPanel1"));
    AniPanel1->setBackColor(kStripFace);
    AniPanel1->setForeColor(kLightBlue);
    AniPanel1->setBevelOuter(Bevel::Inset);
    AniPanel1->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    AniPanel1->setFont(typeface(8, true));
    AniPanel1->setCaption(QStringLiteral("Wait"));

    // The mode options show the chosen mode in red and the other in dark blue: both read on a light face.
    InsertOption =
        option(RoutePanel, QStringLiteral("InsertOption"), QStringLiteral("Insert"), 0x8000000Fu, 0xC00000);
    AppendOption =
        option(RoutePanel, QStringLiteral("AppendOption"), QStringLiteral("Append"), 0x8000000Fu, 0xC00000);
    // option() sets a regular face, so the bold one has to come after both options exist. Neither
    // is switched on in this function; the step editor receives both.
    for (SSOption* o : {InsertOption, AppendOption}) o->setFont(typeface(9, true));
}

void frmMain::buildEntryPanels() {
    // The one panel of the entry area that is not hidden when it is created, so it is what shows
    // first.
    CoverPanel = panel(SSPanel1, QStringLiteral("CoverPanel"), QString(), kInstrumentFace, kWhite);
    FXImage1 = nameless(new FXImage(CoverPanel), QStringLiteral("FXImage1"));
    // The picture is asked for at the design size of FXImage1: 8850 / 15 = 590 by 4320 / 15 = 288
    // pixels.
    FXImage1->setPicture(MainPictures::cover(590, 288));

    const auto stepPanel = [this](const char* name, const char* caption) {
        SSPanel* p =
            titledPanel(SSPanel1, QLatin1String(name), QLatin1String(caption), 0x8000000Fu, 0x800000);
        // The step panels share one rectangle with the cover and each other. Left visible, the one
        // created last would lie on top of the rest.
        p->hide();
        return p;
    };
    const auto helpButton = [this](QWidget* parent, const char* name) {
        SSCommand* b = button(parent, QLatin1String(name), QString());
        b->setAccessibleName(QLatin1String(name));
        // Picture and tooltip both stand for the state in which automatic information is off, so
        // they have to be changed together when it is switched on.
        b->setPicture(HelpPicMan->Picture());
        b->setToolTip(QStringLiteral("Auto Info is OFF"));
        return b;
    };
    const auto setButton = [](QWidget* parent, const char* name) {
        return button(parent, QLatin1String(name), QStringLiteral(" Set"), 0x008000, 0x8000000Fu, 11);
    };
    const auto exitButton = [](QWidget* parent, const char* name) {
        SSCommand* b = button(parent, QLatin1String(name), QStringLiteral("Exit Sensor"), 0x000080);
        // Hidden at the start. The five step panels other than the sensor panel get one each, and
        // tabs_ receives them with the other controls of the sensor block.
        b->hide();
        return b;
    };

    // Trains
    TrainsPanel = stepPanel("TrainsPanel", "Trains/Engines");
    TrainsInfoLabel = hintLabel(TrainsPanel, QStringLiteral("TrainsInfoLabel"),
                                QStringLiteral("Trains/Engine's Automation"));
    HelpCmdTrains = helpButton(TrainsPanel, "HelpCmdTrains");
    TrainAddressLabel =
        label(TrainsPanel, QStringLiteral("TrainAddressLabel"), QStringLiteral("Digital Address"));
    TrainAddress = textBox(TrainsPanel, QStringLiteral("TrainAddress"));
    TrainSpeedLabel = label(TrainsPanel, QStringLiteral("TrainSpeedLabel"), QStringLiteral("Speed"));
    TrainSpeed = textBox(TrainsPanel, QStringLiteral("TrainSpeed"));
    DirectionFrame = frame(TrainsPanel, QStringLiteral("DirectionFrame"), QStringLiteral("Direction"));
    // The options are children of the frame, so their rows in kLayout count from its corner: the
    // left of 210 lies at 3750 + 210 = 3960 on TrainsPanel. Moving an option to another parent
    // would need new numbers there. The options and boxes in the other frames work the same way.
    ForwardOption = option(DirectionFrame, QStringLiteral("ForwardOption"), QStringLiteral("Forward "));
    ReverseOption = option(DirectionFrame, QStringLiteral("ReverseOption"), QStringLiteral("Reverse"));
    // One option of the pair is chosen from the start, so the panel has a definite direction even
    // if the user touches neither. The turnout, wait and sensor panels do the same.
    ForwardOption->setValue(true);
    // Created ahead of FunctionCheck, which starts with the unlit picture. The step editor
    // receives both holders and can switch the box's picture between them.
    PicOn = pictureHolder(TrainsPanel, QStringLiteral("PicOn"), MainPictures::functionLamp(true));
    PicOff = pictureHolder(TrainsPanel, QStringLiteral("PicOff"), MainPictures::functionLamp(false));
    FunctionCheck = check(TrainsPanel, QStringLiteral("FunctionCheck"), QStringLiteral("Function"));
    FunctionCheck->setPicture(PicOff->Picture());
    MomentumFrame = frame(TrainsPanel, QStringLiteral("MomentumFrame"), QStringLiteral("Momentum"));
    chkMomentumTrains =
        check(MomentumFrame, QStringLiteral("chkMomentumTrains"), QStringLiteral("Increment Momentum"));
    TrainAdd = setButton(TrainsPanel, "TrainAdd");
    CmdTrainsExitSensors = exitButton(TrainsPanel, "CmdTrainsExitSensors");

    // Turnouts
    TurnoutsPanel = stepPanel("TurnoutsPanel", "Turnouts");
    ToLabel =
        hintLabel(TurnoutsPanel, QStringLiteral("ToLabel"), QStringLiteral("Turnouts Automation Setup"));
    HelpToCmd = helpButton(TurnoutsPanel, "HelpToCmd");
    TurnoutAddressLabel =
        label(TurnoutsPanel, QStringLiteral("TurnoutAddressLabel"), QStringLiteral("Digital Address"));
    TurnoutDigitalAddressText = textBox(TurnoutsPanel, QStringLiteral("TurnoutDigitalAddressText"));
    PositionFrame =
        frame(TurnoutsPanel, QStringLiteral("PositionFrame"), QStringLiteral("Turnout's Position"));
    TOStraightOption =
        option(PositionFrame, QStringLiteral("TOStraightOption"), QStringLiteral("Straight   "));
    TOCurveOption = option(PositionFrame, QStringLiteral("TOCurveOption"), QStringLiteral("Curve     "));
    // The options make their caption bold themselves while the pointer is on them.
    TOStraightOption->setHoverHighlight(false);
    TOCurveOption->setHoverHighlight(false);
    TOStraightOption->setValue(true);
    TurnoutAdd = setButton(TurnoutsPanel, "TurnoutAdd");
    CmdTurnoutExitSensor = exitButton(TurnoutsPanel, "CmdTurnoutExitSensor");

    // Function decoders
    FunctionAccPanel = stepPanel("FunctionAccPanel", "Functions");
    FunctionsLabel =
        hintLabel(FunctionAccPanel, QStringLiteral("FunctionsLabel"), QStringLiteral("Functions Setup"));
    HelpFunctionsCmd = helpButton(FunctionAccPanel, "HelpFunctionsCmd");
    DecoderAddressLabel = label(FunctionAccPanel, QStringLiteral("DecoderAddressLabel"),
                                QStringLiteral("Decoder Digital Address:"));
    DecoderDigAdd = textBox(FunctionAccPanel, QStringLiteral("DecoderDigAdd"));
    DecoderFunctionsFrame =
        frame(FunctionAccPanel, QStringLiteral("DecoderFunctionsFrame"), QStringLiteral("Decoder Functions"));
    // A second pair drawn by the same calls as PicOn and PicOff. The step editor gets all four
    // holders, two for the train panel and two for the decoder outputs.
    PicFcnOn = pictureHolder(FunctionAccPanel, QStringLiteral("PicFcnOn"), MainPictures::functionLamp(true));
    PicFcnOff =
        pictureHolder(FunctionAccPanel, QStringLiteral("PicFcnOff"), MainPictures::functionLamp(false));
    // Holds the addresses of the members so that the loop can fill them. The index starts at 0 and
    // the outputs at 1: i = 0 makes chkF1 with the caption F1, and i = 3 makes chkF4 with F4.
    SSCheck** decoderBoxes[] = {&chkF1, &chkF2, &chkF3, &chkF4};
    for (int i = 0; i < 4; ++i) {
        *decoderBoxes[i] = check(DecoderFunctionsFrame, QStringLiteral("chkF%1").arg(i + 1),
                                 QStringLiteral("F%1").arg(i + 1));
        (*decoderBoxes[i])->setPicture(PicFcnOff->Picture());
        (*decoderBoxes[i])->setFont(typeface(10, true));
    }
    FunctionsAdd = setButton(FunctionAccPanel, "FunctionsAdd");
    CmdFunctionsExitSensor = exitButton(FunctionAccPanel, "CmdFunctionsExitSensor");

    // Waits
    WaitPanel = stepPanel("WaitPanel", "Wait");
    WaitInfoLabel = hintLabel(WaitPanel, QStringLiteral("WaitInfoLabel"), QStringLiteral("Wait"));
    cmdHelpWait = helpButton(WaitPanel, "cmdHelpWait");
    WaitTimeLabel = label(WaitPanel, QStringLiteral("WaitTimeLabel"), QStringLiteral("Waiting Time"));
    txtWaitTime = textBox(WaitPanel, QStringLiteral("txtWaitTime"));
    UnitsFrame = frame(WaitPanel, QStringLiteral("UnitsFrame"), QStringLiteral("Units"));
    SecondsOption = option(UnitsFrame, QStringLiteral("SecondsOption"), QStringLiteral("Seconds"));
    MinutesOption = option(UnitsFrame, QStringLiteral("MinutesOption"), QStringLiteral("Minutes"));
    SecondsOption->setValue(true);
    cmdWaitAdd = setButton(WaitPanel, "cmdWaitAdd");
    CmdWaitExitSensor = exitButton(WaitPanel, "CmdWaitExitSensor");

    // Sensor blocks
    SensorsPanel = stepPanel("SensorsPanel", "Sensors Setup");
    SensorsInfoLabel =
        hintLabel(SensorsPanel, QStringLiteral("SensorsInfoLabel"), QStringLiteral("Sensors Setup"));
    SensorsHelpCmd = helpButton(SensorsPanel, "SensorsHelpCmd");
    SensorNumberLabel = label(SensorsPanel, QStringLiteral("SensorNumberLabel"), QStringLiteral("Sensor #:"));
    txtSensorNumber = textBox(SensorsPanel, QStringLiteral("txtSensorNumber"));
    ActivationFrame =
        frame(SensorsPanel, QStringLiteral("ActivationFrame"), QStringLiteral("Activation Mode"));
    SensorWaitOption =
        option(ActivationFrame, QStringLiteral("SensorWaitOption"), QStringLiteral("Wait for Sensor"));
    TriggeredOption =
        option(ActivationFrame, QStringLiteral("TriggeredOption"), QStringLiteral("When Triggered"));
    // The sensor options colour their caption themselves while the pointer is on them.
    SensorWaitOption->setHoverHighlight(false);
    SensorWaitOption->setValue(true);
    SensorsRunPanel =
        panel(SensorsPanel, QStringLiteral("SensorsRunPanel"), QString(), kInstrumentFace, kWhite);
    SensorsRunPanel->setBevelOuter(Bevel::Inset);
    // Lies in the same rectangle as CoveragePanel below. Hidden here, it leaves the covering text
    // visible at the start.
    SensorsRunPanel->hide();
    const char* ribbonCaptions[] = {"Trains", "Turnouts", "Functions", "Timing", "Wait", "Remark", "Init."};
    // The loop is bounded by the size of PanelRun, but the captions are read with the same index.
    // A longer PanelRun therefore needs another caption, or the read runs past the end, and
    // another row in kLayout.
    for (int i = 0; i < int(PanelRun.size()); ++i) {
        auto* ribbon = named(new SSRibbon(SensorsRunPanel), arrayName("PanelRun", i));
        ribbon->setCaption(QLatin1String(ribbonCaptions[i]));
        ribbon->setAutoRelease(true);
        ribbon->setFont(typeface(8, true));
        PanelRun[i] = ribbon;
    }
    CoveragePanel =
        panel(SensorsPanel, QStringLiteral("CoveragePanel"),
              QStringLiteral("Start a sensor block to add the steps it holds"), kStripFace, kLightBlue);
    CoveragePanel->setBevelOuter(Bevel::Inset);
    CoveragePanel->setFont(typeface(9, true));
    SensorSetupCmd = button(SensorsPanel, QStringLiteral("SensorSetupCmd"), QStringLiteral("Start Setup"),
                            kGreen, kInstrumentFace, 11);

    // Remarks
    RemarkPanel = stepPanel("RemarkPanel", "Remarks");
    RemarkLabel = hintLabel(RemarkPanel, QStringLiteral("RemarkLabel"), QStringLiteral("Remarks (Comments)"));
    HelpRemCmd = helpButton(RemarkPanel, "HelpRemCmd");
    // No member keeps this label: its parent owns and deletes it, and placeControls finds it by
    // name.
    label(RemarkPanel, QStringLiteral("RemarkTextLabel"), QStringLiteral("Remark"));
    RemarkText = textBox(RemarkPanel, QStringLiteral("RemarkText"));
    // QLineEdit cuts longer text at this limit, also when code sets it: a remark of 130 characters
    // put into the box would lose its last 10.
    RemarkText->setMaxLength(120);
    CmdLine = morphButton(RemarkPanel, QStringLiteral("CmdLine"), QStringLiteral("Line"));
    CmdClearRemark = morphButton(RemarkPanel, QStringLiteral("CmdClearRemark"), QStringLiteral("Clear"));
    RemarkAdd = setButton(RemarkPanel, "RemarkAdd");
    CmdRemarkExitSensor = exitButton(RemarkPanel, "CmdRemarkExitSensor");
}

void frmMain::buildRunPanel() {
    RunPanel =
        titledPanel(SSPanel1, QStringLiteral("RunPanel"), QStringLiteral("Route Run"), kInstrumentFace, 0);
    // Replaces the text colour 0, black, passed to titledPanel above, which could hardly be read
    // on the dark face.
    RunPanel->setForeColor(kWhite);
    RunPanel->hide();

    // Name and first argument run opposite ways: RunOnPic is drawn with false, RunOffPic with
    // true. cmdExecute starts with RunOnPic, so On marks the picture for a route at rest. The
    // resume pair follows the same pattern.
    RunOnPic = pictureHolder(RunPanel, QStringLiteral("RunOnPic"), MainPictures::runButton(false, false));
    RunOffPic = pictureHolder(RunPanel, QStringLiteral("RunOffPic"), MainPictures::runButton(true, false));
    BlinkRunPic = pictureHolder(RunPanel, QStringLiteral("BlinkRunPic"), MainPictures::runButton(true, true));
    ResumeOnPic = pictureHolder(RunPanel, QStringLiteral("ResumeOnPic"), MainPictures::resumeButton(false));
    ResumeOffPic = pictureHolder(RunPanel, QStringLiteral("ResumeOffPic"), MainPictures::resumeButton(true));
    // One holder for each picture of the loop animation, named LoopPic_0 and up. The number of
    // pictures follows from the size of the member array.
    for (int i = 0; i < int(LoopPic.size()); ++i)
        LoopPic[i] = pictureHolder(RunPanel, arrayName("LoopPic", i), MainPictures::loopFrame(i));

    cmdExecute =
        button(RunPanel, QStringLiteral("cmdExecute"), QStringLiteral(" Execute"), kGreen, kStripFace, 12);
    // The starting picture comes from a holder, so the holders above have to be created before the
    // buttons.
    cmdExecute->setPicture(RunOnPic->Picture());
    cmdResume =
        button(RunPanel, QStringLiteral("cmdResume"), QStringLiteral(" Resume"), kGreen, kStripFace, 12);
    cmdResume->setPicture(ResumeOnPic->Picture());
    // The run buttons set their own looks on the pointer's moves.
    cmdExecute->setHoverHighlight(false);
    cmdResume->setHoverHighlight(false);
    LoopCheck = check(RunPanel, QStringLiteral("LoopCheck"), QStringLiteral("Loop"), kInstrumentFace, kWhite);
    // The box starts on the picture with index 7, so LoopPic must hold at least eight.
    LoopCheck->setPicture(LoopPic[7]->Picture());
    LoopCheck->setFont(typeface(11, true));
    cmdOpenAutoFile = button(RunPanel, QStringLiteral("cmdOpenAutoFile"), QStringLiteral(" Open Route"),
                             kLightBlue, kStripFace, 10);

    ProgressTitleLabel = label(RunPanel, QStringLiteral("ProgressTitleLabel"),
                               QStringLiteral("Auto-Route Progress"), QColor(230, 236, 244), 9, true);
    RunProgressBar = nameless(new CoolProgressBar(RunPanel), QStringLiteral("RunProgressBar"));
    PropertyBag progressDesign;
    progressDesign.WriteProperty(QStringLiteral("BorderStyle"), 1);
    // Full blue, and for Color1 below a pale cyan: blue and green 0xFF, red 0xC0.
    progressDesign.WriteProperty(QStringLiteral("Color2"), 0xFF0000u);
    progressDesign.WriteProperty(QStringLiteral("Color1"), 0xFFFFC0u);
    RunProgressBar->ReadProperties(progressDesign);
    ProgressStartLabel = label(RunPanel, QStringLiteral("ProgressStartLabel"), QStringLiteral("Start"),
                               QColor(120, 230, 140), 8, true);
    ProgressEndLabel = label(RunPanel, QStringLiteral("ProgressEndLabel"), QStringLiteral("End"),
                             QColor(255, 150, 130), 8, true);
    // Right-aligned so that the word ends under the right edge of the bar: 6240 + 1500 = 7740, the
    // same as 240 + 7500 for RunProgressBar.
    ProgressEndLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The two lights have the same rectangle in kLayout. The second is hidden after the loop, so
    // light 0 is the one seen at the start.
    for (int i = 0; i < int(TrafficPanel.size()); ++i) {
        SSPanel* light = panel(RunPanel, arrayName("TrafficPanel", i), QString(), 0x181818, kWhite);
        light->setBevelOuter(Bevel::Inset);
        light->setBorderWidth(1);
        light->setPicture(MainPictures::trafficLight(i));
        TrafficPanel[i] = light;
    }
    TrafficPanel[1]->hide();

    // The travelling picture passes over the rails ten times a second: drawn on a face of their own, from a
    // picture scaled once, they are copied where it uncovers them, and the panel under them is never
    // painted for it.
    TrackBed = image(RunPanel, QStringLiteral("TrackBed"), MainPictures::trackBed(), kInstrumentFace);
    // The rails have to fill their whole strip of 6450 by 180 twips, so this picture is stretched,
    // unlike the others that image() makes.
    TrackBed->setKeepAspect(false);

    // The three markers stand just above the rails: they end at 3420 + 390 = 3810, and TrackBed
    // begins at 3840.
    imgStart = image(RunPanel, QStringLiteral("imgStart"),
                     MainPictures::trackMarker(MainPictures::Marker::Start), kInstrumentFace);
    imgMiddle = image(RunPanel, QStringLiteral("imgMiddle"),
                      MainPictures::trackMarker(MainPictures::Marker::Middle), kInstrumentFace);
    imgEnd = image(RunPanel, QStringLiteral("imgEnd"), MainPictures::trackMarker(MainPictures::Marker::End),
                   kInstrumentFace);
    // Created after TrackBed because Qt stacks later siblings on top, so a train is drawn over the
    // rails. The two do overlap: the train pictures reach down to 3555 + 330 = 3885. Both stay
    // hidden here and are shown by the code that moves them, which gets them through
    // dashboardView_.
    for (int i = 0; i < int(imgGo.size()); ++i) {
        imgGo[i] = image(RunPanel, arrayName("imgGo", i), MainPictures::travellingTrain(i), kInstrumentFace);
        imgGo[i]->hide();
    }
}

void frmMain::buildDashboard() {
    PowerInfoPanel = panel(SSPanel1, QStringLiteral("PowerInfoPanel"), QString(), kInstrumentFace, kWhite);

    ClockMeter = nameless(new AGauge(PowerInfoPanel), QStringLiteral("ClockMeter"));
    ClockMeter->setBackColor(kInstrumentFace);
    ClockMeter->setNeedleCount(3);
    ClockMeter->setScaleMinimum(0);
    ClockMeter->setScaleMaximum(12);
    ClockMeter->setScaleStep(1);
    ClockMeter->setMinorDivisions(4);
    // Start 0 and sweep 360 make the scale a full circle, so 0 and 12 fall on the same point and
    // each hour takes 360 / 12 = 30 degrees.
    ClockMeter->setStartAngle(0);
    ClockMeter->setSweepAngle(360);
    ClockMeter->setNeedleLook(0, 0xF0F0F0, 52, 5);
    ClockMeter->setNeedleLook(1, 0xF0F0F0, 78, 3);
    ClockMeter->setNeedleLook(2, 0x2040FF, 86, 1);
    // This needle counts to 60, not to the 12 of the scale. The value 15 is a quarter of its range
    // and so stands at 90 degrees; on the scale's own range it would lie past the end.
    ClockMeter->setNeedleRange(2, 0, 60);

    SpeedMeter = nameless(new AGauge(PowerInfoPanel), QStringLiteral("SpeedMeter"));
    SpeedMeter->setBackColor(kInstrumentFace);
    // The starting unit only: the settings can change the display through
    // dashboardView_->showSpeedUnits.
    SpeedMeter->setCaption(QStringLiteral("Km/H"));
    SpeedMeter->setScaleMinimum(0);
    SpeedMeter->setScaleMaximum(448);
    // 448 / 64 = 7 steps, so the last mark falls exactly on the maximum. Keep the maximum a
    // multiple of the step if either is changed.
    SpeedMeter->setScaleStep(64);
    SpeedMeter->setNeedleLook(0, 0x2040FF, 82, 3);

    // Its click is connected to power_ in the constructor, while the button itself and the LED bar
    // below are handed to display_.
    PowerCmd = button(PowerInfoPanel, QStringLiteral("PowerCmd"), QStringLiteral("Turn Power ON"), kGreen,
                      kStripFace, 11);
    PowerCmd->setToolTip(QStringLiteral("Emergency Power Shut Down"));
    PowerLED = nameless(new LedBar(PowerInfoPanel), QStringLiteral("PowerLED"));
    PowerLED->setLedCount(10);
    PowerLED->setToolTip(QStringLiteral("System Power Meter"));

    OdometerTitle = panel(PowerInfoPanel, QStringLiteral("OdometerTitle"),
                          QStringLiteral("Distance Odometer"), kStripFace, kLightBlue);
    OdometerTitle->setBevelOuter(Bevel::Inset);
    OdometerTitle->setFont(typeface(8, true));
    DistanceOdometer = nameless(new Odometer(PowerInfoPanel), QStringLiteral("DistanceOdometer"));
    DistanceOdometer->setDigits(5);
    DistanceOdometer->setDecimals(1);
    cmdDistReset =
        button(PowerInfoPanel, QStringLiteral("cmdDistReset"), QStringLiteral("Reset"), kRed, kStripFace);
    cmdDistReset->setToolTip(QStringLiteral("Distance Odometer Reset"));
    cmdDistReset->setHoverHighlight(false);

    DirectionTitle = panel(PowerInfoPanel, QStringLiteral("DirectionTitle"),
                           QStringLiteral("<<  Direction >>"), kStripFace, kLightBlue);
    DirectionTitle->setBevelOuter(Bevel::Inset);
    DirectionTitle->setFont(typeface(8, true));
    BackwardsInd = nameless(new Toggle(PowerInfoPanel), QStringLiteral("BackwardsInd"));
    ForwardInd = nameless(new Toggle(PowerInfoPanel), QStringLiteral("ForwardInd"));
    // The two lamps differ only in caption and in the colour when lit, which are set after the
    // loop.
    for (Toggle* lamp : {BackwardsInd, ForwardInd}) {
        lamp->setLook(Toggle::kLamp);
        lamp->setBackColor(kInstrumentFace);
        lamp->setForeColor(kWhite);
        lamp->setFont(typeface(8, true));
    }
    BackwardsInd->setCaption(QStringLiteral("Reverse"));
    BackwardsInd->setOnColor(kAmber);
    ForwardInd->setCaption(QStringLiteral("Forward"));
    ForwardInd->setOnColor(kGreen);

    InformationTitle = panel(PowerInfoPanel, QStringLiteral("InformationTitle"),
                             QStringLiteral("Information Panel"), kStripFace, kLightBlue);
    InformationTitle->setBevelOuter(Bevel::Inset);
    InformationTitle->setFont(typeface(8, true));
}

void frmMain::buildSchedulePanel() {
    SchedulePanel = titledPanel(SSPanel1, QStringLiteral("SchedulePanel"), QStringLiteral("Scheduling"),
                                kInstrumentFace, kWhite);
    // Hidden like the step and run panels, since it lies in the same rectangle as they do.
    SchedulePanel->hide();

    PicStart = pictureHolder(SchedulePanel, QStringLiteral("PicStart"), MainPictures::scheduleButton(false));
    PicStop = pictureHolder(SchedulePanel, QStringLiteral("PicStop"), MainPictures::scheduleButton(true));
    // Drawn by the same calls as ResumeOnPic and ResumeOffPic in buildRunPanel; this pair goes to
    // scheduleControls_, the other to runControls_.
    ResumeOn = pictureHolder(SchedulePanel, QStringLiteral("ResumeOn"), MainPictures::resumeButton(false));
    ResumeOff = pictureHolder(SchedulePanel, QStringLiteral("ResumeOff"), MainPictures::resumeButton(true));

    cmsLaunchAutoRoute = button(SchedulePanel, QStringLiteral("cmsLaunchAutoRoute"),
                                QStringLiteral("   Start"), kGreen, kStripFace, 12);
    cmsLaunchAutoRoute->setPicture(PicStart->Picture());
    cmsLaunchAutoRoute->setHoverHighlight(false);
    cmdResumeAutoRoute = button(SchedulePanel, QStringLiteral("cmdResumeAutoRoute"),
                                QStringLiteral(" Resume"), kGreen, kStripFace, 12);
    cmdResumeAutoRoute->setPicture(ResumeOn->Picture());
    DailyOption = check(SchedulePanel, QStringLiteral("DailyOption"), QStringLiteral(" Daily   "),
                        kInstrumentFace, kWhite);
    DailyOption->setFont(typeface(11, true));
    DailyOption->setHoverHighlight(false);

    // A lit and an unlit lamp are two separate controls, each with its own tooltip, so showing the
    // right one also brings the right text.
    const auto stateLamp = [this](const char* name, bool on, std::uint32_t colour, const char* tip) {
        FXImage* lamp =
            image(SchedulePanel, QLatin1String(name), MainPictures::lamp(on, colour), kInstrumentFace);
        lamp->setToolTip(QLatin1String(tip));
        return lamp;
    };
    AutoRouteOn = stateLamp("AutoRouteOn", true, kGreen, "Auto Route is Active");
    AutoRouteOff = stateLamp("AutoRouteOff", false, kGreen, "Auto Route is Not Active");
    ResumeIndOn = stateLamp("ResumeIndOn", true, kAmber, "Auto Route Resume is ON");
    ResumeIndOff = stateLamp("ResumeIndOff", false, kAmber, "Auto Route Resume is OFF");
    // Each lit lamp lies on the same spot as its unlit partner. With the lit ones hidden, the
    // panel starts as not active and without resume. Code that switches a lamp has to show one of
    // the pair and hide the other.
    AutoRouteOn->hide();
    ResumeIndOn->hide();

    const QColor labelColour(230, 236, 244);
    StartDateLabel = label(SchedulePanel, QStringLiteral("StartDateLabel"), QStringLiteral("Start Date:"),
                           labelColour, 9, true);
    StartDateText = textBox(SchedulePanel, QStringLiteral("StartDateText"), QStringLiteral("1/1/03"));
    StartTimeLabel = label(SchedulePanel, QStringLiteral("StartTimeLabel"), QStringLiteral("Start Time:"),
                           labelColour, 9, true);
    StartTimeText = textBox(SchedulePanel, QStringLiteral("StartTimeText"), QStringLiteral("12:00"));
    StopTimeLabel = label(SchedulePanel, QStringLiteral("StopTimeLabel"), QStringLiteral("Stop Time:"),
                          labelColour, 9, true);
    StopTimeText = textBox(SchedulePanel, QStringLiteral("StopTimeText"), QStringLiteral("13:00"));
    CurrentAutoFileLabel = label(SchedulePanel, QStringLiteral("CurrentAutoFileLabel"),
                                 QStringLiteral("Route File:"), labelColour, 9, true);
    CurrentAutoFile =
        textBox(SchedulePanel, QStringLiteral("CurrentAutoFile"), QStringLiteral("Current Auto File"));

    CurrentTimeFrame = frame(SchedulePanel, QStringLiteral("CurrentTimeFrame"),
                             QStringLiteral("Current Time/Date"), kInstrumentFace, kWhite);
    lblCurrentDate =
        label(CurrentTimeFrame, QStringLiteral("lblCurrentDate"), QString(), QColor(140, 220, 255), 11, true);
    lblCurrentTime =
        label(CurrentTimeFrame, QStringLiteral("lblCurrentTime"), QString(), QColor(120, 255, 140), 16, true);
    // Both labels start without text, so they are given their object names as accessible names and
    // can be found before a date or time is shown.
    for (QLabel* clock : {lblCurrentDate, lblCurrentTime}) {
        clock->setAlignment(Qt::AlignCenter);
        clock->setAccessibleName(clock->objectName());
    }

    AniPanel2 = named(new AnimatedPanel(SchedulePanel), QStringLiteral("AniPanel2"));
    AniPanel2->setAccessibleName(QStringLiteral("AniPanel2"));
    AniPanel2->setBackColor(kStripFace);
    AniPanel2->setForeColor(kLightBlue);
    AniPanel2->setBevelOuter(Bevel::Inset);
    AniPanel2->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    AniPanel2->setFont(typeface(8, true));
    AniPanel2->setCaption(QStringLiteral("Auto Route"));
}

// Creates a timer that belongs to the window, with the interval in milliseconds. The state is set
// explicitly in both cases, so it does not depend on how a new Timer starts out.
Timer* frmMain::newTimer(const char* name, int interval, bool enabled) {
    auto* timer = named(new Timer(this, interval), QLatin1String(name));
    timer->setEnabled(enabled);
    return timer;
}

void frmMain::buildTimers() {
    // The three clocks run from the start; every other timer waits for the part of the window that
    // switches it on.
    VantorTimer = newTimer("VantorTimer", 1000, true);
    DigitalClockTimer = newTimer("DigitalClockTimer", 1, true);
    SchTimer = newTimer("SchTimer", 1, true);
    CaptionAniTimer = newTimer("CaptionAniTimer", 50, false);
    SpeedUpTimer = newTimer("SpeedUpTimer", 1, false);
    SpeedDownTimer = newTimer("SpeedDownTimer", 1, false);
    tmrAnimate = newTimer("tmrAnimate", 100, false);
    OdometerTimer = newTimer("OdometerTimer", 100, false);
    RunButtonTimer = newTimer("RunButtonTimer", 1000, false);
    TrafficTimer = newTimer("TrafficTimer", 1000, false);
    LedTimerON = newTimer("LedTimerON", 500, false);
    LedTimerOFF = newTimer("LedTimerOFF", 500, false);
    // This timer and the next are passed to power_ and to no other object.
    OnTimer = newTimer("OnTimer", 100, false);
    OffTimer = newTimer("OffTimer", 100, false);
    LoopTimer = newTimer("LoopTimer", 400, false);
    ModeTimer = newTimer("ModeTimer", 3000, false);
    EditTimer = newTimer("EditTimer", 800, false);
    // The six timers from here to RemarkTimer, with RunTimer at the end, are the tabs' hint
    // timers: 5 seconds for the step panels and 4 for the run panel.
    TrainsTimer = newTimer("TrainsTimer", 5000, false);
    TurnoutTimer = newTimer("TurnoutTimer", 5000, false);
    FunctionsTimer = newTimer("FunctionsTimer", 5000, false);
    WaitTimer = newTimer("WaitTimer", 5000, false);
    SensorsTimer = newTimer("SensorsTimer", 5000, false);
    RemarkTimer = newTimer("RemarkTimer", 5000, false);
    // This one and the next three are passed to scheduler_ and tick once a second while they are
    // enabled.
    DailyStartLaunchTimer = newTimer("DailyStartLaunchTimer", 1000, false);
    DailyStopLaunchTimer = newTimer("DailyStopLaunchTimer", 1000, false);
    OneTimeStartTimer = newTimer("OneTimeStartTimer", 1000, false);
    OneTimeStopTimer = newTimer("OneTimeStopTimer", 1000, false);
    RunTimer = newTimer("RunTimer", 4000, false);
}

void frmMain::placeControls() {
    for (const Placement& place : kLayout) {
        const QString name = QLatin1String(place.name);
        // Searches the whole tree under SSPanel1, so controls inside frames and nested panels are
        // found as well. A name has to be unique there, as only one match is returned.
        QWidget* control = SSPanel1->findChild<QWidget*>(name);
        if (!control) {
            // A wrong name in the table costs only that one control its place: the message names
            // it and the loop goes on with the next row.
            qWarning("frmMain: no control named %s to place", place.name);
            continue;
        }
        ReSize1->place(control, place.left, place.top, place.width, place.height);
    }
    // The notice is a child of the toolbar, not of SSPanel1, and has no row in the table. It is
    // placed once here and again whenever eventFilter sees a change.
    placeNotice();
}

void frmMain::placeNotice() {
    // The notice takes what the buttons leave at the right end; where too little is left it steps aside.
    const int width = qMin(kNoticeWidth, Toolbar1->width() - Toolbar1->buttonsWidth() - 12);
    // With a toolbar 1024 wide and buttons taking 600, the 1024 - 600 - 12 = 412 left are cut to
    // 380, and the notice starts at 1024 - 380 - 4 = 640. With 900 taken, only 112 are left, less
    // than 120, and it is hidden. As 12 are held back and 4 of them lie to its right, at least 8
    // separate it from the buttons.
    NoticePanel->setVisible(width >= kNoticeMinimumWidth);
    if (width >= kNoticeMinimumWidth)
        NoticePanel->setGeometry(Toolbar1->width() - width - 4, 4, width, kToolbarHeight - 8);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    // A resize moves the right edge that the notice is measured from; a layout request can follow
    // a change in the toolbar's contents, which alters the room left.
    if (watched == Toolbar1 && (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest))
        placeNotice();
    // The event is only watched, not taken: returning the base class's result lets the toolbar
    // handle it as usual.
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------------------
// Set-up

void frmMain::InitSystem() {
    // Each concern set its own start state as the window built it, and the shared variables hold theirs
    // from the program's start; what is left is the window's own and what has to happen in this order.
    NoticePanel->setCaption(kNotice);
    // The full title has to stand before FullCaption is read from it further down.
    setWindowTitle(kCaption);
    // The clock's needles show the time at once.
    dashboard_->VantorTimer_Timer();
    settings_->LoadSetups();
    // The opening sound, played once; from here on sounds repeat.
    QString openingSound = ProgramFolder::path() + QStringLiteral("/Media/Sounds/opening.wav");
    sound_->PlaySound(openingSound);
    sound_->setSoundLoop(true);
    // The caption animation types in the caption as it stands now.
    dashboard_->FullCaption = windowTitle();
    // The start information is read last.
    if (settings_->CheckStartInfo()) windows_->open(AppWindow::GettingStarted);
}

// Lists the same 28 timers that buildTimers creates. The size is part of the type: one entry too
// many does not compile, while a size raised without a new entry leaves a null pointer at the end.
// A new timer therefore needs its newTimer call, its entry here and the new size together, in the
// header as well.
std::array<Timer*, 28> frmMain::timers() const {
    return {VantorTimer,
            DigitalClockTimer,
            SchTimer,
            CaptionAniTimer,
            SpeedUpTimer,
            SpeedDownTimer,
            tmrAnimate,
            OdometerTimer,
            RunButtonTimer,
            TrafficTimer,
            LedTimerON,
            LedTimerOFF,
            OnTimer,
            OffTimer,
            LoopTimer,
            ModeTimer,
            EditTimer,
            TrainsTimer,
            TurnoutTimer,
            FunctionsTimer,
            WaitTimer,
            SensorsTimer,
            RemarkTimer,
            DailyStartLaunchTimer,
            DailyStopLaunchTimer,
            OneTimeStartTimer,
            OneTimeStopTimer,
            RunTimer};
}

// Used by display_ to lock and to free the editor; one flag drives both directions, so each part
// that is switched off here is switched on again by the same line.
void frmMain::lockEditing(bool locked, bool withScheduleBoxes) {
    const bool enabled = !locked;
    // The indexes of the actions from Move Up to Search, each at twice its position in the row.
    // Help, at 14, is left out and so is not affected by a lock.
    for (int button : {2, 4, 6, 8, 10, 12}) stepEditor_->setToolButtonEnabled(button, enabled);
    scheduleControls_->lockPanel(locked, withScheduleBoxes);
    // Without the wider scope the Open Route button keeps whatever state it had. A lock made with
    // the schedule boxes must therefore be released with them too, or the button stays disabled.
    if (withScheduleBoxes) runControls_->enableOpenRoute(enabled);
    stepEditor_->setStepListEnabled(enabled);
    if (locked)
        DisableSetupButtons();
    else
        EnableSetupButtons();
}

// Hands the loss of the line to the runner and changes nothing in the window itself.
void frmMain::PortLost() {
    runner_->LineLost();
}

// Passes the call on to the tabs, as EnableSetupButtons does; lockEditing uses the pair as its
// last step in either direction.
void frmMain::DisableSetupButtons() {
    tabs_->DisableSetupButtons();
}

void frmMain::EnableSetupButtons() {
    tabs_->EnableSetupButtons();
}

// ---------------------------------------------------------------------------------------------------------
// Window handling

void frmMain::changeEvent(QEvent* event) {
    // The base class handles the event first. After that only a change of the window state matters
    // here.
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) Form_Resize();
}

// Does nothing for an ordinary change of size: changeEvent calls it when the window state changes,
// and it leaves at once unless the window is minimised. With the tray option on, the icon is shown
// first and the window hidden after it, so the way back exists before the window goes.
void frmMain::Form_Resize() {
    // Only a minimise can hide the window, and only while the tray option is on; the option is read each
    // time, so a change from the menu or the settings window counts at the next minimise.
    if (!(windowState() & Qt::WindowMinimized)) return;
    if (!Globals::GetTrayOption()) return;
    // Icon and tooltip are set before the icon appears. The title is read at this moment, so a
    // caption that changes while the window is hidden does not reach the tooltip from here.
    TrayArea1->setIcon(windowIcon());
    TrayArea1->setToolTip(QStringLiteral(" Double-Click To Restore ") + windowTitle() + QStringLiteral(" "));
    TrayArea1->setVisible(true);
    // Without a notification area there is no icon to come back from: the window stays minimised.
    if (TrayArea1->Visible()) hide();
}

void frmMain::TrayArea1_TrayDblClick() {
    TrayArea1->setVisible(false);
    // Clears the maximised and full screen flags along with the minimised one, so the window
    // returns at its normal size even if it was maximised before. Should this change come back
    // through changeEvent, Form_Resize stops at its first test, because the window is no longer
    // minimised.
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
    // The window was hidden, not just minimised, so clearing the state is not enough; show() makes
    // it visible, and the two calls after it bring it in front of other windows and give it the
    // keyboard.
    show();
    raise();
    activateWindow();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // Closing the main window ends the program, once a route with unsaved edits was saved or given up.
    if (!endProgramFromWindow()) {
        // Qt closes the window unless the event is refused, so ignoring it keeps the window open
        // when the end of the program was turned down.
        event->ignore();
        return;
    }
    event->accept();
}
