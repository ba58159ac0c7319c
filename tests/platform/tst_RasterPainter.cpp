// The pixel rules every owner-drawn control counts on: where lines end, what a frame and a fill cover,
// that the focus rectangle undoes itself, how gradients and stretched copies pick their colours, and that
// text has no blended edge pixels.
#include <QtTest>
#include <random>

#include "RasterPainter.h"

namespace {

// Every pixel starts in one known colour, so whatever differs afterwards was drawn. The format has
// no transparency, so pixel() reads back opaque values that compare equal to qRgb().
QImage canvas(int width, int height, QRgb colour = qRgb(255, 255, 255)) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Matches the exact colour, so a blended or slightly wrong pixel is missing from the set.
QSet<QPair<int, int>> pixelsOf(const QImage& image, QRgb colour) {
    QSet<QPair<int, int>> result;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == colour) result.insert({x, y});
    return result;
}

}  // namespace

// Each test draws on a small canvas and reads the image back. The painter takes colours with red
// in the lowest byte and QImage has it in the third, so 0x0000FF given to the painter reads back
// as qRgb(255, 0, 0).
class tst_RasterPainter : public QObject {
    Q_OBJECT
private slots:
    void lineLeavesOutItsEndPoint_data() {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QList<QPoint>>("drawn");
        QTest::newRow("right") << QPoint(1, 1) << QPoint(4, 1) << QList<QPoint>{{1, 1}, {2, 1}, {3, 1}};
        // The start is drawn and the end left out in this direction too: 4, 3, 2, not the pixels
        // of the line from 1 to 4.
        QTest::newRow("left") << QPoint(4, 1) << QPoint(1, 1) << QList<QPoint>{{4, 1}, {3, 1}, {2, 1}};
        QTest::newRow("down") << QPoint(2, 0) << QPoint(2, 3) << QList<QPoint>{{2, 0}, {2, 1}, {2, 2}};
        QTest::newRow("diagonal") << QPoint(0, 0) << QPoint(3, 3) << QList<QPoint>{{0, 0}, {1, 1}, {2, 2}};
        QTest::newRow("a point") << QPoint(2, 2) << QPoint(2, 2) << QList<QPoint>{};
    }
    void lineLeavesOutItsEndPoint() {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QList<QPoint>, drawn);
        QImage image = canvas(6, 6);
        RasterPainter painter(image);
        painter.Line(from.x(), from.y(), to.x(), to.y(), 0x000000);
        QSet<QPair<int, int>> expected;
        for (const QPoint& p : drawn) expected.insert({p.x(), p.y()});
        // Comparing whole sets catches stray pixels as well as missing ones.
        QCOMPARE(pixelsOf(image, qRgb(0, 0, 0)), expected);
    }

    void fillAndFrameCoverTheRectangleExactly() {
        QImage image = canvas(10, 10);
        RasterPainter painter(image);
        painter.FillRect({2, 3, 7, 5}, 0x0000FF);
        // Right and bottom lie outside the rectangle: 7 - 2 = 5 columns by 5 - 3 = 2 rows. The
        // four pixel checks below look at both sides of that border.
        QCOMPARE(pixelsOf(image, qRgb(255, 0, 0)).size(), 5 * 2);
        QCOMPARE(image.pixel(2, 3), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(6, 4), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(7, 4), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(6, 5), qRgb(255, 255, 255));

        image = canvas(10, 10);
        RasterPainter framer(image);
        framer.FrameRect({1, 1, 5, 4}, 0x00FF00);
        const QSet<QPair<int, int>> frame = pixelsOf(image, qRgb(0, 255, 0));
        // The rectangle covers columns 1 to 4 and rows 1 to 3: two full rows of four, plus the two
        // end pixels of the single row between them.
        QCOMPARE(frame.size(), 2 * 4 + 2 * 1);
        QVERIFY(frame.contains({4, 3}));
        QVERIFY(!frame.contains({5, 1}));
        QVERIFY(!frame.contains({2, 2}));
    }

    void focusRectangleUndoesItself_data() {
        QTest::addColumn<QRect>("rect");
        QTest::newRow("a row") << QRect(0, 20, 200, 20);
        // Here the top and bottom edges are the same row. Drawing both would invert each dot twice
        // and leave no trace, so a dot must be inverted once: 5 of the 9 pixels change.
        QTest::newRow("one pixel high") << QRect(3, 3, 9, 1);
        QTest::newRow("one pixel wide") << QRect(3, 3, 1, 9);
        QTest::newRow("odd sizes") << QRect(1, 2, 7, 5);
        // The top and left edges fall outside the image, yet the dots still count from the corner
        // at (-3, -3). At (16, 0) on the right edge the distance is 19 + 3 = 22, an even number,
        // so that pixel is inverted.
        QTest::newRow("over the edge") << QRect(-3, -3, 20, 20);
    }
    void focusRectangleUndoesItself() {
        QFETCH(QRect, rect);
        // The fixed seed gives the same picture on each run, so a failing pixel can be reproduced.
        std::mt19937 random(7);
        QImage image = canvas(210, 50);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, 0xFF000000u | (random() & 0xFFFFFFu));
        const QImage before = image.copy();
        RasterPainter painter(image);
        // QRect::right() is the last column inside, while PixelRect wants the first one outside,
        // so the edges come from left + width. The first row gives 0 + 200 = 200, where right()
        // would say 199.
        const PixelRect r{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
        painter.DrawFocusRect(r);
        // Only edge pixels change, every other one, starting at the top-left corner, each inverted.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const bool edge = x >= r.left && x < r.right && y >= r.top && y < r.bottom &&
                                  (x == r.left || x == r.right - 1 || y == r.top || y == r.bottom - 1);
                const bool dotted = edge && (x - r.left + y - r.top) % 2 == 0;
                const QRgb expected = dotted ? (before.pixel(x, y) ^ 0x00FFFFFFu) : before.pixel(x, y);
                if (image.pixel(x, y) != expected) QFAIL(qPrintable(QString("pixel (%1, %2)").arg(x).arg(y)));
            }
        // Inverting the same pixels a second time restores them, which is how a control removes
        // its focus mark without repainting.
        painter.DrawFocusRect(r);
        QCOMPARE(image, before);
    }

    void gradientEndsOnItsColours() {
        QImage image = canvas(7, 3);
        RasterPainter painter(image);
        // Vertex channels have 16 bits with the colour in the high byte, so 0xFF00 is full
        // intensity, 255.
        const GradientVertex black{0, 0, 0}, white{0xFF00, 0xFF00, 0xFF00};
        painter.GradientFill({0, 0, 7, 3}, black, white, RasterPainter::GradientDirection::Horizontal);
        QCOMPARE(image.pixel(0, 0), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(6, 2), qRgb(255, 255, 255));
        // Column 3 is halfway between columns 0 and 6: half of 0xFF00 is 0x7F80, whose high byte
        // is 127. The end colour belongs to the last column inside the rectangle, not to the one
        // after it.
        QCOMPARE(image.pixel(3, 1), qRgb(127, 127, 127));
        painter.GradientFill({0, 0, 7, 3}, black, white, RasterPainter::GradientDirection::Vertical);
        QCOMPARE(image.pixel(6, 0), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(0, 2), qRgb(255, 255, 255));
        // A single column or row takes the start colour.
        painter.GradientFill({0, 0, 1, 3}, white, black, RasterPainter::GradientDirection::Horizontal);
        QCOMPARE(image.pixel(0, 1), qRgb(255, 255, 255));
    }

    void stretchPicksTheNearestPixel() {
        QImage source(2, 2, QImage::Format_RGB32);
        source.setPixel(0, 0, qRgb(255, 0, 0));
        source.setPixel(1, 0, qRgb(0, 255, 0));
        source.setPixel(0, 1, qRgb(0, 0, 255));
        source.setPixel(1, 1, qRgb(0, 0, 0));
        QImage image = canvas(6, 6);
        RasterPainter painter(image);
        // Two source pixels spread over four in each direction, so each becomes a 2 by 2 block,
        // the first at (1, 1). The white count at the end shows that the 20 pixels around the
        // target were left alone.
        painter.StretchBlt({1, 1, 5, 5}, source, {0, 0, 2, 2});
        QCOMPARE(pixelsOf(image, qRgb(255, 0, 0)), (QSet<QPair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
        QCOMPARE(pixelsOf(image, qRgb(0, 0, 0)), (QSet<QPair<int, int>>{{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
        QCOMPARE(pixelsOf(image, qRgb(255, 255, 255)).size(), 36 - 16);
    }

    void andKeepsDarkness() {
        QImage image = canvas(2, 1);
        image.setPixel(1, 0, qRgb(0x40, 0x80, 0xC0));
        RasterPainter painter(image);
        painter.AndRect({0, 0, 2, 1}, 0x30F0F0);  // &HBBGGRR: red F0, green F0, blue 30
        QCOMPARE(image.pixel(0, 0), qRgb(0xF0, 0xF0, 0x30));
        // Each channel is masked separately: 0x40 & 0xF0 stays 0x40, 0x80 & 0xF0 stays 0x80, and
        // 0xC0 & 0x30 is 0.
        QCOMPARE(image.pixel(1, 0), qRgb(0x40, 0x80, 0x00));
    }

    // A wide pen is centred on the pixels and covers both ends; its rows or columns are exactly its width.
    void wideLineIsCentredAndCoversItsEnds_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<QList<int>>("rows");  // rows covered at the middle column
        // An even width has no middle row; the extra one goes below the line's own row 5.
        QTest::newRow("2") << 2 << QList<int>{5, 6};
        QTest::newRow("3") << 3 << QList<int>{4, 5, 6};
    }
    void wideLineIsCentredAndCoversItsEnds() {
        QFETCH(int, width);
        QFETCH(QList<int>, rows);
        QImage image = canvas(20, 12);
        RasterPainter(image).WideLine(4, 5, 14, 5, width, 0x000000);
        // Column 9 is well away from both ends, so the caps have no influence on the rows counted
        // here.
        for (int y = 0; y < image.height(); ++y)
            QCOMPARE(image.pixel(9, y) == qRgb(0, 0, 0), rows.contains(y));
        QCOMPARE(image.pixel(4, 5), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(14, 5), qRgb(0, 0, 0));
        // Two pixels past either end must be white. The pixel directly beyond each end is left
        // unchecked, since a cap may reach it.
        QCOMPARE(image.pixel(16, 5), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(2, 5), qRgb(255, 255, 255));
    }

    void polygonOutlineCoversItsVertices() {
        QImage image = canvas(12, 12);
        RasterPainter(image).Polygon({{2, 2}, {9, 2}, {9, 7}, {2, 7}}, 0x0000FF, 0x000000);
        const QRgb red = qRgb(255, 0, 0);
        for (const QPoint& corner : {QPoint(2, 2), QPoint(9, 2), QPoint(9, 7), QPoint(2, 7)})
            QCOMPARE(image.pixel(corner), red);
        // The outline takes columns 2 and 9 and rows 2 and 7, so the fill keeps columns 3 to 8 and
        // rows 3 to 6. The outline then has two rows of eight and two columns of four, with no
        // corner counted twice.
        QCOMPARE(pixelsOf(image, qRgb(0, 0, 0)).size(), 6 * 4);
        QCOMPARE(pixelsOf(image, red).size(), 2 * 8 + 2 * 4);
    }

    // The outline runs through the bounds' edge pixels, centred there when it is wider than one pixel,
    // and the picture is symmetric about the centre.
    void ellipseTouchesItsBounds_data() {
        QTest::addColumn<int>("penWidth");
        QTest::addColumn<int>("reach");  // how far the outline reaches out from the bounds
        QTest::newRow("one pixel") << 1 << 0;
        // A three-pixel pen centred on the edge pixel reaches (3 - 1) / 2 = 1 pixel outwards.
        QTest::newRow("three pixels") << 3 << 1;
    }
    void ellipseTouchesItsBounds() {
        QFETCH(int, penWidth);
        QFETCH(int, reach);
        QImage image = canvas(31, 31);
        // The bounds' edge pixels are 5 and 25, as 26 is outside, which puts the centre on pixel
        // 15. That is also the middle of the 31-pixel canvas, so the flipped image below can be
        // compared without shifting it.
        RasterPainter(image).Ellipse({5, 5, 26, 26}, penWidth, 0x000000, 0x0000FF);
        const QRgb black = qRgb(0, 0, 0);
        QCOMPARE(image.pixel(15, 5 - reach), black);
        QCOMPARE(image.pixel(15, 25 + reach), black);
        QCOMPARE(image.pixel(5 - reach, 15), black);
        QCOMPARE(image.pixel(25 + reach, 15), black);
        QCOMPARE(image.pixel(15, 4 - reach), qRgb(255, 255, 255));
        QCOMPARE(image.pixel(15, 15), qRgb(255, 0, 0));
        QCOMPARE(image.mirrored(true, true), image);
    }

    void textHasNoBlendedPixels() {
        QImage image = canvas(120, 30);
        RasterPainter painter(image);
        QFont font;
        font.setPointSize(12);
        painter.DrawText({0, 0, 120, 30}, "Wag & Co", font, 0x000000, TextFlags::NoPrefix);
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
        // Both colours must be present: black proves that text was drawn at all, and a smoothed
        // edge would add a third colour.
        QCOMPARE(colours, (QSet<QRgb>{qRgb(255, 255, 255), qRgb(0, 0, 0)}));
    }
};

QTEST_MAIN(tst_RasterPainter)
#include "tst_RasterPainter.moc"
