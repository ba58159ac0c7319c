#pragma once

#include <functional>

#include "PowerDisplay.h"
#include "RouteFileView.h"
#include "RunDisplay.h"

class AnimatedPanel;
class CoolProgressBar;
class Dashboard;
class DashboardView;
class LedBar;
class RunControls;
class SSCommand;
class SSPanel;
class ScheduleControls;
class SoundRules;
class StatusStrip;
class StepEditorPanels;
class Timer;

// What the engine shows, drawn on the main window: for a run the run panel and the status strip, the step
// list's highlight, the dashboard's gauge and lamps, the schedule's launch button and the music; for the
// track power the power button and the power meter; for the route file commands the file's name and the
// pointer. What other concerns of the window own, it asks them to show.
class MainDisplay : public RunDisplay, public PowerDisplay, public RouteFileView {
public:
    // The controls and timers only this display writes (the run panel's caption among them), which the
    // main window builds and hands over.
    struct Controls {
        SSPanel* RoutePanel;
        AnimatedPanel* AniPanel1;
        SSPanel* RunPanel;
        CoolProgressBar* RunProgressBar;
        SSCommand* PowerCmd;
        LedBar* PowerLED;
        Timer* CaptionAniTimer;
        Timer* tmrAnimate;
        Timer* TrafficTimer;
        Timer* LedTimerON;
        Timer* LedTimerOFF;
    };
    // What only the window as a whole does: lock the editor across its concerns, and show itself for a
    // run, minimised or normal.
    struct Window {
        std::function<void(bool locked, EditorLock scope)> lockEditing;
        std::function<void(bool minimised)> showForRun;
    };
    // The other concerns whose controls a run shows on.
    struct Owners {
        StatusStrip& strip;
        RunControls& runButtons;
        DashboardView& dashboardView;
        Dashboard& dashboard;
        SoundRules& sound;
        ScheduleControls& schedule;
        StepEditorPanels& stepEditor;
    };

    MainDisplay(Controls controls, Window window, Owners owners);

    void showInfo(const QString& caption) override;
    void showRouteCaption(const QString& caption) override;
    void showRunNotice(const QString& caption) override;
    void showSpeed() override;
    void showDirection(bool forward) override;
    void showWaiting(bool waiting) override;
    void setProgressRange(int steps) override;
    void setProgress(int stepsDone) override;
    void showTrainsStopping() override;
    void showTrainsStopped() override;
    void lockEditing(bool locked, EditorLock scope) override;
    void showWindowForRun(bool minimised) override;
    void startRunMusic() override;
    void stopRunMusic() override;
    void showRunning() override;
    void showRunIdle() override;
    void showRunEnded() override;
    void showRunStopped() override;
    void offerResume() override;
    void enableExecute() override;
    void enableLoop() override;

    void showPowerSwitching(bool powerOn) override;
    void enablePowerButton() override;
    void setPowerLamp(int lamp, bool lit) override;
    void showExecuteAtRest() override;

    void showRouteFileName(const QString& name) override;
    void routeReplaced() override;
    void restorePointer() override;

private:
    Controls controls_;
    Window window_;
    Owners owners_;
};
