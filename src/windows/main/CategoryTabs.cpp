#include "CategoryTabs.h"

#include <QLineEdit>

#include "CoolList.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "GuardedConnect.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "Timer.h"
#include "frmMain.h"

namespace {

constexpr double kHoverFontSize = 10;
constexpr double kPlainFontSize = 8;
constexpr std::uint32_t kHoverText = 0xFF0000;
constexpr std::uint32_t kPlainText = 0;

const QString kAutoInfoOff = QStringLiteral("Auto Info is OFF");
const QString kAutoInfoOn = QStringLiteral("Auto Info is ON");

}  // namespace

CategoryTabs::CategoryTabs(frmMain& main) : main_(main) {
    frmMain& m = main;
    // Each tab stops the hint rotations of the other step panels; only the sensors tab stops the sensors
    // rotation, so it keeps running behind the other panels until that tab is pressed again.
    const std::vector<Timer*> stepTimers = {m.TrainsTimer,    m.RemarkTimer, m.TurnoutTimer,
                                            m.FunctionsTimer, m.WaitTimer,   m.RunTimer};
    std::vector<Timer*> sensorTimers = stepTimers;
    sensorTimers.insert(sensorTimers.begin(), m.SensorsTimer);
    tabs_ = {
        {m.TrainsLabel, m.TrainsPanel, true, stepTimers, m.TrainAddress, true, m.PicTrains2, m.PicTrains1},
        {m.TurnOutsLabel, m.TurnoutsPanel, true, stepTimers, m.TurnoutDigitalAddressText, true, m.PicTo2,
         m.PicTo1},
        {m.AccLabel, m.FunctionAccPanel, true, stepTimers, m.DecoderDigAdd, true, m.PicFunctions1,
         m.PicFunctions2},
        {m.LabelTime, m.WaitPanel, true, stepTimers, m.txtWaitTime, true, m.PicWait2, m.PicWait1},
        {m.RemLabel, m.RemarkPanel, true, stepTimers, m.RemarkText, true, m.PicRemark1, m.PicRemark2},
        {m.SensorsLabel, m.SensorsPanel, true, sensorTimers, m.txtSensorNumber, true, m.PicSensors2,
         m.PicSensors1},
        {m.RunLabel, m.RunPanel, false, stepTimers, nullptr, false, m.PicRun1, m.PicRun2},
        {m.ScheduleLabel, m.SchedulePanel, false, stepTimers, nullptr, false, m.PicSch2, m.PicSch1},
        {m.LearnPlayCategoryLabel, m.CoverPanel, false, {}, nullptr, false, m.PicLearn1, m.PicLearn2},
    };

    hints_ = {
        {m.HelpCmdTrains,
         m.TrainsTimer,
         m.TrainsInfoLabel,
         {QStringLiteral("Train/Engine's Setup"), QStringLiteral("Type the Train/Engine's Digital Address,"),
          QStringLiteral("Set the desired Train/Engine's Speed,"),
          QStringLiteral("Set the Function: ON/OFF,"),
          QStringLiteral("Set the desired Train/Engine's Direction,"),
          QStringLiteral("Set the desired Momentum.")},
         1},
        {m.HelpToCmd,
         m.TurnoutTimer,
         m.ToLabel,
         {QStringLiteral("Turnout Initialization"), QStringLiteral("Type the Turnout's Digital Address,"),
          QStringLiteral("Set the desired Turnout's Position,"),
          QStringLiteral("Position Options are Straight or Curve.")},
         1},
        {m.HelpFunctionsCmd,
         m.FunctionsTimer,
         m.FunctionsLabel,
         {QStringLiteral("Functions Initialization"),
          QStringLiteral("Type the Function Decoder's Digital Address,"),
          QStringLiteral("Simply Check/UnCheck the desired Function,"),
          QStringLiteral("to be Activated or Deactivated."), QStringLiteral("Marklin Central Control (6021)"),
          QStringLiteral("includes four (4) Functions!")},
         1},
        {m.cmdHelpWait,
         m.WaitTimer,
         m.WaitInfoLabel,
         {QStringLiteral("Wait Setup"), QStringLiteral("Type the Waiting Time Value,"),
          QStringLiteral("Set the desired units (Seconds/Minutes).")},
         1},
        // The remark lines pause one period on the last line before they start again.
        {m.HelpRemCmd,
         m.RemarkTimer,
         m.RemarkLabel,
         {QStringLiteral("Remarks Setup"), QStringLiteral("Type the desired remark in the 'Remark' field."),
          QStringLiteral("Keep the remark short and informative."), QStringLiteral("Remember:"),
          QStringLiteral("It is for your reference only!")},
         0},
        {m.SensorsHelpCmd,
         m.SensorsTimer,
         m.SensorsInfoLabel,
         {QStringLiteral("Sensors Setup"), QStringLiteral("Type the Sensor's Number,"),
          QStringLiteral("Set the desired Activation Mode,"),
          QStringLiteral("Triggered - The highest Priority Mode,"),
          QStringLiteral("When Sensor is Triggered,"),
          QStringLiteral("Commands will be executed at all times!"),
          QStringLiteral("Wait Mode - System is waiting,"), QStringLiteral("for Sensor to be triggered,"),
          QStringLiteral("Only after Sensor Triggering,"), QStringLiteral("Commands will be executed.")},
         1},
    };

    connectGuarded(m.TrainsLabel, &SSCommand::Click, this, &CategoryTabs::TrainsLabel_Click);
    connectGuarded(m.TurnOutsLabel, &SSCommand::Click, this, &CategoryTabs::TurnOutsLabel_Click);
    connectGuarded(m.AccLabel, &SSCommand::Click, this, &CategoryTabs::AccLabel_Click);
    connectGuarded(m.LabelTime, &SSCommand::Click, this, &CategoryTabs::LabelTime_Click);
    connectGuarded(m.RemLabel, &SSCommand::Click, this, &CategoryTabs::RemLabel_Click);
    connectGuarded(m.SensorsLabel, &SSCommand::Click, this, &CategoryTabs::SensorsLabel_Click);
    connectGuarded(m.RunLabel, &SSCommand::Click, this, &CategoryTabs::RunLabel_Click);
    connectGuarded(m.ScheduleLabel, &SSCommand::Click, this, &CategoryTabs::ScheduleLabel_Click);
    connectGuarded(m.LearnPlayCategoryLabel, &SSCommand::Click, this,
                   &CategoryTabs::LearnPlayCategoryLabel_Click);
    for (const TabDesign& design : tabs_) {
        SSCommand* tab = design.tab;
        connectGuarded(tab, &SSCommand::MouseOver, this, [this, tab] { tabMouseOver(tab); });
        connectGuarded(tab, &SSCommand::MouseOut, this, [this, tab] { tabMouseOut(tab); });
    }
    for (int i = 0; i < int(m.PanelRun.size()); ++i)
        connectGuarded(m.PanelRun[i], &SSRibbon::Click, this, [this, i](bool) { PanelRun_Click(i); });
    for (SSCommand* exit : {m.CmdTrainsExitSensors, m.CmdTurnoutExitSensor, m.CmdFunctionsExitSensor,
                            m.CmdWaitExitSensor, m.CmdRemarkExitSensor})
        connectGuarded(exit, &SSCommand::Click, this, &CategoryTabs::SensorsLabel_Click);
    for (const HintDesign& hint : hints_) {
        SSCommand* help = hint.help;
        Timer* timer = hint.timer;
        connectGuarded(help, &SSCommand::Click, this, [this, help] { helpClick(help); });
        connectGuarded(timer, &Timer::Tick, this, [this, timer] { hintTick(timer); });
    }
}

CategoryTabs::~CategoryTabs() = default;

void CategoryTabs::TrainsLabel_Click() {
    showTab(tabs_[0]);
}
void CategoryTabs::TurnOutsLabel_Click() {
    showTab(tabs_[1]);
}
void CategoryTabs::AccLabel_Click() {
    showTab(tabs_[2]);
}
void CategoryTabs::LabelTime_Click() {
    showTab(tabs_[3]);
}
void CategoryTabs::RemLabel_Click() {
    showTab(tabs_[4]);
}
void CategoryTabs::SensorsLabel_Click() {
    showTab(tabs_[5]);
}
void CategoryTabs::RunLabel_Click() {
    showTab(tabs_[6]);
}
void CategoryTabs::ScheduleLabel_Click() {
    showTab(tabs_[7]);
}

void CategoryTabs::LearnPlayCategoryLabel_Click() {
    showOnly(main_.CoverPanel);
    // Learning starts from an empty list; what was on it is dropped without a question.
    main_.StepList->Clear();
}

void CategoryTabs::PanelRun_Click(int Index) {
    switch (Index) {
        case 0:
            TrainsLabel_Click();
            break;
        case 1:
            TurnOutsLabel_Click();
            break;
        case 2:
            AccLabel_Click();
            break;
        case 4:
            LabelTime_Click();
            break;
        case 5:
            RemLabel_Click();
            break;
        default:
            break;  // "Timing" and "Init." have no panel of their own
    }
}

void CategoryTabs::showOnly(SSPanel* panel) {
    for (SSPanel* p : main_.entryAreaPanels()) p->setVisible(false);
    panel->setVisible(true);
}

void CategoryTabs::showTab(const TabDesign& design) {
    showOnly(design.panel);
    if (design.resetHints) main_.HintStep = 0;
    // Auto Info itself stays as it is: a rotation not listed here runs on behind the new panel.
    for (Timer* timer : design.timersOff) timer->setEnabled(false);
    if (design.focus) design.focus->setFocus();
    // Opening a step panel counts as editing the route, typed into or not.
    if (design.marksEdited) main_.RouteEdited = true;
}

const CategoryTabs::TabDesign* CategoryTabs::tabFor(const SSCommand* tab) const {
    for (const TabDesign& design : tabs_)
        if (design.tab == tab) return &design;
    return nullptr;
}

void CategoryTabs::tabMouseOver(SSCommand* tab) {
    const TabDesign* design = tabFor(tab);
    if (!design) return;
    tab->setFontSize(kHoverFontSize);
    tab->setForeColor(kHoverText);
    tab->setPicture(design->onto->Picture());
}

void CategoryTabs::tabMouseOut(SSCommand* tab) {
    const TabDesign* design = tabFor(tab);
    if (!design) return;
    tab->setFontSize(kPlainFontSize);
    tab->setForeColor(kPlainText);
    tab->setPicture(design->off->Picture());
}

void CategoryTabs::helpClick(SSCommand* button) {
    for (const HintDesign& hint : hints_) {
        if (hint.help != button) continue;
        // One Auto Info flag serves every panel: a help button pressed while another panel rotates
        // switches it off.
        if (main_.AutoInfo) {
            button->setToolTip(kAutoInfoOff);
            button->setPicture(main_.HelpPicMan->Picture());
            main_.AutoInfo = false;
            main_.HintStep = 0;
            hint.timer->setEnabled(false);
        } else {
            button->setPicture(main_.HelpPicAuto->Picture());
            button->setToolTip(kAutoInfoOn);
            main_.AutoInfo = true;
            hint.timer->setEnabled(true);
            if (button == main_.cmdHelpWait) main_.WaitInfoLabel->setCaption(QStringLiteral("Wait Setup"));
        }
        return;
    }
}

void CategoryTabs::nextHint(FXLabel* label, const QStringList& lines, int restart) {
    main_.HintStep = std::int16_t(main_.HintStep + 1);
    if (main_.HintStep > lines.size()) main_.HintStep = std::int16_t(restart);
    label->setEffect(main_.HintStep);
    if (main_.HintStep >= 1 && main_.HintStep <= lines.size())
        label->setCaption(lines.at(main_.HintStep - 1));
}

void CategoryTabs::hintTick(Timer* timer) {
    for (const HintDesign& hint : hints_)
        if (hint.timer == timer) return nextHint(hint.label, hint.lines, hint.restart);
}

void CategoryTabs::TrainsInfoLabel_Event() {
    if (!main_.AutoInfo) return;
    static const QStringList lines = {
        QStringLiteral("Train/Engine's Setup"), QStringLiteral("Type the Train/Engine's Digital Address"),
        QStringLiteral("Set the desired Train/Engine's Speed"), QStringLiteral("Set the Function : ON/OFF"),
        QStringLiteral("Set the desired Train/Engine's Direction")};
    nextHint(main_.TrainsInfoLabel, lines, 1);
}
