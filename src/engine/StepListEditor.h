#pragma once

#include <QString>
#include <cstdint>

#include "RouteStepLine.h"
#include "StepEditorView.h"
#include "StepEntry.h"

struct MainState;
class RouteSteps;

// The route step editor: the entry panels' Set buttons and the sensor block button, the controls that keep
// the entry state, and the editing of the step list (select, edit, replace, insert, move, remove, the
// append and insert modes, the editor toolbar). It decides; the window shows what it is told through the
// view and hands over what the user does.
//
// The editor works on the route through RouteSteps. The editing flags (EditMode, InsertMode,
// InSensorBlock) are its own; of the main window's run state it uses NextStepIndex, StepKind and
// RouteEdited, and reads RouteRunning; the shared entry state is the one of Globals.
class StepListEditor {
public:
    StepListEditor(RouteSteps& route, MainState& state, StepEditorView& view);

    // ---- the Set buttons ----
    // The next add replaces the step in edit (EditMode) or is inserted before the selected step
    // (InsertMode); a sensor block is open and the steps added now belong to it (InSensorBlock).
    bool EditMode() const { return EditMode_; }
    bool InsertMode() const { return InsertMode_; }
    bool InSensorBlock() const { return InSensorBlock_; }

    void TrainAdd(const StepEntry::TrainInputs& inputs);
    void TurnoutAdd(const StepEntry::TurnoutInputs& inputs);
    void FunctionsAdd(const StepEntry::DecoderInputs& inputs);
    void cmdWaitAdd(const StepEntry::WaitInputs& inputs);
    void RemarkAdd(const StepEntry::RemarkInputs& inputs);
    // "Start Setup" opens a sensor block, "End Setup" closes it; each adds its sensor line.
    void SensorSetupCmd(const StepEntry::SensorInputs& inputs);

    // ---- the panels' options and boxes, as the user changes them ----
    void DirectionChosen(const QString& direction);  // Forward or Reverse selected
    void FunctionCheck_Click(bool checked);
    void chkMomentumTrains_Click(bool checked);
    void TurnoutPositionChosen(const QString& position);  // Straight or Curve selected
    void DecoderOutput_Click(int output, bool checked);   // chkF1 to chkF4 as 0 to 3
    void SensorModeChosen(const QString& mode);           // Wait or Triggered selected
    void CmdLine_Click();
    void CmdClearRemark_Click();

    // ---- the step list and its toolbar ----
    void StepList_Click();
    void Toolbar2_ButtonClick(int index);
    void EditTimer_Timer();
    void AppendOption_Click();
    void InsertOption_Click();
    void ModeTimer_Timer();

    // Loads the current step back into its panel.
    void EditStep();
    // Puts a line of a kind in place of the selected step.
    void ReplaceCommand(const QString& line, StepLineKind kind);
    // Puts a line of a kind at the selected step's place; that step and all after it move down one.
    void InsertCommand(const QString& line, StepLineKind kind);
    // Swap the current item with the one above or below it (text and both icons) and follow it; false when
    // there is nothing to swap with.
    static bool MoveFldUp(RouteSteps& list);
    static bool MoveFldDown(RouteSteps& list);
    // Asks, then removes the current step.
    void RemoveCommand();

    // A step recorded by learn and play: always at the end of the route and never indented, whatever mode
    // the editor is in, and the route counts as edited. A train step also disables edit and cancel edit.
    void AppendRecordedStep(const QString& line, StepLineKind kind, bool disableEditButtons);

    // The list was emptied or loaded from a file: the step being edited is gone, so edit mode ends.
    void RouteReplaced();

    // ---- the editor's own state ----
    const QString& SelectedStepText() const { return SelectedStepText_; }
    std::int16_t SelectedStepIndex() const { return SelectedStepIndex_; }
    std::int16_t LastTrainAddress() const { return LastTrainAddress_; }
    const QString& WaitUnits() const { return WaitUnits_; }
    const QString& SensorMode() const { return SensorMode_; }
    const QString& LocoFunctionText() const { return LocoFunctionText_; }
    // Image of toolbar button 6: 6, or 9 in the blink's other phase.
    int EditButtonImage() const { return EditButtonImage_; }

    // Captions and colours of the sensor block button.
    static inline const QString StartSetup = QStringLiteral("Start Setup");
    static inline const QString EndSetup = QStringLiteral("End Setup");
    static constexpr std::uint32_t Green = 65280;
    static constexpr std::uint32_t Red = 255;

private:
    // Whether the line a Set button builds carries the sensor-block indent: the indent of the step in edit
    // when it replaces one, else whether a block is open.
    bool lineIndented() const;
    // The common add sequence every Set button ends with; `line` is built with lineIndented().
    void addStep(const QString& line, StepLineKind kind, bool disableEditButtons = true);
    void appendStep(const QString& line, StepLineKind kind);
    void placeAtSelected(const QString& line, StepLineKind kind);
    void selectStep();
    void startEditing();
    void cancelEditing();
    void endEditMode();
    void showOnlyPanel(EditorPanel panel);
    void stopBlinking();
    void setEditButtons(bool edit, bool cancel, bool remove);

    RouteSteps& route_;
    MainState& state_;
    StepEditorView& view_;

    bool EditMode_ = false;
    bool InsertMode_ = false;
    bool InSensorBlock_ = false;
    QString SelectedStepText_;
    std::int16_t SelectedStepIndex_ = 0;
    std::int16_t LastTrainAddress_ = 0;
    QString WaitUnits_;
    QString SensorMode_ = StepEntry::SensorWait;
    QString LocoFunctionText_ = RouteStepLine::Off;
    int EditButtonImage_ = 6;
};
