/*
 * Runs Start::Main inside the test process and checks what it leaves behind in three situations:
 * the instance lock is already taken, a normal start, and a configuration path that is no folder.
 * The splash, the main window, the Globals variables, the environment and the working directory
 * are shared by the whole process, so init() prepares them and cleanup() unloads both windows and
 * puts folder and environment back. The cases advance the virtual clock themselves, which lets
 * them check the change of windows to the millisecond.
 */
#include <QLabel>
#include <QtTest>

#include "EndProgram.h"
#include "Globals.h"
#include "InstanceLock.h"
#include "RecordingMessageBox.h"
#include "Start.h"
#include "TestProgramFolder.h"
#include "VirtualClock.h"
#include "frmMain.h"
#include "frmSplash.h"

// Each case starts the program in-process: a private program folder and configuration folder, virtual
// time, recorded boxes, and a recorded end instead of the real one.
class tst_Start : public QObject {
    Q_OBJECT
private:
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<RecordingMessageBox> boxes_;
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<QTemporaryDir> config_;
    QByteArray previousConfig_;
    // Exit codes in the order they were asked for; an empty list means that nothing tried to end
    // the program.
    QList<int> ended_;
    QString previousDirectory_;

private slots:
    void init() {
        clock_ = std::make_unique<VirtualClock>();
        boxes_ = std::make_unique<RecordingMessageBox>();
        folder_ = std::make_unique<TestProgramFolder>(false);
        config_ = std::make_unique<QTemporaryDir>();
        previousConfig_ = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
        ended_.clear();
        // Only records the code, so the test process lives on and the case can look at what the
        // start left behind.
        EndProgram::setTerminator([this](int code) { ended_ << code; });
        previousDirectory_ = QDir::currentPath();
    }
    void cleanup() {
        // Any deletion that unloading merely posts is carried out by sendPostedEvents below, as no
        // event loop runs before the fixtures are destroyed.
        frmSplash::instance().unload();
        frmMain::instance().unload();
        EndProgram::setTerminator({});
        QDir::setCurrent(previousDirectory_);
        qputenv("XDG_CONFIG_HOME", previousConfig_);
        // The splash goes before the clock that drives its timer.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        folder_.reset();
        boxes_.reset();
        clock_.reset();
    }

    // The lock taken here plays the running copy, so Start::Main must show one box, end with code
    // 0 and leave the working directory and both windows alone.
    void secondCopyIsRefused() {
        VirtualClock& clock = *clock_;
        RecordingMessageBox& boxes = *boxes_;
        InstanceLock running(InstanceLock::defaultPath());
        QCOMPARE(running.tryAcquire(), InstanceLock::State::Held);
        // A known folder other than the program folder, so the later comparison shows whether the
        // start changed it.
        QDir::setCurrent(QDir::tempPath());

        Start::Main();

        QCOMPARE(boxes.shown().size(), 1);
        QCOMPARE(boxes.last().prompt,
                 QStringLiteral("Velquin Solvanti is already running. Please close previous RUNS !"));
        QCOMPARE(boxes.last().style, 48);
        QCOMPARE(boxes.last().title, QStringLiteral("Solvanti"));
        QCOMPARE(ended_, QList<int>{0});
        QVERIFY(!frmSplash::instance().exists());
        QCOMPARE(QDir::currentPath(), QDir(QDir::tempPath()).canonicalPath());
        // Twice the splash time, so a timer started in spite of the refusal would have fired by
        // now.
        clock.advance(10000);
        QVERIFY(!frmMain::instance().exists());
        QVERIFY(running.isHeld());
    }

    void splashGivesWayToTheMainWindowAfterFiveSeconds() {
        VirtualClock& clock = *clock_;
        RecordingMessageBox& boxes = *boxes_;
        TestProgramFolder& folder = *folder_;
        // Override cursors are stacked: taking one away would bring back the wait cursor, so the
        // check after the start passes only if both are gone.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QApplication::setOverrideCursor(Qt::BusyCursor);
        QDir::setCurrent(QDir::tempPath());

        // A QPointer turns null when its object is deleted, so the last line can watch the splash
        // go.
        QPointer<frmSplash> splash;
        const qint64 start = clock.tickCount();
        // The shared variables start from their start values, whatever they held before.
        Globals::TurnoutPosition = QStringLiteral("Curve");
        Globals::TrainMomentum = QStringLiteral("ON");
        Globals::CurrentSpeed = 9;
        Globals::NewLine.clear();

        Start::Main();

        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(ended_.isEmpty());
        QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(frmSplash::instance().exists());
        splash = frmSplash::instance().get();
        QVERIFY(splash->isVisible());
        QVERIFY(!splash->FXImage2->pixmap().isNull());

        // One millisecond short of 5000 nothing may have changed; the advance by 1 further down
        // reaches the limit exactly.
        clock.advance(4999);
        QVERIFY(!frmMain::instance().exists());
        QVERIFY(splash->isVisible());
        // Up to the main window's load, the step-entry defaults hold their start values.
        QCOMPARE(Globals::TurnoutPosition, QStringLiteral("Straight"));
        QCOMPARE(Globals::TrainMomentum, QStringLiteral("OFF"));
        QCOMPARE(Globals::CurrentSpeed, std::int16_t(0));
        QCOMPARE(Globals::NewLine, QStringLiteral("\r\n"));
        clock.advance(1);
        QCOMPARE(clock.tickCount() - start, 5000);
        QVERIFY(frmMain::instance().exists());
        QPointer<frmMain> main = frmMain::instance().get();
        QVERIFY(main->isVisible());
        // The splash may be deleted already or only hidden and waiting for deletion; both count as
        // gone here.
        QVERIFY(!frmSplash::instance().exists() && (!splash || !splash->isVisible()));
        clock.advance(20000);
        // The same pointer 20 seconds later shows that the handover did not happen twice.
        QCOMPARE(frmMain::instance().get(), main.data());
        QTRY_VERIFY(!splash);
    }

    void unusableConfigurationFolderStillStarts() {
        RecordingMessageBox& boxes = *boxes_;
        TestProgramFolder& folder = *folder_;
        // A regular file takes the place of the folder, so nothing can be created beneath it.
        folder.write("config-file", "x");
        qputenv("XDG_CONFIG_HOME", folder.file("config-file").toLocal8Bit());
        Start::Main();
        QVERIFY(boxes.shown().isEmpty());
        QVERIFY(ended_.isEmpty());
        QVERIFY(frmSplash::instance().exists());
    }
};

QTEST_MAIN(tst_Start)
#include "tst_Start.moc"
