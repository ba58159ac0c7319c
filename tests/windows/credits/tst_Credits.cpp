// The credits' laser show: the beams' geometry and the slides on the virtual clock without a window, then
// the window itself, whose closing ends the program.
#include <QSignalSpy>
#include <QtTest>

#include "CreditPictures.h"
#include "CreditsModule.h"
#include "EndProgram.h"
#include "LayoutCheck.h"
#include "Timer.h"
#include "VirtualClock.h"
#include "frmCredits.h"

namespace {

constexpr int kTick = Timer::kShortestInterval;  // the 10 ms timers tick at the shortest interval

// Ten small pictures of 3 x 2 pixels, every pixel of every picture a colour of its own.
std::array<QImage, CreditsModule::kPictures> smallPictures() {
    std::array<QImage, CreditsModule::kPictures> pictures;
    for (int i = 0; i < CreditsModule::kPictures; ++i) {
        pictures[i] = QImage(3, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                pictures[i].setPixel(x, y, qRgb(20 * i + 10, 40 * x + 5, 100 * y + 7));
    }
    return pictures;
}

QImage blackArea(int width, int height) {
    QImage area(width, height, QImage::Format_RGB32);
    area.fill(Qt::black);
    return area;
}

// The show over the small pictures in a 200 x 160 area with a 24-pixel emitter.
struct ShowRig {
    VirtualClock clock;
    Timer columnTimer{nullptr, 10};
    Timer timer1{nullptr, 10};
    std::array<QImage, CreditsModule::kPictures> pictures = smallPictures();
    QList<int> emitterTops;
    CreditsModule show{
        blackArea(200, 160), pictures, QSize(24, 24),
        columnTimer,         timer1,   CreditsModule::View{{}, [this](int top) { emitterTops << top; }}};
    ShowRig() {
        QObject::connect(&columnTimer, &Timer::Tick, [this] { show.ColumnTimer_Timer(); });
        QObject::connect(&timer1, &Timer::Tick, [this] { show.Timer1_Timer(); });
    }
    QRgb at(int x, int y) const { return show.drawingArea().pixel(x, y); }
};

}  // namespace

class tst_Credits : public QObject {
    Q_OBJECT
private slots:
    void init() {
        EndProgram::setTerminator([this](int code) { endings << code; });
    }
    void cleanup() {
        EndProgram::setTerminator({});
        endings.clear();
    }

    // A picture is painted from its right column to its left, one column a tick, each pixel by a beam from
    // the emitter, which stands at the column's number; the finished picture sits at (100, 50).
    void beamsPaintColumnByColumnFromTheRight() {
        ShowRig rig;
        rig.show.Start();
        QCOMPARE(rig.show.CurrentCreditPicture, 0);
        const QImage& first = rig.pictures[0];
        // Column 2 at once: both its pixels, and the emitter at top 2 with the beams leaving at half its
        // height.
        QCOMPARE(rig.at(102, 50), first.pixel(2, 0));
        QCOMPARE(rig.at(102, 51), first.pixel(2, 1));
        QCOMPARE(rig.at(103, 50), qRgb(0, 0, 0));
        QCOMPARE(rig.show.emitterTop(), 2);
        QCOMPARE(rig.show.beamStart(), QPoint(35, 14));
        // The last beam drawn starts on the emitter.
        QCOMPARE(rig.at(35, 14), first.pixel(2, 1));
        // Every column between the emitter and the picture carries the beams.
        for (int x = 36; x < 102; ++x) {
            int lit = 0;
            for (int y = 0; y < 160; ++y) lit += rig.at(x, y) != qRgb(0, 0, 0);
            QVERIFY2(lit >= 1, qPrintable(QString::number(x)));
        }

        rig.clock.advance(kTick);
        QCOMPARE(rig.at(101, 50), first.pixel(1, 0));
        QCOMPARE(rig.at(101, 51), first.pixel(1, 1));
        QCOMPARE(rig.show.emitterTop(), 1);
        rig.clock.advance(kTick);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x) QCOMPARE(rig.at(100 + x, 50 + y), first.pixel(x, y));
        QCOMPARE(rig.emitterTops, (QList<int>{2, 1, 0}));
        // The picture stands; one pause later it starts to slide.
        QVERIFY(!rig.timer1.isEnabled());
        rig.clock.advance(kTick);
        QVERIFY(!rig.columnTimer.isEnabled());
        QVERIFY(rig.timer1.isEnabled());
    }

    // Each slide tick moves the copy two rows and its trail one; nothing is erased.
    void finishedPictureSlidesWithItsTrail() {
        ShowRig rig;
        rig.show.Start();
        rig.clock.advance(3 * kTick);
        QImage before = rig.show.drawingArea();
        rig.clock.advance(kTick);
        QCOMPARE(rig.show.ScrollOffset, 2);
        QCOMPARE(rig.show.TrailOffset, 1);
        QCOMPARE(rig.show.emitterTop(), 2);
        const QImage& first = rig.pictures[0];
        // The copy at H - 2 + 2 = row 2, then the trail's copy at row 1 over it.
        QCOMPARE(rig.at(101, 1), first.pixel(0, 0));
        QCOMPARE(rig.at(101, 2), first.pixel(0, 1));
        QCOMPARE(rig.at(101, 3), first.pixel(0, 1));
        QCOMPARE(rig.at(103, 3), first.pixel(2, 1));
        QCOMPARE(rig.at(104, 3), before.pixel(104, 3));
        rig.clock.advance(kTick);
        QCOMPARE(rig.show.ScrollOffset, 4);
        QCOMPARE(rig.show.TrailOffset, 2);
        // The rows the copy has left keep what it drew there.
        QCOMPARE(rig.at(101, 1), first.pixel(0, 0));
        QCOMPARE(rig.at(101, 4), first.pixel(0, 0));
        QCOMPARE(rig.at(101, 5), first.pixel(0, 1));

        // The slide ends once the offset passes the area's height less the picture's and 100 rows: 160 -
        // 2 - 100 = 58, so at 60, 30 ticks in; the next tick paints the second picture.
        rig.clock.advance(28 * kTick);
        QCOMPARE(rig.show.ScrollOffset, 60);
        QCOMPARE(rig.show.CurrentCreditPicture, 0);
        rig.clock.advance(kTick);
        QCOMPARE(rig.show.CurrentCreditPicture, 1);
        QCOMPARE(rig.show.ScrollOffset, 0);
        QCOMPARE(rig.show.TrailOffset, 60);
        QCOMPARE(rig.at(102, 50), rig.pictures[1].pixel(2, 0));
    }

    // After the tenth picture the first is painted again, and slides as usual.
    void theTenPicturesRepeat() {
        ShowRig rig;
        rig.show.Start();
        QList<int> shown{rig.show.CurrentCreditPicture};
        bool slidAgain = false;
        for (int tick = 0; tick < 12 * 40 && !slidAgain; ++tick) {
            rig.clock.advance(kTick);
            if (rig.show.CurrentCreditPicture != shown.last()) shown << rig.show.CurrentCreditPicture;
            slidAgain = shown.size() == 11 && rig.show.ScrollOffset > 0;
        }
        QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0}));
        QVERIFY(slidAgain);
        QCOMPARE(rig.at(100, 50), rig.pictures[0].pixel(0, 0));
    }

    // The window: the first credit picture stands whole at (100, 50) on screen once its 309 columns are
    // painted, 309 ticks after the window loaded.
    void windowShowsTheFirstPicture() {
        VirtualClock clock;
        frmCredits* window = frmCredits::instance().get();
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Velquin Intelligence Solvanti - Laser Show Credits"));
        const QImage credit = CreditPictures::credit(0);
        QCOMPARE(credit.size(), QSize(309, 48));
        clock.advance(307 * kTick);
        QCOMPARE(window->laserShow().nextColumn(), 0);
        clock.advance(kTick);
        const QImage screen = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(screen.copy(100, 50, 309, 48), credit.convertToFormat(QImage::Format_RGB32));
        const QStringList faults = layoutFaults(*window);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // The emitter stands at the top, where the last column put it.
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("Picture2"))->y(), 0);
        QVERIFY(endings.isEmpty());
        window->close();
        QCOMPARE(endings, QList<int>{0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmCredits::instance().exists());
    }

    // Closing in the middle of a picture ends the program at once; nothing is painted after.
    void closingMidPictureEndsTheProgram() {
        VirtualClock clock;
        frmCredits* window = frmCredits::instance().get();
        clock.advance(100 * kTick);
        const int column = window->laserShow().nextColumn();
        QVERIFY(column > 0 && column < 308);
        window->close();
        QCOMPARE(endings, QList<int>{0});
        QCOMPARE(window->laserShow().nextColumn(), -1);
        QCOMPARE(clock.activeTimers(), 0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmCredits::instance().exists());
    }

    // Closing asks the main window's question first (here a stand-in): kept, the window stays and the show
    // goes on; the next close that may end does end.
    void closingAsksFirst() {
        VirtualClock clock;
        frmCredits* window = frmCredits::instance().get();
        clock.advance(100 * kTick);
        bool mayEnd = false;
        int asked = 0;
        const int question = EndProgram::addQuestion([&] {
            ++asked;
            return mayEnd;
        });
        QVERIFY(!window->close());
        QCOMPARE(asked, 1);
        QVERIFY(endings.isEmpty());
        QVERIFY(window->isVisible());
        const int column = window->laserShow().nextColumn();
        clock.advance(10 * kTick);
        QVERIFY(window->laserShow().nextColumn() < column);

        mayEnd = true;
        QVERIFY(window->close());
        EndProgram::removeQuestion(question);
        QCOMPARE(asked, 2);
        QCOMPARE(endings, QList<int>{0});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmCredits::instance().exists());
    }

private:
    QList<int> endings;
};

QTEST_MAIN(tst_Credits)
#include "tst_Credits.moc"
