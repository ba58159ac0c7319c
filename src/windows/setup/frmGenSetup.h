#pragma once

#include <QWidget>
#include <array>
#include <functional>
#include <memory>

#include "WindowInstance.h"

#include "GeneralSetupView.h"

class FXImage;
class GeneralSetup;
class QLabel;
class QLineEdit;
class SSCheck;
class SSCommand;
class SSFrame;
class SSOption;
class SSPanel;
class Timer;

// The "General Setups" window: the six settings of the settings file, changed by the user and, on Done,
// saved and applied to the main window at once. It shows and forwards; the rules are GeneralSetup's.
class frmGenSetup : public QWidget, private GeneralSetupView {
    Q_OBJECT
public:
    // Where the settings show on the main window: the speed gauge's units and the tray option's check
    // mark.
    struct MainWindow {
        std::function<void(bool englishUnits)> showUnits;
        std::function<void(bool tray)> showTrayOption;
    };

    static constexpr int kWidth = 470;
    static constexpr int kHeight = 424;

    // Builds the window and loads it: the settings file is read into the controls.
    explicit frmGenSetup(MainWindow mainWindow, QWidget* parent = nullptr);
    ~frmGenSetup() override;

    // The program's one general setup window: made on first use, released when it closes.
    static WindowInstance<frmGenSetup>& instance();

private:
    void build();
    void connectControls();
    // The option's or box's picture: its current frame beside its mark, so the choice stays visible.
    void refreshFunctionPictures();
    void refreshPowerPicture();
    void applyUnitBoxLook(SSCheck* box, bool onto);
    SSCheck* box(Box which) const;
    SSOption* functionOption(Function which) const;

    // ---- GeneralSetupView ----
    int boxValue(Box which) const override;
    void setBoxValue(Box which, int value) override;
    bool functionSelected(Function which) const override;
    void selectFunction(Function which) override;
    void selectRunMode(RunMode mode) override;
    QString momentumText() const override;
    void setMomentumText(const QString& text) override;
    void showFunctionPicture(Function which, int frame) override;
    void showPowerPicture(int frame) override;
    void showUnitsOnMain(bool englishUnits) override;
    void showTrayOptionOnMain(bool tray) override;

    // ---- controls ----
    SSPanel* SSPanel1 = nullptr;
    SSCheck* SndCheck = nullptr;
    SSFrame* Frame1 = nullptr;
    SSOption* OptionLight = nullptr;
    SSOption* OptionSmoke = nullptr;
    SSOption* OptionTelex = nullptr;
    SSFrame* SSFrame1 = nullptr;
    SSCheck* chkMetric = nullptr;
    SSCheck* chkEnglish = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* MomentumFactorText = nullptr;
    QLabel* Label2 = nullptr;
    SSFrame* Frame2 = nullptr;
    SSOption* TrayOption = nullptr;
    SSOption* TaskBarOption = nullptr;
    SSOption* InteractiveOption = nullptr;
    QLabel* Label3 = nullptr;
    SSCheck* SchedDonePowerCheck = nullptr;
    SSPanel* SSPanel2 = nullptr;
    SSCommand* cmdDone = nullptr;
    // The frames of the pictures (hidden holders).
    FXImage* PicLight1 = nullptr;
    FXImage* PicLight2 = nullptr;
    FXImage* PicSmoke1 = nullptr;
    FXImage* PicSmoke2 = nullptr;
    FXImage* PicTelex1 = nullptr;
    FXImage* PicTelex2 = nullptr;
    std::array<FXImage*, 4> SchedPic{};
    Timer* Timer1 = nullptr;
    Timer* Timer2 = nullptr;
    Timer* Timer3 = nullptr;
    Timer* SchedPowerTimer = nullptr;

    MainWindow mainWindow_;
    std::unique_ptr<GeneralSetup> setup_;
    // The frame each function option shows (Lights, Smoke, Telex) and the power box's frame.
    std::array<int, 3> functionFrame_{};
    int powerFrame_ = 0;
};
