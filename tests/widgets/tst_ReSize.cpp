#include <QtTest>
#include <memory>

#include "ReSize.h"

// The form resizer on a design table in twips made for 1024 x 768 pixels (15360 x 11520 twips).
class tst_ReSize : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> form;
    std::unique_ptr<ReSize> resizer;

private slots:
    void init() {
        form = std::make_unique<QWidget>();
        form->resize(1024, 768);
        // A hidden widget gets its resize events only when shown.
        form->show();
        resizer = std::make_unique<ReSize>(form.get());
        resizer->setDesignSize(15360, 11520);
    }
    void cleanup() {
        resizer.reset();
        form.reset();
    }

    void placesAndScales_data() {
        QTest::addColumn<QSize>("formSize");
        QTest::addColumn<QRect>("expected");
        // Design: left 1500, top 300, 3000 wide, 1500 high = 100, 20, 200 x 100 pixels.
        QTest::newRow("design size") << QSize(1024, 768) << QRect(100, 20, 200, 100);
        QTest::newRow("double") << QSize(2048, 1536) << QRect(200, 40, 400, 200);
        QTest::newRow("wider only") << QSize(1536, 768) << QRect(150, 20, 300, 100);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QRect(125, 27, 250, 133);
        QTest::newRow("smaller") << QSize(512, 384) << QRect(50, 10, 100, 50);
    }
    void placesAndScales() {
        QFETCH(QSize, formSize);
        QFETCH(QRect, expected);
        QWidget child(form.get());
        resizer->place(&child, 1500, 300, 3000, 1500);
        form->resize(formSize);
        QCOMPARE(child.geometry(), expected);
        QCOMPARE(resizer->designGeometry(&child), QRect(1500, 300, 3000, 1500));
    }

    void neighboursStillMeetAtOddScales() {
        // Three panels side by side across the whole form, each a third of it.
        QWidget a(form.get()), b(form.get()), c(form.get());
        resizer->place(&a, 0, 0, 5120, 1500);
        resizer->place(&b, 5120, 0, 5120, 1500);
        resizer->place(&c, 10240, 0, 5120, 1500);
        for (int width : {1000, 1001, 1111, 1366, 1919}) {
            form->resize(width, 768);
            QCOMPARE(a.geometry().right() + 1, b.geometry().left());
            QCOMPARE(b.geometry().right() + 1, c.geometry().left());
            QCOMPARE(c.geometry().right() + 1, width);
        }
    }

    void nestedWidgetsScaleWithTheForm() {
        // A button inside a panel: its design place is in the panel, the scale is the form's.
        QWidget panel(form.get());
        QWidget button(&panel);
        resizer->place(&panel, 1500, 1500, 7500, 3000);
        resizer->place(&button, 150, 150, 1500, 450);
        form->resize(2048, 1536);
        QCOMPARE(button.geometry(), QRect(20, 20, 200, 60));
    }

    void movingAPlacedWidgetKeepsItsSize() {
        QWidget picture(form.get());
        resizer->place(&picture, 700, 300, 600, 450);
        form->resize(2048, 1536);
        resizer->moveTo(&picture, 2600, 300);
        QCOMPARE(picture.geometry(), QRect(347, 40, 80, 60));
        form->resize(1024, 768);
        QCOMPARE(picture.geometry().topLeft(), QPoint(173, 20));
    }

    void recordedChildrenFollowAndUnplacedOnesStay() {
        QWidget recorded(form.get());
        recorded.setGeometry(50, 60, 70, 80);
        resizer->recordChildren();
        QWidget late(form.get());
        late.setGeometry(5, 5, 10, 10);
        form->resize(2048, 1536);
        QCOMPARE(recorded.geometry(), QRect(100, 120, 140, 160));
        QCOMPARE(late.geometry(), QRect(5, 5, 10, 10));
    }

    void aDeletedWidgetIsForgotten() {
        auto doomed = std::make_unique<QWidget>(form.get());
        resizer->place(doomed.get(), 0, 0, 1500, 1500);
        doomed.reset();
        // A new widget may reuse the address; it was never placed, so it stays where it is put.
        QWidget fresh(form.get());
        fresh.setGeometry(1, 2, 3, 4);
        QCOMPARE(resizer->designGeometry(&fresh), QRect());
        form->resize(800, 600);
        QCOMPARE(fresh.geometry(), QRect(1, 2, 3, 4));
    }

    void fontsScaleOnlyWhenAsked() {
        QWidget label(form.get());
        QFont font = label.font();
        font.setPointSizeF(8);
        label.setFont(font);
        resizer->place(&label, 0, 0, 1500, 300);
        form->resize(2048, 1536);
        QCOMPARE(label.font().pointSizeF(), 8.0);
        resizer->setScaleFonts(true);
        QCOMPARE(label.font().pointSizeF(), 16.0);
        // The smaller factor counts, so text never outgrows its box.
        form->resize(2048, 1152);
        QCOMPARE(label.font().pointSizeF(), 12.0);

        // A font the window sets (a caption growing under the pointer) is scaled like the design font
        // and follows later resizes.
        QFont bigger = label.font();
        bigger.setPointSizeF(10);
        label.setFont(bigger);
        QCOMPARE(label.font().pointSizeF(), 15.0);
        form->resize(1024, 768);
        QCOMPARE(label.font().pointSizeF(), 10.0);
        form->resize(2048, 1536);
        resizer->setScaleFonts(false);
        QCOMPARE(label.font().pointSizeF(), 10.0);
    }

    // Turning the shown font bold and back (an option marking the chosen mode) keeps its size.
    void aBoldFontKeepsItsSize() {
        QWidget label(form.get());
        QFont font = label.font();
        font.setPointSizeF(9);
        label.setFont(font);
        resizer->place(&label, 0, 0, 1500, 300);
        resizer->setScaleFonts(true);
        form->resize(800, 600);
        const double shown = label.font().pointSizeF();
        QVERIFY(shown < 9);
        for (bool bold : {true, false, true, false}) {
            QFont changed = label.font();
            changed.setBold(bold);
            label.setFont(changed);
            QCOMPARE(label.font().pointSizeF(), shown);
            QCOMPARE(label.font().bold(), bold);
        }
        form->resize(2048, 1536);
        QCOMPARE(label.font().pointSizeF(), 18.0);
    }
};

QTEST_MAIN(tst_ReSize)
#include "tst_ReSize.moc"
