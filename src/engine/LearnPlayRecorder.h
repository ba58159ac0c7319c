#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "RouteStepLine.h"

class DeviceCommands;
class LearnPlayView;
class StepListEditor;
class Timer;

// The decisions of the learn-and-play window: the user drives with on-screen instruments and every action
// is sent to the command station and recorded as a step at the end of the route. Recording is paced: the
// first action arms a 3 s one-shot timer (later actions inside it do not extend it), and the step is
// written when it fires, from the instruments as they are then. Train steps come from the knob, the stop
// and function toggles and the direction selector; turnout steps from the straight and curve buttons;
// decoder steps from Activate.
//
// Steps go to the route through the step editor, so the list, the route's edited mark and the editor's
// buttons stay right; commands go through the device commands and the pacer, like a route's steps. An
// address is checked again when its step is written, so an edit within the 3 s can never record or send a
// turnout outside 1..256 or a decoder outside 0..255.
class LearnPlayRecorder : public QObject {
    Q_OBJECT
public:
    // The three step timers the window builds (3000 ms, off), in this order.
    struct Timers {
        Timer* LearnTimer;
        Timer* LearnToTimer;
        Timer* DecTimer;
    };

    static constexpr int kRecordDelayMs = 3000;
    // How long Play's closing wait lasts.
    static constexpr int kPlayCloseMs = 5000;
    // Label colours of the function and momentum states: light blue for ON, salmon for OFF.
    static constexpr std::uint32_t kOnColour = 0xFFC0C0;
    static constexpr std::uint32_t kOffColour = 0x8080FF;

    LearnPlayRecorder(StepListEditor& editor, DeviceCommands& commands, LearnPlayView& view, Timers timers,
                      QObject* parent = nullptr);

    // The window loads: the step state starts afresh and recording is off; the F boxes show the decoder
    // outputs an earlier window (or the step editor) left, which the next decoder step records.
    void Form_Load();

    // ---- what the user does ----
    void StartLearn_Click();
    // Ends learning: the user is told to run the new route from the main window, and the window closes
    // 5 s after the answer (the window stays responsive meanwhile; closed before, nothing more happens).
    void cmdPlay_Click();
    void cmdDone_Click();
    void SpeedKnob_Click();
    void StopToggle_Click(bool on);
    void FunctionToggle_Click(bool on);
    void MomentumToggle_Click(bool on);
    void DirectionSelector_Click();
    void LearnStraight_Click();
    void LearnCurve_Click();
    // Output 0 to 3 (F1 to F4) checked or cleared.
    void DecoderOutput_Click(int output, bool checked);
    void DecActivationCmd_Click();

    // ---- the step timers' ticks ----
    void LearnTimer_Timer();
    void LearnToTimer_Timer();
    void DecTimer_Timer();

    // The look of an F box's caption under the pointer and away from it.
    struct CaptionLook {
        bool bold = false;
        std::uint32_t colour = 0;  // &HBBGGRR, or a system colour
        bool operator==(const CaptionLook&) const = default;
    };
    static CaptionLook decoderBoxLook(int output, bool onto);

    // ---- the window's own state ----
    const QString& FunctionState() const { return FunctionState_; }
    std::int16_t TrainAddress() const { return TrainAddress_; }
    std::int16_t RememberedSpeed() const { return RememberedSpeed_; }

    // The messages of the checks and of the two closing boxes, and the click sound (relative to the
    // program folder).
    static inline const QString TrainNotNumeric =
        QStringLiteral("Please Enter Numerical Value for the Train/Engine's Digital Address!");
    static inline const QString TrainRange =
        QStringLiteral("Trains/Engine's Digital Address Range is between: 0 - 80 ");
    static inline const QString TurnoutNotNumeric =
        QStringLiteral("Please Enter Numerical Value for the Turnout's Digital Address!");
    static inline const QString TurnoutRange =
        QStringLiteral("Turnout Digital Address Range is between: 1 - 256 ");
    static inline const QString DecoderRange =
        QStringLiteral("Function Decoder Digital Address Range is between: 0 - 255 ");
    static inline const QString ClickSound = QStringLiteral("/Media/Sounds/FXCLICK.wav");

private:
    // Arms a step timer unless it already runs: the step keeps its first moment.
    static void arm(Timer* timer);
    // The turnout check of the buttons and of the step: the message of a bad address, or empty.
    QString turnoutRefusal() const;
    void turnoutButton(const QString& position);
    void showFunction(bool on);
    void showMomentum(bool on);
    void clickSound();
    void information(const QString& text);

    StepListEditor& editor_;
    DeviceCommands& commands_;
    LearnPlayView& view_;
    Timers timers_;
    Timer* playWait_ = nullptr;

    QString FunctionState_ = RouteStepLine::Off;
    std::int16_t TrainAddress_ = 0;
    std::int16_t RememberedSpeed_ = 0;
};
