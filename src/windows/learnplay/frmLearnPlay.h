#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "WindowInstance.h"

#include "LearnPlayView.h"
#include "SoundRules.h"

class DeviceCommands;
class FXImage;
class Knob;
class LearnPlayRecorder;
class LedDisplay;
class QLabel;
class QLineEdit;
class SSCheck;
class SSCommand;
class SSPanel;
class Selector;
class StepListEditor;
class Timer;
class Toggle;

// The "Learn/Play" window: the user drives trains, throws turnouts and switches function decoders with
// on-screen instruments, and every action is sent and recorded as a step at the end of the main window's
// route. It shows and forwards; the recording is LearnPlayRecorder's.
class frmLearnPlay : public QWidget, private LearnPlayView {
    Q_OBJECT
public:
    static constexpr int kWidth = 700;
    static constexpr int kHeight = 452;

    // The main window's step editor takes the recorded steps; its device commands send them.
    frmLearnPlay(StepListEditor& editor, DeviceCommands& commands, QWidget* parent = nullptr);
    ~frmLearnPlay() override;

    // The program's one learn-and-play window: made on first use, released when it closes.
    static WindowInstance<frmLearnPlay>& instance();

private:
    void build();
    void connectControls();
    // The instruments shown (recording on) or behind the cover.
    void ControlsVisible();
    void ControlInvisible();
    QList<QWidget*> instruments() const;

    // ---- LearnPlayView ----
    QString trainAddressText() const override;
    QString turnoutAddressText() const override;
    QString decoderAddressText() const override;
    double knobValue() const override;
    void setKnobValue(double value) override;
    int directionPosition() const override;
    void showSpeedLabel(int speed) override;
    void showSpeedMeter(int speed) override;
    void showFunctionState(const QString& caption, std::uint32_t colour, bool on) override;
    void showMomentumState(const QString& caption, std::uint32_t colour, bool on) override;
    void showDecoderOutput(int output, bool on) override;
    void setInstrumentsVisible(bool visible) override;
    void setLearnCaption(const QString& caption) override;
    void focusTrainAddress() override;
    void playSound(const QString& file) override;
    void closeWindow() override;

    // ---- controls ----
    SSPanel* LearnPlayPanel = nullptr;
    FXImage* LearnPlayCoverPanel = nullptr;
    SSCommand* StartLearn = nullptr;
    SSCommand* cmdPlay = nullptr;
    SSCommand* cmdDone = nullptr;
    QLabel* TrainAddressLabel = nullptr;
    QLineEdit* LearnTrainAddress = nullptr;
    Knob* SpeedKnob = nullptr;
    QLabel* SpeedLabel = nullptr;
    QLabel* Label6 = nullptr;
    LedDisplay* SpeedMeter = nullptr;
    Selector* DirectionSelector = nullptr;
    Toggle* StopToggle = nullptr;
    Toggle* FunctionToggle = nullptr;
    SSPanel* FunctionLabel = nullptr;
    QLabel* Label5 = nullptr;
    FXImage* PicFunctionON = nullptr;
    FXImage* PicFunctionOFF = nullptr;
    Toggle* MomentumToggle = nullptr;
    SSPanel* MomentumLabel = nullptr;
    QLabel* Label3 = nullptr;
    FXImage* PicMomentumON = nullptr;
    FXImage* PicMomentumOff = nullptr;
    QLabel* ToLabel = nullptr;
    QLineEdit* LearningTurnoutAddress = nullptr;
    SSCommand* LearnStraight = nullptr;
    SSCommand* LearnCurve = nullptr;
    QLabel* DecLabel = nullptr;
    QLineEdit* LearnDecoderAddress = nullptr;
    std::array<SSCheck*, 4> LearnFOption{};  // LearnF1Option to LearnF4Option
    SSCommand* DecActivationCmd = nullptr;
    Timer* LearnTimer = nullptr;
    Timer* LearnToTimer = nullptr;
    Timer* DecTimer = nullptr;

    // The window's own player for its click sound.
    SoundRules snd;
    std::unique_ptr<LearnPlayRecorder> recorder_;
};
