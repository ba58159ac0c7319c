#include <QPainter>
#include <QtTest>

#include "AGauge.h"
#include "CategoryTabs.h"
#include "Dashboard.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "MainPictures.h"
#include "Odometer.h"
#include "ReSize.h"
#include "RunRig.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "Toggle.h"
#include "WindowControl.h"

using namespace RunRigLines;

namespace {

QString trainStep(int speed) {
    return QStringLiteral("Train/Engine #;12;Direction;Forward;Speed:;%1;Function:;OFF;Momentum;OFF")
        .arg(speed);
}

}  // namespace

// The dashboard on the main window: what a run shows on the instruments, the clock's digital window, the
// odometer's reset button and the trains hint label's own event.
class tst_DashboardWindow : public QObject {
    Q_OBJECT
private slots:
    // A train at speed step 7 for ten seconds, then stopped: the needle glides to 224 and back to 0 and its
    // timers stop there, the odometer counts only while the route runs, the lamp blinks, the signal
    // changes once, the picture travels and the caption is typed in and out.
    void runMovesTheInstruments() {
        RunRig rig;
        frmMain& main = *rig.main;
        const QString fullCaption = main.windowTitle();
        rig.powerOn();
        rig.setRoute({trainStep(7), waitSeconds(10), trainStep(0)});

        QList<bool> lamp;
        QList<int> lefts;
        QStringList captions;
        for (int ms = 6000; ms <= 9000; ms += 250) {
            rig.at(ms, [&] {
                lamp << windowControl<Toggle>(main, "ForwardInd").Value();
                const FXImage& first = windowControl<FXImage>(main, "imgGo_0");
                const FXImage* shown = first.Visible() ? &first : &windowControl<FXImage>(main, "imgGo_1");
                lefts << windowControl<ReSize>(main, "ReSize1").designGeometry(shown).left();
                captions << main.windowTitle();
            });
        }
        double odometerAtSpeed = 0;
        rig.at(9000, [&] {
            QCOMPARE(windowControl<AGauge>(main, "SpeedMeter").Value(), 224.0);
            QVERIFY(!windowControl<Timer>(main, "SpeedUpTimer").isEnabled());
            QVERIFY(!windowControl<Timer>(main, "SpeedDownTimer").isEnabled());
            QVERIFY(windowControl<SSPanel>(main, "TrafficPanel_1").Visible());
            QVERIFY(!windowControl<SSPanel>(main, "TrafficPanel_0").Visible());
            QVERIFY(!windowControl<Timer>(main, "TrafficTimer").isEnabled());
            odometerAtSpeed = windowControl<Odometer>(main, "DistanceOdometer").Value();
        });
        windowControl<SSCommand>(main, "cmdExecute").click();
        QVERIFY(!main.RouteRunning);

        // About 8 s at speed 7 adds 0.07 every 100 ms.
        QVERIFY2(odometerAtSpeed > 4.0 && odometerAtSpeed < 6.5,
                 qPrintable(QString::number(odometerAtSpeed)));
        QVERIFY(lamp.contains(true) && lamp.contains(false));
        QVERIFY2(QSet<int>(lefts.begin(), lefts.end()).size() >= 10,
                 qPrintable(QString::number(lefts.size())));
        QVERIFY(std::any_of(captions.begin(), captions.end(),
                            [&](const QString& c) { return c != fullCaption; }));

        // The stop at the end: the needle glides back to rest and every needle timer is off.
        rig.clock.advance(10000);
        QCOMPARE(windowControl<AGauge>(main, "SpeedMeter").Value(), 0.0);
        QVERIFY(!windowControl<Timer>(main, "SpeedUpTimer").isEnabled());
        QVERIFY(!windowControl<Timer>(main, "SpeedDownTimer").isEnabled());
        QCOMPARE(main.windowTitle(), fullCaption);
        // Outside the run the odometer's timer has nothing to add and stops itself.
        const double distance = windowControl<Odometer>(main, "DistanceOdometer").Value();
        QVERIFY(!windowControl<Timer>(main, "OdometerTimer").isEnabled());
        QCOMPARE(windowControl<Odometer>(main, "DistanceOdometer").Value(), distance);
    }

    // The rails are a picture on a face of their own, so that the travelling picture uncovers only them:
    // at every size they look as the rails picture scaled to their place and laid over the run panel.
    void railsLookAsLaidOverThePanel_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void railsLookAsLaidOverThePanel() {
        QFETCH(QSize, size);
        RunRig rig;
        frmMain& main = *rig.main;
        main.resize(size);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        SSPanel& panel = windowControl<SSPanel>(main, "RunPanel");
        panel.show();
        QCoreApplication::processEvents();
        FXImage& rails = windowControl<FXImage>(main, "TrackBed");
        QImage laid = panel.backBuffer().copy(rails.geometry()).convertToFormat(QImage::Format_RGB32);
        QPainter(&laid).drawImage(
            0, 0,
            MainPictures::trackBed().scaled(rails.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        QCOMPARE(rails.grab().toImage().convertToFormat(QImage::Format_RGB32), laid);
    }

    void digitalClockShowsTheTimeInItsWindow() {
        RunRig rig(QDateTime(QDate(2026, 12, 17), QTime(13, 5, 9)));
        frmMain& main = *rig.main;
        windowControl<Timer>(main, "DigitalClockTimer").setEnabled(true);
        windowControl<Timer>(main, "VantorTimer").setEnabled(true);
        rig.clock.advance(1100);
        QCOMPARE(windowControl<AGauge>(main, "ClockMeter").CaptionDisplay(), 1);
        QCOMPARE(windowControl<AGauge>(main, "ClockMeter").Caption(), QStringLiteral(" 1:05:10 PM"));
        QCOMPARE(windowControl<AGauge>(main, "ClockMeter").toolTip(), QStringLiteral(" 1:05:10 PM"));
        QCOMPARE(windowControl<AGauge>(main, "ClockMeter").NeedleValue(2), 10.0);
    }

    void odometerResetButton() {
        RunRig rig;
        frmMain& main = *rig.main;
        SSCommand& reset = windowControl<SSCommand>(main, "cmdDistReset");
        // The sizes as the window sets them, before the resizer fits them to the window's size.
        windowControl<ReSize>(main, "ReSize1").setScaleFonts(false);
        QCOMPARE(reset.Caption(), QStringLiteral("Reset"));
        QCOMPARE(reset.toolTip(), QStringLiteral("Distance Odometer Reset"));
        emit reset.MouseOver();
        QVERIFY(reset.FontBold());
        QCOMPARE(reset.FontSize(), 10.0);
        QCOMPARE(reset.TextStyle(), 3);
        QCOMPARE(reset.ForeColor(), 0x00FFFFu);
        emit reset.MouseOut();
        QVERIFY(!reset.FontBold());
        QCOMPARE(reset.FontSize(), 9.0);
        QCOMPARE(reset.TextStyle(), 0);
        QCOMPARE(reset.ForeColor(), 0x0000FFu);
        windowControl<Odometer>(main, "DistanceOdometer").setValue(42.3);
        reset.click();
        QCOMPARE(windowControl<Odometer>(main, "DistanceOdometer").Value(), 0.0);
    }

    // A click on the trains hint label steps its own rotation while Auto Info is on.
    void trainsHintLabelClickStepsItsLines() {
        RunRig rig;
        frmMain& main = *rig.main;
        auto* label = &windowControl<FXLabel>(main, "TrainsInfoLabel");
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(label->Caption(), QStringLiteral("Trains/Engine's Automation"));
        MainWindowProbe::tabs(main).setAutoInfo(true);
        QTest::mouseClick(label, Qt::LeftButton);
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(label->Caption(), QStringLiteral("Type the Train/Engine's Digital Address"));
    }
};

QTEST_MAIN(tst_DashboardWindow)
#include "tst_DashboardWindow.moc"
