#pragma once

#include <QString>

// The run panel's Execute and Resume buttons as the engine's run starter drives them; the main window
// draws them. Each becomes the stop button of the run it starts.
class RunButtonsDisplay {
public:
    virtual ~RunButtonsDisplay() = default;

    // The route file for a run, chosen by the user in the open dialog; empty when the dialog is cancelled.
    virtual QString askForRouteFile() = 0;
    // The loop check box is ticked.
    virtual bool loopChecked() const = 0;

    // The buttons' look (and the information panel) before a click started a run, kept and put back when
    // the runner refuses the run, so no stop button shows for a run that never began; dropped when the run
    // went ahead. Looks kept by runs started inside another run's waits nest.
    virtual void keepIdleLook() = 0;
    virtual void restoreIdleLook() = 0;
    virtual void dropIdleLook() = 0;
    // The blink of the button of the running run.
    virtual void blinkRunButton(bool on) = 0;

    // Execute while a run gets ready, once it runs (as the stop button), and after its stop.
    virtual void showExecutePreparing() = 0;
    virtual void showExecuteRunning() = 0;
    virtual void showExecuteAsStopButton() = 0;
    virtual void showExecuteStopped() = 0;
    // Resume as the stop button of the resumed run, and after its stop.
    virtual void showResumeAsStopButton() = 0;
    virtual void showResumeRunning() = 0;
    virtual void showResumeStopped() = 0;
};
