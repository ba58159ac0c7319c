#pragma once

#include <QObject>
#include <memory>

#include "StepEditorView.h"
#include "StepEntry.h"

class frmMain;
class SSPanel;
class StepListEditor;

// The step editor on the main window: the entry panels' controls, the sensor block button, the step list,
// the editor toolbar, the mode options and their timers hand what the user does to the editor, and the
// editor's answers are put on these controls.
class StepEditorPanels : public QObject, public StepEditorView {
    Q_OBJECT
public:
    explicit StepEditorPanels(frmMain& main);
    ~StepEditorPanels() override;

    StepListEditor& editor() { return *editor_; }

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
    SSPanel* panelOf(EditorPanel panel) const;

    frmMain& main_;
    std::unique_ptr<StepListEditor> editor_;
};
