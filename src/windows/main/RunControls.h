#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

#include "DashboardDisplay.h"
#include "RunButtonsDisplay.h"

class FXImage;
class FileDialog;
class SSCheck;
class SSCommand;
class StatusStrip;
class Timer;
struct MainState;

// The run panel's buttons: Execute and Resume hand their clicks to the engine's run starter, which decides,
// and are drawn here as it asks; Loop switches loop mode with its little animation. The run panel's buttons
// and the Execute button's blink timer are written here only: the run, the dashboard and the schedule ask.
class RunControls : public QObject, public RunButtonsDisplay {
    Q_OBJECT
public:
    static constexpr std::uint32_t kIdleText = 0x00FF00;
    static constexpr std::uint32_t kRunningText = 0x0000FF;
    static constexpr std::uint32_t kHoverText = 0x80FFFF;
    static constexpr std::uint32_t kWhiteText = 0xFFFFFF;

    // The run panel's buttons, their pictures and timers, which the main window builds and hands over.
    struct Panel {
        SSCommand* cmdExecute;
        SSCommand* cmdResume;
        SSCheck* LoopCheck;
        SSCommand* cmdOpenAutoFile;
        FXImage* RunOnPic;
        FXImage* RunOffPic;
        FXImage* BlinkRunPic;
        FXImage* ResumeOnPic;
        FXImage* ResumeOffPic;
        std::array<FXImage*, 8> LoopPic;
        Timer* RunButtonTimer;
        Timer* LoopTimer;
    };
    // Where Execute's and Resume's clicks go (the run starter, which is made after these controls).
    struct Clicks {
        std::function<void()> execute;
        std::function<void()> resume;
    };

    RunControls(Panel panel, Clicks clicks, MainState& state, StatusStrip& strip, FileDialog& dialog);

    void cmdExecute_Click();
    void cmdExecute_MouseOver();
    void cmdExecute_MouseOut();
    void cmdResume_Click();
    void cmdResume_MouseOver();
    void LoopCheck_Click(int Value);
    void LoopTimer_Timer();
    // The frame of the loop animation that shows next (0 to 7).
    std::int16_t LoopFrame() const { return loopFrame_; }

    QString askForRouteFile() override;
    bool loopChecked() const override;
    void keepIdleLook() override;
    void restoreIdleLook() override;
    void dropIdleLook() override;
    void blinkRunButton(bool on) override;
    void showExecutePreparing() override;
    void showExecuteRunning() override;
    void showExecuteAsStopButton() override;
    void showExecuteStopped() override;
    void showResumeAsStopButton() override;
    void showResumeRunning() override;
    void showResumeStopped() override;

    // ---- as the run, the power sequence, the dashboard and the schedule ask ----
    // The normal end of a run: Execute ready, Resume off.
    void showRunEnded();
    void offerResume();
    void enableExecute();
    void enableLoop();
    // Execute as the power sequence leaves it: ready, in black.
    void showExecuteAtRest();
    // One of the two pictures Execute blinks between.
    void showExecutePicture(DashboardDisplay::ExecutePicture picture);
    // Execute as the stop button of a scheduled run, blinking, and back.
    void showExecuteForScheduledRun(bool running);
    // The open button, locked with the editor.
    void enableOpenRoute(bool enabled);

private:
    // How the run buttons looked before a click started a run, so that a run the
    // runner refuses (track power off) leaves them as they were instead of
    // showing a stop button for a run that never began.
    struct IdleLook {
        QString executeCaption;
        std::uint32_t executeColour;
        QImage executePicture;
        int executeStyle;
        bool executeEnabled;
        QString resumeCaption;
        std::uint32_t resumeColour;
        QImage resumePicture;
        int resumeStyle;
        bool resumeEnabled;
        QString info;
    };
    IdleLook idleLook() const;

    Panel panel_;
    Clicks clicks_;
    MainState& state_;
    StatusStrip& strip_;
    FileDialog& dialog_;
    QList<IdleLook> idleLooks_;
    std::int16_t loopFrame_ = 0;
};
