// The route launcher window: its texts and picture, the hand-over of each choice, the picture's
// transitions in turn, and the load checks of its pictures.
#include <QFile>
#include <QtTest>
#include <memory>

#include "EndProgram.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "Globals.h"
#include "LayoutCheck.h"
#include "RecordingMessageBox.h"
#include "SSCommand.h"
#include "SharedProcedures.h"
#include "TestProgramFolder.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmConfirmAutoRoute.h"

// Clicks through the auto-route launcher and checks what comes out of it: the calls on the target
// handed to setTarget, the tray option in Globals, the message boxes and the program's exit codes.
// init puts a new program folder, virtual clock and recording message box in place before the
// window is made, because the window looks for its pictures in that folder as soon as
// instance().get() makes it. Tests about missing or renamed pictures therefore change the folder
// before that call. An end of the program is caught by a terminator and noted in endings, so the
// test can carry on and compare it.
class tst_RouteLauncherWindow : public QObject {
    Q_OBJECT
private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        clock = std::make_unique<VirtualClock>();
        boxes = std::make_unique<RecordingMessageBox>();
        Globals::reset();
        // Stays in force until cleanup and writes to a member, so it outlives the test function
        // that causes the end.
        EndProgram::setTerminator([this](int code) { endings << code; });
    }
    // The window is unloaded and its deferred deletion carried out before the terminator and the
    // folder go, so an end asked for during unloading would still only be recorded.
    void cleanup() {
        frmConfirmAutoRoute::instance().unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EndProgram::setTerminator({});
        // One test object serves all tests and data rows, so entries left in these lists would
        // spoil the next comparison.
        endings.clear();
        calls.clear();
        boxes.reset();
        clock.reset();
        folder.reset();
    }

    void loadsAtTheTopLeftWithItsPicture() {
        frmConfirmAutoRoute* window = open();
        QCOMPARE(window->pos(), QPoint(0, 0));
        QCOMPARE(window->windowTitle(), QStringLiteral("Auto-Route Launcher"));
        auto& picture = windowControl<FXImage>(*window, "FXImage1");
        QCOMPARE(picture.geometry(), window->rect());
        // This is the size of the loaded picture itself, not of the control, whose geometry is
        // compared with the window above.
        QCOMPARE(picture.Picture().size(), QSize(560, 420));
        QCOMPARE(windowControl<FXLabel>(*window, "FXLabel1").Caption(),
                 QStringLiteral("Welcome to\rVelquin Solvanti\rAuto-Route Launcher"));
        QCOMPARE(windowControl<FXLabel>(*window, "cmdNoChange").Caption(),
                 QStringLiteral("Click Here to leave Velquin Solvanti Main Window OPEN"));
        QCOMPARE(windowControl<FXLabel>(*window, "cmdSystemTray").Caption(),
                 QStringLiteral("Click Here to Minimize Velquin Solvanti to the System Tray"));
        QCOMPARE(windowControl<FXLabel>(*window, "cmdTaskBar").Caption(),
                 QStringLiteral("Click Here to Minimize Velquin Solvanti to the Task Bar"));
        auto& exit = windowControl<SSCommand>(*window, "cmdCancel");
        QCOMPARE(exit.Caption(), QStringLiteral("Exit"));
        QCOMPARE(exit.toolTip(), QStringLiteral("Emergency Power Shut Down"));
        QVERIFY(boxes->shown().isEmpty());
        QVERIFY(endings.isEmpty());
        QStringList faults = layoutFaults(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // Enlarged to a whole 1024 x 768 screen, the picture still fills it and the texts keep their places.
        window->resize(1024, 768);
        // The control must follow the window's new size; a geometry fixed at loading would fail
        // here.
        QCOMPARE(picture.geometry(), window->rect());
        faults = layoutFaults(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // Hides the welcome text so that its return after the click below can be seen.
        window->CmdsVisible(false);
        QVERIFY(windowControl<FXLabel>(*window, "FXLabel1").isHidden());
        // A click on the picture brings the welcome text back.
        QTest::mouseClick(&picture, Qt::LeftButton, {}, QPoint(5, 400));
        // The clicked point (5, 400) is local to the picture, which is 1024 x 768 by now, so it
        // lies inside it near the left edge.
        QVERIFY(windowControl<FXLabel>(*window, "FXLabel1").isVisible());
    }

    // Each choice reaches the main window and the scheduler through the target, and the launcher is gone.
    void choicesHandOver_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("open") << "cmdNoChange" << QStringList{"LaunchAutoFile"};
        // The order is part of the result: the tray mark is set before the window is minimised,
        // and the scheduler is called last.
        QTest::newRow("tray") << "cmdSystemTray" << QStringList{"tray mark on", "minimise", "LaunchAutoFile"};
        QTest::newRow("task bar") << "cmdTaskBar"
                                  << QStringList{"tray mark off", "minimise", "LaunchAutoFile"};
        // Exit reaches only the stop call: no tray mark, no minimising and no launch.
        QTest::newRow("exit") << "cmdCancel" << QStringList{"StopAutoRouteExecution"};
    }
    void choicesHandOver() {
        QFETCH(QString, control);
        QFETCH(QStringList, expected);
        frmConfirmAutoRoute* window = open();
        // The four callbacks are matched by position: tray mark, minimise, launch, stop. The last
        // three take no arguments, so swapping them would still compile and only the compared
        // names would show it.
        window->setTarget({[this](bool tray) { calls << (tray ? "tray mark on" : "tray mark off"); },
                           [this] { calls << "minimise"; },
                           [this] {
                               calls << "LaunchAutoFile";
                               // The launcher has gone before the scheduler is called.
                               launcherGoneFirst = !frmConfirmAutoRoute::instance().exists();
                           },
                           [this] { calls << "StopAutoRouteExecution"; }});
        // Fetched as a plain QWidget because the choices are of two kinds, FXLabel and SSCommand.
        QWidget& choice = windowControl<QWidget>(*window, qPrintable(control));
        // The click makes the launcher go away, so neither choice nor window may be used after
        // this line.
        QTest::mouseClick(&choice, Qt::LeftButton);
        QCOMPARE(calls, expected);
        // The flag is checked only when a launch was expected and calls has just proved that it
        // happened, so a value left from an earlier row cannot count.
        if (expected.contains(QStringLiteral("LaunchAutoFile"))) QVERIFY(launcherGoneFirst);
        QVERIFY(!frmConfirmAutoRoute::instance().exists());
        if (control == QLatin1String("cmdSystemTray")) QVERIFY(Globals::GetTrayOption());
        if (control == QLatin1String("cmdTaskBar")) QVERIFY(!Globals::GetTrayOption());
    }

    // A click on the welcome text plays the next transition: the second preset first, then the third.
    void welcomeTextPlaysTheNextTransition() {
        // Checks that the clicks step through the presets in order, with the first transition run
        // to its end before the second click.
        frmConfirmAutoRoute* window = open();
        auto& picture = windowControl<FXImage>(*window, "FXImage1");
        auto& welcome = windowControl<FXLabel>(*window, "FXLabel1");
        QVERIFY(picture.EffectOn());
        QTest::mouseClick(&welcome, Qt::LeftButton);
        QVERIFY(picture.TransitionRunning());
        QVERIFY(welcome.isVisible());
        // The index counts from 0, so 1 is the second preset.
        QCOMPARE(window->launcher().transitionIndex(), 1);
        QCOMPARE(picture.TransitionEffect(), RouteLauncher::transition(1).effect);
        const RouteLauncher::Transition second = RouteLauncher::transition(1);
        // Steps times delay per frame is the whole running time: 10 steps of 40 ms would need 400
        // ms. The first factor is widened so that the product is computed in 64 bits.
        clock->advance(qint64(second.steps) * second.frameDelay);
        QVERIFY(!picture.TransitionRunning());
        QTest::mouseClick(&welcome, Qt::LeftButton);
        QCOMPARE(picture.TransitionEffect(), RouteLauncher::transition(2).effect);
    }

    void missingPicturesEndTheProgram_data() {
        QTest::addColumn<QString>("missing");
        QTest::addColumn<QString>("message");
        QTest::newRow("fire") << "FXFIRE1.BMP"
                              << "ERROR: Cannot locate FXFIRE1.BMP";
        QTest::newRow("granite") << "GRANITE.BMP"
                                 << "ERROR: Cannot locate GRANITE.BMP";
    }
    // The pictures are checked while the window is being made, so get() alone, without show(),
    // brings the message and the end.
    void missingPicturesEndTheProgram() {
        QFETCH(QString, missing);
        QFETCH(QString, message);
        // Verified, because a removal that failed would leave a complete folder and test nothing.
        QVERIFY(QFile::remove(folder->file(QStringLiteral("Media/Images/") + missing)));
        frmConfirmAutoRoute::instance().get();
        QCOMPARE(boxes->prompts(), QStringList{message});
        QCOMPARE(boxes->last().title, QStringLiteral("FXTools Message"));
        // The whole style is compared, not just the icon bits: this message carries no flags at
        // all.
        QCOMPARE(boxes->last().style, 0);
        // The program is ended once, with code 0 even though a picture is missing.
        QCOMPARE(endings, QList<int>{0});
    }

    // The picture's names are found whatever their letter case.
    void picturesFoundInAnyLetterCase() {
        // This tells something only on a file system that distinguishes letter case; elsewhere
        // both spellings already name the same file.
        QVERIFY(QFile::rename(folder->file(QStringLiteral("Media/Images/GRANITE.BMP")),
                              folder->file(QStringLiteral("Media/Images/granite.bmp"))));
        frmConfirmAutoRoute* window = open();
        QVERIFY(boxes->shown().isEmpty());
        QVERIFY(!windowControl<FXImage>(*window, "FXImage1").Picture().isNull());
    }

private:
    // Makes the launcher if there is none yet and shows it, so a test must have prepared the
    // folder before calling this.
    frmConfirmAutoRoute* open() {
        frmConfirmAutoRoute* window = frmConfirmAutoRoute::instance().get();
        window->show();
        return window;
    }

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<RecordingMessageBox> boxes;
    // Exit codes in the order the terminator received them; an empty list means that nothing asked
    // to end the program.
    QList<int> endings;
    QStringList calls;
    // Set inside the launch callback, since after the click it could no longer be told whether the
    // launcher went before or after that call.
    bool launcherGoneFirst = false;
};

QTEST_MAIN(tst_RouteLauncherWindow)
#include "tst_RouteLauncherWindow.moc"
