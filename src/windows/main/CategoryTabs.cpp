/*
 * Drives the entry area from two tables filled by the constructor, one row per tab and one per
 * hint rotation. A tab click picks its row by position and passes it to showTab, which swaps the
 * visible panel, stops timers, moves the focus and marks the route edited, as the row says.
 * Hovering, help buttons and timer ticks find their row by comparing widget pointers instead. All
 * rotations share one Auto Info flag and one line counter, so whatever changes either for one
 * panel changes it for the rest.
 */
#include "CategoryTabs.h"

#include "FXImage.h"
#include "FXLabel.h"
#include "GuardedConnect.h"
#include "MainState.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "Timer.h"

namespace {

constexpr double kHoverFontSize = 10;
constexpr double kPlainFontSize = 8;
constexpr std::uint32_t kHoverText = 0xFF0000;
constexpr std::uint32_t kPlainText = 0;

const QString kAutoInfoOff = QStringLiteral("Auto Info is OFF");
const QString kAutoInfoOn = QStringLiteral("Auto Info is ON");

}  // namespace

CategoryTabs::CategoryTabs(Panel panel, MainState& state, Editor editor)
    : panel_(panel), state_(state), editor_(std::move(editor)) {
    const Panel& m = panel_;
    // Each tab stops the hint rotations of the other step panels; only the sensors tab stops the sensors
    // rotation, so it keeps running behind the other panels until that tab is pressed again.
    const std::vector<Timer*> stepTimers = {m.TrainsTimer,    m.RemarkTimer, m.TurnoutTimer,
                                            m.FunctionsTimer, m.WaitTimer,   m.RunTimer};
    // Seven timers for the sensors tab against six for the others: the copy adds SensorsTimer to
    // the common list.
    std::vector<Timer*> sensorTimers = stepTimers;
    sensorTimers.insert(sensorTimers.begin(), m.SensorsTimer);
    // Row order is fixed: the click methods use rows 0 to 7 by number, so a row inserted in the
    // middle would send later tabs to the wrong panel. The last row is used for its hover pictures
    // only, since the learn tab's click does not go through showTab. In each row the hover picture
    // comes before the plain one, and the 1 or 2 in a picture's name does not tell which is which:
    // trains hover with picture 2, functions with picture 1.
    tabs_ = {
        {m.TrainsLabel, m.TrainsPanel, true, stepTimers, EditorPanel::Trains, true, m.PicTrains2,
         m.PicTrains1},
        {m.TurnOutsLabel, m.TurnoutsPanel, true, stepTimers, EditorPanel::Turnouts, true, m.PicTo2, m.PicTo1},
        {m.AccLabel, m.FunctionAccPanel, true, stepTimers, EditorPanel::Functions, true, m.PicFunctions1,
         m.PicFunctions2},
        {m.LabelTime, m.WaitPanel, true, stepTimers, EditorPanel::Wait, true, m.PicWait2, m.PicWait1},
        {m.RemLabel, m.RemarkPanel, true, stepTimers, EditorPanel::Remark, true, m.PicRemark1, m.PicRemark2},
        {m.SensorsLabel, m.SensorsPanel, true, sensorTimers, EditorPanel::Sensors, true, m.PicSensors2,
         m.PicSensors1},
        {m.RunLabel, m.RunPanel, false, stepTimers, std::nullopt, false, m.PicRun1, m.PicRun2},
        {m.ScheduleLabel, m.SchedulePanel, false, stepTimers, std::nullopt, false, m.PicSch2, m.PicSch1},
        {m.LearnPlayCategoryLabel, m.CoverPanel, false, {}, std::nullopt, false, m.PicLearn1, m.PicLearn2},
    };

    // The final number of each row is the counter value taken once the lines run out. With 1 the
    // first line follows the last at once; with 0 one tick passes without a new caption.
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
    // The trains hint label's own event: a click on it steps its rotation on.
    connectGuarded(m.TrainsInfoLabel, &FXLabel::Click, this, &CategoryTabs::TrainsInfoLabel_Event);
    // The lambdas capture the widget pointer, not the row, and look the row up again when the
    // pointer moves.
    for (const TabDesign& design : tabs_) {
        SSCommand* tab = design.tab;
        connectGuarded(tab, &SSCommand::MouseOver, this, [this, tab] { tabMouseOver(tab); });
        connectGuarded(tab, &SSCommand::MouseOut, this, [this, tab] { tabMouseOut(tab); });
    }
    // All seven ribbon buttons are connected, though PanelRun_Click acts on five of them. The
    // button's own bool is ignored.
    for (int i = 0; i < int(m.PanelRun.size()); ++i)
        connectGuarded(m.PanelRun[i], &SSRibbon::Click, this, [this, i](bool) { PanelRun_Click(i); });
    // Calling the handler directly, not through the tab, lets the exit buttons work while an open
    // sensor block keeps the tabs disabled.
    for (SSCommand* exit : exitButtons())
        connectGuarded(exit, &SSCommand::Click, this, &CategoryTabs::SensorsLabel_Click);
    for (const HintDesign& hint : hints_) {
        SSCommand* help = hint.help;
        Timer* timer = hint.timer;
        connectGuarded(help, &SSCommand::Click, this, [this, help] { helpClick(help); });
        connectGuarded(timer, &Timer::Tick, this, [this, timer] { hintTick(timer); });
    }
    // The cover shows until a category is chosen.
    showOnly(m.CoverPanel);
}

CategoryTabs::~CategoryTabs() = default;

// Same order as the rows of tabs_. Locking and unlocking run over this list, so a tab left out of
// it would stay clickable during a sensor block.
std::array<SSCommand*, 9> CategoryTabs::setupButtons() const {
    const Panel& m = panel_;
    return {m.TrainsLabel, m.TurnOutsLabel, m.AccLabel,
            m.LabelTime,   m.RemLabel,      m.SensorsLabel,
            m.RunLabel,    m.ScheduleLabel, m.LearnPlayCategoryLabel};
}

// showOnly hides exactly these panels; one missing here would stay visible after a change of tab.
std::array<SSPanel*, 9> CategoryTabs::entryAreaPanels() const {
    const Panel& m = panel_;
    return {m.TrainsPanel,  m.TurnoutsPanel, m.FunctionAccPanel, m.WaitPanel, m.RemarkPanel,
            m.SensorsPanel, m.RunPanel,      m.SchedulePanel,    m.CoverPanel};
}

std::array<SSCommand*, 5> CategoryTabs::exitButtons() const {
    const Panel& m = panel_;
    return {m.CmdTrainsExitSensors, m.CmdTurnoutExitSensor, m.CmdFunctionsExitSensor, m.CmdWaitExitSensor,
            m.CmdRemarkExitSensor};
}

void CategoryTabs::DisableSetupButtons() {
    for (SSCommand* tab : setupButtons()) tab->setEnabled(false);
}

void CategoryTabs::EnableSetupButtons() {
    for (SSCommand* tab : setupButtons()) tab->setEnabled(true);
}

// Cover leaves the switch and takes the final return, which also serves a value outside the
// enumeration, so the result is always one of the entry area's panels.
SSPanel* CategoryTabs::panelOf(EditorPanel panel) const {
    switch (panel) {
        case EditorPanel::Trains:
            return panel_.TrainsPanel;
        case EditorPanel::Turnouts:
            return panel_.TurnoutsPanel;
        case EditorPanel::Functions:
            return panel_.FunctionAccPanel;
        case EditorPanel::Wait:
            return panel_.WaitPanel;
        case EditorPanel::Sensors:
            return panel_.SensorsPanel;
        case EditorPanel::Remark:
            return panel_.RemarkPanel;
        case EditorPanel::Cover:
            break;
    }
    return panel_.CoverPanel;
}

// Unlike showOnly, this leaves the other panels as they are, so several can be visible at once and
// the stacking order decides which is seen.
void CategoryTabs::setPanelVisible(EditorPanel panel, bool visible) {
    SSPanel* shown = panelOf(panel);
    shown->setVisible(visible);
    // The panels share one place: the one just shown is the one the user sees.
    if (visible) shown->raise();
}

// Stops the timers and rewinds the counter but leaves the Auto Info flag alone. With the flag
// still on, the next press of a help button therefore switches Auto Info off. RunTimer is not
// stopped here, although showTab does stop it.
void CategoryTabs::resetHints(bool sensorsToo) {
    const Panel& m = panel_;
    hintStep_ = 0;
    for (Timer* timer : {m.TrainsTimer, m.RemarkTimer, m.TurnoutTimer, m.FunctionsTimer, m.WaitTimer})
        timer->setEnabled(false);
    if (sensorsToo) m.SensorsTimer->setEnabled(false);
}

// Every switch follows the one flag, so closing mirrors opening and a repeated call changes
// nothing further. Closing enables all nine tabs, whatever their state was before the block
// opened.
void CategoryTabs::showSensorBlock(bool open) {
    const Panel& m = panel_;
    if (open)
        DisableSetupButtons();
    else
        EnableSetupButtons();
    m.CoveragePanel->setVisible(!open);
    for (SSCommand* exit : exitButtons()) exit->setVisible(open);
    m.SensorsInfoLabel->setVisible(!open);
    m.SensorsRunPanel->setVisible(open);
}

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
// Reached from the tab and from the five exit buttons. Its row is the only one that also stops the
// sensors rotation.
void CategoryTabs::SensorsLabel_Click() {
    showTab(tabs_[5]);
}
void CategoryTabs::RunLabel_Click() {
    showTab(tabs_[6]);
}
void CategoryTabs::ScheduleLabel_Click() {
    showTab(tabs_[7]);
}

// Bypasses showTab: hint timers, the line counter and the edited mark are not touched by this
// method itself.
void CategoryTabs::LearnPlayCategoryLabel_Click() {
    // Learning starts from an empty list, which would be saved over the open route's file if it kept its
    // name: the route is replaced as New and Open replace it, with the same question; a cancel changes
    // nothing.
    if (!editor_.startNewRoute()) return;
    showOnly(panel_.CoverPanel);
    editor_.openLearnPlay();
}

// Ribbon positions are not tab rows: position 4 opens the wait panel, which is row 3 of tabs_,
// because position 3 has no panel.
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

// Everything is hidden first, the wanted panel included, so one panel at most is left visible and
// no raise is needed. The argument must not be null.
void CategoryTabs::showOnly(SSPanel* panel) {
    for (SSPanel* p : entryAreaPanels()) p->setVisible(false);
    panel->setVisible(true);
}

void CategoryTabs::showTab(const TabDesign& design) {
    showOnly(design.panel);
    // From 0 the next tick counts to 1 and shows the first line. The run and schedule rows leave
    // the counter where it was.
    if (design.resetHints) hintStep_ = 0;
    // Auto Info itself stays as it is: a rotation not listed here runs on behind the new panel.
    for (Timer* timer : design.timersOff) timer->setEnabled(false);
    // Asked for only after showOnly, because a hidden field cannot hold the keyboard focus. Run
    // and schedule carry no value here and leave the focus alone.
    if (design.focus) editor_.focusFirstField(*design.focus);
    // Opening a step panel counts as editing the route, typed into or not.
    if (design.marksEdited) state_.RouteEdited = true;
}

// The pointer leads into tabs_ and stays valid because the vector is not changed after
// construction. Null means an unknown button, which the hover methods ignore.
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

// Goes back to the fixed plain look, not to a remembered one, so a font size or colour set
// elsewhere is lost after one hover.
void CategoryTabs::tabMouseOut(SSCommand* tab) {
    const TabDesign* design = tabFor(tab);
    if (!design) return;
    tab->setFontSize(kPlainFontSize);
    tab->setForeColor(kPlainText);
    tab->setPicture(design->off->Picture());
}

// Both branches change only the pressed button's look and its own timer.
void CategoryTabs::helpClick(SSCommand* button) {
    for (const HintDesign& hint : hints_) {
        if (hint.help != button) continue;
        // One Auto Info flag serves every panel: a help button pressed while another panel rotates
        // switches it off.
        if (autoInfo_) {
            button->setToolTip(kAutoInfoOff);
            button->setPicture(panel_.HelpPicMan->Picture());
            autoInfo_ = false;
            hintStep_ = 0;
            hint.timer->setEnabled(false);
        } else {
            button->setPicture(panel_.HelpPicAuto->Picture());
            button->setToolTip(kAutoInfoOn);
            autoInfo_ = true;
            hint.timer->setEnabled(true);
            // The wait panel shows its first line at once; the other panels keep their present
            // text until the first tick.
            if (button == panel_.cmdHelpWait) panel_.WaitInfoLabel->setCaption(QStringLiteral("Wait Setup"));
        }
        return;
    }
}

// Three lines with restart 1 count 1, 2, 3, 1. The five remark lines with restart 0 count 5, 0, 1,
// and the step at 0 keeps the fifth line on show. A count left by a longer list is caught too: 8
// from the sensors becomes 9, which exceeds the three wait lines and restarts.
void CategoryTabs::nextHint(FXLabel* label, const QStringList& lines, int restart) {
    hintStep_ = std::int16_t(hintStep_ + 1);
    if (hintStep_ > lines.size()) hintStep_ = std::int16_t(restart);
    label->setEffect(hintStep_);
    // The lower bound matters: at count 0 the index would be -1, outside the list.
    if (hintStep_ >= 1 && hintStep_ <= lines.size()) label->setCaption(lines.at(hintStep_ - 1));
}

// Does not look at the Auto Info flag: a timer that is enabled rotates its lines, so stopping a
// rotation means disabling its timer.
void CategoryTabs::hintTick(Timer* timer) {
    for (const HintDesign& hint : hints_)
        if (hint.timer == timer) return nextHint(hint.label, hint.lines, hint.restart);
}

void CategoryTabs::TrainsInfoLabel_Event() {
    if (!autoInfo_) return;
    static const QStringList lines = {
        QStringLiteral("Train/Engine's Setup"), QStringLiteral("Type the Train/Engine's Digital Address"),
        QStringLiteral("Set the desired Train/Engine's Speed"), QStringLiteral("Set the Function : ON/OFF"),
        QStringLiteral("Set the desired Train/Engine's Direction")};
    nextHint(panel_.TrainsInfoLabel, lines, 1);
}
