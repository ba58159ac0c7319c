/*
 * Joins the step editor's controls to a StepListEditor, which does the editing while this class
 * reads and draws the controls. A click on an add button gathers the panel's inputs into a
 * StepEntry structure and hands it to the editor. The editor answers through the methods here that
 * load fields, switch tool buttons and timers, and set colours, since it was given this object
 * when it was built. Panel visibility, hints and the sensor block are passed on to the category
 * tabs. Texts are handed over as typed, with no checks here.
 */
#include "StepEditorPanels.h"

#include <QLineEdit>

#include "CategoryTabs.h"
#include "CoolList.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "GuardedConnect.h"
#include "MorphButton.h"
#include "RouteSteps.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "StepListEditor.h"
#include "Timer.h"
#include "Toolbar.h"
#include "ToolbarButton.h"

namespace {

constexpr std::uint32_t kHoverBlue = 0xFF0000;
constexpr std::uint32_t kBlack = 0;

// The word of the selected option of a pair, empty when neither is selected.
QString selected(const SSOption* first, const QString& firstWord, const SSOption* second,
                 const QString& secondWord) {
    // The first option wins should both be selected.
    if (first->Value()) return firstWord;
    if (second->Value()) return secondWord;
    return QString();
}

// An absent word leaves the pair as it is. Any word other than firstWord picks the second option,
// so an unknown text would select it too. Only the picked option is set; the other is not cleared
// here.
void choose(SSOption* first, const QString& firstWord, SSOption* second, const std::optional<QString>& word) {
    if (!word) return;
    (*word == firstWord ? first : second)->setValue(true);
}

// An absent value leaves the box alone, which differs from false, which unticks it.
void setCheck(SSCheck* box, const std::optional<bool>& on) {
    if (on) box->setValue(*on ? 1 : 0);
}

}  // namespace

StepEditorPanels::StepEditorPanels(Panel panel, RouteSteps& route, MainState& state, CategoryTabs& tabs,
                                   std::function<void()> openStepSearch)
    : panel_(panel),
      tabs_(tabs),
      openStepSearch_(std::move(openStepSearch)),
      editor_(std::make_unique<StepListEditor>(route, state, *this)) {
    // Needs editor_ to exist already, because the handlers take a reference to it. It also has to
    // precede the option settings below so that their clicks find a handler.
    connectControls();
    // New steps are appended (the option's click sets the mode as the user's would); no step is selected
    // to edit, cancel the edit of or remove.
    panel_.InsertOption->setValue(false);
    panel_.AppendOption->setValue(true);
    for (int index : {6, 8, 10}) setToolButtonEnabled(index, false);
}

// Defined here because unique_ptr must see the complete StepListEditor to delete it, and this is
// where its header is included.
StepEditorPanels::~StepEditorPanels() = default;

// Fixes the numbering of the outputs: index 0 is chkF1 and index 3 is chkF4. Click handling,
// loading and the pictures all go through this order, and decoderInputs lists the boxes in the
// same one.
std::array<SSCheck*, 4> StepEditorPanels::decoderOutputs() const {
    return {panel_.chkF1, panel_.chkF2, panel_.chkF3, panel_.chkF4};
}

void StepEditorPanels::focusFirstField(EditorPanel panel) {
    const Panel& m = panel_;
    QLineEdit* first = nullptr;
    switch (panel) {
        case EditorPanel::Trains:
            first = m.TrainAddress;
            break;
        case EditorPanel::Turnouts:
            first = m.TurnoutDigitalAddressText;
            break;
        case EditorPanel::Functions:
            first = m.DecoderDigAdd;
            break;
        case EditorPanel::Wait:
            first = m.txtWaitTime;
            break;
        case EditorPanel::Sensors:
            first = m.txtSensorNumber;
            break;
        case EditorPanel::Remark:
            first = m.RemarkText;
            break;
        // The cover has no field to type in, so the focus stays where it is.
        case EditorPanel::Cover:
            break;
    }
    if (first) first->setFocus();
}

void StepEditorPanels::setStepListEnabled(bool enabled) {
    panel_.StepList->setEnabled(enabled);
}

void StepEditorPanels::setCurrentStepColour(std::uint32_t colour) {
    panel_.StepList->setBackSelectedG1(colour);
}

// Clicks and ticks become calls on the editor. The handlers use editor_ or a reference to the
// object it owns, so replacing that object later would leave the references dangling.
void StepEditorPanels::connectControls() {
    const Panel& m = panel_;
    StepListEditor& e = *editor_;
    // Makes this object the context of each guarded connection, so the lines below name only
    // sender, signal and handler.
    const auto on = [this](auto* sender, auto signal, auto handler) {
        connectGuarded(sender, signal, this, handler);
    };

    // The inputs are gathered inside the handler, at the moment of the click, so the editor gets
    // what the fields hold then.
    on(m.TrainAdd, &SSCommand::Click, [this] { editor_->TrainAdd(trainInputs()); });
    on(m.TurnoutAdd, &SSCommand::Click, [this] { editor_->TurnoutAdd(turnoutInputs()); });
    on(m.FunctionsAdd, &SSCommand::Click, [this] { editor_->FunctionsAdd(decoderInputs()); });
    on(m.cmdWaitAdd, &SSCommand::Click, [this] { editor_->cmdWaitAdd(waitInputs()); });
    on(m.RemarkAdd, &SSCommand::Click, [this] { editor_->RemarkAdd(remarkInputs()); });
    on(m.SensorSetupCmd, &SSCommand::Click, [this] { editor_->SensorSetupCmd(sensorInputs()); });

    on(m.ForwardOption, &SSOption::Click, [&e] { e.DirectionChosen(StepEntry::Forward); });
    on(m.ReverseOption, &SSOption::Click, [&e] { e.DirectionChosen(StepEntry::Reverse); });
    // The check boxes report an int, and any value other than 0 counts as on.
    on(m.FunctionCheck, &SSCheck::Click, [&e](int value) { e.FunctionCheck_Click(value != 0); });
    on(m.chkMomentumTrains, &SSCheck::Click, [&e](int value) { e.chkMomentumTrains_Click(value != 0); });
    on(m.TOStraightOption, &SSOption::Click, [&e] { e.TurnoutPositionChosen(StepEntry::Straight); });
    on(m.TOCurveOption, &SSOption::Click, [&e] { e.TurnoutPositionChosen(StepEntry::Curve); });
    const std::array<SSCheck*, 4> outputs = decoderOutputs();
    // The index is captured by value, so each box keeps its own output number from 0 to 3 after
    // the loop ends.
    for (int i = 0; i < 4; ++i)
        on(outputs[i], &SSCheck::Click, [&e, i](int value) { e.DecoderOutput_Click(i, value != 0); });
    on(m.SensorWaitOption, &SSOption::Click, [&e] { e.SensorModeChosen(StepEntry::SensorWait); });
    on(m.TriggeredOption, &SSOption::Click, [&e] { e.SensorModeChosen(StepEntry::SensorTriggered); });
    on(m.CmdLine, &MorphButton::Click, [&e] { e.CmdLine_Click(); });
    on(m.CmdClearRemark, &MorphButton::Click, [&e] { e.CmdClearRemark_Click(); });

    on(m.StepList, &CoolList::Click, [&e] { e.StepList_Click(); });
    on(m.Toolbar2, &Toolbar::ButtonClick, [&e](int index) { e.Toolbar2_ButtonClick(index); });
    on(m.EditTimer, &Timer::Tick, [&e] { e.EditTimer_Timer(); });
    on(m.ModeTimer, &Timer::Tick, [&e] { e.ModeTimer_Timer(); });
    on(m.AppendOption, &SSOption::Click, [&e] { e.AppendOption_Click(); });
    on(m.InsertOption, &SSOption::Click, [&e] { e.InsertOption_Click(); });

    // Hover looks of the options: the turnout positions turn bold, the sensor wait option blue.
    for (SSOption* position : {m.TOStraightOption, m.TOCurveOption}) {
        // The pointer is copied into the handler, so each option changes its own font and not that
        // of the last one in the loop.
        connect(position, &SSOption::MouseOver, this, [position] { position->setFontBold(true); });
        connect(position, &SSOption::MouseOut, this, [position] { position->setFontBold(false); });
    }
    // A local copy of the pointer lets the handlers capture the control itself, not the reference
    // m, which ends with this method.
    SSOption* sensorWait = m.SensorWaitOption;
    connect(sensorWait, &SSOption::MouseOver, this, [sensorWait] { sensorWait->setForeColor(kHoverBlue); });
    connect(sensorWait, &SSOption::MouseOut, this, [sensorWait] { sensorWait->setForeColor(kBlack); });
}

// ---------------------------------------------------------------------------------------------------------
// What the panels hold

StepEntry::TrainInputs StepEditorPanels::trainInputs() const {
    const Panel& m = panel_;
    return {m.TrainAddress->text(), m.TrainSpeed->text(),
            selected(m.ForwardOption, StepEntry::Forward, m.ReverseOption, StepEntry::Reverse),
            m.FunctionCheck->Value() != 0, m.chkMomentumTrains->Value() != 0};
}

// The position is an empty text when neither option is selected, and it is left to the editor to
// deal with that.
StepEntry::TurnoutInputs StepEditorPanels::turnoutInputs() const {
    const Panel& m = panel_;
    return {m.TurnoutDigitalAddressText->text(),
            selected(m.TOStraightOption, StepEntry::Straight, m.TOCurveOption, StepEntry::Curve)};
}

// The four flags must stay in the order of decoderOutputs, since the editor knows the outputs by
// index only.
StepEntry::DecoderInputs StepEditorPanels::decoderInputs() const {
    const Panel& m = panel_;
    return {m.DecoderDigAdd->text(),
            {m.chkF1->Value() != 0, m.chkF2->Value() != 0, m.chkF3->Value() != 0, m.chkF4->Value() != 0}};
}

StepEntry::WaitInputs StepEditorPanels::waitInputs() const {
    const Panel& m = panel_;
    return {m.txtWaitTime->text(),
            selected(m.SecondsOption, StepEntry::Seconds, m.MinutesOption, StepEntry::Minutes)};
}

StepEntry::SensorInputs StepEditorPanels::sensorInputs() const {
    const Panel& m = panel_;
    return {m.txtSensorNumber->text(), selected(m.SensorWaitOption, StepEntry::SensorWait, m.TriggeredOption,
                                                StepEntry::SensorTriggered)};
}

StepEntry::RemarkInputs StepEditorPanels::remarkInputs() const {
    return {panel_.RemarkText->text()};
}

// ---------------------------------------------------------------------------------------------------------
// What the editor shows

void StepEditorPanels::setToolButtonEnabled(int index, bool enabled) {
    panel_.Toolbar2->Buttons(index).setEnabled(enabled);
}

void StepEditorPanels::setToolButtonImage(int index, int image) {
    panel_.Toolbar2->Buttons(index).setImage(image);
}

void StepEditorPanels::setEditTimerEnabled(bool enabled) {
    panel_.EditTimer->setEnabled(enabled);
}

void StepEditorPanels::setModeTimerEnabled(bool enabled) {
    panel_.ModeTimer->setEnabled(enabled);
}

void StepEditorPanels::setPanelVisible(EditorPanel panel, bool visible) {
    tabs_.setPanelVisible(panel, visible);
}

void StepEditorPanels::resetHints(bool sensorsToo) {
    tabs_.resetHints(sensorsToo);
}

// Address and speed are replaced on every call, even by empty texts, whereas direction, function
// and momentum change only when the step supplies a value.
void StepEditorPanels::loadTrainPanel(const TrainPanelLoad& values) {
    const Panel& m = panel_;
    m.TrainAddress->setText(values.address);
    m.TrainSpeed->setText(values.speed);
    choose(m.ForwardOption, StepEntry::Forward, m.ReverseOption, values.direction);
    setCheck(m.FunctionCheck, values.function);
    setCheck(m.chkMomentumTrains, values.momentum);
}

void StepEditorPanels::loadTurnoutPanel(const TurnoutPanelLoad& values) {
    const Panel& m = panel_;
    m.TurnoutDigitalAddressText->setText(values.address);
    choose(m.TOStraightOption, StepEntry::Straight, m.TOCurveOption, values.position);
}

void StepEditorPanels::loadDecoderPanel(const DecoderPanelLoad& values) {
    const Panel& m = panel_;
    m.DecoderDigAdd->setText(values.address);
    const std::array<SSCheck*, 4> outputs = decoderOutputs();
    // Each output is optional by itself, so a step that gives only the second one changes chkF2
    // and leaves the other three boxes.
    for (int i = 0; i < 4; ++i) setCheck(outputs[i], values.outputs[i]);
}

void StepEditorPanels::loadWaitPanel(const WaitPanelLoad& values) {
    const Panel& m = panel_;
    // This load takes the focus itself, unlike those for trains, turnouts, decoders and sensors,
    // and does so before the text is replaced.
    m.txtWaitTime->setFocus();
    m.txtWaitTime->setText(values.time);
    choose(m.SecondsOption, StepEntry::Seconds, m.MinutesOption, values.units);
}

void StepEditorPanels::loadSensorPanel(const SensorPanelLoad& values) {
    const Panel& m = panel_;
    m.txtSensorNumber->setText(values.number);
    choose(m.SensorWaitOption, StepEntry::SensorWait, m.TriggeredOption, values.mode);
}

// With takeFocus false the text changes but the user's typing position in another field is not
// disturbed.
void StepEditorPanels::setRemarkText(const QString& text, bool takeFocus) {
    panel_.RemarkText->setText(text);
    if (takeFocus) panel_.RemarkText->setFocus();
}

// Changes the picture only; the tick of the box is set separately by loadTrainPanel or by the
// user.
void StepEditorPanels::showFunctionPicture(bool on) {
    panel_.FunctionCheck->setPicture((on ? panel_.PicOn : panel_.PicOff)->Picture());
}

void StepEditorPanels::showDecoderPicture(int output, bool on) {
    // The at() call throws std::out_of_range for an output outside 0 to 3 before any picture is
    // changed.
    decoderOutputs().at(output)->setPicture((on ? panel_.PicFcnOn : panel_.PicFcnOff)->Picture());
}

void StepEditorPanels::setSensorButton(const QString& caption, std::uint32_t colour) {
    panel_.SensorSetupCmd->setCaption(caption);
    panel_.SensorSetupCmd->setForeColor(colour);
}

void StepEditorPanels::showSensorBlock(bool open) {
    tabs_.showSensorBlock(open);
}

// Only the option named by insertOption is touched. To move a highlight from one to the other, the
// caller has to make two calls, one for each look.
void StepEditorPanels::setModeOptionLook(bool insertOption, std::uint32_t colour, bool bold) {
    SSOption* option = insertOption ? panel_.InsertOption : panel_.AppendOption;
    option->setForeColor(colour);
    option->setFontBold(bold);
}

void StepEditorPanels::setStepMode(const QString& caption, std::uint32_t colour) {
    panel_.StepMode->setCaption(caption);
    panel_.StepMode->setForeColor(colour);
}

// Kept apart from setStepMode so that the style can change while caption and colour stay.
void StepEditorPanels::setStepModeTextStyle(int style) {
    panel_.StepMode->setTextStyle(style);
}

void StepEditorPanels::openStepSearch() {
    // The callback must have been given to the constructor, since calling an empty std::function
    // throws std::bad_function_call.
    openStepSearch_();
}
