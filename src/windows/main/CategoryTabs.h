#pragma once

#include <QObject>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "StepEditorView.h"

class FXImage;
class FXLabel;
class SSCommand;
class SSPanel;
class SSRibbon;
struct MainState;
class Timer;

// The category tabs of the entry area: each tab shows its one panel (a step panel, the run or schedule
// panel, or the cover), stops the hint rotations of the other step panels and takes the keyboard to the
// panel's first field. The sensors panel's ribbon and the "Exit Sensor" buttons act as tab clicks, and the
// help button of each step panel switches the rotating hint lines (Auto Info) on and off.
class CategoryTabs : public QObject {
    Q_OBJECT
public:
    // The tabs, their pictures, the panels of the entry area and what the tabs switch on them: the hint
    // lines with their help buttons and timers, and the sensor block's ribbon, exit buttons and cover. The
    // main window builds them and hands them over; no other part of the window touches them.
    struct Panel {
        SSCommand* TrainsLabel;
        SSCommand* TurnOutsLabel;
        SSCommand* AccLabel;
        SSCommand* LabelTime;
        SSCommand* RemLabel;
        SSCommand* SensorsLabel;
        SSCommand* RunLabel;
        SSCommand* ScheduleLabel;
        SSCommand* LearnPlayCategoryLabel;
        FXImage* PicTrains1;
        FXImage* PicTrains2;
        FXImage* PicTo1;
        FXImage* PicTo2;
        FXImage* PicFunctions1;
        FXImage* PicFunctions2;
        FXImage* PicWait1;
        FXImage* PicWait2;
        FXImage* PicRemark1;
        FXImage* PicRemark2;
        FXImage* PicSensors1;
        FXImage* PicSensors2;
        FXImage* PicRun1;
        FXImage* PicRun2;
        FXImage* PicSch1;
        FXImage* PicSch2;
        FXImage* PicLearn1;
        FXImage* PicLearn2;
        FXImage* HelpPicAuto;
        FXImage* HelpPicMan;
        SSPanel* CoverPanel;
        SSPanel* TrainsPanel;
        SSPanel* TurnoutsPanel;
        SSPanel* FunctionAccPanel;
        SSPanel* WaitPanel;
        SSPanel* SensorsPanel;
        SSPanel* RemarkPanel;
        SSPanel* RunPanel;
        SSPanel* SchedulePanel;
        FXLabel* TrainsInfoLabel;
        SSCommand* HelpCmdTrains;
        FXLabel* ToLabel;
        SSCommand* HelpToCmd;
        FXLabel* FunctionsLabel;
        SSCommand* HelpFunctionsCmd;
        FXLabel* WaitInfoLabel;
        SSCommand* cmdHelpWait;
        FXLabel* RemarkLabel;
        SSCommand* HelpRemCmd;
        FXLabel* SensorsInfoLabel;
        SSCommand* SensorsHelpCmd;
        SSPanel* SensorsRunPanel;
        std::array<SSRibbon*, 7> PanelRun;
        SSPanel* CoveragePanel;
        SSCommand* CmdTrainsExitSensors;
        SSCommand* CmdTurnoutExitSensor;
        SSCommand* CmdFunctionsExitSensor;
        SSCommand* CmdWaitExitSensor;
        SSCommand* CmdRemarkExitSensor;
        Timer* TrainsTimer;
        Timer* TurnoutTimer;
        Timer* FunctionsTimer;
        Timer* WaitTimer;
        Timer* SensorsTimer;
        Timer* RemarkTimer;
        Timer* RunTimer;
    };

    // What a tab asks of the step editor, which owns the step panels' fields and the route's list.
    struct Editor {
        // The keyboard to the first field of a step panel.
        std::function<void(EditorPanel)> focusFirstField;
        // Learning starts a new, unnamed route, after the question asked before a route with unsaved edits
        // is replaced; false when the user cancelled.
        std::function<bool()> startNewRoute;
        // Shows the learn-and-play window.
        std::function<void()> openLearnPlay;
    };

    CategoryTabs(Panel panel, MainState& state, Editor editor);
    ~CategoryTabs() override;

    // The nine tabs in strip order, and the panels of the entry area.
    std::array<SSCommand*, 9> setupButtons() const;
    std::array<SSPanel*, 9> entryAreaPanels() const;

    // The tabs are locked while a sensor block is open, a route runs or a schedule is armed, and given
    // back afterwards.
    void DisableSetupButtons();
    void EnableSetupButtons();

    // The step editor's view of the entry area: one panel shown or hidden (the one just shown comes to
    // the front), the hint rotations stopped and started again from the first line, and the sensor block's
    // look (the tabs locked, the ribbon and the exit buttons instead of the cover and the hint line).
    void setPanelVisible(EditorPanel panel, bool visible);
    void resetHints(bool sensorsToo);
    void showSensorBlock(bool open);

    void TrainsLabel_Click();
    void TurnOutsLabel_Click();
    void AccLabel_Click();
    void LabelTime_Click();
    void RemLabel_Click();
    void SensorsLabel_Click();
    void RunLabel_Click();
    void ScheduleLabel_Click();
    void LearnPlayCategoryLabel_Click();

    // The sensors panel's ribbon: the step tabs used inside a sensor block.
    void PanelRun_Click(int Index);

    // The pointer moving onto a tab and off it.
    void tabMouseOver(SSCommand* tab);
    void tabMouseOut(SSCommand* tab);

    // A step panel's help button: Auto Info on or off.
    void helpClick(SSCommand* button);
    // One tick of a hint timer: the next hint line of its panel.
    void hintTick(Timer* timer);
    // The train label's own rotation step, taken only while Auto Info is on.
    void TrainsInfoLabel_Event();

    // Auto Info is on: the step panels' hint lines rotate.
    bool AutoInfo() const { return autoInfo_; }
    void setAutoInfo(bool on) { autoInfo_ = on; }
    // The hint line shown last (1 for the first, 0 before any); a step panel shown afresh starts again.
    std::int16_t HintStep() const { return hintStep_; }
    void setHintStep(std::int16_t step) { hintStep_ = step; }

private:
    struct TabDesign {
        SSCommand* tab;
        SSPanel* panel;
        bool resetHints;
        std::vector<Timer*> timersOff;
        std::optional<EditorPanel> focus;
        bool marksEdited;
        FXImage* onto;
        FXImage* off;
    };
    struct HintDesign {
        SSCommand* help;
        Timer* timer;
        FXLabel* label;
        QStringList lines;
        // Where the counter starts again after the last line.
        int restart;
    };

    void showTab(const TabDesign& design);
    void showOnly(SSPanel* panel);
    const TabDesign* tabFor(const SSCommand* tab) const;
    void nextHint(FXLabel* label, const QStringList& lines, int restart);
    SSPanel* panelOf(EditorPanel panel) const;
    std::array<SSCommand*, 5> exitButtons() const;

    Panel panel_;
    MainState& state_;
    Editor editor_;
    std::vector<TabDesign> tabs_;
    std::vector<HintDesign> hints_;
    bool autoInfo_ = false;
    std::int16_t hintStep_ = 0;
};
