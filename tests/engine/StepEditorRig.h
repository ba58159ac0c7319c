/*
 * Sets up a StepListEditor without a window, so that tests can click steps and buttons and then
 * compare the outcome. The rig ties the editor to a route in memory, a shared state and a view
 * that only writes down what it is told. A test loads lines, calls the editor's handlers through
 * the rig, and reads the route for the changed steps and the view for what would be on screen. The
 * functions at the end build step lines through RouteStepLine, so tests need not spell out the
 * format.
 */
#pragma once

#include <QList>
#include <QMap>
#include <QStringList>
#include <optional>

#include "Globals.h"
#include "MainState.h"
#include "MemoryRouteSteps.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "StepEditorView.h"
#include "StepListEditor.h"

// The route in memory, with its lines and icons at hand for comparing.
class MemoryRoute : public MemoryRouteSteps {
public:
    QStringList lines() const {
        QStringList all;
        for (const Step& step : steps) all << step.text;
        return all;
    }
    // "icon/selected" of every step.
    QStringList icons() const {
        QStringList all;
        // A step with icon 2 and selected icon 10 gives "2/10".
        for (const Step& step : steps) all << QStringLiteral("%1/%2").arg(step.icon).arg(step.iconSelected);
        return all;
    }
};

// Keeps what the editor last showed, control by control.
class RecordingEditorView : public StepEditorView {
public:
    // The starting values stand for the screen before the editor's first call. A test that finds
    // them unchanged can't tell whether the editor set the same value again.
    QMap<int, bool> enabled{{6, false}, {8, false}, {10, false}};
    QMap<int, int> images{{6, 6}};
    bool editTimer = false, modeTimer = false;
    // Panels without an entry count as hidden, so at the start only the cover is shown.
    QMap<EditorPanel, bool> visible{{EditorPanel::Cover, true}};
    int hintResets = 0, sensorHintResets = 0;
    // Empty until the editor first loads the panel, which lets a test tell "not loaded" from
    // "loaded with blank values". A later load replaces the values, and nothing here empties them
    // again.
    std::optional<TrainPanelLoad> train;
    std::optional<TurnoutPanelLoad> turnout;
    std::optional<DecoderPanelLoad> decoder;
    std::optional<WaitPanelLoad> wait;
    std::optional<SensorPanelLoad> sensor;
    QString remark;
    bool remarkFocus = false;
    std::optional<bool> functionPicture;
    QMap<int, bool> decoderPictures;
    QString sensorCaption = StepListEditor::StartSetup;
    std::uint32_t sensorColour = StepListEditor::Green;
    bool blockShown = false;
    QMap<bool, QPair<std::uint32_t, bool>> optionLook;  // insert option? -> colour, bold
    QString stepMode = QStringLiteral("Append");
    std::uint32_t stepModeColour = 0;
    int stepModeStyle = 0;
    int searches = 0;

    void setToolButtonEnabled(int index, bool on) override { enabled[index] = on; }
    void setToolButtonImage(int index, int image) override { images[index] = image; }
    void setEditTimerEnabled(bool on) override { editTimer = on; }
    void setModeTimerEnabled(bool on) override { modeTimer = on; }
    void setPanelVisible(EditorPanel panel, bool on) override { visible[panel] = on; }
    void resetHints(bool sensorsToo) override {
        // Counts every reset, while the sensor counter rises only when the sensors are included,
        // so the second is never above the first.
        ++hintResets;
        if (sensorsToo) ++sensorHintResets;
    }
    void loadTrainPanel(const TrainPanelLoad& values) override { train = values; }
    void loadTurnoutPanel(const TurnoutPanelLoad& values) override { turnout = values; }
    void loadDecoderPanel(const DecoderPanelLoad& values) override { decoder = values; }
    void loadWaitPanel(const WaitPanelLoad& values) override { wait = values; }
    void loadSensorPanel(const SensorPanelLoad& values) override { sensor = values; }
    void setRemarkText(const QString& text, bool takeFocus) override {
        remark = text;
        remarkFocus = takeFocus;
    }
    void showFunctionPicture(bool on) override { functionPicture = on; }
    void showDecoderPicture(int output, bool on) override { decoderPictures[output] = on; }
    void setSensorButton(const QString& caption, std::uint32_t colour) override {
        sensorCaption = caption;
        sensorColour = colour;
    }
    void showSensorBlock(bool open) override { blockShown = open; }
    void setModeOptionLook(bool insertOption, std::uint32_t colour, bool bold) override {
        optionLook[insertOption] = {colour, bold};
    }
    void setStepMode(const QString& caption, std::uint32_t colour) override {
        stepMode = caption;
        stepModeColour = colour;
    }
    void setStepModeTextStyle(int style) override { stepModeStyle = style; }
    void openStepSearch() override { ++searches; }

    QList<EditorPanel> shownPanels() const {
        QList<EditorPanel> shown;
        // A QMap runs in key order, so the panels come in the order of their enum values and not
        // in the order they were shown.
        for (auto it = visible.begin(); it != visible.end(); ++it)
            if (it.value()) shown << it.key();
        return shown;
    }
    // "6 8 10" of the enabled edit buttons.
    QString editButtons() const {
        QStringList on;
        // The fixed order makes the text predictable: with 6 and 10 enabled it is "6 10", and with
        // none it is empty.
        for (int index : {6, 8, 10})
            if (enabled.value(index)) on << QString::number(index);
        return on.join(u' ');
    }
};

// An editor over a memory route with fresh shared state, recording message boxes and shell calls.
struct StepEditorRig {
    MemoryRoute route;
    MainState state;
    RecordingEditorView view;
    RecordingMessageBox boxes;
    RecordingShell shell;
    // Declared last because it is built from route, state and view, and members are built in the
    // order of their declaration. It is also destroyed first, while all the others still exist.
    StepListEditor editor{route, state, view};

    // Runs after all members are built, the editor included. Globals that a test needs have to be
    // set after the rig is created, or they are lost here.
    StepEditorRig() { Globals::reset(); }

    // A route of lines, each with the icons of its kind, and no current step.
    void load(const QStringList& lines) {
        // Fills the list directly and calls no handler of the editor, so loading leaves no trace
        // in the view.
        route.steps.clear();
        for (const QString& line : lines) {
            const StepLineKind kind = RouteStepLine::classify(line).kind;
            route.steps.append({line, RouteStepLine::icon(kind), RouteStepLine::selectedIcon(kind)});
        }
        route.currentIndex = -1;
    }
    // The user clicks the step at index.
    void click(int index) {
        // The step becomes current before the handler runs, as in a real list, where the selection
        // has moved by the time the click is reported.
        route.setCurrent(index);
        editor.StepList_Click();
    }
    void edit(int index) {
        click(index);
        // Calls the handler directly, whether or not the view has button 6 enabled. Tests of the
        // enabling look at editButtons instead.
        editor.Toolbar2_ButtonClick(6);
    }
};

// Lines as the editor builds them, for setting up routes.
inline QString trainStep(int address, int speed = 5, const QString& direction = "Forward",
                         bool indented = false) {
    // Function and momentum are both "OFF". Address and speed are narrowed to 16 bits, so they
    // have to stay within 32767.
    return RouteStepLine::train(std::int16_t(address), direction, std::int16_t(speed), "OFF", "OFF",
                                indented);
}
inline QString turnoutStep(int address, const QString& position = "Straight", bool indented = false) {
    return RouteStepLine::turnout(QString::number(address), position, indented);
}
inline QString waitStep(int seconds, bool indented = false) {
    // The unit is fixed, so a minute is written as 60.
    return RouteStepLine::wait(QString::number(seconds), "Seconds", indented);
}
inline QString remarkStep(const QString& text, bool indented = false) {
    return RouteStepLine::remark(text, indented);
}
