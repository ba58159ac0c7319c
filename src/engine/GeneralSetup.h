#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "GeneralSetupView.h"

// The rules of the general setup window: the six settings shown from the settings file, kept consistent
// while the user changes them, and on Done applied to the program at once (the speed gauge's units, the
// tray option) and written as the one record of the settings file. The file's rules are SettingsFile's.
//
// Nothing is lost silently: a momentum factor that cannot be stored, or a file that cannot be written,
// is refused with a message and the window stays open. A tray option that cannot be stored is said so,
// and the main window's menu keeps showing the option as stored.
class GeneralSetup {
public:
    explicit GeneralSetup(GeneralSetupView& view);

    // The window loads: the settings file is read into the controls, the pictures start at their first
    // frames.
    void Form_Load();

    // Reads the settings file into the shared settings and the controls. A file that cannot be read, or a
    // record that is no settings record, stops at the fault and says nothing: the shared settings read
    // before it keep their new values and the controls keep what they show.
    void LoadSetups();
    // Reads the controls into the shared settings, applies the units and the tray option to the program and
    // writes the settings file. Answers false, after telling the user, when the momentum factor cannot be
    // stored (nothing is changed then) or the file cannot be written (the settings are applied, the file
    // keeps its old record).
    bool SaveData();
    // Done: the window may close when the settings were saved.
    bool cmdDone_Click() { return SaveData(); }

    // ---- what the user does ----
    // The unit boxes keep exactly one checked; a click that would leave none checks English.
    void chkEnglish_Click(int value);
    void chkMetric_Click(int value);
    void RunModeChosen(GeneralSetupView::RunMode mode);
    // Every change of the momentum box: a text that is not a number is pointed out, and stays as typed.
    void MomentumFactorText_Change(const QString& text);

    // ---- the picture timers ----
    void Timer1_Timer();           // Telex, 800 ms
    void Timer2_Timer();           // Smoke, 1000 ms
    void Timer3_Timer();           // Lights, 500 ms
    void SchedPowerTimer_Timer();  // the power box's four frames, 600 ms

    // The look of a unit box's caption under the pointer and away from it.
    struct CaptionLook {
        bool bold = false;
        double fontSize = 8;
        std::uint32_t colour = 0;  // &HBBGGRR
        bool operator==(const CaptionLook&) const = default;
    };
    static CaptionLook unitBoxLook(bool onto);

    static inline const QString NotNumeric =
        QStringLiteral("Please Enter Numerical Value for the Momentum Factor!");
    static inline const QString TooLarge = QStringLiteral(
        "The Momentum Factor is too large to be saved! Please Enter a Value between -2147483648 and "
        "2147483647.");
    static inline const QString NotSavedTitle = QStringLiteral("Velquin Solvanti - General Setups NOT Saved");

    // The blink state of each function option (Lights, Smoke, Telex) and the power box's frame.
    bool blinkState(GeneralSetupView::Function function) const { return blink_[std::size_t(function)]; }
    int powerFrame() const { return powerFrame_; }

private:
    void blink(GeneralSetupView::Function function);
    // Stores the run mode's tray option and shows the stored option on the main window's menu. An option
    // that cannot be stored is said so when the user asked for it (Done), not when the window loads.
    void applyTrayOption(bool tellWhenNotStored);

    GeneralSetupView& view_;
    std::array<bool, 3> blink_{};
    int powerFrame_ = 0;
};
