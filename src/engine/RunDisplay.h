#pragma once

#include <QString>

// What a run shows, as the route engine asks for it; the main window draws it. The engine decides what
// is shown and when, in the order the operator sees it; the window only decides how it looks.
class RunDisplay {
public:
    virtual ~RunDisplay() = default;

    // The information panel, the route panel's caption and the status strip's run notice.
    virtual void showInfo(const QString& caption) = 0;
    virtual void showRouteCaption(const QString& caption) = 0;
    virtual void showRunNotice(const QString& caption) = 0;

    // The speed gauge follows the current speed and the odometer counts.
    virtual void showSpeed() = 0;
    // The direction lamps of the dashboard.
    virtual void showDirection(bool forward) = 0;
    // The light chain beside the step list while a wait step waits.
    virtual void showWaiting(bool waiting) = 0;

    // The progress bar of the run.
    virtual void setProgressRange(int steps) = 0;
    virtual void setProgress(int stepsDone) = 0;

    // The schedule's launch button while the trains are being stopped, and afterwards.
    virtual void showTrainsStopping() = 0;
    virtual void showTrainsStopped() = 0;

    // Editing the route and changing the schedule are locked during a run.
    virtual void lockEditing(bool locked) = 0;
    // The window as the run mode asks for a run: minimised, or shown normally.
    virtual void showWindowForRun(bool minimised) = 0;

    // The background music of a run.
    virtual void startRunMusic() = 0;
    virtual void stopRunMusic() = 0;

    // The run's animations and captions come on.
    virtual void showRunning() = 0;
    // The run panel, the traffic lights and the window caption go back to rest (the end and a stop).
    virtual void showRunIdle() = 0;
    // The run notice, the travelling picture, the step highlight and the run and resume buttons after a
    // run that went to its end.
    virtual void showRunEnded() = 0;
    // The run notice and the travelling picture after a stop.
    virtual void showRunStopped() = 0;
    // Resume is offered after a stop.
    virtual void offerResume() = 0;
    virtual void enableExecute() = 0;
    virtual void enableLoop() = 0;
};
