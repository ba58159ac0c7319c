/*
 * Moves the general settings between a window's controls, the shared Globals and the settings
 * file. Loading runs from the file to Globals and on to the controls; saving runs back, with the
 * controls read into Globals first and the file record then built from them. The handlers in
 * between leave Globals alone, except that a chosen run mode goes there at once. The tray option
 * is stored by a call of its own, and the picture timers touch no setting.
 */
#include "GeneralSetup.h"

#include "Basic.h"
#include "Globals.h"
#include "MessageBox.h"
#include "SettingsFile.h"
#include "SharedProcedures.h"

namespace {

using Box = GeneralSetupView::Box;
using Function = GeneralSetupView::Function;
using RunMode = GeneralSetupView::RunMode;

constexpr int kClear = 0;
constexpr int kChecked = 1;
constexpr int kPowerFrames = 4;

struct FunctionWord {
    Function function;
    const char* word;
};
// The same words serve both ways, compared with FunctionKind on loading and copied into it on
// saving, so a changed word would no longer match settings already saved.
constexpr FunctionWord kFunctions[] = {
    {Function::Lights, "Lights"}, {Function::Smoke, "Smoke"}, {Function::Telex, "Telex"}};

struct RunModeWord {
    RunMode mode;
    const char* word;
};
constexpr RunModeWord kRunModes[] = {
    {RunMode::Tray, "Tray"}, {RunMode::TaskBar, "TaskBar"}, {RunMode::Interactive, "Interactive"}};

}  // namespace

GeneralSetup::GeneralSetup(GeneralSetupView& view) : view_(view) {}

void GeneralSetup::Form_Load() {
    LoadSetups();
    blink_ = {};
    // The options show their second picture until the first blink, so the blinking shows from the start.
    for (const FunctionWord& f : kFunctions) view_.showFunctionPicture(f.function, 1);
    powerFrame_ = 0;
    view_.showPowerPicture(powerFrame_);
}

void GeneralSetup::LoadSetups() {
    const SettingsFile::Reading reading = SettingsFile::Read();
    if (!reading.ok()) return;
    view_.setBoxValue(Box::SchedulePower, Globals::SchedulePowerControl ? kChecked : kClear);
    // An unknown run mode matches no entry, so no option is selected and the tray option is left
    // alone.
    for (const RunModeWord& m : kRunModes) {
        if (Globals::RunMode == QLatin1String(m.word)) {
            view_.selectRunMode(m.mode);
            applyTrayOption(false);
        }
    }
    // The box to be checked first: the other one follows it.
    if (Globals::EnglishUnits) {
        view_.setBoxValue(Box::English, kChecked);
        view_.setBoxValue(Box::Metric, kClear);
    } else {
        // Clearing English first, with Metric still clear, would leave no box checked, and the
        // click this raises would check English again.
        view_.setBoxValue(Box::Metric, kChecked);
        view_.setBoxValue(Box::English, kClear);
    }
    view_.setBoxValue(Box::Sound, Globals::SoundOn ? kChecked : kClear);
    for (const FunctionWord& f : kFunctions)
        if (Globals::FunctionKind == QLatin1String(f.word)) view_.selectFunction(f.function);
    // Without a factor in the reading, the old factor and the text in its box both stay.
    if (!reading.momentumFactor) return;
    Globals::MomentumFactor = *reading.momentumFactor;
    view_.setMomentumText(QString::number(Globals::MomentumFactor));
}

bool GeneralSetup::SaveData() {
    // A factor that cannot be stored is refused before anything changes.
    const std::optional<std::int32_t> momentum = SettingsFile::momentumFactor(view_.momentumText());
    if (!momentum) {
        MsgBox(TooLarge, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
        return false;
    }

    // The units change only when one box is checked and the other clear; a greyed box, value 2,
    // leaves EnglishUnits as it was.
    const int english = view_.boxValue(Box::English);
    const int metric = view_.boxValue(Box::Metric);
    if (english == kChecked && metric == kClear)
        Globals::EnglishUnits = true;
    else if (english == kClear && metric == kChecked)
        Globals::EnglishUnits = false;
    view_.showUnitsOnMain(Globals::EnglishUnits);

    const int sound = view_.boxValue(Box::Sound);
    if (sound == kChecked)
        Globals::SoundOn = true;
    else if (sound == kClear)
        Globals::SoundOn = false;

    for (const FunctionWord& f : kFunctions) {
        if (view_.functionSelected(f.function)) {
            Globals::FunctionKind = QLatin1String(f.word);
            break;
        }
    }
    // A greyed box counts as off here, while the sound box in that state keeps its setting.
    Globals::SchedulePowerControl = view_.boxValue(Box::SchedulePower) == kChecked;
    Globals::MomentumFactor = *momentum;
    applyTrayOption(true);

    QString problem;
    if (!SettingsFile::Write(SettingsFile::SetupRecord::fromGlobals(), &problem)) {
        MsgBox(QStringLiteral("The General Setups could not be saved in \"%1\": %2")
                   .arg(Globals::SetupFile, problem),
               MsgBoxStyle::Exclamation | MsgBoxStyle::OKOnly, NotSavedTitle);
        return false;
    }
    return true;
}

void GeneralSetup::applyTrayOption(bool tellWhenNotStored) {
    const std::optional<bool> tray = SettingsFile::trayOptionFor(Globals::RunMode);
    if (!tray) return;
    if (Globals::SetTrayOption(*tray)) {
        view_.showTrayOptionOnMain(*tray);
        return;
    }
    // The menu's mark shows what the next minimise will do, which is what the file still says.
    if (tellWhenNotStored) Globals::ReportTrayOptionNotStored();
    view_.showTrayOptionOnMain(Globals::GetTrayOption());
}

// ---------------------------------------------------------------------------------------------------------
// The controls

void GeneralSetup::chkEnglish_Click(int value) {
    // Clearing Metric raises its click with 0, which ends there because English is already
    // checked.
    if (value == kChecked)
        view_.setBoxValue(Box::Metric, kClear);
    else if (view_.boxValue(Box::Metric) == kClear && view_.boxValue(Box::English) == kClear)
        view_.setBoxValue(Box::English, kChecked);
}

void GeneralSetup::chkMetric_Click(int value) {
    // Unchecking Metric while English is clear checks English, so a click on a checked Metric box
    // switches the units rather than putting Metric back.
    if (value == kChecked)
        view_.setBoxValue(Box::English, kClear);
    else if (view_.boxValue(Box::Metric) == kClear && view_.boxValue(Box::English) == kClear)
        view_.setBoxValue(Box::English, kChecked);
}

// SaveData does not ask the view for the run mode; it relies on Globals holding the choice stored
// here.
void GeneralSetup::RunModeChosen(RunMode mode) {
    for (const RunModeWord& m : kRunModes)
        if (m.mode == mode) Globals::RunMode = QLatin1String(m.word);
}

void GeneralSetup::MomentumFactorText_Change(const QString& text) {
    if (!Basic::IsNumeric(text)) MsgBox(NotNumeric, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
}

GeneralSetup::CaptionLook GeneralSetup::unitBoxLook(bool onto) {
    if (onto) return {true, 9, 0x0000FF};
    return {false, 8, 0x800000};
}

// ---------------------------------------------------------------------------------------------------------
// The pictures

void GeneralSetup::blink(Function function) {
    // The array is indexed by the enum's values 0 to 2. The current state is shown first and
    // flipped after: from false the ticks show picture 0, 1, 0, so the first tick changes the
    // picture 1 set by Form_Load.
    bool& state = blink_[std::size_t(function)];
    view_.showFunctionPicture(function, state ? 1 : 0);
    state = !state;
}

void GeneralSetup::Timer1_Timer() {
    blink(Function::Telex);
}

void GeneralSetup::Timer2_Timer() {
    blink(Function::Smoke);
}

void GeneralSetup::Timer3_Timer() {
    blink(Function::Lights);
}

void GeneralSetup::SchedPowerTimer_Timer() {
    powerFrame_ = (powerFrame_ + 1) % kPowerFrames;
    view_.showPowerPicture(powerFrame_);
}
