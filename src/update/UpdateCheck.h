#pragma once

#include <QObject>
#include <QString>

#include "ProgramInstall.h"
#include "RememberingDisplay.h"
#include "UpdateDescription.h"
#include "UpdateProgram.h"

class Timer;
class TransferControl;
class UpdateDisplay;

// The update window's decisions, without a widget: the version check against the update server, the
// question, what each answer does (the difference between the two programs is handed in as an
// UpdateProgram), the install of the update program, and the window's three timers: the status line
// (Timer1), the seconds counter (Timer2) and the blinking Done button (DoneButtonTimer). Everything it
// decides reaches the window through UpdateDisplay.
//
// Downloads run while the event loop runs; their results come back from it. Destroying the check (its
// window closed) in the middle of a download drops the download: nothing is written and nothing is shown.
//
// A check or install that fails, once its message is shown, puts the window back as it was before the
// click (after a successful install, as it was before that install's check), so that the user can check
// again at once. An installed-version file that is there but cannot be read offers nothing: a message names
// it. The install is all or nothing: the program and the version file are both downloaded and checked
// before either is replaced (ProgramInstall::installUpdate).
//
// Files: the update folder "FernwickDir" in the program folder holds the server's description
// ("SOLVUpdate.inf") and the installed-version file ("CurrentVersion.inf"); the update server's base
// address is the site setting "UpdateServer", under which "/fernwick/solv/" holds those two and the main
// program ("Solvanti.exe", installed as "Solvanti" in the program folder).
class UpdateCheck : public QObject {
    Q_OBJECT
public:
    static constexpr int kSecondsInterval = 1000;
    static constexpr int kBlinkInterval = 250;
    static constexpr int kBlinkTicks = 16;
    static constexpr std::uint32_t kRed = 255;
    static constexpr std::uint32_t kGreen = 65280;
    static constexpr std::uint32_t kBlack = 0;

    UpdateCheck(UpdateProgram program, UpdateDisplay& display, QObject* parent = nullptr);
    ~UpdateCheck() override;

    // The check button's click: checks, asks and, as the program does, closes for the update or installs.
    void cmdUpdateCheck_Click();

    const UpdateProgram& program() const { return program_; }
    // The downloads' one transfer control.
    TransferControl& transfer() { return *Inet1_; }
    QString installedVersion() const { return installed_.version; }
    QString serverVersion() const { return server_.version; }
    QString statusText() const { return UpdateStatusText_; }
    int downloadSeconds() const { return DownloadSeconds_; }

    static QString updateFolder();
    static QString serverAddress(const QString& file);

private:
    void descriptionDownloaded(bool written);
    void versionFileUnreadable(const QString& path, const QString& problem);
    void checkFailed();
    void askAndAnswer();
    void cancelUpdate();
    void install();
    void programDownloaded(bool written);
    void versionFileDownloaded(bool written);
    void installFailed();
    void stopSeconds();
    void startBlinking();

    void Timer1_Timer();
    void Timer2_Timer();
    void DoneButtonTimer_Timer();

    UpdateProgram program_;
    RememberingDisplay display_;
    RememberingDisplay::State beforeCheck_;  // what a failed check puts back
    QString statusBeforeCheck_;
    bool showsInstallResult_ = false;  // the window shows a finished install, not to be put back
    TransferControl* Inet1_ = nullptr;
    Timer* Timer1_ = nullptr;
    Timer* Timer2_ = nullptr;
    Timer* DoneButtonTimer_ = nullptr;

    QString UpdateStatusText_;
    int DownloadSeconds_ = 0;
    UpdateDescription server_;       // what the server's "SOLVUpdate.inf" said
    UpdateDescription installed_;    // what "CurrentVersion.inf" says
    QString MsgResult_;              // the answer to the last question, as text
    ProgramInstall::Update update_;  // what the install has downloaded so far
    QString programPath_;
    int DoneBlinkCount_ = 0;
};
