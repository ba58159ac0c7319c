#pragma once

#include <QString>
#include <cstdint>

// What the learn-and-play window shows and holds, as its recorder sees it: the instruments' values, the
// labels and pictures that follow them, and the window itself. The recorder decides; the window only
// shows and hands over what the user does.
class LearnPlayView {
public:
    virtual ~LearnPlayView() = default;

    // The three address boxes as typed.
    virtual QString trainAddressText() const = 0;
    virtual QString turnoutAddressText() const = 0;
    virtual QString decoderAddressText() const = 0;
    // The speed knob (0 to 14) and the direction selector (0 Forward, 1 Reverse).
    virtual double knobValue() const = 0;
    virtual void setKnobValue(double value) = 0;
    virtual int directionPosition() const = 0;

    // The speed label and the LED read-out.
    virtual void showSpeedLabel(int speed) = 0;
    virtual void showSpeedMeter(int speed) = 0;
    // The function and momentum labels ("ON" or "OFF" in a colour &HBBGGRR) with their on and off
    // pictures.
    virtual void showFunctionState(const QString& caption, std::uint32_t colour, bool on) = 0;
    virtual void showMomentumState(const QString& caption, std::uint32_t colour, bool on) = 0;
    // Output 0 to 3 (the F1 to F4 boxes) ticked or clear.
    virtual void showDecoderOutput(int output, bool on) = 0;

    // The driving instruments shown (recording on) or hidden behind the cover (recording off).
    virtual void setInstrumentsVisible(bool visible) = 0;
    virtual void setLearnCaption(const QString& caption) = 0;
    virtual void focusTrainAddress() = 0;

    virtual void playSound(const QString& file) = 0;
    // Unloads the window; the recorder goes with it.
    virtual void closeWindow() = 0;
};
