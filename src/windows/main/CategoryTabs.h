#pragma once

#include <QObject>
#include <QStringList>
#include <vector>

class frmMain;
class FXImage;
class FXLabel;
class QWidget;
class SSCommand;
class SSPanel;
class Timer;

// The category tabs of the entry area: each tab shows its one panel (a step panel, the run or schedule
// panel, or the cover), stops the hint rotations of the other step panels and takes the keyboard to the
// panel's first field. The sensors panel's ribbon and the "Exit Sensor" buttons act as tab clicks, and the
// help button of each step panel switches the rotating hint lines (Auto Info) on and off.
class CategoryTabs : public QObject {
    Q_OBJECT
public:
    explicit CategoryTabs(frmMain& main);
    ~CategoryTabs() override;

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

private:
    struct TabDesign {
        SSCommand* tab;
        SSPanel* panel;
        bool resetHints;
        std::vector<Timer*> timersOff;
        QWidget* focus;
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

    frmMain& main_;
    std::vector<TabDesign> tabs_;
    std::vector<HintDesign> hints_;
};
