/*
 * Drives an UpdateCheck as a user would, clicking its button and answering its questions, against
 * a local HTTP server, a private program folder, a recording display and a clock the tests move by
 * hand. A check fetches the description, compares its version with the installed one and asks; the
 * main program then closes for the update, while the updater fetches the program and then the
 * version file and installs both. The network runs in real time and is waited for, whereas
 * timeouts, seconds and blinking follow the virtual clock. The tests look at what is shown,
 * requested and left on disk.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <QtTest>
#include <memory>

#include "DownloadFile.h"
#include "LocalHttpServer.h"
#include "ProgramInstall.h"
#include "RecordingMessageBox.h"
#include "RecordingUpdateDisplay.h"
#include "TestProgramFolder.h"
#include "TransferControl.h"
#include "UpdateCheck.h"
#include "VirtualClock.h"

using Response = LocalHttpServer::Response;
// Lets a Response be stored in a QVariant, which the data tables below do in addColumn and QFETCH.
// The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(LocalHttpServer::Response)

namespace {

// The description decides whether there is an update; the other two are fetched by the updater
// once the user says yes.
const QString kDescriptionPath = QStringLiteral("/fernwick/solv/SOLVUpdate.inf");
const QString kProgramPath = QStringLiteral("/fernwick/solv/Solvanti.exe");
const QString kVersionPath = QStringLiteral("/fernwick/solv/CurrentVersion.inf");

const QByteArray kInstalled = "Version=4.00\r\n";
// Its sizes differ from those in a newly served description, so a test can tell whether the stored
// file was replaced.
const QByteArray kOldDescription = "Version=4.00\r\nFilesize1=900.5\r\nFilesize2=900 KB\r\n";
const QByteArray kOldProgram = "the installed program";
// Names 4.10, the version that descriptionFor gives by default; the install refuses a version file
// that names a different one.
const QByteArray kNewVersion = "Version=4.10\r\nFilesize1=1000.5\r\nFilesize2=1 MB\r\n";

// A program of this machine as far as the install can tell: the running program's header, then our bytes.
QByteArray newProgram() {
    QFile self(QStringLiteral("/proc/self/exe"));
    if (!self.open(QIODevice::ReadOnly)) qFatal("cannot read the running program");
    return self.read(64) + "the new program";
}

QByteArray digestOf(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// The SHA256 line ties the description to one program: a description made for other bytes, or one
// without that line, makes the install fail.
QByteArray descriptionFor(const QByteArray& program, const QByteArray& version = "4.10") {
    return "Version=" + version + "\r\nFilesize1=1000.5\r\nFilesize2=1 MB\r\nSHA256=" + digestOf(program) +
           "\r\n";
}

QStringList paths(std::initializer_list<QString> list) {
    return QStringList(list);
}

// The Done button's 16 blinks: empty and "Done" by turns, ending on "Done".
QStringList blinks() {
    QStringList captions;
    // Tick 1 is empty and tick 2 "Done", so the list ends on "Done" as long as kBlinkTicks is
    // even.
    for (int tick = 1; tick <= UpdateCheck::kBlinkTicks; ++tick)
        captions.append(tick % 2 ? QString() : QStringLiteral("Done"));
    return captions;
}

// One update window's decisions over a private program folder with an installed version 4.00, the
// update server on 127.0.0.1 and the virtual clock.
struct UpdateRig {
    VirtualClock clock;
    RecordingMessageBox boxes;
    RecordingUpdateDisplay display;
    LocalHttpServer server;
    TestProgramFolder folder{false};
    // Counts the calls of the closing callback; it stays 0 in the updater, which is given none.
    int closedForUpdate = 0;
    bool closes = true;  // the main program's answer to closing for the update
    // Must stay the last member: it is then destroyed first, while the display, server and folder
    // it works with still exist.
    std::unique_ptr<UpdateCheck> check;

    enum class Program { Main, Updater };
    // Builds a folder with version 4.00 installed and site.inf pointing at the local server, then
    // the check itself. The files come first so that they are in place whenever the check reads
    // them.
    explicit UpdateRig(Program program) {
        folder.write(QStringLiteral("site.inf"), "UpdateServer=" + server.address().toLatin1() + "/\r\n");
        folder.write(QStringLiteral("FernwickDir/CurrentVersion.inf"), kInstalled);
        folder.write(QStringLiteral("FernwickDir/SOLVUpdate.inf"), kOldDescription);
        folder.write(QStringLiteral("Solvanti"), kOldProgram);
        // The callback holds this, so the rig must not move while the check lives. It reads closes
        // when it is called, so a test can change the answer between two checks.
        check = std::make_unique<UpdateCheck>(
            program == Program::Updater ? UpdateProgram::updater() : UpdateProgram::mainProgram([this] {
                ++closedForUpdate;
                return closes;
            }),
            display);
        // The window as designed.
        display.max = check->program().progressMax;
    }
    // Serves a matching set: the digest is that of the program and both version lines say 4.10, so
    // a Yes in the updater leads to a complete install. To make one step fail, a test serves
    // another answer at that path afterwards.
    void serveUpdate(const QByteArray& program) {
        server.serve(kDescriptionPath, LocalHttpServer::ok(descriptionFor(program)));
        server.serve(kProgramPath, LocalHttpServer::ok(program));
        server.serve(kVersionPath, LocalHttpServer::ok(kNewVersion));
    }
    // Clicks the check button and lets the downloads run until none is left; a server that stalls is
    // waited out on the virtual clock.
    void runCheck(bool stalls = false) {
        check->cmdUpdateCheck_Click();
        settle(stalls);
    }
    // A failed QVERIFY in here marks the test as failed but returns to the caller, which carries
    // on.
    void settle(bool stalls = false) {
        if (stalls) {
            // Moving the clock before the request is on its way would let the time pass with no
            // download to time out, so the open connection is waited for in real time.
            QVERIFY(QTest::qWaitFor(
                [&] { return check->transfer().StillExecuting() && server.openConnections() > 0; }, 10000));
            // 100 ms past the limit ends the stalled download on the virtual clock without a real
            // wait.
            clock.advance(TransferControl::kStallTimeout + 100);
        }
        QVERIFY(QTest::qWaitFor([&] { return !check->transfer().StillExecuting(); }, 10000));
    }
    QByteArray file(const QString& relative) const { return folder.read(relative); }
    QString cursor(const QString& name) const {
        return folder.file(QStringLiteral("AnimatedCursors/") + name);
    }
};

}  // namespace

// Every test slot builds its own UpdateRig, one of them two, so files, server and window start
// afresh for each row.
class tst_UpdateCheck : public QObject {
    Q_OBJECT
private slots:
    void failedCheckKeepsTheOldFilesAndPutsTheWindowBack_data();
    void failedCheckKeepsTheOldFilesAndPutsTheWindowBack();
    void unreadableVersionFileOffersNothing_data();
    void unreadableVersionFileOffersNothing();
    void noNewerVersion_data();
    void noNewerVersion();
    void mainProgramAsksAndNoCancels();
    void mainProgramYesClosesForTheUpdate_data();
    void mainProgramYesClosesForTheUpdate();
    void updaterNoLeavesTheFilesAndOtherAnswersOnlyBlink();
    void updaterInstallsProgramThenVersionFile();
    void failedInstallLeavesTheOldProgramAndVersion_data();
    void failedInstallLeavesTheOldProgramAndVersion();
    void versionFileFailingOnceNeverCostsTheOriginalProgram();
    void failureAfterAnInstallDoesNotShowItsSuccess_data();
    void failureAfterAnInstallDoesNotShowItsSuccess();
    void timersTickWhileTheServerIsSlow();
    void secondCheckWhileOneRunsIsRefused();
    void missingUpdateFolderReadsAsVersionZero();
};

// ---- the check both programs run ----

void tst_UpdateCheck::failedCheckKeepsTheOldFilesAndPutsTheWindowBack_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<bool>("stalls");
    QTest::newRow("404") << LocalHttpServer::status(404, "<html>Not Found</html>") << false;
    QTest::newRow("500") << LocalHttpServer::status(500) << false;
    QTest::newRow("body cut short") << LocalHttpServer::cutShort(kNewVersion, 9) << false;
    // Status 200 with no bytes counts as a failed download, unlike the web page in
    // noNewerVersion_data, which is stored and found to have no version.
    QTest::newRow("empty body") << LocalHttpServer::ok(QByteArray()) << false;
    QTest::newRow("server stalls") << LocalHttpServer::stall() << true;
    // The target is another loopback host, so even a redirect that was followed would stay on this
    // machine.
    QTest::newRow("redirect to another server")
        << LocalHttpServer::redirect("http://127.0.0.2:9/SOLVUpdate.inf") << false;
}

void tst_UpdateCheck::failedCheckKeepsTheOldFilesAndPutsTheWindowBack() {
    QFETCH(Response, response);
    QFETCH(bool, stalls);
    UpdateRig rig(UpdateRig::Program::Main);
    rig.server.serve(kDescriptionPath, response);
    // The display's state as one text, so that a single comparison shows whether it was all put
    // back.
    const QString designed = rig.display.window();
    // Runs while the error box is open: the window is put back after the user has closed the box,
    // not before.
    rig.boxes.whileOpen([&](const MessageBoxRequest&) {
        // The check is on show while its error is.
        QCOMPARE(rig.display.mainText(), QStringLiteral("Updated Version Check"));
        QVERIFY(!rig.display.checkEnabled);
    });
    rig.runCheck(stalls);

    // One request: the failure is neither tried again nor followed by the download of the program.
    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    QCOMPARE(rig.boxes.prompts(), QStringList(QString::fromLatin1(kDownloadFailed)));
    // The old description is still complete, so a download that fails part way does not write over
    // it.
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/SOLVUpdate.inf")), kOldDescription);
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/CurrentVersion.inf")), kInstalled);
    // After the error the window is as it was before the check: the button enabled, the logo idle.
    QCOMPARE(rig.display.window(), designed);
    QCOMPARE(rig.check->statusText(), QStringLiteral("Idle"));
    // The seconds stop and the Done button does not blink.
    const int seconds = rig.check->downloadSeconds();
    // Longer than the 4 s that the blinking takes, so blinks would have been recorded by now.
    rig.clock.advance(5000);
    QCOMPARE(rig.check->downloadSeconds(), seconds);
    QCOMPARE(rig.display.window(), designed);
    QVERIFY(rig.display.doneCaptions.isEmpty());
    QCOMPARE(rig.display.status[0], QStringLiteral("Status: Idle"));

    // A new check runs at once; one that fails after it puts back that check's result.
    rig.boxes.whileOpen({});
    // Version 4.00 equals the installed one, so this check ends in the no-update result that the
    // next failure must bring back.
    rig.server.serve(kDescriptionPath, LocalHttpServer::ok(kOldDescription));
    rig.runCheck();
    QCOMPARE(rig.display.infoText(), QStringLiteral("There are no Updates Available!"));
    const QString result = rig.display.window();
    rig.server.serve(kDescriptionPath, LocalHttpServer::status(404));
    rig.runCheck();
    QCOMPARE(rig.boxes.prompts().size(), 2);
    QCOMPARE(rig.display.window(), result);
    QCOMPARE(rig.check->statusText(), QStringLiteral("Version Check is Complete."));
}

void tst_UpdateCheck::unreadableVersionFileOffersNothing_data() {
    QTest::addColumn<int>("program");
    QTest::addColumn<QString>("kind");
    // Plain int columns spare the enum a metatype declaration; the rows are shared out between the
    // two programs.
    const int main = int(UpdateRig::Program::Main), updater = int(UpdateRig::Program::Updater);
    QTest::newRow("a folder") << main << "folder";
    QTest::newRow("a pipe") << updater << "pipe";
    // The entry is there but leads nowhere. That is told apart from no entry at all, which reads
    // as version zero in missingUpdateFolderReadsAsVersionZero.
    QTest::newRow("a link to nothing") << main << "dangling link";
    QTest::newRow("far too long") << updater << "too long";
    QTest::newRow("no read permission") << updater << "no permission";
}

void tst_UpdateCheck::unreadableVersionFileOffersNothing() {
    QFETCH(int, program);
    QFETCH(QString, kind);
    if (kind == QLatin1String("no permission") && ::geteuid() == 0)
        QSKIP("permission bits do not stop root from reading");
    UpdateRig rig{UpdateRig::Program(program)};
    const QString path = rig.folder.file(QStringLiteral("FernwickDir/CurrentVersion.inf"));
    QVERIFY(QFile::remove(path));
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path + QStringLiteral("/inside")));
    } else if (kind == QLatin1String("pipe")) {
        // Opening a pipe for reading blocks until something opens it for writing, and nothing here
        // does: a plain open would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(rig.folder.file(QStringLiteral("nowhere")), path));
    } else if (kind == QLatin1String("too long")) {
        // 14 bytes above kLargestFile. It begins with a good version line, so reading just the
        // start would find 4.00.
        rig.folder.write(QStringLiteral("FernwickDir/CurrentVersion.inf"),
                         kInstalled + QByteArray(UpdateDescription::kLargestFile, ';'));
    } else {
        rig.folder.write(QStringLiteral("FernwickDir/CurrentVersion.inf"), kInstalled);
        // Write permission alone: the file exists and its content is good, but the program cannot
        // open it for reading.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
    }
    // The server has 4.10, so an unreadable file taken for version zero, or for an old one, would
    // bring up the offer.
    rig.serveUpdate(newProgram());
    const QString designed = rig.display.window();
    // Finishing at all shows that a pipe was not waited on.
    rig.runCheck();

    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    // One message names the file; no question is asked.
    QCOMPARE(rig.boxes.shown().size(), 1);
    QVERIFY2(rig.boxes.last().prompt.contains(u'"' + path + u'"'), qPrintable(rig.boxes.last().prompt));
    QVERIFY(!rig.boxes.last().prompt.contains(QStringLiteral("Available")));
    QCOMPARE(rig.closedForUpdate, 0);
    QVERIFY(rig.display.infoText() != QStringLiteral("Updated Version is Available!"));
    QCOMPARE(rig.display.window(), designed);
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), kOldProgram);
    rig.clock.advance(5000);
    QVERIFY(rig.display.doneCaptions.isEmpty());
}

void tst_UpdateCheck::noNewerVersion_data() {
    QTest::addColumn<Response>("response");
    QTest::addColumn<QString>("serverVersion");
    QTest::newRow("same version") << LocalHttpServer::ok("Version=4.00\r\n") << "4.00";
    QTest::newRow("older version") << LocalHttpServer::ok("Version=3.9\r\n") << "3.9";
    // A web page in place of the description has no Version line: no version is no update.
    QTest::newRow("web page, status 200")
        << LocalHttpServer::html("<html><body><h1>Welcome</h1></body></html>") << "";
}

void tst_UpdateCheck::noNewerVersion() {
    QFETCH(Response, response);
    QFETCH(QString, serverVersion);
    UpdateRig rig(UpdateRig::Program::Updater);
    rig.server.serve(kDescriptionPath, response);
    rig.runCheck();

    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    // The downloaded description replaces the stored one once the download succeeds, even if it is
    // a web page; a failed download keeps the old file.
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/SOLVUpdate.inf")), response.body);
    QCOMPARE(rig.check->serverVersion(), serverVersion);
    QCOMPARE(rig.check->installedVersion(), QStringLiteral("4.00"));
    QVERIFY(rig.boxes.shown().isEmpty());
    QCOMPARE(rig.display.infoText(), QStringLiteral("There are no Updates Available!"));
    QCOMPARE(rig.display.colour[1], UpdateCheck::kRed);
    QCOMPARE(rig.display.look[1], 3);
    QCOMPARE(rig.display.mainText(), QStringLiteral("Version Check is Done!"));
    QCOMPARE(rig.display.progress, 0);
    QVERIFY(rig.display.checkEnabled);
    QCOMPARE(rig.check->statusText(), QStringLiteral("Version Check is Complete."));
    // This outcome does not start the Done button blinking, and the seconds are back at 0.
    rig.clock.advance(5000);
    QVERIFY(rig.display.doneCaptions.isEmpty());
    QCOMPARE(rig.check->downloadSeconds(), 0);
}

void tst_UpdateCheck::mainProgramAsksAndNoCancels() {
    UpdateRig rig(UpdateRig::Program::Main);
    rig.serveUpdate(newProgram());
    // Answers the first box. The second, which reports the cancellation, shows up in shown() as
    // well.
    rig.boxes.answerNext(MsgBoxAnswer::No);
    // Runs for both boxes, so the offer stays on show until the cancellation box is closed too.
    rig.boxes.whileOpen([&](const MessageBoxRequest&) {
        // The result is on show while the question is asked.
        QCOMPARE(rig.display.infoText(), QStringLiteral("Updated Version is Available!"));
        QCOMPARE(rig.display.colour[1], UpdateCheck::kGreen);
        QCOMPARE(rig.display.progress, 3);
    });
    rig.runCheck();

    QCOMPARE(rig.boxes.shown().size(), 2);
    const MessageBoxRequest& question = rig.boxes.shown()[0];
    QCOMPARE(question.title,
             QStringLiteral("Velquin Intelligence - Close Velquin Solvanti and Update your System?"));
    QCOMPARE(question.prompt,
             QStringLiteral("Updated Version of Velquin Solvanti is Available!\r\n") + QString(74, u'-') +
                 QStringLiteral(
                     "\r\nSolvanti Fernwick is an independent application and will load as a separate "
                     "program!\r\nIn order to avoid control conflicts Velquin Solvanti must shut "
                     "down!\r\n\r\nIt is also recommended to Reset Marklin's Digital System!\r\n(Turn "
                     "OFF and ON After update is complete)\r\n\r\nDo you want to close Velquin Solvanti "
                     "and Run Fernwick?\r\nThis operation will update your system to the recent version "
                     "of Velquin Solvanti!\r\n"));
    // The default button is the second, No, so pressing Enter does not close the main program. The
    // mask leaves out the other style bits.
    QCOMPARE(question.style & (MsgBoxStyle::ButtonMask | MsgBoxStyle::DefaultMask),
             MsgBoxStyle::YesNo | MsgBoxStyle::DefaultButton2);
    QCOMPARE(question.cursorFile, rig.cursor(QStringLiteral("delBlue.ani")));
    const MessageBoxRequest& canceled = rig.boxes.shown()[1];
    QCOMPARE(canceled.title, QStringLiteral("Velquin Solvanti - System Update was Canceled!"));
    QCOMPARE(canceled.prompt, QString(16, u' ') + QStringLiteral("System Update was Canceled!\r\n"));
    QCOMPARE(canceled.cursorFile, rig.cursor(QStringLiteral("digitalAddress.ani")));

    QCOMPARE(rig.closedForUpdate, 0);
    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    QCOMPARE(rig.display.mainText(), QStringLiteral("Fernwick"));
    QCOMPARE(rig.display.infoText(), QStringLiteral("Update Canceled!"));
    QCOMPARE(rig.display.progress, 0);
    QVERIFY(rig.display.checkEnabled);
    QVERIFY(!rig.display.running);

    // Done blinks 16 times in 4 s and stays "Done"; the panels' looks go back and the headline turns black.
    rig.display.colour[0] = UpdateCheck::kRed;
    // The headline was set to red by hand above so that its turn to black can be seen. 16 blinks
    // in 4000 ms make one every 250 ms.
    rig.clock.advance(4000);
    QCOMPARE(rig.display.doneCaptions, blinks());
    QCOMPARE(rig.display.colour[0], UpdateCheck::kBlack);
    QCOMPARE(rig.display.look[0], 0);
    QCOMPARE(rig.display.look[1], 0);
    // Eight more blinks would fit in these 2 s; the unchanged count shows that the blinking has
    // stopped.
    rig.clock.advance(2000);
    QCOMPARE(rig.display.doneCaptions.size(), UpdateCheck::kBlinkTicks);

    // A new check runs, and the seconds count in it.
    rig.boxes.answerNext(MsgBoxAnswer::No);
    // With the description stalled the check stays under way, so its seconds can be counted.
    rig.server.serve(kDescriptionPath, LocalHttpServer::stall());
    rig.check->cmdUpdateCheck_Click();
    // The server still lists the request of the first check, so the second one makes two. The
    // clock is moved once it has arrived.
    QVERIFY(QTest::qWaitFor([&] { return rig.server.requests().size() == 2; }, 10000));
    rig.clock.advance(2000);
    QCOMPARE(rig.check->downloadSeconds(), 2);
}

// Yes closes the main program for the update, unless the user keeps it at the question about a route's
// unsaved edits: then the window goes back to what it showed before the check, and a new check can run.
void tst_UpdateCheck::mainProgramYesClosesForTheUpdate_data() {
    QTest::addColumn<bool>("closes");
    QTest::newRow("closes") << true;
    QTest::newRow("kept by the user") << false;
}

void tst_UpdateCheck::mainProgramYesClosesForTheUpdate() {
    QFETCH(bool, closes);
    UpdateRig rig(UpdateRig::Program::Main);
    rig.closes = closes;
    rig.serveUpdate(newProgram());
    const QString designed = rig.display.window();
    rig.boxes.answerNext(MsgBoxAnswer::Yes);
    rig.runCheck();
    QCOMPARE(rig.closedForUpdate, 1);
    QCOMPARE(rig.boxes.shown().size(), 1);
    // The main program downloads nothing more: the update program installs.
    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), kOldProgram);
    const int seconds = rig.check->downloadSeconds();
    rig.clock.advance(4000);
    // When closing goes ahead, Done blinks. A refusal is handled like a failed check: the window
    // is put back and nothing blinks.
    QCOMPARE(rig.display.doneCaptions, closes ? blinks() : QStringList{});
    if (closes) return;

    QCOMPARE(rig.display.window(), designed);
    QCOMPARE(rig.check->statusText(), QStringLiteral("Idle"));
    QCOMPARE(rig.check->downloadSeconds(), seconds);
    rig.boxes.answerNext(MsgBoxAnswer::Yes);
    rig.closes = true;
    rig.runCheck();
    QCOMPARE(rig.closedForUpdate, 2);
}

// ---- the update program ----

void tst_UpdateCheck::updaterNoLeavesTheFilesAndOtherAnswersOnlyBlink() {
    UpdateRig rig(UpdateRig::Program::Updater);
    rig.serveUpdate(newProgram());
    rig.boxes.answerNext(MsgBoxAnswer::No);
    rig.runCheck();
    QCOMPARE(rig.boxes.shown().size(), 2);
    const MessageBoxRequest& question = rig.boxes.shown()[0];
    QCOMPARE(question.title, QStringLiteral("Velquin Intelligence Solvanti - Update Now?"));
    QCOMPARE(question.prompt,
             QStringLiteral("Updated Version of Velquin Solvanti is Available!\r\n") + QString(74, u'-') +
                 QStringLiteral(
                     "\r\nPlease Re-Start your computer after the Update is Completed!\r\nIt is also "
                     "recommended to Reset Marklin's Digital System!\r\n(Turn OFF and ON)\r\n\r\nDo you "
                     "want to update Velquin Intelligence Automation now?\r\n"));
    QCOMPARE(question.cursorFile, rig.cursor(QStringLiteral("globe.ani")));
    const MessageBoxRequest& canceled = rig.boxes.shown()[1];
    QCOMPARE(canceled.title, QStringLiteral("Velquin Intelligence Solvanti - System Update was Canceled!"));
    QCOMPARE(canceled.prompt,
             QStringLiteral("System Update was Canceled!\r\n\r\nPlease Re-Start Velquin Intelligence "
                            "Solvanti!\r\n\r\n"));
    // The question comes before the program is downloaded, so a No leaves nothing to undo.
    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), kOldProgram);
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/CurrentVersion.inf")), kInstalled);
    QCOMPARE(rig.display.infoText(), QStringLiteral("Update Canceled!"));
    QVERIFY(rig.display.checkEnabled);
    rig.clock.advance(4000);
    QCOMPARE(rig.display.doneCaptions, blinks());

    // An answer that is neither Yes nor No (the box closed another way) only starts the blinking.
    UpdateRig other(UpdateRig::Program::Updater);
    other.serveUpdate(newProgram());
    // 0 is neither of the two answers. One box is expected, without the cancellation message, and
    // the offer stays in the window with the check button still disabled.
    other.boxes.answerNext(0);
    other.runCheck();
    QCOMPARE(other.boxes.shown().size(), 1);
    QCOMPARE(other.display.infoText(), QStringLiteral("Updated Version is Available!"));
    QVERIFY(!other.display.checkEnabled);
    other.clock.advance(4000);
    QCOMPARE(other.display.doneCaptions, blinks());
    QCOMPARE(other.file(QStringLiteral("Solvanti")), kOldProgram);
}

void tst_UpdateCheck::updaterInstallsProgramThenVersionFile() {
    UpdateRig rig(UpdateRig::Program::Updater);
    const QByteArray program = newProgram();
    rig.serveUpdate(program);
    // The program is fetched through a redirect on the same server.
    rig.server.serve(kProgramPath, LocalHttpServer::redirect("/files/Solvanti-4.10"));
    // The target names no host, so it stays on the update server. Both paths appear in the
    // expected requests, the redirect and its target.
    rig.server.serve(QStringLiteral("/files/Solvanti-4.10"), LocalHttpServer::ok(program));
    rig.boxes.answerNext(MsgBoxAnswer::Yes);
    rig.boxes.whileOpen([&](const MessageBoxRequest& box) {
        // The callback also runs for the question, where the install has not begun, so it picks
        // out the success box by its title.
        if (!box.title.contains(QStringLiteral("Update completed"))) return;
        // The success message comes once both files are in place.
        QCOMPARE(rig.display.progress, 100);
        QCOMPARE(rig.display.max, 100);
        QCOMPARE(rig.display.infoText(), QStringLiteral("Update completed Successfully!"));
        QCOMPARE(rig.display.mainText(), QStringLiteral("System Update is Complete!"));
    });
    rig.runCheck();

    QCOMPARE(rig.server.requests(),
             paths({kDescriptionPath, kProgramPath, QStringLiteral("/files/Solvanti-4.10"), kVersionPath}));
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), program);
    QVERIFY(QFileInfo(rig.folder.file(QStringLiteral("Solvanti"))).isExecutable());
    // backupPath adds ".bak" to what it is given, so a relative name works as well as a full path.
    QCOMPARE(rig.file(ProgramInstall::backupPath(QStringLiteral("Solvanti"))), kOldProgram);
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/CurrentVersion.inf")), kNewVersion);
    // Three files and nothing hidden: the downloads leave no temporary file in the program folder.
    QCOMPARE(QDir(rig.folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList(
                 {QStringLiteral("Solvanti"), QStringLiteral("Solvanti.bak"), QStringLiteral("site.inf")}));

    QCOMPARE(rig.boxes.shown().size(), 2);
    const MessageBoxRequest& success = rig.boxes.shown()[1];
    QCOMPARE(success.title, QStringLiteral("Velquin Intelligence Solvanti- Update completed Successfully!"));
    QCOMPARE(
        success.prompt,
        QStringLiteral(
            "Update completed Successfully!\r\n\r\nPlease Re-Start Velquin Intelligence Solvanti!\r\n\r\n"));
    QCOMPARE(success.cursorFile, rig.cursor(QStringLiteral("fail.ani")));
    // Once the success box is closed the headline changes from "System Update is Complete!" to the
    // hint to exit.
    QCOMPARE(rig.display.mainText(), QStringLiteral("Click Here to Exit -->"));
    QCOMPARE(rig.display.colour[0], UpdateCheck::kRed);
    QCOMPARE(rig.display.look[0], 3);
    QCOMPARE(rig.display.look[1], 0);
    QCOMPARE(rig.display.status[1], QStringLiteral("Fernwick is Complete!"));
    QVERIFY(rig.display.checkEnabled);
    QVERIFY(!rig.display.running);
    QCOMPARE(rig.check->statusText(), QStringLiteral("Updating System, Please Wait..."));

    rig.clock.advance(4000);
    QCOMPARE(rig.display.doneCaptions, blinks());
    QCOMPARE(rig.display.colour[0], UpdateCheck::kBlack);
    QCOMPARE(rig.display.look[0], 0);
    QCOMPARE(rig.check->downloadSeconds(), 0);

    // The next check finds the versions equal.
    rig.server.clearRequests();
    // The server still describes 4.10, which the installed version file now says too, so no new
    // box appears.
    rig.runCheck();
    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    QCOMPARE(rig.display.infoText(), QStringLiteral("There are no Updates Available!"));
    QCOMPARE(rig.boxes.shown().size(), 2);
}

void tst_UpdateCheck::failedInstallLeavesTheOldProgramAndVersion_data() {
    QTest::addColumn<QByteArray>("description");
    QTest::addColumn<Response>("program");
    QTest::addColumn<Response>("version");
    QTest::addColumn<bool>("stalls");
    // How far each failure gets: two requests if the program fails, three if the version file
    // does. Stopping too early and going on too far both fail the test.
    QTest::addColumn<QStringList>("requests");

    const QByteArray program = newProgram();
    const QByteArray described = descriptionFor(program);
    const Response version = LocalHttpServer::ok(kNewVersion);
    const QStringList twoRequests = paths({kDescriptionPath, kProgramPath});
    const QStringList allRequests = paths({kDescriptionPath, kProgramPath, kVersionPath});
    QTest::newRow("404") << described << LocalHttpServer::status(404) << version << false << twoRequests;
    QTest::newRow("500") << described << LocalHttpServer::status(500) << version << false << twoRequests;
    QTest::newRow("body cut short") << described << LocalHttpServer::cutShort(program, 40) << version << false
                                    << twoRequests;
    QTest::newRow("empty body") << described << LocalHttpServer::ok(QByteArray()) << version << false
                                << twoRequests;
    // The download itself succeeds, but the page does not match the digest in the description.
    QTest::newRow("web page, status 200")
        << described << LocalHttpServer::html("<html><body>Sorry</body></html>") << version << false
        << twoRequests;
    // The description was made for longer bytes, so a program that is otherwise good fails on its
    // digest.
    QTest::newRow("wrong digest") << descriptionFor(program + "tampered") << LocalHttpServer::ok(program)
                                  << version << false << twoRequests;
    // The new version is still offered, and the program still fetched, but without a SHA256 line
    // it is not installed.
    QTest::newRow("no digest") << QByteArray("Version=4.10\r\nFilesize1=1000.5\r\nFilesize2=1 MB\r\n")
                               << LocalHttpServer::ok(program) << version << false << twoRequests;
    QTest::newRow("server stalls") << described << LocalHttpServer::stall() << version << true << twoRequests;
    QTest::newRow("redirect to another server")
        << described << LocalHttpServer::redirect("http://127.0.0.2:9/Solvanti.exe") << version << false
        << twoRequests;
    // Nothing is replaced until both files are in hand and checked.
    QTest::newRow("version file 404")
        << described << LocalHttpServer::ok(program) << LocalHttpServer::status(404) << false << allRequests;
    QTest::newRow("version file cut short")
        << described << LocalHttpServer::ok(program) << LocalHttpServer::cutShort(kNewVersion, 5) << false
        << allRequests;
    QTest::newRow("version file a web page")
        << described << LocalHttpServer::ok(program)
        << LocalHttpServer::html("<html><body>Sorry</body></html>") << false << allRequests;
    // Complete and well formed, but the description says 4.10; installing it would record a
    // version other than the program's.
    QTest::newRow("version file of another version")
        << described << LocalHttpServer::ok(program) << LocalHttpServer::ok("Version=4.20\r\n") << false
        << allRequests;
}

void tst_UpdateCheck::failedInstallLeavesTheOldProgramAndVersion() {
    QFETCH(QByteArray, description);
    QFETCH(Response, program);
    QFETCH(Response, version);
    QFETCH(bool, stalls);
    QFETCH(QStringList, requests);
    UpdateRig rig(UpdateRig::Program::Updater);
    rig.server.serve(kDescriptionPath, LocalHttpServer::ok(description));
    rig.server.serve(kProgramPath, program);
    rig.server.serve(kVersionPath, version);
    rig.boxes.answerNext(MsgBoxAnswer::Yes);
    const QString designed = rig.display.window();
    rig.check->cmdUpdateCheck_Click();
    // Waits for the request for the program. Otherwise the stall could be timed while the
    // description is still being fetched.
    QVERIFY(QTest::qWaitFor([&] { return rig.server.requests().size() >= 2; }, 10000));
    rig.settle(stalls);

    QCOMPARE(rig.server.requests(), requests);
    QCOMPARE(rig.boxes.prompts().size(), 2);
    QCOMPARE(rig.boxes.prompts()[1], QString::fromLatin1(kDownloadFailed));
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/CurrentVersion.inf")), kInstalled);
    // The new description was stored by the check that succeeded; it does not count as installed,
    // since CurrentVersion.inf still says 4.00.
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/SOLVUpdate.inf")), description);
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), kOldProgram);
    // There is no Solvanti.bak because nothing was replaced, and the failed downloads leave no
    // temporary file.
    QCOMPARE(QDir(rig.folder.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
             QStringList({QStringLiteral("Solvanti"), QStringLiteral("site.inf")}));
    // After the error the window is as it was before the check.
    QCOMPARE(rig.display.window(), designed);
    QCOMPARE(rig.check->statusText(), QStringLiteral("Idle"));
    const int seconds = rig.check->downloadSeconds();
    rig.clock.advance(5000);
    QCOMPARE(rig.check->downloadSeconds(), seconds);
    QVERIFY(rig.display.doneCaptions.isEmpty());

    // The next check offers the update again.
    rig.boxes.answerNext(MsgBoxAnswer::No);
    // The installed version is unchanged, so 4.10 is still newer. Index 2 below is the third box,
    // after the first question and its error.
    rig.runCheck();
    QCOMPARE(rig.boxes.shown()[2].title, QStringLiteral("Velquin Intelligence Solvanti - Update Now?"));
}

void tst_UpdateCheck::versionFileFailingOnceNeverCostsTheOriginalProgram() {
    UpdateRig rig(UpdateRig::Program::Updater);
    const QByteArray program = newProgram();
    rig.serveUpdate(program);
    // Replaces the good answer set by serveUpdate, so the program arrives and the version file
    // does not.
    rig.server.serve(kVersionPath, LocalHttpServer::status(404));
    rig.boxes.answerNext(MsgBoxAnswer::Yes);
    rig.runCheck();
    QCOMPARE(rig.server.requests(), paths({kDescriptionPath, kProgramPath, kVersionPath}));
    QCOMPARE(rig.boxes.prompts().last(), QString::fromLatin1(kDownloadFailed));
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), kOldProgram);
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/CurrentVersion.inf")), kInstalled);

    // The retry installs both, and the original program is the backup.
    rig.server.serve(kVersionPath, LocalHttpServer::ok(kNewVersion));
    rig.boxes.answerNext(MsgBoxAnswer::Yes);
    rig.runCheck();
    QCOMPARE(rig.boxes.shown().last().title,
             QStringLiteral("Velquin Intelligence Solvanti- Update completed Successfully!"));
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), program);
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/CurrentVersion.inf")), kNewVersion);
    // Had the first attempt put the program in place, the second might have backed up 4.10 over
    // the original. The backup shows that it did not.
    QCOMPARE(rig.file(ProgramInstall::backupPath(QStringLiteral("Solvanti"))), kOldProgram);
}

void tst_UpdateCheck::failureAfterAnInstallDoesNotShowItsSuccess_data() {
    QTest::addColumn<QString>("failing");  // the download that fails in the second attempt
    QTest::newRow("the check") << kDescriptionPath;
    QTest::newRow("the program") << kProgramPath;
    QTest::newRow("the version file") << kVersionPath;
}

void tst_UpdateCheck::failureAfterAnInstallDoesNotShowItsSuccess() {
    QFETCH(QString, failing);
    UpdateRig rig(UpdateRig::Program::Updater);
    const QByteArray program = newProgram();
    rig.serveUpdate(program);
    const QString designed = rig.display.window();
    rig.boxes.answerNext(MsgBoxAnswer::Yes);
    rig.runCheck();
    QCOMPARE(rig.display.infoText(), QStringLiteral("Update completed Successfully!"));

    // A newer version comes out while the window is open, and its update fails.
    const QByteArray newer = program + " 4.20";
    // The new bytes keep the valid header and get their own digest, so nothing but the download
    // chosen by the row can fail.
    rig.server.serve(kDescriptionPath, LocalHttpServer::ok(descriptionFor(newer, "4.20")));
    rig.server.serve(kProgramPath, LocalHttpServer::ok(newer));
    rig.server.serve(kVersionPath, LocalHttpServer::ok("Version=4.20\r\n"));
    // Comes after the three good answers because it has to replace one of them.
    rig.server.serve(failing, LocalHttpServer::status(404));
    // If the check itself fails no question is asked, and a queued answer would be left over.
    if (failing != kDescriptionPath) rig.boxes.answerNext(MsgBoxAnswer::Yes);
    rig.runCheck();

    QCOMPARE(rig.boxes.prompts().last(), QString::fromLatin1(kDownloadFailed));
    // Back to the window as designed, not to the success of the first install. An earlier result
    // of no update is put back instead; see failedCheckKeepsTheOldFilesAndPutsTheWindowBack.
    QCOMPARE(rig.display.window(), designed);
    QCOMPARE(rig.check->statusText(), QStringLiteral("Idle"));
    // The first install stays, its backup with it.
    QCOMPARE(rig.file(QStringLiteral("Solvanti")), program);
    // The backup is still the original: the failed second update did not replace it with 4.10.
    QCOMPARE(rig.file(ProgramInstall::backupPath(QStringLiteral("Solvanti"))), kOldProgram);
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/CurrentVersion.inf")), kNewVersion);
}

// ---- timers, refusals and missing files ----

void tst_UpdateCheck::timersTickWhileTheServerIsSlow() {
    UpdateRig rig(UpdateRig::Program::Updater);
    rig.server.serve(kDescriptionPath, LocalHttpServer::stall());
    // The clock moves about 100 s in this test before the timeout is wanted, so the limit is set
    // to 200 s of virtual time.
    rig.check->transfer().setStallTimeout(200000);
    rig.clock.advance(100);
    QCOMPARE(rig.display.status[0], QStringLiteral("Status: Idle"));
    rig.check->cmdUpdateCheck_Click();
    QVERIFY(QTest::qWaitFor([&] { return rig.server.openConnections() == 1; }, 10000));

    rig.clock.advance(3000);
    QCOMPARE(rig.display.status[0], QStringLiteral("Status: Checking for updated version..."));
    QCOMPARE(rig.display.status[1], QStringLiteral("Download Time: 3 Seconds"));
    QCOMPARE(rig.check->downloadSeconds(), 3);
    QCOMPARE(rig.display.progress, 3);
    // 99 is passed over.
    rig.clock.advance(95000);
    // 3 + 95 = 98. The next second goes straight to 100, so from there the count runs one ahead of
    // the clock: 100 seconds after the start it says 101.
    QCOMPARE(rig.check->downloadSeconds(), 98);
    rig.clock.advance(1000);
    QCOMPARE(rig.check->downloadSeconds(), 100);
    QCOMPARE(rig.display.status[1], QStringLiteral("Download Time: 100 Seconds"));
    QCOMPARE(rig.display.progress, 100);
    rig.clock.advance(1000);
    QCOMPARE(rig.check->downloadSeconds(), 101);

    // A further 200 s with nothing received passes the timeout and ends the check as a failed
    // download.
    rig.clock.advance(200000);
    QVERIFY(!rig.check->transfer().StillExecuting());
    QCOMPARE(rig.display.status[0], QStringLiteral("Status: Idle"));
    QCOMPARE(rig.boxes.prompts(), QStringList(QString::fromLatin1(kDownloadFailed)));
}

void tst_UpdateCheck::secondCheckWhileOneRunsIsRefused() {
    UpdateRig rig(UpdateRig::Program::Updater);
    rig.server.serve(kDescriptionPath, LocalHttpServer::ok("Version=4.00\r\n"));
    rig.check->cmdUpdateCheck_Click();
    // Taken while the first download is under way, since the window must still show that check
    // after the refused click.
    const QString checking = rig.display.window();
    // A second click before the first download is back: refused without a word, as a failed download,
    // which leaves the window as it was: the first check's.
    rig.check->cmdUpdateCheck_Click();
    QVERIFY(rig.boxes.shown().isEmpty());
    QCOMPARE(rig.display.window(), checking);
    QCOMPARE(rig.display.progress, 1);
    rig.settle();
    QCOMPARE(rig.server.requests(), paths({kDescriptionPath}));
    QVERIFY(rig.boxes.shown().isEmpty());
    // The first check still comes to its result.
    QCOMPARE(rig.display.infoText(), QStringLiteral("There are no Updates Available!"));
}

void tst_UpdateCheck::missingUpdateFolderReadsAsVersionZero() {
    UpdateRig rig(UpdateRig::Program::Updater);
    // Takes the installed version file and the stored description away with the folder.
    QVERIFY(QDir(rig.folder.file(QStringLiteral("FernwickDir"))).removeRecursively());
    // 0.5 is below the 4.00 installed elsewhere but above zero, so the offer shows that a missing
    // version counts as zero.
    rig.server.serve(kDescriptionPath, LocalHttpServer::ok("Version=0.5\r\n"));
    rig.boxes.answerNext(MsgBoxAnswer::No);
    rig.runCheck();
    QCOMPARE(rig.check->installedVersion(), QString());
    // The check creates the folder again to store the description.
    QCOMPARE(rig.file(QStringLiteral("FernwickDir/SOLVUpdate.inf")), QByteArray("Version=0.5\r\n"));
    QCOMPARE(rig.boxes.shown()[0].title, QStringLiteral("Velquin Intelligence Solvanti - Update Now?"));
}

QTEST_MAIN(tst_UpdateCheck)
#include "tst_UpdateCheck.moc"
