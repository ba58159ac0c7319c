#include <QPaintEvent>
#include <QtTest>

#include "AnimatedPanel.h"
#include "VirtualClock.h"

namespace {

// Everything the panel was painted in.
class PaintRecorder : public QObject {
public:
    QRegion painted;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

void makePanel(AnimatedPanel& panel) {
    panel.resize(282, 50);
    panel.setBackColor(0x404040);
    panel.setForeColor(0xFFC080);
    panel.setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    panel.setCaption(QStringLiteral("Wait"));
}

// The pixels that differ between two looks of the same size.
QRegion changedPixels(const QImage& before, const QImage& after) {
    QRegion changed;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) changed += QRect(x, y, 1, 1);
    return changed;
}

}  // namespace

class tst_AnimatedPanel : public QObject {
    Q_OBJECT
private slots:
    // Frame after frame the running light shows exactly what a whole redraw of that frame shows, also
    // across a change of caption between two frames, and every pixel that changes reaches the screen.
    void eachFrameShowsWhatAWholeRedrawShows() {
        VirtualClock clock;
        AnimatedPanel shown;
        makePanel(shown);
        shown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&shown));
        PaintRecorder recorder;
        shown.installEventFilter(&recorder);
        // The same panel never shown, drawn whole at every frame.
        AnimatedPanel whole;
        makePanel(whole);

        shown.setAnimated(true);
        whole.setAnimated(true);
        QCoreApplication::processEvents();
        for (int tick = 1; tick <= AnimatedPanel::kLamps + 2; ++tick) {
            const QImage before = shown.grab().toImage();
            if (tick == 4) {
                // The hidden panel is not painted before its next frame: that frame finds its look out of
                // date.
                shown.setCaption(QStringLiteral("Waiting"));
                whole.setCaption(QStringLiteral("Waiting"));
            }
            recorder.painted = QRegion();
            clock.advance(AnimatedPanel::kFrameInterval);
            QCoreApplication::processEvents();
            const QRegion painted = recorder.painted;  // before a grab paints the whole panel
            QCOMPARE(shown.Frame(), tick % AnimatedPanel::kLamps);
            QCOMPARE(whole.Frame(), shown.Frame());
            const QImage framed = whole.backBuffer();
            whole.Refresh();
            const QString which = QStringLiteral("frame %1").arg(tick);
            QVERIFY2(framed == whole.backBuffer(), qPrintable(which));
            const QImage now = shown.grab().toImage();
            QVERIFY2(now == whole.backBuffer(), qPrintable(which));
            const QRegion changed = changedPixels(before, now);
            QVERIFY(!changed.isEmpty());
            QVERIFY2((changed - painted).isEmpty(), qPrintable(which));
        }
        // A frame changes only the lamps: far less than the whole face goes to the screen.
        recorder.painted = QRegion();
        clock.advance(AnimatedPanel::kFrameInterval);
        QCoreApplication::processEvents();
        QVERIFY(!recorder.painted.isEmpty());
        QVERIFY(recorder.painted.boundingRect().height() < shown.height() / 2);

        // Stopped, the lamps go dark as a whole redraw draws them.
        shown.setAnimated(false);
        whole.setAnimated(false);
        QCOMPARE(shown.grab().toImage(), whole.backBuffer());
    }
};

QTEST_MAIN(tst_AnimatedPanel)
#include "tst_AnimatedPanel.moc"
