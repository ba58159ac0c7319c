/*
 * Runs the handover from the running program to its updater, with message boxes, program starts,
 * sounds, time and program exit replaced by doubles the tests can drive or read. Each test opens
 * the main window and then the update window, and either clicks through a check against a local
 * HTTP server or calls the close step directly. Moving the virtual clock past the splash's display
 * time then triggers the start of Fernwick. The windows are shared single instances, so init()
 * must install the doubles before a test opens one, and cleanup() must unload them before the
 * doubles go.
 */
#include <QtTest>

#include "CoolProgressBar.h"
#include "EndProgram.h"
#include "Globals.h"
#include "LocalHttpServer.h"
#include "MainUpdateWindow.h"
#include "MorphButton.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "RecordingSoundPlayer.h"
#include "TestProgramFolder.h"
#include "TransferControl.h"
#include "UpdateCheck.h"
#include "UpdatePanel.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmFernwick.h"
#include "frmMain.h"
#include "frmSplashShutDown.h"

// The main program's side of an update: its update window, the shutdown splash and the start of the update
// program, with the main window, a recording shell, recorded boxes and a recorded end.
class tst_frmSplashShutDown : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<RecordingMessageBox> boxes;
    std::unique_ptr<RecordingShell> shell;
    std::unique_ptr<RecordingSoundPlayer> sound;
    std::unique_ptr<TestProgramFolder> folder;
    // Exit codes passed to the terminator, in order; an empty list means the program did not try
    // to end.
    QList<int> endings;

    // Drops the boxes recorded while the window opens, so a test's box counts start from zero. The
    // instance keeps ownership; the reference must not outlive cleanup().
    frmMain& mainWindow() {
        frmMain* main = frmMain::instance().get();
        main->show();
        boxes->clear();
        return *main;
    }

private slots:
    void init() {
        Globals::reset();
        clock = std::make_unique<VirtualClock>();
        boxes = std::make_unique<RecordingMessageBox>();
        shell = std::make_unique<RecordingShell>();
        sound = std::make_unique<RecordingSoundPlayer>();
        folder = std::make_unique<TestProgramFolder>();
        endings.clear();
        // Recording the code instead of exiting keeps the test process alive.
        EndProgram::setTerminator([this](int code) { endings << code; });
    }

    // Runs after a failed check too, so a test that returns early still leaves no window to the
    // next one.
    void cleanup() {
        frmSplashShutDown::instance().unload();
        MainUpdateWindow::instance().unload();
        frmMain::instance().unload();
        // Deferred deletions would otherwise wait for an event loop; running them here destroys
        // those objects while the doubles still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EndProgram::setTerminator({});
        folder.reset();
        sound.reset();
        shell.reset();
        boxes.reset();
        clock.reset();
    }

    void yesShowsTheSplashThenStartsFernwickAndEnds() {
        LocalHttpServer server;
        folder->write(QStringLiteral("site.inf"), "UpdateServer=" + server.address().toLatin1() + "\r\n");
        // Installed 4.00 against 4.10 on the server makes an update available.
        folder->write(QStringLiteral("FernwickDir/CurrentVersion.inf"), "Version=4.00\r\n");
        server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"),
                     LocalHttpServer::ok("Version=4.10\r\n"));
        frmMain& main = mainWindow();
        endings.clear();

        MainUpdateWindow::instance()->show();
        frmFernwick* update = MainUpdateWindow::instance().existing();
        QVERIFY(update && update->isVisible());
        // Set before the click, because the question comes up while the check runs and nobody is
        // there to answer it.
        boxes->answerNext(MsgBoxAnswer::Yes);
        QTest::mouseClick(&windowControl<MorphButton>(*update, "cmdUpdateCheck"), Qt::LeftButton);
        // The transfer uses real time, hence the real wait; the splash's own delay runs on the
        // virtual clock.
        QVERIFY(QTest::qWaitFor([&] { return frmSplashShutDown::instance().exists(); }, 10000));

        QCOMPARE(boxes->shown().size(), 1);
        QVERIFY(frmSplashShutDown::instance()->isVisible());
        QVERIFY(!update->isVisible());
        QVERIFY(!main.isVisible());
        // Stops 10 ms short of the splash's end; the later 20 ms step lands 10 ms past it, so the
        // start is pinned to that interval.
        clock->advance(frmSplashShutDown::kShowMs - 10);
        QVERIFY(shell->started().isEmpty());
        QVERIFY(endings.isEmpty());

        clock->advance(20);
        QCOMPARE(shell->started(), QStringList(folder->file(QStringLiteral("Fernwick"))));
        QCOMPARE(endings, QList<int>{0});
        QVERIFY(!frmSplashShutDown::instance().exists());
        // Still only the update question: a successful start shows no further box.
        QCOMPARE(boxes->shown().size(), 1);
    }

    void failedStartSaysSoAndGivesTheMainWindowBack() {
        frmMain& main = mainWindow();
        endings.clear();
        shell->setSucceeds(false);
        MainUpdateWindow::instance()->show();
        // Goes straight to the closing step, so this test needs no server, version files or
        // answer.
        MainUpdateWindow::closeForUpdate();
        QVERIFY(!main.isVisible());

        clock->advance(frmSplashShutDown::kShowMs);
        // The shell double records the attempt even though it reports failure.
        QCOMPARE(shell->started(), QStringList(folder->file(QStringLiteral("Fernwick"))));
        QCOMPARE(boxes->prompts(),
                 QStringList(QString::fromLatin1(frmSplashShutDown::kCannotStart) + QStringLiteral("\r\n") +
                             folder->file(QStringLiteral("Fernwick"))));
        QCOMPARE(boxes->last().style, MsgBoxStyle::Exclamation);
        QVERIFY(endings.isEmpty());
        QVERIFY(main.isVisible());
        QVERIFY(!frmSplashShutDown::instance().exists());
        // The update window starts afresh when it is opened again.
        QVERIFY(!MainUpdateWindow::instance().exists());
        // Two more display times pass without a second attempt, so a failed start is not retried.
        clock->advance(frmSplashShutDown::kShowMs * 2);
        QCOMPARE(shell->started().size(), 1);
    }

    // Fernwick replaces the program: after Yes to the update, a route with unsaved edits is asked about
    // before the splash. Cancel leaves the program as it is, not updated, and its update window as it was
    // before the check, so that the user can check again; No goes on to the update.
    void unsavedRouteIsAskedAboutBeforeTheUpdate_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("cancel") << int(MsgBoxAnswer::Cancel);
        QTest::newRow("no") << int(MsgBoxAnswer::No);
    }
    void unsavedRouteIsAskedAboutBeforeTheUpdate() {
        QFETCH(int, answer);
        LocalHttpServer server;
        folder->write(QStringLiteral("site.inf"), "UpdateServer=" + server.address().toLatin1() + "\r\n");
        folder->write(QStringLiteral("FernwickDir/CurrentVersion.inf"), "Version=4.00\r\n");
        server.serve(QStringLiteral("/fernwick/solv/SOLVUpdate.inf"),
                     LocalHttpServer::ok("Version=4.10\r\n"));
        frmMain& main = mainWindow();
        endings.clear();
        main.RouteEdited = true;
        MainUpdateWindow::instance()->show();
        frmFernwick* update = MainUpdateWindow::instance().existing();
        QVERIFY(update);
        MorphButton& check = windowControl<MorphButton>(*update, "cmdUpdateCheck");
        // Answers are used in order: Yes to the update, then this row's answer to the save
        // question.
        boxes->answerNext(MsgBoxAnswer::Yes);
        boxes->answerNext(answer);
        QTest::mouseClick(&check, Qt::LeftButton);
        // Waits for the transfer rather than the splash, since the Cancel row never opens one.
        QVERIFY(QTest::qWaitFor([&] { return !update->check().transfer().StillExecuting(); }, 10000));

        QCOMPARE(boxes->shown().size(), 3);
        QCOMPARE(boxes->shown()[1].title,
                 QStringLiteral("Velquin Solvanti - Save before Opening a New Auto Route File ?"));
        // No gives true: splash present, both windows hidden, one start and exit code 0. Cancel
        // gives false and reverses each of these.
        const bool updates = answer == MsgBoxAnswer::No;
        QCOMPARE(frmSplashShutDown::instance().exists(), updates);
        QCOMPARE(main.isVisible(), !updates);
        QCOMPARE(update->isVisible(), !updates);
        if (!updates) {
            QVERIFY(check.Enabled());
            QVERIFY(!windowControl<MorphButton>(*update, "UpdateLogo").Value());
            QCOMPARE(windowControl<CoolProgressBar>(*update, "ProgressBar1").Value(), 0);
            QCOMPARE(windowControl<UpdatePanel>(*update, "MainPanel").text(), QStringLiteral("Fernwick"));
        }
        // Passes the splash's full time in both rows, so for Cancel the empty lists show that no
        // start was merely pending.
        clock->advance(frmSplashShutDown::kShowMs + 10);
        QCOMPARE(shell->started().size(), updates ? 1 : 0);
        QCOMPARE(endings, updates ? QList<int>{0} : QList<int>{});
        // Nothing of the check goes on behind the window that came back.
        if (!updates) QVERIFY(!windowControl<MorphButton>(*update, "UpdateLogo").Value());
        main.RouteEdited = false;
    }
};

// The test class is declared in this source file, so its moc output has to be included after it.
QTEST_MAIN(tst_frmSplashShutDown)
#include "tst_frmSplashShutDown.moc"
