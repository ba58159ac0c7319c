#include "RunControls.h"

#include "AnimatedPanel.h"
#include "CoolList.h"
#include "DeviceCommands.h"
#include "FXImage.h"
#include "FileDialog.h"
#include "Globals.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RouteRunner.h"
#include "RunStarter.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Timer.h"
#include "frmMain.h"

namespace {
const QString kExecute = QStringLiteral(" Execute");
const QString kResume = QStringLiteral(" Resume");
constexpr int kLoopFrames = 8;
}  // namespace

RunControls::RunControls(frmMain& main) : main_(main) {
    connectGuarded(main.cmdExecute, &SSCommand::Click, this, &RunControls::cmdExecute_Click);
    connectGuarded(main.cmdExecute, &SSCommand::MouseOver, this, &RunControls::cmdExecute_MouseOver);
    connectGuarded(main.cmdExecute, &SSCommand::MouseOut, this, &RunControls::cmdExecute_MouseOut);
    connectGuarded(main.cmdResume, &SSCommand::Click, this, &RunControls::cmdResume_Click);
    connectGuarded(main.cmdResume, &SSCommand::MouseOver, this, &RunControls::cmdResume_MouseOver);
    connectGuarded(main.LoopCheck, &SSCheck::Click, this, &RunControls::LoopCheck_Click);
    connectGuarded(main.LoopTimer, &Timer::Tick, this, &RunControls::LoopTimer_Timer);
}

QString RunControls::askForRouteFile() {
    FileDialog& dialog = *main_.Dialog2;
    dialog.title = QStringLiteral("Velquin Intelligence - Solvanti - Save New Route Setup File");
    dialog.filter = QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat");
    dialog.filterIndex = 1;
    dialog.initialFolder = ProgramFolder::file(QStringLiteral("\\RouteFiles"));
    // A cancelled dialog leaves no route file chosen, whatever name the dialog held from before.
    return dialog.chooseOpen().value_or(QString());
}

bool RunControls::loopChecked() const {
    return main_.LoopCheck->Value() == 1;
}

RunControls::IdleLook RunControls::idleLook() const {
    const SSCommand& execute = *main_.cmdExecute;
    const SSCommand& resume = *main_.cmdResume;
    return {execute.Caption(),   execute.ForeColor(), execute.Picture(),         execute.TextStyle(),
            execute.isEnabled(), resume.Caption(),    resume.ForeColor(),        resume.Picture(),
            resume.TextStyle(),  resume.isEnabled(),  main_.InfoPanel->Caption()};
}

void RunControls::keepIdleLook() {
    idleLooks_.append(idleLook());
}

void RunControls::dropIdleLook() {
    if (!idleLooks_.isEmpty()) idleLooks_.removeLast();
}

void RunControls::restoreIdleLook() {
    if (idleLooks_.isEmpty()) return;
    const IdleLook look = idleLooks_.takeLast();
    SSCommand& execute = *main_.cmdExecute;
    execute.setCaption(look.executeCaption);
    execute.setForeColor(look.executeColour);
    execute.setPicture(look.executePicture);
    execute.setTextStyle(look.executeStyle);
    execute.setEnabled(look.executeEnabled);
    SSCommand& resume = *main_.cmdResume;
    resume.setCaption(look.resumeCaption);
    resume.setForeColor(look.resumeColour);
    resume.setPicture(look.resumePicture);
    resume.setTextStyle(look.resumeStyle);
    resume.setEnabled(look.resumeEnabled);
    main_.InfoPanel->setCaption(look.info);
}

void RunControls::blinkRunButton(bool on) {
    main_.RunButtonTimer->setEnabled(on);
}

void RunControls::showExecutePreparing() {
    main_.cmdExecute->setTextStyle(0);
    main_.cmdExecute->setCaption(QStringLiteral("    Stop"));
}

void RunControls::showExecuteRunning() {
    main_.cmdExecute->setTextStyle(3);
}

void RunControls::showExecuteAsStopButton() {
    main_.cmdExecute->setPicture(main_.RunOffPic->Picture());
    main_.cmdExecute->setForeColor(kRunningText);
    main_.cmdResume->setEnabled(false);
    main_.cmdResume->setTextStyle(0);
}

void RunControls::showExecuteStopped() {
    main_.cmdExecute->setPicture(main_.RunOnPic->Picture());
    main_.cmdExecute->setForeColor(kIdleText);
    main_.cmdExecute->setCaption(kExecute);
    main_.cmdResume->setForeColor(kWhiteText);
}

void RunControls::showResumeAsStopButton() {
    main_.cmdResume->setPicture(main_.ResumeOffPic->Picture());
    main_.cmdResume->setForeColor(kRunningText);
}

void RunControls::showResumeRunning() {
    main_.cmdResume->setCaption(QStringLiteral(" Stop"));
    main_.cmdResume->setTextStyle(3);
    main_.cmdExecute->setEnabled(false);
    main_.cmdExecute->setTextStyle(0);
}

void RunControls::showResumeStopped() {
    SSCommand& resume = *main_.cmdResume;
    resume.setPicture(main_.ResumeOnPic->Picture());
    resume.setForeColor(kWhiteText);
    resume.setTextStyle(0);
    resume.setCaption(kResume);
    main_.cmdExecute->setEnabled(true);
}

void RunControls::cmdExecute_Click() {
    main_.runStarter().ExecuteClick();
}

void RunControls::cmdExecute_MouseOver() {
    if (!main_.RouteRunning) main_.cmdExecute->setForeColor(kHoverText);
    main_.cmdExecute->setTextStyle(3);
}

void RunControls::cmdExecute_MouseOut() {
    if (!main_.RouteRunning) main_.cmdExecute->setForeColor(kIdleText);
    main_.cmdExecute->setTextStyle(0);
}

void RunControls::cmdResume_Click() {
    main_.runStarter().ResumeClick();
}

void RunControls::cmdResume_MouseOver() {
    main_.cmdResume->setTextStyle(0);
}

void RunControls::LoopCheck_Click(int Value) {
    if (Value == 1) {
        main_.LoopMode = true;
        loopFrame_ = 0;
        main_.LoopTimer->setEnabled(true);
    } else {
        main_.LoopMode = false;
        main_.LoopTimer->setEnabled(false);
        main_.LoopCheck->setPicture(main_.LoopPic[kLoopFrames - 1]->Picture());
        loopFrame_ = 0;
    }
}

void RunControls::LoopTimer_Timer() {
    const int frame = loopFrame_ >= 0 && loopFrame_ < kLoopFrames ? loopFrame_ : 0;
    main_.LoopCheck->setPicture(main_.LoopPic[frame]->Picture());
    loopFrame_ = std::int16_t((frame + 1) % kLoopFrames);
}
