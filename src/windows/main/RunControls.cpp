/*
 * Draws the stages of a run on the Execute and Resume buttons and passes their clicks to two
 * callbacks without deciding anything about the run itself. Before a start, keepIdleLook stacks
 * the present look; restoreIdleLook brings it back and dropIdleLook discards it, so each kept look
 * needs one of the two. The hover handlers read the shared RouteRunning flag to leave a running
 * button's colour alone. The loop box writes the shared LoopMode and steps through its pictures
 * with loopFrame_.
 */
#include "RunControls.h"

#include "FXImage.h"
#include "FileDialog.h"
#include "GuardedConnect.h"
#include "MainState.h"
#include "ProgramFolder.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "StatusStrip.h"
#include "Timer.h"

namespace {
const QString kExecute = QStringLiteral(" Execute");
const QString kResume = QStringLiteral(" Resume");
// Must match the length of Panel::LoopPic, as both the resting picture and the tick index that
// array by it.
constexpr int kLoopFrames = 8;
}  // namespace

// Panel is copied but holds plain pointers, and the last three arguments are kept as references,
// so all of these objects must outlive the controls. Both callbacks must be set, because calling
// an empty std::function throws.
RunControls::RunControls(Panel panel, Clicks clicks, MainState& state, StatusStrip& strip, FileDialog& dialog)
    : panel_(panel), clicks_(std::move(clicks)), state_(state), strip_(strip), dialog_(dialog) {
    connectGuarded(panel_.cmdExecute, &SSCommand::Click, this, &RunControls::cmdExecute_Click);
    connectGuarded(panel_.cmdExecute, &SSCommand::MouseOver, this, &RunControls::cmdExecute_MouseOver);
    connectGuarded(panel_.cmdExecute, &SSCommand::MouseOut, this, &RunControls::cmdExecute_MouseOut);
    connectGuarded(panel_.cmdResume, &SSCommand::Click, this, &RunControls::cmdResume_Click);
    connectGuarded(panel_.cmdResume, &SSCommand::MouseOver, this, &RunControls::cmdResume_MouseOver);
    connectGuarded(panel_.LoopCheck, &SSCheck::Click, this, &RunControls::LoopCheck_Click);
    connectGuarded(panel_.LoopTimer, &Timer::Tick, this, &RunControls::LoopTimer_Timer);
}

QString RunControls::askForRouteFile() {
    FileDialog& dialog = dialog_;
    // The dialog object is shared and keeps its settings, so title, filter and folder are set
    // afresh before each opening.
    dialog.title = QStringLiteral("Velquin Intelligence - Solvanti - Save New Route Setup File");
    dialog.filter = QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat");
    dialog.filterIndex = 1;
    dialog.initialFolder = ProgramFolder::file(QStringLiteral("\\RouteFiles"));
    // A cancelled dialog leaves no route file chosen, whatever name the dialog held from before.
    return dialog.chooseOpen().value_or(QString());
}

bool RunControls::loopChecked() const {
    // Just the value 1 counts as checked, the same test that LoopCheck_Click uses to switch loop
    // mode on.
    return panel_.LoopCheck->Value() == 1;
}

RunControls::IdleLook RunControls::idleLook() const {
    const SSCommand& execute = *panel_.cmdExecute;
    const SSCommand& resume = *panel_.cmdResume;
    // Filled by position, so the order must follow the fields of IdleLook. Swapping the two
    // captions or the two colours would still compile and would restore each button with the
    // other's look.
    return {execute.Caption(),   execute.ForeColor(), execute.Picture(),  execute.TextStyle(),
            execute.isEnabled(), resume.Caption(),    resume.ForeColor(), resume.Picture(),
            resume.TextStyle(),  resume.isEnabled(),  strip_.info()};
}

void RunControls::keepIdleLook() {
    idleLooks_.append(idleLook());
}

void RunControls::dropIdleLook() {
    if (!idleLooks_.isEmpty()) idleLooks_.removeLast();
}

void RunControls::restoreIdleLook() {
    // With no look kept, the buttons and the info text stay as they are.
    if (idleLooks_.isEmpty()) return;
    // Takes the newest look off the stack, so each is used once and, when two are kept, the later
    // one comes back first.
    const IdleLook look = idleLooks_.takeLast();
    SSCommand& execute = *panel_.cmdExecute;
    execute.setCaption(look.executeCaption);
    execute.setForeColor(look.executeColour);
    execute.setPicture(look.executePicture);
    execute.setTextStyle(look.executeStyle);
    execute.setEnabled(look.executeEnabled);
    SSCommand& resume = *panel_.cmdResume;
    resume.setCaption(look.resumeCaption);
    resume.setForeColor(look.resumeColour);
    resume.setPicture(look.resumePicture);
    resume.setTextStyle(look.resumeStyle);
    resume.setEnabled(look.resumeEnabled);
    // The info text belongs to the look, so a message shown while the run was being started goes
    // away with it.
    strip_.showInfo(look.info);
}

// Only switches the timer. The pictures that alternate arrive through showExecutePicture, and
// stopping the timer leaves the last one showing until another call sets it.
void RunControls::blinkRunButton(bool on) {
    panel_.RunButtonTimer->setEnabled(on);
}

void RunControls::showExecutePreparing() {
    panel_.cmdExecute->setTextStyle(0);
    panel_.cmdExecute->setCaption(QStringLiteral("    Stop"));
}

void RunControls::showExecuteRunning() {
    panel_.cmdExecute->setTextStyle(3);
}

void RunControls::showExecuteAsStopButton() {
    panel_.cmdExecute->setPicture(panel_.RunOffPic->Picture());
    panel_.cmdExecute->setForeColor(kRunningText);
    // Resume is locked while Execute is the stop button; showResumeRunning does the reverse, so
    // one button at a time offers the stop.
    panel_.cmdResume->setEnabled(false);
    panel_.cmdResume->setTextStyle(0);
}

void RunControls::showExecuteStopped() {
    panel_.cmdExecute->setPicture(panel_.RunOnPic->Picture());
    panel_.cmdExecute->setForeColor(kIdleText);
    panel_.cmdExecute->setCaption(kExecute);
    // Only Resume's colour changes here. Unlike showRunEnded, this leaves its caption and enabled
    // state alone and does not stop the blink timer.
    panel_.cmdResume->setForeColor(kWhiteText);
}

void RunControls::showResumeAsStopButton() {
    panel_.cmdResume->setPicture(panel_.ResumeOffPic->Picture());
    panel_.cmdResume->setForeColor(kRunningText);
}

void RunControls::showResumeRunning() {
    panel_.cmdResume->setCaption(QStringLiteral(" Stop"));
    panel_.cmdResume->setTextStyle(3);
    panel_.cmdExecute->setEnabled(false);
    panel_.cmdExecute->setTextStyle(0);
}

void RunControls::showResumeStopped() {
    SSCommand& resume = *panel_.cmdResume;
    resume.setPicture(panel_.ResumeOnPic->Picture());
    resume.setForeColor(kWhiteText);
    resume.setTextStyle(0);
    resume.setCaption(kResume);
    // Undoes the lock that showResumeRunning put on Execute.
    panel_.cmdExecute->setEnabled(true);
}

void RunControls::cmdExecute_Click() {
    clicks_.execute();
}

void RunControls::cmdExecute_MouseOver() {
    // During a run the colour marks the stop button, so hovering changes the text style alone.
    if (!state_.RouteRunning) panel_.cmdExecute->setForeColor(kHoverText);
    panel_.cmdExecute->setTextStyle(3);
}

void RunControls::cmdExecute_MouseOut() {
    if (!state_.RouteRunning) panel_.cmdExecute->setForeColor(kIdleText);
    panel_.cmdExecute->setTextStyle(0);
}

void RunControls::cmdResume_Click() {
    clicks_.resume();
}

void RunControls::cmdResume_MouseOver() {
    panel_.cmdResume->setTextStyle(0);
}

void RunControls::LoopCheck_Click(int Value) {
    if (Value == 1) {
        state_.LoopMode = true;
        // Each switch-on starts the animation at its first picture, wherever it stood before.
        loopFrame_ = 0;
        panel_.LoopTimer->setEnabled(true);
    } else {
        state_.LoopMode = false;
        panel_.LoopTimer->setEnabled(false);
        // The last of the eight pictures, index 7, is the one shown while loop mode is off.
        panel_.LoopCheck->setPicture(panel_.LoopPic[kLoopFrames - 1]->Picture());
        loopFrame_ = 0;
    }
}

void RunControls::LoopTimer_Timer() {
    // An index outside 0 to 7 falls back to 0, so the array access below stays in range.
    const int frame = loopFrame_ >= 0 && loopFrame_ < kLoopFrames ? loopFrame_ : 0;
    panel_.LoopCheck->setPicture(panel_.LoopPic[frame]->Picture());
    // Wraps round after the last picture: frame 7 gives (7 + 1) % 8 = 0.
    loopFrame_ = std::int16_t((frame + 1) % kLoopFrames);
}

void RunControls::showRunEnded() {
    panel_.RunButtonTimer->setEnabled(false);
    panel_.cmdExecute->setPicture(panel_.RunOnPic->Picture());
    panel_.cmdExecute->setForeColor(kIdleText);
    panel_.cmdExecute->setCaption(kExecute);
    panel_.cmdExecute->setEnabled(true);
    panel_.cmdResume->setTextStyle(0);
    panel_.cmdResume->setCaption(kResume);
    // Switches Resume off, so a caller that wants to offer it must call offerResume after this
    // method.
    panel_.cmdResume->setEnabled(false);
}

void RunControls::offerResume() {
    panel_.cmdResume->setTextStyle(3);
    panel_.cmdResume->setEnabled(true);
}

void RunControls::enableExecute() {
    panel_.cmdExecute->setEnabled(true);
}

void RunControls::enableLoop() {
    panel_.LoopCheck->setEnabled(true);
}

// Differs from showRunEnded in the black text and in leaving the enabled state of Execute and all
// of Resume untouched.
void RunControls::showExecuteAtRest() {
    panel_.RunButtonTimer->setEnabled(false);
    panel_.cmdExecute->setPicture(panel_.RunOnPic->Picture());
    panel_.cmdExecute->setForeColor(0x000000);
    panel_.cmdExecute->setCaption(kExecute);
}

void RunControls::showExecutePicture(DashboardDisplay::ExecutePicture picture) {
    // Every value other than RunOff selects the blink picture.
    const FXImage* holder =
        picture == DashboardDisplay::ExecutePicture::RunOff ? panel_.RunOffPic : panel_.BlinkRunPic;
    panel_.cmdExecute->setPicture(holder->Picture());
}

// Covers the look and the blink timer together, so a scheduled run needs no separate
// blinkRunButton call. Resume and the enabled state of Execute are not touched.
void RunControls::showExecuteForScheduledRun(bool running) {
    SSCommand& execute = *panel_.cmdExecute;
    if (running) {
        execute.setPicture(panel_.RunOffPic->Picture());
        execute.setForeColor(kRunningText);
        execute.setCaption(QStringLiteral("  Stop Route"));
        panel_.RunButtonTimer->setEnabled(true);
    } else {
        panel_.RunButtonTimer->setEnabled(false);
        execute.setPicture(panel_.RunOnPic->Picture());
        execute.setForeColor(kIdleText);
        execute.setCaption(kExecute);
    }
}

void RunControls::enableOpenRoute(bool enabled) {
    panel_.cmdOpenAutoFile->setEnabled(enabled);
}
