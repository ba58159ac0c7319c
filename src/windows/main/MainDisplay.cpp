/*
 * Passes what the engine reports on to the controls of the main window. Most calls are handed
 * straight to the object that owns the control concerned, and the rest write to the panels and
 * timers held in controls_. The state of a run spans several calls: showRunning starts the timers
 * and the highlight, showRunIdle puts the run panel, signal and caption back, and showRunEnded or
 * showRunStopped ends the animation. The object keeps no record of the run itself, so the caller
 * decides which call comes when.
 */
#include "MainDisplay.h"

#include <QGuiApplication>

#include "AnimatedPanel.h"
#include "CoolList.h"
#include "CoolProgressBar.h"
#include "Dashboard.h"
#include "DashboardView.h"
#include "Globals.h"
#include "LedBar.h"
#include "RunControls.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScheduleControls.h"
#include "SoundRules.h"
#include "StatusStrip.h"
#include "StepEditorPanels.h"
#include "StepListEditor.h"
#include "Timer.h"

namespace {
// Written back by showRunIdle once the caption timer is off.
const QString WindowCaption = QStringLiteral("Velquin Intelligence - Solvanti");
constexpr std::uint32_t kRunningSelection = 0x00FF00;
constexpr std::uint32_t kIdleSelection = 0xFFC0C0;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kWhite = 0xFFFFFF;
}  // namespace

// The pointers and references are kept as given and used without a check, so the controls and
// owners must outlive this object. Both functions in Window must be set, since calling an empty
// std::function throws std::bad_function_call.
MainDisplay::MainDisplay(Controls controls, Window window, Owners owners)
    : controls_(controls), window_(std::move(window)), owners_(owners) {}

void MainDisplay::showInfo(const QString& caption) {
    owners_.strip.showInfo(caption);
}

void MainDisplay::showRouteCaption(const QString& caption) {
    controls_.RoutePanel->setCaption(caption);
}

void MainDisplay::showRunNotice(const QString& caption) {
    owners_.strip.showRunNotice(caption);
}

// CurrentSpeed has to be set before this call. The gauge gets a local copy, so nothing written
// through its argument reaches the global.
void MainDisplay::showSpeed() {
    std::int16_t speed = Globals::CurrentSpeed;
    owners_.dashboard.SpeedMeterSetup(speed);
    owners_.dashboard.runOdometer();
}

void MainDisplay::showDirection(bool forward) {
    owners_.dashboardView.showDirection(forward);
    // The lamp timer of the new direction starts, then the other one stops.
    Timer* lampOn = forward ? controls_.LedTimerON : controls_.LedTimerOFF;
    // The timer names do not stand for on and off here: forward runs LedTimerON and stops
    // LedTimerOFF, backward does the reverse.
    Timer* lampOff = forward ? controls_.LedTimerOFF : controls_.LedTimerON;
    lampOn->setEnabled(true);
    lampOff->setEnabled(false);
}

void MainDisplay::showWaiting(bool waiting) {
    controls_.AniPanel1->setAnimated(waiting);
}

void MainDisplay::setProgressRange(int steps) {
    controls_.RunProgressBar->setMax(steps);
}

void MainDisplay::setProgress(int stepsDone) {
    controls_.RunProgressBar->setValue(stepsDone);
}

void MainDisplay::showTrainsStopping() {
    owners_.schedule.showLaunchWaiting();
}

void MainDisplay::showTrainsStopped() {
    owners_.schedule.showLaunchReady();
}

void MainDisplay::lockEditing(bool locked, EditorLock scope) {
    window_.lockEditing(locked, scope);
}

void MainDisplay::showWindowForRun(bool minimised) {
    window_.showForRun(minimised);
}

// The pick comes before MusicFile is read, so the piece played is the one just drawn. PlaySound is
// given a local copy, not the owner's own string.
void MainDisplay::startRunMusic() {
    owners_.sound.RandomizeMusicFile();
    QString music = owners_.sound.MusicFile();
    owners_.sound.PlaySound(music);
}

void MainDisplay::stopRunMusic() {
    owners_.sound.StopSound();
}

// No single call undoes all of this: showRunIdle resets the signal and caption timers and the run
// panel, while tmrAnimate and the step colour are reset in showRunEnded.
void MainDisplay::showRunning() {
    owners_.dashboard.RouteStarted();
    controls_.TrafficTimer->setEnabled(true);
    controls_.CaptionAniTimer->setEnabled(true);
    controls_.RunPanel->setForeColor(0xC00000);
    controls_.RunPanel->setTextStyle(3);
    controls_.RunPanel->setCaption(QStringLiteral("Running..."));
    owners_.strip.showRunning();
    controls_.tmrAnimate->setEnabled(true);
    controls_.RoutePanel->setCaption(QStringLiteral("Start Route"));
    owners_.stepEditor.setCurrentStepColour(kRunningSelection);
}

void MainDisplay::showRunIdle() {
    owners_.dashboardView.setTrafficLightVisible(1, false);
    owners_.dashboardView.setTrafficLightVisible(0, true);
    owners_.dashboard.TrafficStep = 0;
    controls_.TrafficTimer->setEnabled(false);
    controls_.CaptionAniTimer->setEnabled(false);
    // Comes after the caption timer is switched off, so that the animation does not write over the
    // fixed caption.
    owners_.dashboardView.setWindowCaption(WindowCaption);
    controls_.RunPanel->setForeColor(0);
    controls_.RunPanel->setCaption(QStringLiteral("Route Run"));
    controls_.RunPanel->setTextStyle(0);
}

void MainDisplay::showRunEnded() {
    owners_.stepEditor.setCurrentStepColour(kIdleSelection);
    owners_.strip.showIdle();
    owners_.runButtons.showRunEnded();
    controls_.tmrAnimate->setEnabled(false);
    owners_.dashboardView.hideTravellingPicture();
}

// Unlike showRunEnded, this leaves the current step's colour and the run buttons as they are.
void MainDisplay::showRunStopped() {
    controls_.tmrAnimate->setEnabled(false);
    owners_.dashboardView.hideTravellingPicture();
    owners_.strip.showIdle();
}

void MainDisplay::offerResume() {
    owners_.runButtons.offerResume();
}

void MainDisplay::enableExecute() {
    owners_.runButtons.enableExecute();
}

void MainDisplay::enableLoop() {
    owners_.runButtons.enableLoop();
}

// The caption names what the next press will do, not the present state: with the power on it reads
// "Turn Power OFF", in white. The button stays disabled until enablePowerButton is called.
void MainDisplay::showPowerSwitching(bool powerOn) {
    controls_.PowerCmd->setCaption(powerOn ? QStringLiteral("Turn Power OFF")
                                           : QStringLiteral("Turn Power ON"));
    controls_.PowerCmd->setForeColor(powerOn ? kWhite : kGreen);
    controls_.PowerCmd->setEnabled(false);
}

void MainDisplay::enablePowerButton() {
    controls_.PowerCmd->setEnabled(true);
}

void MainDisplay::setPowerLamp(int lamp, bool lit) {
    controls_.PowerLED->setLamp(lamp, lit);
}

void MainDisplay::showExecuteAtRest() {
    owners_.runButtons.showExecuteAtRest();
}

void MainDisplay::showRouteFileName(const QString& name) {
    owners_.schedule.showRouteFileName(name);
}

void MainDisplay::routeReplaced() {
    owners_.stepEditor.editor().RouteReplaced();
}

// Qt keeps override cursors on a stack and each restore removes one, so the loop runs until
// overrideCursor returns null. This also drops cursors that other code has pushed.
void MainDisplay::restorePointer() {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}
