#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <cstdint>

class frmMain;

// The run panel: Execute runs the route from its first step, Resume from the
// step where the last run stopped, and each becomes the stop button of its own
// run; Loop switches loop mode with its little animation. In the schedule
// panel, Resume arms the schedule again so that its next start continues at the
// stopped step. The handlers prepare the buttons and the run flags and hand
// over to the route runner; the click that starts a run returns when the run
// has ended, and the stop click runs inside it.
class RunControls : public QObject {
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
    void restore(const IdleLook& look);
    void chooseRouteFile();

    frmMain& main_;
};
