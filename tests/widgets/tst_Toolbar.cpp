/*
 * Checks a seven-button toolbar by button number, through mouse clicks, layout rectangles and
 * painted colours, and then a status bar that its test builds for itself. The bar is rebuilt for
 * each test and paints from an image list in which 1 is blue and 2 is red, so the colour at a
 * button's centre tells which image it shows. The bar gets only a plain pointer to that list, so
 * the list is created first and deleted last.
 */
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

#include "ControlError.h"
#include "ControlErrorNumber.h"
#include "ImageList.h"
#include "StatusBar.h"
#include "Toolbar.h"

namespace {

// One solid colour, so a sample taken anywhere in the picture gives the same answer.
QImage square(QColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

}  // namespace

// The indexed toolbar as the editor drives it (buttons found by number, enabled and disabled, their
// image swapped while blinking) and the status bar's panels.
class tst_Toolbar : public QObject {
    Q_OBJECT

private:
    // Declared before the bar, so that even without cleanup() the bar would be destroyed first.
    std::unique_ptr<ImageList> images;
    std::unique_ptr<Toolbar> bar;

    // Goes through the bar's own mouse handling and hit test, unlike clickButton(), which is told
    // the number.
    void click(int index) {
        QTest::mouseClick(bar.get(), Qt::LeftButton, {}, bar->buttonRect(index).center());
    }

private slots:
    void init() {
        images = std::make_unique<ImageList>();
        images->Add(square(Qt::blue));
        images->Add(square(Qt::red));
        bar = std::make_unique<Toolbar>();
        bar->resize(500, 30);
        bar->setImageList(images.get());
        // Commands at odd numbers, separators between them, as the main toolbar has.
        for (int i = 1; i <= 7; ++i)
            bar->AddButton(QStringLiteral("Button %1").arg(i), 1,
                           i % 2 ? ToolbarButtonStyle::Default : ToolbarButtonStyle::Separator);
        bar->show();
    }
    void cleanup() {
        bar.reset();
        images.reset();
    }

    void buttonsAreNumberedFromOne() {
        QCOMPARE(bar->ButtonCount(), 7);
        for (int i = 1; i <= 7; ++i) QCOMPARE(bar->Buttons(i).Index(), i);
        // 0 and 8 lie just outside the valid numbers 1 to 7. A bad number gives 35600, while a bad
        // setting on a valid button gives 380.
        QCOMPARE(errorNumberOf([&] { bar->Buttons(0); }), 35600);
        QCOMPARE(errorNumberOf([&] { bar->Buttons(8); }), 35600);
        QCOMPARE(errorNumberOf([&] { bar->Buttons(2).setStyle(2); }), 380);
    }

    void clickRaisesTheIndex() {
        QSignalSpy clicks(bar.get(), &Toolbar::ButtonClick);
        click(5);
        click(1);
        click(2);  // a separator
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).at(0).toInt(), 5);
        QCOMPARE(clicks.at(1).at(0).toInt(), 1);

        bar->Buttons(3).setEnabled(false);
        click(3);
        // The disabled state must stop the call from code as well as the mouse click before it.
        bar->clickButton(3);
        QCOMPARE(clicks.count(), 2);
        bar->Buttons(3).setEnabled(true);
        click(3);
        QCOMPARE(clicks.count(), 3);

        // Pressed on one button and released on another: nothing.
        QTest::mousePress(bar.get(), Qt::LeftButton, {}, bar->buttonRect(1).center());
        QTest::mouseRelease(bar.get(), Qt::LeftButton, {}, bar->buttonRect(5).center());
        QCOMPARE(clicks.count(), 3);
    }

    void hiddenButtonsLeaveNoGap() {
        // Position and width are copied before button 3 is hidden, to compare with the closed-up
        // layout.
        const QRect fifth = bar->buttonRect(5);
        const int width = bar->buttonsWidth();
        bar->Buttons(3).setVisible(false);
        QVERIFY(bar->buttonRect(3).isEmpty());
        QVERIFY(bar->buttonRect(5).left() < fifth.left());
        QVERIFY(bar->buttonsWidth() < width);
        QSignalSpy clicks(bar.get(), &Toolbar::ButtonClick);
        click(5);
        QCOMPARE(clicks.count(), 1);
        // Hiding a button does not renumber the rest: button 5 has moved left but still reports 5.
        QCOMPARE(clicks.at(0).at(0).toInt(), 5);
    }

    void checkButtonsLatch() {
        // init() made this a default button, so changing the style later must be enough to make it
        // latch.
        bar->Buttons(1).setStyle(ToolbarButtonStyle::Check);
        click(1);
        QVERIFY(bar->Buttons(1).Value());
        click(1);
        QVERIFY(!bar->Buttons(1).Value());
    }

    void imageSwapAndDisabledLookShow() {
        auto colourAt = [&](int index) {
            // Grabs afresh on each call, so a changed image or state shows in the next sample.
            return bar->grab().toImage().pixelColor(bar->buttonRect(index).center());
        };
        QCOMPARE(colourAt(5), QColor(Qt::blue));
        // The blinking edit button swaps its image.
        bar->Buttons(5).setImage(2);
        QCOMPARE(colourAt(5), QColor(Qt::red));
        bar->Buttons(5).setEnabled(false);
        const QColor greyed = colourAt(5);
        // Equal channels mean grey, whatever its brightness; the red picture must have lost its
        // colour.
        QCOMPARE(greyed.red(), greyed.green());
        QCOMPARE(greyed.green(), greyed.blue());
        // An image the list does not have shows nothing and does not fail.
        bar->Buttons(5).setImage(9);
        QVERIFY(colourAt(5) != QColor(Qt::red));
    }

    void childPanelSitsAfterTheButtons() {
        QVERIFY(bar->buttonsWidth() >= bar->buttonRect(7).right());
        // 0 means no button at this point, which cannot be mistaken for a button because numbers
        // start at 1.
        QCOMPARE(bar->buttonAt(QPoint(bar->buttonsWidth() + 5, 10)), 0);
    }

    void statusBarPanels() {
        StatusBar status;
        status.resize(400, 20);
        // AddPanel() returns the new panel's number, which counts from 1 like the buttons.
        QCOMPARE(status.AddPanel("Ready", 150), 1);
        QCOMPARE(status.AddPanel(), 2);
        status.setPanelText(2, "12 s");
        QCOMPARE(status.PanelText(1), QString("Ready"));
        QCOMPARE(status.PanelText(2), QString("12 s"));
        QCOMPARE(status.panelRect(1).width(), 150);
        // The last panel reaches the end of the bar.
        QCOMPARE(status.panelRect(2).right(), 400 - 3);
        QCOMPARE(errorNumberOf([&] { status.PanelText(3); }), 35600);
        QCOMPARE(errorNumberOf([&] { status.setPanelText(0, "x"); }), 35600);
    }
};

QTEST_MAIN(tst_Toolbar)
#include "tst_Toolbar.moc"
