#include "UpdateCheck.h"

#include <QDir>
#include <QPointer>

#include "DownloadFile.h"
#include "GuardedConnect.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "ProgramInstall.h"
#include "SiteSettings.h"
#include "Timer.h"
#include "TransferControl.h"
#include "UpdateDisplay.h"
#include "mExtendedMsgBox.h"

namespace {

using Panel = UpdateDisplay::Panel;

const QString kDescriptionFile = QStringLiteral("SOLVUpdate.inf");
const QString kVersionFile = QStringLiteral("CurrentVersion.inf");
const QString kProgramFile = QStringLiteral("Solvanti.exe");

}  // namespace

UpdateCheck::UpdateCheck(UpdateProgram program, UpdateDisplay& display, QObject* parent)
    : QObject(parent),
      program_(std::move(program)),
      display_(display, program_.progressMax),
      Inet1_(new TransferControl(this)),
      Timer1_(new Timer(this, 1)),
      Timer2_(new Timer(this, 0)),
      DoneButtonTimer_(new Timer(this, kBlinkInterval)) {
    Timer1_->setObjectName(QStringLiteral("Timer1"));
    Timer2_->setObjectName(QStringLiteral("Timer2"));
    DoneButtonTimer_->setObjectName(QStringLiteral("DoneButtonTimer"));
    connectGuarded(Timer1_, &Timer::Tick, this, &UpdateCheck::Timer1_Timer);
    connectGuarded(Timer2_, &Timer::Tick, this, &UpdateCheck::Timer2_Timer);
    connectGuarded(DoneButtonTimer_, &Timer::Tick, this, &UpdateCheck::DoneButtonTimer_Timer);

    UpdateStatusText_ = QStringLiteral("Idle");
    beforeCheck_ = display_.state();
    statusBeforeCheck_ = UpdateStatusText_;
    DownloadSeconds_ = 0;
    DoneBlinkCount_ = 0;
    Timer1_->setEnabled(true);
    Timer2_->setEnabled(true);
}

UpdateCheck::~UpdateCheck() = default;

QString UpdateCheck::updateFolder() {
    return ProgramFolder::file(QStringLiteral("FernwickDir"));
}

QString UpdateCheck::serverAddress(const QString& file) {
    QString base = SiteSettings::updateServer();
    while (base.endsWith(u'/')) base.chop(1);
    return base + QStringLiteral("/fernwick/solv/") + file;
}

void UpdateCheck::cmdUpdateCheck_Click() {
    // A transfer still running belongs to the check before: refused, this click leaves the window as it
    // was, as a failed check does.
    if (Inet1_->StillExecuting()) return;
    // An install's success is not put back by a failure after it, where it would read as the result of
    // the attempt that failed: the window before that install's check stays the one to go back to.
    if (!showsInstallResult_) {
        beforeCheck_ = display_.state();
        statusBeforeCheck_ = UpdateStatusText_;
    }
    showsInstallResult_ = false;
    display_.showCheckRunning(true);
    DownloadSeconds_ = 0;
    // The seconds count in every check, the second one after a finished check too.
    Timer2_->setInterval(kSecondsInterval);
    Timer2_->setEnabled(true);
    display_.enableCheckButton(false);
    display_.showProgress(1);
    display_.showPanelText(Panel::Main, QStringLiteral("Updated Version Check"));
    UpdateStatusText_ = QStringLiteral("Checking for updated version...");
    display_.showPanelText(Panel::Info, QStringLiteral("Checking for Updated Version..."));

    // An installation without its update folder gets one, so that a first check can run.
    const QString folder = updateFolder();
    QDir().mkpath(folder);
    const bool started = DownloadFile(*Inet1_, serverAddress(kDescriptionFile), folder, [this](bool written) {
        RunGuarded([&] { descriptionDownloaded(written); });
    });
    if (!started) checkFailed();
}

void UpdateCheck::descriptionDownloaded(bool written) {
    if (!written) {
        checkFailed();
        return;
    }
    display_.showProgress(2);
    UpdateStatusText_ = QStringLiteral("Version Check Success!");
    display_.showPanelText(Panel::Main, QStringLiteral("Version Check is Done!"));
    // The digest belongs to this description alone; the version stays when a description has none.
    server_.sha256.clear();
    server_.readFile(updateFolder() + u'/' + kDescriptionFile);
    // A missing installed-version file reads as version 0, so that a first check can install; one that is
    // there but cannot be read may well record the newest version.
    const QString versionFile = updateFolder() + u'/' + kVersionFile;
    QString problem;
    if (installed_.readFile(versionFile, &problem) == UpdateDescription::FileState::Unreadable) {
        versionFileUnreadable(versionFile, problem);
        return;
    }

    if (!VersionRule::isNewer(installed_.version, server_.version)) {
        display_.showPanelColour(Panel::Info, kRed);
        display_.showPanelText(Panel::Info, QStringLiteral("There are no Updates Available!"));
        display_.showPanelLook(Panel::Info, 3);
        display_.showProgress(0);
        display_.enableCheckButton(true);
        stopSeconds();
        UpdateStatusText_ = QStringLiteral("Version Check is Complete.");
        return;
    }
    display_.showPanelColour(Panel::Info, kGreen);
    display_.showPanelText(Panel::Info, QStringLiteral("Updated Version is Available!"));
    display_.showPanelLook(Panel::Info, 3);
    display_.showProgress(3);
    stopSeconds();
    UpdateStatusText_ = QStringLiteral("Version Check is Complete.");
    askAndAnswer();
}

void UpdateCheck::versionFileUnreadable(const QString& path, const QString& problem) {
    stopSeconds();
    QPointer<UpdateCheck> self(this);
    // Joined, not formatted: a "%" in the name or the reason stays as it is.
    MsgBox(QStringLiteral("The installed version file \"") + QDir::toNativeSeparators(path) +
               QStringLiteral("\" could not be read: ") + problem +
               QStringLiteral("\r\nNo update is offered until it can be read."),
           MsgBoxStyle::Exclamation);
    if (self) checkFailed();
}

// After its message: the window as it was before the click, ready for the next check.
void UpdateCheck::checkFailed() {
    stopSeconds();
    display_.restore(beforeCheck_);
    UpdateStatusText_ = statusBeforeCheck_;
}

void UpdateCheck::askAndAnswer() {
    QPointer<UpdateCheck> self(this);
    const UpdateProgram::Message& question = program_.question;
    const int answer =
        ExtMsgBox(question.prompt, MsgBoxStyle::YesNo | MsgBoxStyle::Question | MsgBoxStyle::DefaultButton2,
                  question.title, 0, ProgramFolder::file(question.cursorFile));
    // The window may have gone while the box was open.
    if (!self) return;
    MsgResult_ = QString::number(answer);

    if (program_.installs()) {
        if (MsgResult_.toInt() == MsgBoxAnswer::Yes) {
            install();
            return;
        }
        if (MsgResult_.toInt() == MsgBoxAnswer::No) cancelUpdate();
        if (self) startBlinking();
        return;
    }
    // Held apart from the window's own copy, which goes with the window should it close meanwhile.
    const std::function<bool()> closeForUpdate = program_.closeForUpdate;
    if (MsgResult_.toInt() == MsgBoxAnswer::Yes && !closeForUpdate()) {
        // The user kept the program after all: the window as before the check, ready to check again.
        if (self) checkFailed();
        return;
    }
    if (MsgResult_.toInt() == MsgBoxAnswer::No) cancelUpdate();
    if (self) startBlinking();
}

void UpdateCheck::cancelUpdate() {
    QPointer<UpdateCheck> self(this);
    const UpdateProgram::Message& canceled = program_.canceled;
    ExtMsgBox(canceled.prompt, MsgBoxStyle::Information, canceled.title, 0,
              ProgramFolder::file(canceled.cursorFile));
    if (!self) return;
    display_.enableCheckButton(true);
    display_.showProgress(0);
    Timer2_->setEnabled(false);
    display_.showCheckRunning(false);
    display_.showPanelText(Panel::Main, QStringLiteral("Fernwick"));
    display_.showPanelText(Panel::Info, QStringLiteral("Update Canceled!"));
}

void UpdateCheck::install() {
    display_.showProgressRange(0, 100);
    display_.showProgress(0);
    display_.showPanelText(Panel::Main, QStringLiteral("System Update in Progress..."));
    UpdateStatusText_ = QStringLiteral("Updating System, Please Wait...");
    display_.showPanelText(Panel::Info, QStringLiteral("Updating System, Please Wait..."));
    display_.showPanelLook(Panel::Info, 3);
    Timer2_->setInterval(kSecondsInterval);
    Timer2_->setEnabled(true);

    // The program is taken only as the description the check just read describes it. Nothing is replaced
    // until the version file is in hand as well: the program is checked and kept.
    update_ = {QByteArray(), server_.sha256, QByteArray(), server_.version};
    const FilePlacement keepProgram = [this](const QByteArray& bytes, const QString& path, QString* problem) {
        if (!ProgramInstall::check(bytes, update_.sha256, problem)) return false;
        update_.program = bytes;
        programPath_ = path;
        return true;
    };
    const bool started = DownloadFile(
        *Inet1_, serverAddress(kProgramFile), ProgramFolder::path(),
        [this](bool written) { RunGuarded([&] { programDownloaded(written); }); }, keepProgram);
    if (!started) installFailed();
}

void UpdateCheck::programDownloaded(bool written) {
    if (!written) {
        installFailed();
        return;
    }
    // With the version file in hand, both are checked and put in place together, or neither is.
    const FilePlacement installBoth = [this](const QByteArray& bytes, const QString& path, QString* problem) {
        update_.versionFile = bytes;
        return ProgramInstall::installUpdate(update_, programPath_, path, problem);
    };
    const bool started = DownloadFile(
        *Inet1_, serverAddress(kVersionFile), updateFolder(),
        [this](bool done) { RunGuarded([&] { versionFileDownloaded(done); }); }, installBoth);
    if (!started) installFailed();
}

void UpdateCheck::versionFileDownloaded(bool written) {
    if (!written) {
        installFailed();
        return;
    }
    update_ = {};
    showsInstallResult_ = true;
    QPointer<UpdateCheck> self(this);
    Timer2_->setInterval(0);
    display_.showProgress(100);
    display_.showPanelText(Panel::Info, QStringLiteral("Update completed Successfully!"));
    display_.showPanelText(Panel::Main, QStringLiteral("System Update is Complete!"));
    ExtMsgBox(QStringLiteral("Update completed Successfully!\r\n\r\nPlease Re-Start Velquin Intelligence "
                             "Solvanti!\r\n\r\n"),
              MsgBoxStyle::Information,
              QStringLiteral("Velquin Intelligence Solvanti- Update completed Successfully!"), 0,
              ProgramFolder::file(QStringLiteral("\\AnimatedCursors\\fail.ani")));
    if (!self) return;
    display_.enableCheckButton(true);
    display_.showPanelLook(Panel::Info, 0);
    display_.showCheckRunning(false);
    display_.showStatus(2, QStringLiteral("Fernwick is Complete!"));
    display_.showPanelText(Panel::Main, QStringLiteral("Click Here to Exit -->"));
    display_.showPanelColour(Panel::Main, kRed);
    display_.showPanelLook(Panel::Main, 3);
    startBlinking();
}

void UpdateCheck::installFailed() {
    update_ = {};
    checkFailed();
}

void UpdateCheck::stopSeconds() {
    Timer2_->setInterval(0);
    Timer2_->setEnabled(false);
}

void UpdateCheck::startBlinking() {
    DoneButtonTimer_->setEnabled(true);
}

void UpdateCheck::Timer1_Timer() {
    display_.showStatus(1, QStringLiteral("Status: ") +
                               (Inet1_->StillExecuting() ? UpdateStatusText_ : QStringLiteral("Idle")));
}

void UpdateCheck::Timer2_Timer() {
    ++DownloadSeconds_;
    if (DownloadSeconds_ == 99) DownloadSeconds_ = 100;
    display_.showProgress(DownloadSeconds_);
    display_.showStatus(2, QStringLiteral("Download Time: %1 Seconds").arg(DownloadSeconds_));
}

void UpdateCheck::DoneButtonTimer_Timer() {
    ++DoneBlinkCount_;
    display_.showDoneCaption(DoneBlinkCount_ % 2 ? QString() : QStringLiteral("Done"));
    if (DoneBlinkCount_ < kBlinkTicks) return;
    DoneBlinkCount_ = 0;
    display_.showPanelColour(Panel::Main, kBlack);
    display_.showPanelLook(Panel::Main, 0);
    display_.showPanelLook(Panel::Info, 0);
    DoneButtonTimer_->setEnabled(false);
}
