#pragma once

#include "PowerDisplay.h"
#include "RunDisplay.h"

class StatusStrip;
class frmMain;

// What the engine shows, drawn on the main window: for a run the run panel and the status strip, the step
// list's highlight, the dashboard's gauge and lamps, the schedule's launch button and the music; for the
// track power the power button and the power meter.
class MainDisplay : public RunDisplay, public PowerDisplay {
public:
    MainDisplay(frmMain& main, StatusStrip& strip) : main_(main), strip_(strip) {}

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

private:
    frmMain& main_;
    StatusStrip& strip_;
};
