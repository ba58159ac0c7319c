#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>

#include "RunButtonsDisplay.h"

class frmMain;

// The run panel's buttons: Execute and Resume hand their clicks to the engine's run starter, which decides,
// and are drawn here as it asks; Loop switches loop mode with its little animation. In the schedule panel,
// Resume arms the schedule again so that its next start continues at the stopped step.
class RunControls : public QObject, public RunButtonsDisplay {
    Q_OBJECT
public:
    static constexpr std::uint32_t kIdleText = 0x00FF00;
    static constexpr std::uint32_t kRunningText = 0x0000FF;
    static constexpr std::uint32_t kHoverText = 0x80FFFF;
    static constexpr std::uint32_t kWhiteText = 0xFFFFFF;

    explicit RunControls(frmMain& main);

    void cmdExecute_Click();
    void cmdExecute_MouseOver();
    void cmdExecute_MouseOut();
    void cmdResume_Click();
    void cmdResume_MouseOver();
    void cmdResumeAutoRoute_Click();
    void LoopCheck_Click(int Value);
    void LoopTimer_Timer();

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

    frmMain& main_;
    QList<IdleLook> idleLooks_;
};
