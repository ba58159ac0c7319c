#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// The places of the entry area the step editor shows and hides.
enum class EditorPanel { Trains, Turnouts, Functions, Wait, Sensors, Remark, Cover };

// What EditStep puts back into a panel. A value the line holds in a form the panel has no control for
// stays nothing, and the control keeps what it shows.
struct TrainPanelLoad {
    QString address, speed;
    std::optional<QString> direction;  // "Forward" or "Reverse"
    std::optional<bool> function, momentum;
};
struct TurnoutPanelLoad {
    QString address;
    std::optional<QString> position;  // "Straight" or "Curve"
};
struct DecoderPanelLoad {
    QString address;
    std::array<std::optional<bool>, 4> outputs;
};
struct WaitPanelLoad {
    QString time;
    std::optional<QString> units;  // "Seconds" or "Minutes"
};
struct SensorPanelLoad {
    QString number;
    std::optional<QString> mode;  // "Wait" or "Triggered"
};

// What the step editor shows. The main window implements it over its controls; the editor decides every
// caption, colour and state and the window only puts them on screen.
class StepEditorView {
public:
    virtual ~StepEditorView() = default;

    // The editor toolbar's buttons by index: 6 edit, 8 cancel edit, 10 delete.
    virtual void setToolButtonEnabled(int index, bool enabled) = 0;
    // The picture of a toolbar button, an image number of the toolbar's image list.
    virtual void setToolButtonImage(int index, int image) = 0;
    // EditTimer (the blinking edit button) and ModeTimer (the end of the mode highlight).
    virtual void setEditTimerEnabled(bool enabled) = 0;
    virtual void setModeTimerEnabled(bool enabled) = 0;

    virtual void setPanelVisible(EditorPanel panel, bool visible) = 0;
    // The rotating hints start again from the first line and their timers stop; the sensors panel's only
    // when asked.
    virtual void resetHints(bool sensorsToo) = 0;

    virtual void loadTrainPanel(const TrainPanelLoad& values) = 0;
    virtual void loadTurnoutPanel(const TurnoutPanelLoad& values) = 0;
    virtual void loadDecoderPanel(const DecoderPanelLoad& values) = 0;
    // The waiting-time box gets the keyboard before its text.
    virtual void loadWaitPanel(const WaitPanelLoad& values) = 0;
    virtual void loadSensorPanel(const SensorPanelLoad& values) = 0;
    virtual void setRemarkText(const QString& text, bool takeFocus) = 0;

    // The pictures that stand for the train's function and the decoder's outputs (0 to 3).
    virtual void showFunctionPicture(bool on) = 0;
    virtual void showDecoderPicture(int output, bool on) = 0;

    // The sensor block button's caption and colour (&HBBGGRR).
    virtual void setSensorButton(const QString& caption, std::uint32_t colour) = 0;
    // Everything else a sensor block opens or closes: the category tabs locked, the "Exit Sensor" buttons,
    // the ribbon in place of the sensors hint, the cover of the sensors panel.
    virtual void showSensorBlock(bool open) = 0;

    // The Insert and Append options' caption looks and the mode indicator StepMode.
    virtual void setModeOptionLook(bool insertOption, std::uint32_t colour, bool bold) = 0;
    virtual void setStepMode(const QString& caption, std::uint32_t colour) = 0;
    virtual void setStepModeTextStyle(int style) = 0;

    // Opens the step search window.
    virtual void openStepSearch() = 0;
};
