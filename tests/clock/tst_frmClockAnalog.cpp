#include <QPainter>
#include <QScreen>
#include <QtTest>

#include "FakeColorDialog.h"
#include "RasterPainter.h"
#include "SSPanel.h"
#include "Timer.h"
#include "VirtualClock.h"
#include "frmClockAnalog.h"

namespace {

constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kWhite = 0xFFFFFF;

QDateTime at(int h, int m, int s) {
    return QDateTime(QDate(2026, 12, 17), QTime(h, m, s));
}

// The clock window at a time of day, on screen with a 267 x 267 dial: centre (134, 134), radius 129.
struct ClockRig {
    explicit ClockRig(const QDateTime& time) : clock(time) {
        window.resize(267, 267);
        window.show();
        window.Timer1->setEnabled(false);
    }
    std::uint32_t pixel(int x, int y) {
        QImage image = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        return RasterPainter(image).GetPixel(x, y);
    }
    QImage picture() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    void setLineHands() {
        QTest::mouseClick(window.SetupPic, Qt::LeftButton);
        window.DrawFrame();
    }

    VirtualClock clock;
    FakeColorDialog dialogs;
    frmClockAnalog window;
};

struct Probe {
    QPoint at;
    std::uint32_t colour;
};

}  // namespace

Q_DECLARE_METATYPE(QList<Probe>)

class tst_frmClockAnalog : public QObject {
    Q_OBJECT
private slots:
    void startsWithPolygonHands() {
        ClockRig rig(at(3, 0, 0));
        QCOMPARE(rig.window.windowTitle(), QStringLiteral("Analog Clock"));
        QCOMPARE(rig.window.HandStyle(), 1);
        QVERIFY(rig.window.PolygonMode());
        QCOMPARE(rig.window.SetupPic->toolTip(), QStringLiteral("Hands Setup"));
        QCOMPARE(rig.window.SetupPic->geometry().center(), QPoint(134, 134));
        QCOMPARE(rig.window.SetupPic->cursor().shape(), Qt::BitmapCursor);
    }

    // Pixels on and beside each hand at 03:00:00 (hour right, minute and second up) in both styles.
    void handPixels_data() {
        QTest::addColumn<bool>("lines");
        QTest::addColumn<QList<Probe>>("probes");
        QTest::newRow("line hands") << true
                                    << QList<Probe>{
                                           // hour: three pixels thick along row 134
                                           {{180, 133}, kBlack},
                                           {{180, 134}, kBlack},
                                           {{180, 135}, kBlack},
                                           {{180, 131}, kWhite},
                                           {{180, 137}, kWhite},
                                           // beyond its end (134 + 65)
                                           {{203, 134}, kWhite},
                                           // second hand, one pixel, red over the minute hand
                                           {{134, 60}, kRed},
                                           {{134, 30}, kRed},
                                           // minute hand, two pixels, beside it and shorter
                                           {{135, 60}, kBlack},
                                           {{135, 33}, kWhite},
                                           {{131, 60}, kWhite},
                                           {{137, 60}, kWhite},
                                       };
        QTest::newRow("polygon hands")
            << false
            << QList<Probe>{
                   // hour polygon lies to the right, from 25 to 84 pixels out, wide at its shoulders
                   {{170, 134}, kBlack},
                   {{166, 127}, kBlack},
                   {{205, 134}, kBlack},
                   {{166, 121}, kWhite},
                   {{150, 134}, kWhite},
                   {{222, 134}, kWhite},
                   // second polygon up in red over the black minute polygon
                   {{134, 60}, kRed},
                   {{134, 28}, kRed},
                   {{129, 98}, kBlack},
                   {{134, 20}, kWhite},
                   {{145, 98}, kWhite},
               };
    }
    void handPixels() {
        QFETCH(bool, lines);
        QFETCH(QList<Probe>, probes);
        ClockRig rig(at(3, 0, 0));
        if (lines) rig.setLineHands();
        for (const Probe& probe : probes)
            QVERIFY2(rig.pixel(probe.at.x(), probe.at.y()) == probe.colour,
                     qPrintable(QStringLiteral("(%1, %2) is %3")
                                    .arg(probe.at.x())
                                    .arg(probe.at.y())
                                    .arg(rig.pixel(probe.at.x(), probe.at.y()), 6, 16, QLatin1Char('0'))));
    }

    void threeAndFifteenLookTheSame_data() {
        QTest::addColumn<bool>("lines");
        QTest::newRow("line hands") << true;
        QTest::newRow("polygon hands") << false;
    }
    void threeAndFifteenLookTheSame() {
        QFETCH(bool, lines);
        auto pictureAt = [&](int hour) {
            ClockRig rig(at(hour, 0, 0));
            if (lines) rig.setLineHands();
            return rig.picture();
        };
        const QImage three = pictureAt(3);
        QCOMPARE(pictureAt(15), three);
        QVERIFY(pictureAt(9) != three);
    }

    // The dial: the black ring at the radius, the face inside in the background colour, the hub, the
    // numerals inside the ring and marks between them.
    void dial() {
        ClockRig rig(at(3, 0, 0));
        QCOMPARE(rig.pixel(134 - 129, 134), kBlack);
        QCOMPARE(rig.pixel(134, 134 + 129), kBlack);
        QCOMPARE(rig.pixel(134 - 125, 134), kWhite);
        QCOMPARE(rig.pixel(134 - 133, 134), kWhite);
        const QImage picture = rig.picture();
        auto blackIn = [&](const QRect& area) {
            int count = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    count += picture.pixel(x, y) == qRgb(0, 0, 0);
            return count;
        };
        // "6" below the centre, inside the ring; "9" left of it.
        QVERIFY(blackIn(QRect(124, 226, 21, 28)) > 10);
        QVERIFY(blackIn(QRect(12, 124, 20, 20)) > 10);
        // The mark at one o'clock, between 110 and 129 pixels out.
        const QPoint one(134 + int(120 * 0.5), 134 - int(120 * 0.866));
        QVERIFY(blackIn(QRect(one - QPoint(2, 2), QSize(5, 5))) > 3);
    }

    // The centre panel switches the style; twice brings the polygons back. Its clicks never reach the
    // window, whose click opens the colour dialog.
    void setupPicSwitchesTheHandStyle() {
        ClockRig rig(at(3, 0, 0));
        QTest::mouseClick(rig.window.SetupPic, Qt::LeftButton);
        QCOMPARE(rig.window.HandStyle(), 0);
        QVERIFY(!rig.window.PolygonMode());
        rig.clock.advance(frmClockAnalog::kFrameInterval);
        QCOMPARE(rig.pixel(166, 127), kWhite);
        QCOMPARE(rig.pixel(180, 134), kBlack);

        QTest::mouseClick(rig.window.SetupPic, Qt::LeftButton);
        QCOMPARE(rig.window.HandStyle(), 1);
        QVERIFY(rig.window.PolygonMode());
        rig.clock.advance(frmClockAnalog::kFrameInterval);
        QCOMPARE(rig.pixel(166, 127), kBlack);
        QVERIFY(rig.dialogs.requests().isEmpty());
    }

    void backgroundColour_data() {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("chosen") << false;
        QTest::newRow("cancelled") << true;
    }
    void backgroundColour() {
        QFETCH(bool, cancel);
        ClockRig rig(at(3, 0, 0));
        const std::uint32_t panelBefore = rig.window.SetupPic->BackColor();
        const std::uint32_t green = 0x00C000;
        if (cancel)
            rig.dialogs.cancelNext();
        else
            rig.dialogs.chooseNext(green);
        QTest::mouseClick(&rig.window, Qt::LeftButton, {}, QPoint(4, 4));

        QCOMPARE(rig.dialogs.requests().size(), 1);
        const ColorDialogRequest& request = rig.dialogs.requests().first();
        QCOMPARE(request.title, QStringLiteral("Select Bacground Color"));
        QCOMPARE(request.colour, kWhite);
        QCOMPARE(request.flags, ColorDialog::kStartOnColor);

        const std::uint32_t expected = cancel ? kWhite : green;
        QCOMPARE(rig.window.BackColor(), expected);
        QCOMPARE(rig.window.SetupPic->BackColor(), cancel ? panelBefore : green);
        QCOMPARE(rig.pixel(2, 2), expected);
        // The face inside the ring and the polygons' outline take the colour too.
        QCOMPARE(rig.pixel(134 - 100, 134), expected);
        QCOMPARE(rig.pixel(60, 200), expected);
        // The next dialog opens on the chosen colour.
        QTest::mouseClick(&rig.window, Qt::LeftButton, {}, QPoint(4, 4));
        QCOMPARE(rig.dialogs.requests().last().colour, expected);
    }

    void sizingTimerSetsTheSizeOnce() {
        VirtualClock clock(at(3, 0, 0));
        frmClockAnalog window;
        window.show();
        window.resize(300, 200);
        QVERIFY(window.Timer1->isEnabled());
        QCOMPARE(window.Timer1->interval(), 1000);
        clock.advance(999);
        QCOMPARE(window.size(), QSize(300, 200));
        clock.advance(1);
        // 4000 twips.
        QCOMPARE(window.frameGeometry().size(), QSize(266, 266));
        QVERIFY(!window.Timer1->isEnabled());
        QCOMPARE(window.SetupPic->geometry().center(), QPoint(window.dial().CenterX, window.dial().CenterY));
        window.resize(320, 240);
        clock.advance(5000);
        QCOMPARE(window.size(), QSize(320, 240));
    }

    // The hands follow the clock frame by frame from one timer; showing the window again (as after a
    // minimise or a dialog) never starts a second one.
    void framesComeFromOneTimer() {
        ClockRig rig(at(3, 0, 0));
        rig.setLineHands();
        const int timers = rig.clock.activeTimers();
        QCOMPARE(rig.pixel(134, 60), kRed);
        rig.clock.advance(15000);
        // Fifteen seconds later the second hand lies over the hour hand, pointing right.
        QCOMPARE(rig.pixel(134, 60), kWhite);
        QCOMPARE(rig.pixel(180, 134), kRed);
        for (int i = 0; i < 3; ++i) {
            rig.window.hide();
            rig.window.show();
        }
        QCOMPARE(rig.clock.activeTimers(), timers);
        QCOMPARE(rig.window.FrameTimer->interval(), frmClockAnalog::kFrameInterval);
        rig.window.hide();
        QCOMPARE(rig.clock.activeTimers(), timers - 1);
    }

    // Only where the hands were and are is copied to the screen each frame: after a minute of frames in
    // both styles and a colour change, the screen shows exactly the frame, with no hand left behind.
    void screenShowsTheFrame() {
        ClockRig rig(at(3, 0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        auto screenMatches = [&] {
            QCoreApplication::processEvents();
            const QImage screen = rig.window.screen()
                                      ->grabWindow(rig.window.winId())
                                      .toImage()
                                      .convertToFormat(QImage::Format_RGB32)
                                      .copy(rig.window.rect());
            QImage frame = rig.window.frame().copy();
            // The panel is a child window of its own, drawn over the frame.
            QPainter(&frame).drawImage(rig.window.SetupPic->pos(), rig.window.SetupPic->grab().toImage());
            return screen == frame;
        };
        for (int second = 0; second < 30; ++second) rig.clock.advance(1000);
        QVERIFY(screenMatches());
        rig.setLineHands();
        for (int second = 0; second < 30; ++second) rig.clock.advance(1000);
        QVERIFY(screenMatches());
        rig.dialogs.chooseNext(0x404080);
        rig.window.Form_Click();
        rig.clock.advance(frmClockAnalog::kFrameInterval);
        QVERIFY(screenMatches());
    }

    // A double click draws the polygon hands once; the next frame is in the chosen style again.
    void doubleClickDrawsPolygonHandsOnce() {
        ClockRig rig(at(3, 0, 0));
        rig.setLineHands();
        QCOMPARE(rig.pixel(166, 127), kWhite);
        rig.window.Form_DblClick();
        QCOMPARE(rig.pixel(166, 127), kBlack);
        QCOMPARE(rig.window.HandStyle(), 0);
        rig.clock.advance(frmClockAnalog::kFrameInterval);
        QCOMPARE(rig.pixel(166, 127), kWhite);
    }
};

QTEST_MAIN(tst_frmClockAnalog)
#include "tst_frmClockAnalog.moc"
