#include "StepListEditor.h"

#include <algorithm>
#include <array>

#include "ControlError.h"
#include "Globals.h"
#include "HelpPage.h"
#include "MainState.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RouteSteps.h"
#include "StepEditorView.h"

namespace {

constexpr int kEditButton = 6;
constexpr int kCancelButton = 8;
constexpr int kDeleteButton = 10;
constexpr int kEditImage = 6;
constexpr int kEditBlinkImage = 9;

constexpr std::uint32_t kModeChosen = 255;
constexpr std::uint32_t kModeOther = 0xC00000;
constexpr std::uint32_t kStepModeText = 0xFFFF00;
constexpr int kPlainTextStyle = 0;
constexpr int kHighlightedTextStyle = 3;

std::array<bool*, 4> decoderOutputs() {
    return {&Globals::DecoderF1, &Globals::DecoderF2, &Globals::DecoderF3, &Globals::DecoderF4};
}
std::array<QString*, 4> decoderOutputTexts() {
    return {&Globals::DecoderF1Text, &Globals::DecoderF2Text, &Globals::DecoderF3Text,
            &Globals::DecoderF4Text};
}

std::optional<bool> switchState(const QString& word) {
    if (word == RouteStepLine::On) return true;
    if (word == RouteStepLine::Off) return false;
    return std::nullopt;
}

std::optional<QString> oneOf(const QString& word, const QString& first, const QString& second) {
    if (word == first || word == second) return word;
    return std::nullopt;
}

void refuse(const StepEntry::Refusal& refusal) {
    MsgBox(refusal.text, refusal.style, refusal.title);
}

}  // namespace

StepListEditor::StepListEditor(RouteSteps& route, MainState& state, StepEditorView& view)
    : route_(route), state_(state), view_(view) {}

// ---------------------------------------------------------------------------------------------------------
// The Set buttons

void StepListEditor::TrainAdd(const StepEntry::TrainInputs& inputs) {
    if (const auto refusal = StepEntry::check(inputs)) return refuse(*refusal);
    const StepEntry::TrainValues values = StepEntry::trainValues(inputs, Globals::TrainDirection);
    Globals::TrainDirection = values.direction;
    LastTrainAddress_ = values.address;
    Globals::CurrentSpeed = values.speed;
    Globals::LocoFunctionOn = values.function;
    Globals::TrainMomentum = RouteStepLine::switchWord(values.momentum);
    LocoFunctionText_ = RouteStepLine::switchWord(values.function);
    addStep(StepEntry::trainLine(values, lineIndented()), StepLineKind::Train);
}

void StepListEditor::TurnoutAdd(const StepEntry::TurnoutInputs& inputs) {
    if (const auto refusal = StepEntry::check(inputs)) return refuse(*refusal);
    Globals::TurnoutPosition = StepEntry::chosen(inputs.position, Globals::TurnoutPosition);
    addStep(StepEntry::turnoutLine(inputs, Globals::TurnoutPosition, lineIndented()), StepLineKind::Turnout);
}

void StepListEditor::FunctionsAdd(const StepEntry::DecoderInputs& inputs) {
    if (const auto refusal = StepEntry::check(inputs)) return refuse(*refusal);
    for (int i = 0; i < 4; ++i) {
        *decoderOutputs()[i] = inputs.outputs[i];
        *decoderOutputTexts()[i] = RouteStepLine::switchWord(inputs.outputs[i]);
    }
    addStep(StepEntry::decoderLine(inputs, lineIndented()), StepLineKind::FunctionDecoder);
}

void StepListEditor::cmdWaitAdd(const StepEntry::WaitInputs& inputs) {
    if (const auto refusal = StepEntry::check(inputs)) return refuse(*refusal);
    WaitUnits_ = StepEntry::chosen(inputs.units, WaitUnits_);
    addStep(StepEntry::waitLine(inputs, WaitUnits_, lineIndented()), StepLineKind::Wait);
}

void StepListEditor::RemarkAdd(const StepEntry::RemarkInputs& inputs) {
    if (const auto refusal = StepEntry::check(inputs)) return refuse(*refusal);
    addStep(StepEntry::remarkLine(inputs, lineIndented()), StepLineKind::Remark);
}

void StepListEditor::SensorSetupCmd(const StepEntry::SensorInputs& inputs) {
    if (const auto refusal = StepEntry::check(inputs)) return refuse(*refusal);
    SensorMode_ = StepEntry::chosen(inputs.mode, SensorMode_);
    // The line is built before the block changes: pressed in a closed block it starts one, in an open
    // block it ends it, in edit mode as well.
    const QString line = StepEntry::sensorLine(inputs, SensorMode_, InSensorBlock_);
    if (!InSensorBlock_) {
        addStep(line, StepLineKind::StartSensor);
        InSensorBlock_ = true;
        view_.showSensorBlock(true);
        view_.setSensorButton(EndSetup, Red);
    } else {
        // Closing a block leaves the edit buttons as they are.
        addStep(line, StepLineKind::EndSensor, false);
        InSensorBlock_ = false;
        view_.showSensorBlock(false);
        view_.setSensorButton(StartSetup, Green);
    }
}

bool StepListEditor::lineIndented() const {
    // A step written back over the one in edit keeps that step's place in or out of a sensor block; only a
    // new step follows the block being set up.
    if (EditMode_ && route_.hasCurrent())
        return route_.text(route_.current()).startsWith(RouteStepLine::Indent);
    return InSensorBlock_;
}

void StepListEditor::addStep(const QString& line, StepLineKind kind, bool disableEditButtons) {
    if (EditMode_ && route_.hasCurrent()) {
        ReplaceCommand(line, kind);
    } else {
        // Edit mode with no step to replace (the list was emptied or the step deleted meanwhile): the step
        // is added as if edit mode had never been on.
        EditMode_ = false;
        if (InsertMode_)
            InsertCommand(line, kind);
        else
            appendStep(line, kind);
        // With a single step the list keeps whatever current index it has.
        if (route_.count() >= 2) {
            if (InsertMode_) {
                state_.NextStepIndex = std::int16_t(route_.current());
                route_.setCurrent(state_.NextStepIndex);
            } else {
                state_.NextStepIndex = std::int16_t(route_.count() - 1);
                route_.setCurrent(state_.NextStepIndex);
                state_.NextStepIndex = std::int16_t(state_.NextStepIndex + 1);
            }
        }
    }
    if (disableEditButtons) {
        view_.setToolButtonEnabled(kEditButton, false);
        view_.setToolButtonEnabled(kCancelButton, false);
    }
    // Every change of the list is an edit that New and Open must not discard without asking.
    state_.RouteEdited = true;
}

void StepListEditor::AppendRecordedStep(const QString& line, StepLineKind kind, bool disableEditButtons) {
    appendStep(line, kind);
    if (disableEditButtons) {
        view_.setToolButtonEnabled(kEditButton, false);
        view_.setToolButtonEnabled(kCancelButton, false);
    }
    state_.RouteEdited = true;
}

void StepListEditor::appendStep(const QString& line, StepLineKind kind) {
    route_.append(line, RouteStepLine::icon(kind), RouteStepLine::selectedIcon(kind));
}

// ---------------------------------------------------------------------------------------------------------
// The panels' controls

void StepListEditor::DirectionChosen(const QString& direction) {
    Globals::TrainDirection = direction;
}

void StepListEditor::FunctionCheck_Click(bool checked) {
    // The box's own state, not a toggle of the shared flag: a run changes the flag behind the panel's back,
    // and the picture must keep showing what the next step will say.
    Globals::LocoFunctionOn = checked;
    view_.showFunctionPicture(checked);
}

void StepListEditor::chkMomentumTrains_Click(bool checked) {
    Globals::TrainMomentum = RouteStepLine::switchWord(checked);
}

void StepListEditor::TurnoutPositionChosen(const QString& position) {
    Globals::TurnoutPosition = position;
}

void StepListEditor::DecoderOutput_Click(int output, bool checked) {
    if (output < 0 || output > 3) return;
    *decoderOutputs()[output] = checked;
    view_.showDecoderPicture(output, checked);
}

void StepListEditor::SensorModeChosen(const QString& mode) {
    SensorMode_ = mode;
}

void StepListEditor::CmdLine_Click() {
    view_.setRemarkText(StepEntry::dividingLine(), false);
}

void StepListEditor::CmdClearRemark_Click() {
    view_.setRemarkText(QString(), true);
}

// ---------------------------------------------------------------------------------------------------------
// The step list and its toolbar

void StepListEditor::selectStep() {
    const int index = route_.current();
    SelectedStepText_ = route_.text(index);
    SelectedStepIndex_ = std::int16_t(index);
    state_.StepKind = RouteStepLine::field(SelectedStepText_, 1);
}

void StepListEditor::StepList_Click() {
    if (state_.RouteRunning) return;
    // A click that leaves no step current (below the last step) has nothing to select.
    if (!route_.hasCurrent()) return;
    selectStep();
    setEditButtons(true, true, true);
    view_.setEditTimerEnabled(true);
}

void StepListEditor::EditTimer_Timer() {
    if (EditButtonImage_ == kEditImage)
        EditButtonImage_ = kEditBlinkImage;
    else if (EditButtonImage_ == kEditBlinkImage)
        EditButtonImage_ = kEditImage;
    view_.setToolButtonImage(kEditButton, EditButtonImage_);
}

void StepListEditor::Toolbar2_ButtonClick(int index) {
    switch (index) {
        case 2:
            if (MoveFldUp(route_)) state_.RouteEdited = true;
            break;
        case 4:
            if (MoveFldDown(route_)) state_.RouteEdited = true;
            break;
        case 6:
            // A field too long to split ends the click without a word, as any error inside the toolbar
            // does; what was done before it stays. The other buttons act only on a step that is there.
            try {
                startEditing();
            } catch (const ControlError&) {
            }
            break;
        case 8:
            cancelEditing();
            break;
        case 10:
            RemoveCommand();
            break;
        case 12:
            view_.openStepSearch();
            break;
        case 14:
            HelpPage::open(ProgramFolder::file(QStringLiteral("\\Docs\\AutoRouteEditor.HTM")));
            break;
        default:
            break;
    }
}

void StepListEditor::setEditButtons(bool edit, bool cancel, bool remove) {
    view_.setToolButtonEnabled(kEditButton, edit);
    view_.setToolButtonEnabled(kCancelButton, cancel);
    view_.setToolButtonEnabled(kDeleteButton, remove);
}

void StepListEditor::stopBlinking() {
    EditButtonImage_ = kEditImage;
    view_.setToolButtonImage(kEditButton, kEditImage);
    view_.setEditTimerEnabled(false);
}

void StepListEditor::startEditing() {
    EditMode_ = true;
    setEditButtons(false, true, false);
    stopBlinking();
    EditStep();
}

void StepListEditor::cancelEditing() {
    setEditButtons(false, false, false);
    stopBlinking();
    // The sensors panel and the sensor block stay as they are.
    for (EditorPanel panel : {EditorPanel::Functions, EditorPanel::Trains, EditorPanel::Remark,
                              EditorPanel::Turnouts, EditorPanel::Wait})
        view_.setPanelVisible(panel, false);
    view_.setPanelVisible(EditorPanel::Cover, true);
    EditMode_ = false;
}

void StepListEditor::endEditMode() {
    EditMode_ = false;
    setEditButtons(false, false, false);
    stopBlinking();
}

void StepListEditor::RouteReplaced() {
    endEditMode();
}

void StepListEditor::AppendOption_Click() {
    InsertMode_ = false;
    view_.setModeOptionLook(false, kModeChosen, true);
    view_.setModeOptionLook(true, kModeOther, false);
    view_.setStepMode(QStringLiteral("Append Mode"), kStepModeText);
    view_.setStepModeTextStyle(kHighlightedTextStyle);
    view_.setModeTimerEnabled(true);
}

void StepListEditor::InsertOption_Click() {
    InsertMode_ = true;
    view_.setModeOptionLook(true, kModeChosen, true);
    view_.setModeOptionLook(false, kModeOther, false);
    view_.setStepMode(QStringLiteral("Insert Mode"), kStepModeText);
    view_.setStepModeTextStyle(kHighlightedTextStyle);
    view_.setModeTimerEnabled(true);
}

void StepListEditor::ModeTimer_Timer() {
    view_.setStepModeTextStyle(kPlainTextStyle);
    view_.setModeTimerEnabled(false);
}

void StepListEditor::showOnlyPanel(EditorPanel shown) {
    // The sensors panel is put away only for a sensor step: a step edited from inside a sensor block opens
    // its panel over it.
    static constexpr std::array<EditorPanel, 6> stepPanels = {EditorPanel::Trains,    EditorPanel::Turnouts,
                                                              EditorPanel::Functions, EditorPanel::Wait,
                                                              EditorPanel::Remark,    EditorPanel::Cover};
    for (EditorPanel panel : stepPanels)
        if (panel != shown) view_.setPanelVisible(panel, false);
    view_.setPanelVisible(shown, true);
    view_.resetHints(shown == EditorPanel::Sensors);
}

void StepListEditor::EditStep() {
    // With no step current there is nothing to load; edit mode stays on and the next add finds no step to
    // replace.
    if (!route_.hasCurrent()) return;
    selectStep();
    const QString& line = SelectedStepText_;
    auto field = [&line](int n) { return RouteStepLine::field(line, n); };
    const StepTag tag = RouteStepLine::classifyTag(state_.StepKind);
    switch (tag.kind) {
        case StepLineKind::Train: {
            showOnlyPanel(EditorPanel::Trains);
            const TrainPanelLoad load{field(2), field(6),
                                      oneOf(field(4), StepEntry::Forward, StepEntry::Reverse),
                                      switchState(field(8)), switchState(field(10))};
            view_.loadTrainPanel(load);
            if (load.direction) Globals::TrainDirection = *load.direction;
            if (load.function) {
                Globals::LocoFunctionOn = *load.function;
                view_.showFunctionPicture(*load.function);
            }
            if (load.momentum) Globals::TrainMomentum = RouteStepLine::switchWord(*load.momentum);
            break;
        }
        case StepLineKind::Turnout: {
            showOnlyPanel(EditorPanel::Turnouts);
            const TurnoutPanelLoad load{field(2), oneOf(field(4), StepEntry::Straight, StepEntry::Curve)};
            view_.loadTurnoutPanel(load);
            if (load.position) Globals::TurnoutPosition = *load.position;
            break;
        }
        case StepLineKind::FunctionDecoder: {
            showOnlyPanel(EditorPanel::Functions);
            DecoderPanelLoad load{field(2), {}};
            for (int i = 0; i < 4; ++i) load.outputs[i] = switchState(field(4 + 2 * i));
            view_.loadDecoderPanel(load);
            for (int i = 0; i < 4; ++i) {
                if (!load.outputs[i]) continue;
                *decoderOutputs()[i] = *load.outputs[i];
                view_.showDecoderPicture(i, *load.outputs[i]);
            }
            break;
        }
        case StepLineKind::Wait: {
            showOnlyPanel(EditorPanel::Wait);
            const QString units = RouteStepLine::waitUnits(field(3));
            view_.loadWaitPanel({field(2), units.isEmpty() ? std::nullopt : std::optional<QString>(units)});
            break;
        }
        case StepLineKind::StartSensor:
        case StepLineKind::EndSensor: {
            showOnlyPanel(EditorPanel::Sensors);
            const SensorPanelLoad load{field(2),
                                       oneOf(field(4), StepEntry::SensorWait, StepEntry::SensorTriggered)};
            view_.loadSensorPanel(load);
            if (load.mode) SensorMode_ = *load.mode;
            // The block's state follows the edited line, so the next press of the button acts on it; the
            // tabs and the exit buttons stay as they are.
            const bool end = tag.kind == StepLineKind::EndSensor;
            view_.setSensorButton(end ? EndSetup : StartSetup, end ? Red : Green);
            InSensorBlock_ = end;
            break;
        }
        case StepLineKind::Remark:
            showOnlyPanel(EditorPanel::Remark);
            view_.setRemarkText(field(2), false);
            break;
        case StepLineKind::Timing:
            break;
        case StepLineKind::Initializing:
        case StepLineKind::Unknown:
            MsgBox(QStringLiteral("Command Not Identified"), MsgBoxStyle::OKOnly | MsgBoxStyle::Critical,
                   QStringLiteral("Velquin Solvanti - Friendly Reminder"));
            break;
    }
}

void StepListEditor::placeAtSelected(const QString& line, StepLineKind kind) {
    // The new step takes the selected step's place and pushes it and all after it down one; a place at or
    // past the end leaves it at the end.
    const int last = route_.count();
    const int place = std::clamp<int>(SelectedStepIndex_, 0, last);
    if (place >= last) {
        appendStep(line, kind);
    } else {
        route_.insert(place, line, RouteStepLine::icon(kind), RouteStepLine::selectedIcon(kind));
    }
    route_.setCurrent(place);
}

void StepListEditor::ReplaceCommand(const QString& line, StepLineKind kind) {
    LocoFunctionText_ = RouteStepLine::switchWord(Globals::LocoFunctionOn);
    for (int i = 0; i < 4; ++i) *decoderOutputTexts()[i] = RouteStepLine::switchWord(*decoderOutputs()[i]);
    // The add sequence calls this only while a step is current.
    if (route_.hasCurrent()) route_.remove(route_.current());
    placeAtSelected(line, kind);
    EditMode_ = false;
}

void StepListEditor::InsertCommand(const QString& line, StepLineKind kind) {
    placeAtSelected(line, kind);
}

bool StepListEditor::MoveFldUp(RouteSteps& list) {
    const int i = list.current();
    if (list.count() < 1 || i < 1 || i >= list.count()) return false;
    const QString text = list.text(i - 1);
    const int icon = list.icon(i - 1), iconSelected = list.iconSelected(i - 1);
    list.replace(i - 1, list.text(i), list.icon(i), list.iconSelected(i));
    list.replace(i, text, icon, iconSelected);
    list.setCurrent(i - 1);
    return true;
}

bool StepListEditor::MoveFldDown(RouteSteps& list) {
    const int i = list.current();
    if (list.count() < 1 || i < 0 || i >= list.count() - 1) return false;
    const QString text = list.text(i + 1);
    const int icon = list.icon(i + 1), iconSelected = list.iconSelected(i + 1);
    list.replace(i + 1, list.text(i), list.icon(i), list.iconSelected(i));
    list.replace(i, text, icon, iconSelected);
    list.setCurrent(i + 1);
    return true;
}

void StepListEditor::RemoveCommand() {
    // With no step current there is no step to name in the question.
    if (!route_.hasCurrent()) return;
    const int index = route_.current();
    const int answer =
        MsgBox(QStringLiteral("Are you sure that you want to remove this Command? --> ") + route_.text(index),
               MsgBoxStyle::YesNo | MsgBoxStyle::Question,
               QStringLiteral("Velquin Intelligence - Deleting Command"));
    if (answer == MsgBoxAnswer::Yes) {
        route_.remove(index);
        state_.RouteEdited = true;
    } else {
        MsgBox(QStringLiteral("Command was not deleted!"), MsgBoxStyle::OKOnly | MsgBoxStyle::Information,
               QStringLiteral("Velquin Intelligence - Information"));
    }
    view_.setToolButtonEnabled(kEditButton, false);
    view_.setToolButtonEnabled(kCancelButton, false);
}
