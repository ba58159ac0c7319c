#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>

#include "StepEditorView.h"
#include "StepEntry.h"

class CategoryTabs;
class CoolList;
class FXImage;
class MorphButton;
class QLineEdit;
class RouteSteps;
class SSCheck;
class SSCommand;
class SSOption;
class SSPanel;
class StepListEditor;
struct MainState;
class Timer;
class Toolbar;

// The step editor on the main window: the entry panels' controls, the sensor block button, the step list,
// the editor toolbar, the mode options and their timers hand what the user does to the editor, and the
// editor's answers are put on these controls.
class StepEditorPanels : public QObject, public StepEditorView {
    Q_OBJECT
public:
    // The step panels' fields and buttons, the step list, the editor toolbar, the mode options and the
    // mode indicator, with the editor's two timers. The main window builds them and hands them over; the
    // panels themselves, their hint lines and the sensor block's look are the category tabs'.
    struct Panel {
        QLineEdit* TrainAddress;
        QLineEdit* TrainSpeed;
        SSOption* ForwardOption;
        SSOption* ReverseOption;
        SSCheck* FunctionCheck;
        FXImage* PicOn;
        FXImage* PicOff;
        SSCheck* chkMomentumTrains;
        SSCommand* TrainAdd;
        QLineEdit* TurnoutDigitalAddressText;
        SSOption* TOStraightOption;
        SSOption* TOCurveOption;
        SSCommand* TurnoutAdd;
        QLineEdit* DecoderDigAdd;
        SSCheck* chkF1;
        SSCheck* chkF2;
        SSCheck* chkF3;
        SSCheck* chkF4;
        FXImage* PicFcnOn;
        FXImage* PicFcnOff;
        SSCommand* FunctionsAdd;
        QLineEdit* txtWaitTime;
        SSOption* SecondsOption;
        SSOption* MinutesOption;
        SSCommand* cmdWaitAdd;
        QLineEdit* txtSensorNumber;
        SSOption* SensorWaitOption;
        SSOption* TriggeredOption;
        SSCommand* SensorSetupCmd;
        QLineEdit* RemarkText;
        MorphButton* CmdLine;
        MorphButton* CmdClearRemark;
        SSCommand* RemarkAdd;
        CoolList* StepList;
        Toolbar* Toolbar2;
        SSOption* InsertOption;
        SSOption* AppendOption;
        SSPanel* StepMode;
        Timer* EditTimer;
        Timer* ModeTimer;
    };

    // openStepSearch shows the step search window, which the window opener opens.
    StepEditorPanels(Panel panel, RouteSteps& route, MainState& state, CategoryTabs& tabs,
                     std::function<void()> openStepSearch);
    ~StepEditorPanels() override;

    StepListEditor& editor() { return *editor_; }
    const StepListEditor& editor() const { return *editor_; }

    // The keyboard to the first field of a step panel, as its tab opens it.
    void focusFirstField(EditorPanel panel);
    // The step list while a route runs or a schedule is armed: locked, and the current step in the run's
    // colour.
    void setStepListEnabled(bool enabled);
    void setCurrentStepColour(std::uint32_t colour);

    // What each panel holds now.
    StepEntry::TrainInputs trainInputs() const;
    StepEntry::TurnoutInputs turnoutInputs() const;
    StepEntry::DecoderInputs decoderInputs() const;
    StepEntry::WaitInputs waitInputs() const;
    StepEntry::SensorInputs sensorInputs() const;
    StepEntry::RemarkInputs remarkInputs() const;

    // ---- StepEditorView ----
    void setToolButtonEnabled(int index, bool enabled) override;
    void setToolButtonImage(int index, int image) override;
    void setEditTimerEnabled(bool enabled) override;
    void setModeTimerEnabled(bool enabled) override;
    void setPanelVisible(EditorPanel panel, bool visible) override;
    void resetHints(bool sensorsToo) override;
    void loadTrainPanel(const TrainPanelLoad& values) override;
    void loadTurnoutPanel(const TurnoutPanelLoad& values) override;
    void loadDecoderPanel(const DecoderPanelLoad& values) override;
    void loadWaitPanel(const WaitPanelLoad& values) override;
    void loadSensorPanel(const SensorPanelLoad& values) override;
    void setRemarkText(const QString& text, bool takeFocus) override;
    void showFunctionPicture(bool on) override;
    void showDecoderPicture(int output, bool on) override;
    void setSensorButton(const QString& caption, std::uint32_t colour) override;
    void showSensorBlock(bool open) override;
    void setModeOptionLook(bool insertOption, std::uint32_t colour, bool bold) override;
    void setStepMode(const QString& caption, std::uint32_t colour) override;
    void setStepModeTextStyle(int style) override;
    void openStepSearch() override;

private:
    void connectControls();
    std::array<SSCheck*, 4> decoderOutputs() const;

    Panel panel_;
    CategoryTabs& tabs_;
    std::function<void()> openStepSearch_;
    std::unique_ptr<StepListEditor> editor_;
};
