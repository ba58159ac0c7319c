// The effect picture's transitions: every pattern starts hidden, only ever shows more, and ends whole; the
// picture plays it frame by frame on the window timer.
#include <QSignalSpy>
#include <QtTest>

#include "FXImage.h"
#include "PictureTransition.h"
#include "VirtualClock.h"

namespace {

// How many pixels of a w x h picture show after `done` frames.
int shown(int pattern, int done, int steps, int w, int h) {
    int count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) count += PictureTransition::revealed(pattern, done, steps, x, y, w, h);
    return count;
}

}  // namespace

class tst_PictureTransition : public QObject {
    Q_OBJECT
private slots:
    void everyPatternRevealsInOrder_data() {
        QTest::addColumn<int>("pattern");
        for (int p = 1; p <= PictureTransition::kLastPattern; ++p)
            QTest::newRow(qPrintable(QString::number(p))) << p;
    }
    void everyPatternRevealsInOrder() {
        QFETCH(int, pattern);
        const int steps = 10;
        // Odd sizes as well, so a middle row or column cannot be left out.
        for (const QSize size : {QSize(64, 48), QSize(37, 29)}) {
            const int w = size.width(), h = size.height();
            QCOMPARE(shown(pattern, 0, steps, w, h), 0);
            QCOMPARE(shown(pattern, steps, steps, w, h), w * h);
            for (int done = 1; done <= steps; ++done)
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        if (PictureTransition::revealed(pattern, done - 1, steps, x, y, w, h))
                            QVERIFY2(PictureTransition::revealed(pattern, done, steps, x, y, w, h),
                                     qPrintable(QStringLiteral("pixel %1,%2 hidden again at frame %3")
                                                    .arg(x)
                                                    .arg(y)
                                                    .arg(done)));
            // Halfway through, part of the picture shows and part does not.
            const int half = shown(pattern, steps / 2, steps, w, h);
            QVERIFY2(half > 0 && half < w * h, qPrintable(QString::number(half)));
        }
    }

    void pictureRevealsFrameByFrame() {
        VirtualClock clock;
        FXImage image;
        image.setShowEdge(false);
        image.resize(40, 20);
        QImage red(40, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        image.setPicture(red);
        image.setBackColor(0x000000);
        image.setTransitionEffect(PictureTransition::WipeFromLeft);
        image.setTransitionSteps(4);
        image.setTransitionDelay(50);
        QSignalSpy finished(&image, &FXImage::TransitionFinished);

        // Switched off, a transition does not start.
        image.StartTransition();
        QVERIFY(!image.TransitionRunning());

        image.setEffectOn(true);
        image.StartTransition();
        QVERIFY(image.TransitionRunning());
        QCOMPARE(image.backBuffer().pixelColor(0, 10), QColor(Qt::black));
        clock.advance(50);
        QCOMPARE(image.TransitionFrame(), 1);
        QCOMPARE(image.backBuffer().pixelColor(9, 10), QColor(Qt::red));
        QCOMPARE(image.backBuffer().pixelColor(10, 10), QColor(Qt::black));
        clock.advance(100);
        QCOMPARE(image.backBuffer().pixelColor(29, 10), QColor(Qt::red));
        QCOMPARE(image.backBuffer().pixelColor(30, 10), QColor(Qt::black));
        QCOMPARE(finished.count(), 0);
        clock.advance(50);
        QVERIFY(!image.TransitionRunning());
        QCOMPARE(finished.count(), 1);
        QCOMPARE(image.backBuffer().pixelColor(39, 19), QColor(Qt::red));

        // Switching the effect off in the middle shows the whole picture at once.
        image.StartTransition();
        clock.advance(50);
        image.setEffectOn(false);
        QVERIFY(!image.TransitionRunning());
        QCOMPARE(image.backBuffer().pixelColor(39, 19), QColor(Qt::red));
    }
};

QTEST_MAIN(tst_PictureTransition)
#include "tst_PictureTransition.moc"
