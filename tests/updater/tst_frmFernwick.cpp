/*
 * Drives the update window with simulated mouse clicks against a local HTTP server and checks what
 * its controls and message boxes show before, during and after a check. Each test builds a
 * WindowRig, which prepares the program folder, shows the window and finds controls by name. A
 * test registers the server's answers first, then clicks, then runs the event loop until the
 * transfer has ended or the server's connection count is as expected. Those waits use real time,
 * while the window's own time moves when a test advances the virtual clock.
 */
#include <QCryptographicHash>
#include <QLabel>
#include <QtTest>

#include "CoolProgressBar.h"
#include "DownloadFile.h"
#include "LocalHttpServer.h"
#include "MorphButton.h"
#include "RecordingMessageBox.h"
#include "TestProgramFolder.h"
#include "TransferControl.h"
#include "UpdateCheck.h"
#include "UpdatePanel.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "WindowInstance.h"
#include "frmFernwick.h"

namespace {

const QString kDescriptionPath = QStringLiteral("/fernwick/solv/SOLVUpdate.inf");
const QString kProgramPath = QStringLiteral("/fernwick/solv/Solvanti.exe");
const QString kVersionPath = QStringLiteral("/fernwick/solv/CurrentVersion.inf");

// A program of this machine as far as the install can tell, and the description that offers it.
QByteArray newProgram() {
    // On Linux this path opens the running test program itself, so the first bytes are a genuine
    // executable header for this machine.
    QFile self(QStringLiteral("/proc/self/exe"));
    // QVERIFY contains a plain return and cannot be used in a function that returns a value, so a
    // failure here ends the whole run.
    if (!self.open(QIODevice::ReadOnly)) qFatal("cannot read the running program");
    return self.read(64) + "the new program";
}

QByteArray descriptionFor(const QByteArray& program) {
    return "Version=4.10\r\nSHA256=" + QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex() +
           "\r\n";
}

// The update window with a private program folder, the update server on 127.0.0.1 and the virtual clock.
struct WindowRig {
    // Members are built in this order and destroyed in reverse. The window comes last so that the
    // clock, message boxes, server and folder exist before it and outlive it.
    VirtualClock clock;
    RecordingMessageBox boxes;
    LocalHttpServer server;
    TestProgramFolder folder{false};
    WindowInstance<frmFernwick> window;

    // The window is given a function that creates it, not a finished object. The body writes the
    // folder's files before it uses the window for the first time.
    explicit WindowRig(bool mainProgram = false)
        : window([mainProgram] {
              return new frmFernwick(mainProgram ? UpdateProgram::mainProgram([] { return true; })
                                                 : UpdateProgram::updater());
          }) {
        // The server's address is known only at run time, so the file that points the program to
        // it has to be written here.
        folder.write(QStringLiteral("site.inf"), "UpdateServer=" + server.address().toLatin1() + "\r\n");
        // This is the installed version the checks start from: a server offering 4.00 has nothing
        // new, one offering 4.10 does.
        folder.write(QStringLiteral("FernwickDir/CurrentVersion.inf"), "Version=4.00\r\n");
        folder.write(QStringLiteral("FernwickDir/SOLVUpdate.inf"), "Version=4.00\r\n");
        window->show();
    }
    ~WindowRig() {
        window.unload();
        // Objects passed to deleteLater normally wait for the event loop. Sending their events
        // here deletes them while the clock, server and folder still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    template <typename Control>
    Control& control(const char* name) {
        return windowControl<Control>(*window.get(), name);
    }
    // Without a position QTest clicks the centre of the widget.
    void click(const char* name) { QTest::mouseClick(&control<MorphButton>(name), Qt::LeftButton); }
    // What a failed check gives back: the panels, the progress bar, the check button and the logo.
    QString controls() {
        // The state is gathered into one string, so a single QCOMPARE covers every part of it and
        // a failure prints both versions in full.
        auto panel = [&](const char* name) {
            const UpdatePanel& shown = control<UpdatePanel>(name);
            // Passing the texts in one arg call fills the markers in a single pass, so a panel
            // text that itself contains "%3" would stay as it is.
            return QStringLiteral("%1 \"%2\" colour %3 look %4 | ")
                .arg(QString::fromLatin1(name), shown.text(), QString::number(shown.textColour()),
                     QString::number(shown.look()));
        };
        const CoolProgressBar& progress = control<CoolProgressBar>("ProgressBar1");
        return panel("MainPanel") + panel("InfoPanel") +
               QStringLiteral("progress %1 of %2..%3 | check %4 | logo %5")
                   .arg(QString::number(progress.Value()), QString::number(progress.Min()),
                        QString::number(progress.Max()),
                        control<MorphButton>("cmdUpdateCheck").Enabled() ? QStringLiteral("enabled")
                                                                         : QStringLiteral("disabled"),
                        control<MorphButton>("UpdateLogo").Value() ? QStringLiteral("pressed")
                                                                   : QStringLiteral("raised"));
    }
};

}  // namespace

class tst_frmFernwick : public QObject {
    Q_OBJECT
private slots:
    void showsTheProgramsDesign();
    void showsWhatTheCheckDecides();
    void failedCheckOrInstallGivesTheControlsBack_data();
    void failedCheckOrInstallGivesTheControlsBack();
    void doneDuringADownloadClosesWithoutATrace();
};

// Compares the freshly shown window with its expected texts, colours and ranges, then does the
// same for the parts that differ in the main program's window. The final loop takes direct
// children only, because geometry() is relative to the parent and can be compared with the
// window's rect for them alone.
void tst_frmFernwick::showsTheProgramsDesign() {
    WindowRig rig;
    QCOMPARE(rig.window->windowTitle(), QStringLiteral(" Velquin Intelligence - Solvanti Fernwick"));
    QCOMPARE(rig.control<UpdatePanel>("MainPanel").text(), QStringLiteral("Fernwick"));
    QCOMPARE(rig.control<UpdatePanel>("InfoPanel").text(), QStringLiteral("Update Information"));
    QCOMPARE(rig.control<UpdatePanel>("InfoPanel").toolTip(), QStringLiteral("Update Information Panel"));
    QCOMPARE(rig.control<MorphButton>("cmdUpdateCheck").Caption(), QStringLiteral("Check for Updates"));
    QVERIFY(!rig.control<MorphButton>("cmdUpdateCheck").PictureNormal().isNull());
    QVERIFY(!rig.control<MorphButton>("cmdUpdateCheck").PictureOver().isNull());
    QCOMPARE(rig.control<MorphButton>("cmdDone").Caption(), QStringLiteral("Done"));
    QVERIFY(!rig.control<MorphButton>("UpdateLogo").Value());

    CoolProgressBar& progress = rig.control<CoolProgressBar>("ProgressBar1");
    QCOMPARE(progress.Value(), 0);
    QCOMPARE(progress.Max(), 3);
    QCOMPARE(progress.Color1(), 0xFFC0C0u);
    QCOMPARE(progress.Color2(), 0xC00000u);
    QCOMPARE(progress.BorderStyle(), 1);
    QCOMPARE(progress.toolTip(), QStringLiteral("Update Progress"));

    // The main program's window differs only where its program says.
    frmFernwick main(UpdateProgram::mainProgram([] { return true; }));
    CoolProgressBar& mainProgress = windowControl<CoolProgressBar>(main, "ProgressBar1");
    QCOMPARE(mainProgress.Max(), 100);
    QCOMPARE(mainProgress.Color2(), 0xFF0000u);
    QCOMPARE(mainProgress.toolTip(), QString());
    // Every control fits the window.
    for (QWidget* child : main.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY2(main.rect().contains(child->geometry()), qPrintable(child->objectName()));
}

void tst_frmFernwick::showsWhatTheCheckDecides() {
    WindowRig rig;
    rig.server.serve(kDescriptionPath, LocalHttpServer::ok("Version=4.00\r\n"));
    // The clock counts in milliseconds: in the last test, advancing it by 2000 reads as 2 Seconds.
    rig.clock.advance(100);
    QCOMPARE(rig.control<QLabel>("StatusBar1Panel1").text(), QStringLiteral("Status: Idle"));

    rig.click("cmdUpdateCheck");
    // Nothing waits between the click and these checks, so the busy look has to be set by the
    // click itself, before the server's answer is handled.
    QVERIFY(!rig.control<MorphButton>("cmdUpdateCheck").Enabled());
    QVERIFY(rig.control<MorphButton>("UpdateLogo").Value());
    QCOMPARE(rig.control<UpdatePanel>("MainPanel").text(), QStringLiteral("Updated Version Check"));
    QCOMPARE(rig.control<CoolProgressBar>("ProgressBar1").Value(), 1);
    // qWaitFor runs the event loop, which the transfer needs to make progress, and returns as soon
    // as the condition holds; 10000 ms is just the upper limit.
    QVERIFY(QTest::qWaitFor([&] { return !rig.window->check().transfer().StillExecuting(); }, 10000));

    const UpdatePanel& info = rig.control<UpdatePanel>("InfoPanel");
    // The server offers 4.00 and 4.00 is installed. Equal versions are not newer, so the check
    // ends without an offer.
    QCOMPARE(info.text(), QStringLiteral("There are no Updates Available!"));
    QCOMPARE(info.textColour(), UpdateCheck::kRed);
    QCOMPARE(info.look(), 3);
    QCOMPARE(rig.control<UpdatePanel>("MainPanel").text(), QStringLiteral("Version Check is Done!"));
    QCOMPARE(rig.control<CoolProgressBar>("ProgressBar1").Value(), 0);
    QVERIFY(rig.control<MorphButton>("cmdUpdateCheck").Enabled());
    QVERIFY(rig.boxes.shown().isEmpty());
}

void tst_frmFernwick::failedCheckOrInstallGivesTheControlsBack_data() {
    QTest::addColumn<bool>("mainProgram");
    QTest::addColumn<bool>("descriptionFails");  // else the program's download fails after Yes
    QTest::newRow("main program, check fails") << true << true;
    QTest::newRow("Fernwick, check fails") << false << true;
    QTest::newRow("Fernwick, install fails") << false << false;
}

// Takes the state of the controls before the click, while the error box is open and after the
// failure. The first and last must be equal; the middle one proves that the controls had really
// changed in between.
void tst_frmFernwick::failedCheckOrInstallGivesTheControlsBack() {
    QFETCH(bool, mainProgram);
    QFETCH(bool, descriptionFails);
    WindowRig rig(mainProgram);
    const QByteArray program = newProgram();
    // With status 500 the check itself fails. Otherwise 4.10 is offered over 4.00, the queued Yes
    // accepts it, and the 404 below makes the program's download fail.
    rig.server.serve(kDescriptionPath, descriptionFails ? LocalHttpServer::status(500)
                                                        : LocalHttpServer::ok(descriptionFor(program)));
    rig.server.serve(kProgramPath, LocalHttpServer::status(404));
    // The answer must be queued before the click, because the question opens while the test is
    // busy waiting.
    if (!descriptionFails) rig.boxes.answerNext(MsgBoxAnswer::Yes);
    const QString before = rig.controls();
    QString during;
    rig.boxes.whileOpen([&](const MessageBoxRequest& box) {
        // The install row also brings up a question; matching the prompt keeps its state out of
        // the snapshot.
        if (box.prompt == QString::fromLatin1(kDownloadFailed)) during = rig.controls();
    });
    rig.click("cmdUpdateCheck");
    QVERIFY(QTest::qWaitFor([&] { return !rig.window->check().transfer().StillExecuting(); }, 10000));

    QCOMPARE(rig.boxes.prompts().last(), QString::fromLatin1(kDownloadFailed));
    // The check is on show while its error is, and gone after it.
    QVERIFY2(during.contains(QStringLiteral("check disabled")), qPrintable(during));
    QCOMPARE(rig.controls(), before);

    // The user can check again at once.
    rig.server.serve(kDescriptionPath, LocalHttpServer::ok("Version=4.00\r\n"));
    rig.click("cmdUpdateCheck");
    QVERIFY(QTest::qWaitFor([&] { return !rig.window->check().transfer().StillExecuting(); }, 10000));
    // The panel was back to its initial text after the failure, so this message can come only from
    // the second check.
    QCOMPARE(rig.control<UpdatePanel>("InfoPanel").text(), QStringLiteral("There are no Updates Available!"));
}

// Closes the window in the middle of a transfer and makes sure that nothing of it lives on: no
// window object, open connection, late error box or changed file.
void tst_frmFernwick::doneDuringADownloadClosesWithoutATrace() {
    WindowRig rig;
    rig.server.serve(kDescriptionPath, LocalHttpServer::stall());
    rig.click("cmdUpdateCheck");
    // The stalled answer keeps the transfer running, so the test waits for the connection to open,
    // not for the transfer to end.
    QVERIFY(QTest::qWaitFor([&] { return rig.server.openConnections() == 1; }, 10000));
    rig.clock.advance(2000);
    QCOMPARE(rig.control<QLabel>("StatusBar1Panel2").text(), QStringLiteral("Download Time: 2 Seconds"));

    // A QPointer turns null when its object is destroyed. It has to be taken before Done, since
    // the rig no longer holds the window afterwards.
    QPointer<frmFernwick> window = rig.window.get();
    rig.click("cmdDone");
    QVERIFY(!rig.window.exists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    // Goes well past the stall timeout, so a timer left over from the closed transfer would fire
    // now and could show its error.
    rig.clock.advance(2 * TransferControl::kStallTimeout);
    QVERIFY(QTest::qWaitFor([&] { return rig.server.openConnections() == 0; }, 10000));
    QVERIFY(rig.boxes.shown().isEmpty());
    // These are the bytes the rig wrote at the start, so the broken-off download has not replaced
    // the description.
    QCOMPARE(rig.folder.read(QStringLiteral("FernwickDir/SOLVUpdate.inf")), QByteArray("Version=4.00\r\n"));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(tst_frmFernwick)
#include "tst_frmFernwick.moc"
