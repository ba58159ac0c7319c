#include "MainDisplay.h"

#include <QLineEdit>

#include "AnimatedPanel.h"
#include "CoolList.h"
#include "CoolProgressBar.h"
#include "Dashboard.h"
#include "FXImage.h"
#include "GaugeAndSound.h"
#include "Globals.h"
#include "LedBar.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScheduleControls.h"
#include "StepEditorPanels.h"
#include "Timer.h"
#include "Toggle.h"
#include "Toolbar.h"
#include "frmMain.h"

namespace {
const QString WindowCaption = QStringLiteral("Velquin Intelligence - Solvanti");
constexpr std::uint32_t kRunningSelection = 0x00FF00;
constexpr std::uint32_t kIdleSelection = 0xFFC0C0;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr int kEditingButtons[] = {2, 4, 6, 8, 10, 12};
}  // namespace

void MainDisplay::showInfo(const QString& caption) {
    main_.InfoPanel->setCaption(caption);
}

void MainDisplay::showRouteCaption(const QString& caption) {
    main_.RoutePanel->setCaption(caption);
}

void MainDisplay::showRunNotice(const QString& caption) {
    main_.RunNotifyPanel->setCaption(caption);
}

void MainDisplay::showSpeed() {
    std::int16_t speed = Globals::CurrentSpeed;
    main_.gauge().SpeedMeterSetup(speed);
    main_.OdometerTimer->setEnabled(true);
}

void MainDisplay::showDirection(bool forward) {
    Toggle* on = forward ? main_.ForwardInd : main_.BackwardsInd;
    Toggle* off = forward ? main_.BackwardsInd : main_.ForwardInd;
    on->setValue(true);
    on->setVisible(true);
    on->setLook(2);
    off->setValue(false);
    // The lamp timer of the new direction starts, then the other one stops.
    Timer* lampOn = forward ? main_.LedTimerON : main_.LedTimerOFF;
    Timer* lampOff = forward ? main_.LedTimerOFF : main_.LedTimerON;
    lampOn->setEnabled(true);
    lampOff->setEnabled(false);
}

void MainDisplay::showWaiting(bool waiting) {
    main_.AniPanel1->setAnimated(waiting);
}

void MainDisplay::setProgressRange(int steps) {
    main_.RunProgressBar->setMax(steps);
}

void MainDisplay::setProgress(int stepsDone) {
    main_.RunProgressBar->setValue(stepsDone);
}

void MainDisplay::showTrainsStopping() {
    main_.scheduleControls().showLaunchWaiting();
}

void MainDisplay::showTrainsStopped() {
    main_.scheduleControls().showLaunchReady();
}

void MainDisplay::lockEditing(bool locked, EditorLock scope) {
    const bool enabled = !locked;
    for (int button : kEditingButtons) main_.stepEditor().setToolButtonEnabled(button, enabled);
    const bool withBoxes = scope == EditorLock::WithScheduleBoxes;
    main_.scheduleControls().lockPanel(locked, withBoxes);
    if (withBoxes) main_.cmdOpenAutoFile->setEnabled(enabled);
    main_.stepEditor().setStepListEnabled(enabled);
    if (locked)
        main_.DisableSetupButtons();
    else
        main_.EnableSetupButtons();
}

void MainDisplay::showWindowForRun(bool minimised) {
    if (minimised)
        main_.showMinimized();
    else
        main_.showNormal();
}

void MainDisplay::startRunMusic() {
    main_.gauge().RandomizeMusicFile();
    QString music = main_.gauge().MusicFile();
    main_.gauge().PlaySound(music);
}

void MainDisplay::stopRunMusic() {
    main_.gauge().StopSound();
}

void MainDisplay::showRunning() {
    main_.dashboard().RouteStarted();
    main_.TrafficTimer->setEnabled(true);
    main_.CaptionAniTimer->setEnabled(true);
    main_.RunPanel->setForeColor(0xC00000);
    main_.RunPanel->setTextStyle(3);
    main_.RunPanel->setCaption(QStringLiteral("Running..."));
    main_.RunNotifyPanel->setTextStyle(3);
    main_.RunNotifyPanel->setCaption(QStringLiteral("Running..."));
    main_.RunNotifyPanel->setForeColor(kGreen);
    main_.tmrAnimate->setEnabled(true);
    main_.RoutePanel->setCaption(QStringLiteral("Start Route"));
    main_.stepEditor().setCurrentStepColour(kRunningSelection);
}

void MainDisplay::showRunIdle() {
    main_.TrafficPanel[1]->setVisible(false);
    main_.TrafficPanel[0]->setVisible(true);
    main_.dashboard().TrafficStep = 0;
    main_.TrafficTimer->setEnabled(false);
    main_.CaptionAniTimer->setEnabled(false);
    main_.setWindowTitle(WindowCaption);
    main_.RunPanel->setForeColor(0);
    main_.RunPanel->setCaption(QStringLiteral("Route Run"));
    main_.RunPanel->setTextStyle(0);
}

void MainDisplay::showRunEnded() {
    main_.stepEditor().setCurrentStepColour(kIdleSelection);
    main_.RunNotifyPanel->setTextStyle(0);
    main_.RunNotifyPanel->setCaption(QStringLiteral("Idle"));
    main_.RunNotifyPanel->setForeColor(kRed);
    main_.RunButtonTimer->setEnabled(false);
    main_.cmdExecute->setPicture(main_.RunOnPic->Picture());
    main_.cmdExecute->setForeColor(kGreen);
    main_.cmdExecute->setCaption(QStringLiteral(" Execute"));
    main_.cmdExecute->setEnabled(true);
    main_.cmdResume->setTextStyle(0);
    main_.cmdResume->setCaption(QStringLiteral(" Resume"));
    main_.cmdResume->setEnabled(false);
    main_.tmrAnimate->setEnabled(false);
    main_.imgGo[1]->setVisible(false);
    main_.imgGo[0]->setVisible(false);
}

void MainDisplay::showRunStopped() {
    main_.tmrAnimate->setEnabled(false);
    main_.imgGo[1]->setVisible(false);
    main_.imgGo[0]->setVisible(false);
    main_.RunNotifyPanel->setTextStyle(0);
    main_.RunNotifyPanel->setCaption(QStringLiteral("Idle"));
    main_.RunNotifyPanel->setForeColor(kRed);
}

void MainDisplay::offerResume() {
    main_.cmdResume->setTextStyle(3);
    main_.cmdResume->setEnabled(true);
}

void MainDisplay::enableExecute() {
    main_.cmdExecute->setEnabled(true);
}

void MainDisplay::enableLoop() {
    main_.LoopCheck->setEnabled(true);
}

void MainDisplay::showPowerSwitching(bool powerOn) {
    main_.PowerCmd->setCaption(powerOn ? QStringLiteral("Turn Power OFF") : QStringLiteral("Turn Power ON"));
    main_.PowerCmd->setForeColor(powerOn ? kWhite : kGreen);
    main_.PowerCmd->setEnabled(false);
}

void MainDisplay::enablePowerButton() {
    main_.PowerCmd->setEnabled(true);
}

void MainDisplay::setPowerLamp(int lamp, bool lit) {
    main_.PowerLED->setLamp(lamp, lit);
}

void MainDisplay::showExecuteAtRest() {
    main_.RunButtonTimer->setEnabled(false);
    main_.cmdExecute->setPicture(main_.RunOnPic->Picture());
    main_.cmdExecute->setForeColor(kBlack);
    main_.cmdExecute->setCaption(QStringLiteral(" Execute"));
}
