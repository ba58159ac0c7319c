// What the step list shows: row layout and the scroll bar, the looks of selected rows, icons, text, the
// focus rectangle, the border and the design look, checked on the pixels of the rendered control.
#include <QScrollBar>
#include <QtTest>

#include "CoolList.h"
#include "CoolListSurface.h"
#include "ImageList.h"
#include "RecordingMessageBox.h"

namespace {

constexpr unsigned kGrey = 0xC0C0C0;   // back colour of unselected rows
constexpr unsigned kRed = 0x0000FF;    // &HBBGGRR: selected background
constexpr unsigned kBlue = 0xFF0000;   // box outline
constexpr unsigned kGreen = 0x00FF00;  // gradient start
constexpr unsigned kWhite = 0xFFFFFF;  // gradient end
constexpr unsigned kBlack = 0x000000;  // text

// The colour's low byte is red and bits 16 to 23 are blue, so 0xFF0000 becomes qRgb(0, 0, 255).
// qRgb sets full alpha, which is also what pixel() returns for an RGB32 image, so both sides of a
// comparison match.
QRgb rgbOf(unsigned colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Reaches the fields the focus handling and the gradient work with.
class ProbeList : public CoolList {
public:
    using CoolList::GradientEnd;
    using CoolList::GradientStart;
    using CoolList::RowHeight;
    using CoolList::VisibleCount;
    // Sets the flag and draws the rectangle directly, with no Qt focus event, so these tests do
    // not depend on which window the desktop has made active.
    void focusIn() {
        InFocus = true;
        DrawItemFocus(ListIndex());
    }
    // The flag is cleared before the row is redrawn. The tests expect this redraw alone to leave
    // the row without its rectangle.
    void focusOut() {
        InFocus = false;
        DrawItem(ListIndex());
    }
    CoolListSurface* surface() { return iScr; }
    QScrollBar* bar() { return Bar; }
};

// Ten 20-pixel rows, 200 pixels wide, no border, so surface and control coordinates coincide.
struct Fixture {
    // The automatic row height goes off before the height is set, because with it on the list
    // ignores the value and keeps the text height. At 20 pixels a row, the 200 pixels hold exactly
    // ten rows. The items come last, after the list is shown.
    explicit Fixture(int items = 0, const QString& text = QString()) {
        list.setBorderStyle(0);
        list.setItemHeightAuto(false);
        list.setItemHeight(20);
        list.resize(200, 200);
        list.setBackNormal(kGrey);
        list.setBackSelected(kRed);
        list.setBackSelectedG1(kGreen);
        list.setBackSelectedG2(kWhite);
        list.setBoxBorder(kBlue);
        list.setFontNormal(kBlack);
        list.setFontSelected(kBlack);
        list.show();
        for (int i = 0; i < items; ++i) list.AddItem(text);
    }
    // Grabs the control with its children, so border and scroll bar are in the picture. The
    // conversion to RGB32 lets pixels be compared directly with qRgb values.
    QImage image() { return list.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Renders the whole control again on each call. It therefore shows the state of the moment,
    // while a test that checks many points of one state takes image() once.
    QRgb pixel(int x, int y) { return image().pixel(x, y); }
    // Declared before the list, so it is constructed first and destroyed last and is there for the
    // list's whole life.
    RecordingMessageBox boxes;
    ProbeList list;
};

// The extent of the pixels of one colour inside a rectangle.
QRect inkBounds(const QImage& image, const QRect& area, QRgb ink) {
    // Starts as a null rectangle, which takes over the first matching pixel when united with it.
    // If nothing matches, the result stays empty, and textPlacement tests for that.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == ink) bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Counts exact matches only, so a glyph's blended edge pixels are left out. That is enough to tell
// whether something was drawn, or to compare two texts in the same font.
int inkCount(const QImage& image, const QRect& area, QRgb ink) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == ink) ++count;
    return count;
}

}  // namespace

// Each test function builds its own Fixture, so no list state passes from one test to the next. A
// function ending in _data supplies the rows for the test of the same name, which reads them with
// QFETCH.
class tst_CoolListDrawing : public QObject {
    Q_OBJECT
private slots:
    void wholeRows_data() {
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("visible");
        QTest::addColumn<int>("finalHeight");
        // The control shrinks itself to whole rows: 205 / 20 leaves ten rows, so the height
        // becomes 200.
        QTest::newRow("205 inside, no border") << 0 << 205 << 10 << 200;
        // The 3-D border takes 2 pixels on each side. 209 - 4 = 205 again holds ten rows, and the
        // final height is 200 + 4 = 204.
        QTest::newRow("205 inside a 3-D border") << 1 << 209 << 10 << 204;
        QTest::newRow("exactly ten rows") << 0 << 200 << 10 << 200;
        // 5 / 20 would give no row at all. The count is held at one, so the control grows to 20
        // pixels.
        QTest::newRow("lower than one row keeps one") << 0 << 5 << 1 << 20;
    }
    void wholeRows() {
        QFETCH(int, borderStyle);
        QFETCH(int, height);
        QFETCH(int, visible);
        QFETCH(int, finalHeight);
        Fixture f;
        f.list.setBorderStyle(borderStyle);
        f.list.resize(200, height);
        QCOMPARE(f.list.RowHeight, 20);
        QCOMPARE(f.list.VisibleCount, visible);
        QCOMPARE(f.list.height(), finalHeight);
        // The surface is compared with the rows alone, so in the bordered case it must be 4 pixels
        // lower than the control.
        QCOMPARE(f.list.surface()->height(), visible * 20);
    }

    void rowHeightIsAtLeastTheTextHeight() {
        Fixture f;
        // 3 pixels cannot hold a line of text, so the font's line height takes over as the lower
        // limit.
        f.list.setItemHeight(3);
        QCOMPARE(f.list.RowHeight, QFontMetrics(f.list.Font()).height());
        f.list.setItemHeightAuto(true);
        // With the automatic height on, the 40 has no effect and the row stays at the text height.
        f.list.setItemHeight(40);
        QCOMPARE(f.list.RowHeight, QFontMetrics(f.list.Font()).height());
    }

    void scrollBarComesWithTheEleventhItem() {
        Fixture f(10);
        QVERIFY(f.list.bar()->isHidden());
        f.list.setListIndex(0);
        // While the bar is hidden, the selected look reaches the last column, x = 199.
        QCOMPARE(f.pixel(199, 10), rgbOf(kRed));

        f.list.AddItem("eleven");
        QVERIFY(f.list.bar()->isVisible());
        // The range counts the possible top rows: 11 items - 10 visible = 1. The page step is the
        // number of visible rows.
        QCOMPARE(f.list.bar()->maximum(), 1);
        QCOMPARE(f.list.bar()->pageStep(), 10);
        // The bar is 13 pixels wide, so it starts at 200 - 13 = 187.
        QCOMPARE(f.list.bar()->geometry(), QRect(187, 0, 13, 200));
        // Rows now end at the bar's left edge.
        f.list.setListIndex(1);
        // The surface's own buffer is read here because in a grab of the control the bar would
        // cover the columns from 187 on. In the buffer the red ends at 186 and the back colour
        // follows.
        const QImage& surface = f.list.surface()->buffer();
        QCOMPARE(surface.pixel(186, 30), rgbOf(kRed));
        QCOMPARE(surface.pixel(187, 30), rgbOf(kGrey));

        f.list.RemoveItem(10);
        QVERIFY(f.list.bar()->isHidden());
    }

    void oneRowListPagesByOne() {
        Fixture f(3);
        // The 5 pixels are raised to one row of 20. Three items then need a bar whose maximum is 3
        // - 1 = 2.
        f.list.resize(200, 5);
        QCOMPARE(f.list.VisibleCount, 1);
        QVERIFY(!f.list.bar()->isHidden());
        QCOMPARE(f.list.bar()->pageStep(), 1);
        QCOMPARE(f.list.bar()->maximum(), 2);
        f.list.setListIndex(2);
        // With a single visible row the current item is also the top one, so its selected look
        // stands at y = 10.
        QCOMPARE(f.list.TopIndex(), 2);
        QCOMPARE(f.pixel(50, 10), rgbOf(kRed));
    }

    // Points and colours are parallel lists: the colour at an index belongs to the point at the
    // same index, so both must be extended together.
    void selectedLooks_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<unsigned>>("colours");
        // Row 0 is selected; row 1 below it is not.
        QTest::newRow("0 filled") << 0 << QList<QPoint>{{0, 0}, {199, 19}, {100, 20}}
                                  << QList<unsigned>{kRed, kRed, kGrey};
        // The tint is a bitwise AND of the two colours: 0xC0C0C0 & 0x0000FF = 0x0000C0, a darker
        // red.
        QTest::newRow("1 tinted") << 1 << QList<QPoint>{{0, 0}, {199, 19}, {100, 20}}
                                  << QList<unsigned>{kGrey & kRed, kGrey & kRed, kGrey};
        // The first and last lines must hold the pure end colours. Testing both ends of each line
        // shows that the colour changes downwards only.
        QTest::newRow("2 vertical gradient") << 2 << QList<QPoint>{{0, 0}, {199, 0}, {0, 19}, {199, 19}}
                                             << QList<unsigned>{kGreen, kGreen, kWhite, kWhite};
        QTest::newRow("3 horizontal gradient") << 3 << QList<QPoint>{{0, 0}, {0, 19}, {199, 0}, {199, 19}}
                                               << QList<unsigned>{kGreen, kGreen, kWhite, kWhite};
        // An offset of 5 in a 200 by 20 row puts the outline from (5, 5) to (194, 14). The points
        // one pixel inside it have the fill, and those just outside keep the unselected
        // background.
        QTest::newRow("4 box") << 4
                               << QList<QPoint>{{5, 5},    {194, 5}, {5, 14},   {194, 14}, {100, 5}, {6, 6},
                                                {193, 13}, {4, 4},   {195, 15}, {100, 15}, {100, 4}}
                               << QList<unsigned>{kBlue, kBlue, kBlue, kBlue, kBlue, kRed,
                                                  kRed,  kGrey, kGrey, kGrey, kGrey};
        // Only the background is checked here: the corners keep the unselected colour although the
        // row is selected.
        QTest::newRow("5 underlined")
            << 5 << QList<QPoint>{{0, 0}, {199, 19}} << QList<unsigned>{kGrey, kGrey};
        // With no picture set, style 6 falls back to the plain fill of style 0.
        QTest::newRow("6 without a picture")
            << 6 << QList<QPoint>{{0, 0}, {199, 19}} << QList<unsigned>{kRed, kRed};
        QTest::newRow("7 paints no background")
            << 7 << QList<QPoint>{{0, 0}, {199, 19}} << QList<unsigned>{kGrey, kGrey};
    }
    void selectedLooks() {
        QFETCH(int, style);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<unsigned>, colours);
        Fixture f(3);
        // Set for all styles although only the box is inset by it: the filled, tinted and gradient
        // rows still expect their colours in the corners.
        f.list.setBoxOffset(5);
        f.list.setSelectModeStyle(style);
        f.list.setListIndex(0);
        const QImage image = f.image();
        for (int i = 0; i < points.size(); ++i) {
            const QPoint p = points.at(i);
            // The message names the failing point and its colour in hexadecimal, which a plain
            // comparison inside the loop would not show.
            QVERIFY2(
                image.pixel(p) == rgbOf(colours.at(i)),
                qPrintable(QString("pixel (%1, %2) is %3").arg(p.x()).arg(p.y()).arg(image.pixel(p), 8, 16)));
        }
    }

    void gradientRunsFromStartToEndColour() {
        Fixture f(1);
        // A vertex holds 16-bit channels, each the 8-bit value shifted left by 8. Pure green
        // therefore gives 0xFF00 in the middle field and zero in the others.
        QCOMPARE(f.list.GradientStart, (GradientVertex{0x0000, 0xFF00, 0x0000}));
        QCOMPARE(f.list.GradientEnd, (GradientVertex{0xFF00, 0xFF00, 0xFF00}));
        f.list.setSelectModeStyle(3);
        f.list.setListIndex(0);
        const QImage image = f.image();
        // Each column one colour, red and blue rising from the left edge to the right edge.
        int previous = -1;
        // Starting from -1 lets the first column pass with a red of 0. The comparison allows equal
        // neighbours, so the test does not fix the exact rounding of the steps.
        for (int x = 0; x < 200; ++x) {
            const QRgb top = image.pixel(x, 0);
            QCOMPARE(image.pixel(x, 19), top);
            QCOMPARE(qGreen(top), 255);
            QVERIFY(qRed(top) >= previous);
            previous = qRed(top);
        }
        // The run's colour follows a change of the start colour.
        f.list.setBackSelectedG1(0x8000000D);
        // The high bit marks a system colour, here number 13, which resolves to red 10, green 36,
        // blue 106. The vertex must already hold the new values before the next grab is made.
        QCOMPARE(f.list.GradientStart, (GradientVertex{10 << 8, 36 << 8, 106 << 8}));
        QCOMPARE(f.pixel(0, 10), qRgb(10, 36, 106));
    }

    void roundedBoxLeavesTheCornersOut() {
        Fixture f(1);
        f.list.setSelectModeStyle(4);
        f.list.setBoxOffset(5);
        f.list.setBoxRadius(8);
        f.list.setListIndex(0);
        const QImage image = f.image();
        // These two corners belonged to the outline in the square box of style 4. With a radius
        // they show the row's background, while the middles of the top and left edges are still
        // outline.
        QCOMPARE(image.pixel(5, 5), rgbOf(kGrey));
        QCOMPARE(image.pixel(194, 14), rgbOf(kGrey));
        QCOMPARE(image.pixel(100, 5), rgbOf(kBlue));
        QCOMPARE(image.pixel(5, 10), rgbOf(kBlue));
        QCOMPARE(image.pixel(100, 10), rgbOf(kRed));
    }

    void selectionPictureIsStretchedOverTheRow() {
        Fixture f(2);
        // Each of the two pixels is stretched over 100 columns and 20 lines. Columns 99 and 100
        // must be pure red and pure blue, so the stretch may not blend the colours where they
        // meet.
        QImage picture(2, 1, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(255, 0, 0));
        picture.setPixel(1, 0, qRgb(0, 0, 255));
        f.list.setSelectionPicture(picture);
        f.list.setSelectModeStyle(6);
        f.list.setListIndex(1);
        const QImage image = f.image();
        QCOMPARE(image.pixel(0, 20), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(99, 39), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(100, 20), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(199, 39), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(100, 0), rgbOf(kGrey));
    }

    void icons_data() {
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<int>("itemOffset");
        QTest::addColumn<int>("iconTop");
        // With word wrap the icon's top is the item offset. On a single line it is centred: (20 -
        // 16) / 2 = 2, whatever the offset.
        QTest::newRow("word wrap: at the offset") << true << 2 << 2;
        QTest::newRow("word wrap, no offset") << true << 0 << 0;
        QTest::newRow("single line: centred") << false << 0 << 2;
        QTest::newRow("single line ignores the offset") << false << 3 << 2;
    }
    void icons() {
        QFETCH(bool, wordWrap);
        QFETCH(int, itemOffset);
        QFETCH(int, iconTop);
        Fixture f;
        ImageList images;
        QImage plain(16, 16, QImage::Format_ARGB32);
        plain.fill(qRgb(0, 128, 0));
        // The transparent 4 by 4 corner shows whether the icon is drawn with its alpha, since the
        // row colour must be visible through it.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) plain.setPixel(x, y, qRgba(0, 0, 0, 0));
        QImage selected(16, 16, QImage::Format_ARGB32);
        selected.fill(qRgb(0, 0, 255));
        images.Add(plain);
        images.Add(selected);
        f.list.SetImageList(&images);
        f.list.setWordWrap(wordWrap);
        f.list.setItemOffset(itemOffset);
        f.list.setItemTextLeft(40);
        // Image numbers count from one: 1 is the plain picture and 2 the one for the selected
        // state. 0 stands for no image, and both 0 and 99 must leave the row empty.
        f.list.AddItem("", 1, 2);
        f.list.AddItem("", 99, 2);  // an image the list does not have
        f.list.AddItem("", 0, 0);
        QImage image = f.image();
        // The offset moves the icon sideways in both modes, even where its vertical effect is
        // ignored.
        const int x = itemOffset;
        QCOMPARE(image.pixel(x + 8, iconTop), qRgb(0, 128, 0));
        QCOMPARE(image.pixel(x + 8, iconTop + 15), qRgb(0, 128, 0));
        QCOMPARE(image.pixel(x + 15, iconTop + 8), qRgb(0, 128, 0));
        if (iconTop > 0) QCOMPARE(image.pixel(x + 8, iconTop - 1), rgbOf(kGrey));
        QCOMPARE(image.pixel(x + 8, iconTop + 16), rgbOf(kGrey));
        QCOMPARE(image.pixel(x + 1, iconTop + 1), rgbOf(kGrey));  // transparent corner
        QCOMPARE(inkCount(image, QRect(0, 20, 200, 40), qRgb(0, 128, 0)), 0);
        QCOMPARE(inkCount(image, QRect(0, 20, 200, 40), qRgb(0, 0, 255)), 0);

        f.list.setSelectModeStyle(0);
        f.list.setListIndex(0);
        image = f.image();
        QCOMPARE(image.pixel(x + 8, iconTop + 8), qRgb(0, 0, 255));
        // The second picture has no transparent corner, so blue at the point where the row colour
        // showed before means that the whole icon was exchanged.
        QCOMPARE(image.pixel(x + 1, iconTop + 1), qRgb(0, 0, 255));
        QVERIFY(f.boxes.shown().isEmpty());
    }

    // The dotted rectangle inverts what it covers: it must show exactly once on the current row, survive
    // the redrawing of other rows and a second "on", and leave the row as it was when it goes.
    void focusRectangle() {
        Fixture f(3, "step");
        f.list.setListIndex(1);
        const QImage before = f.image();
        f.list.focusIn();
        const QImage focused = f.image();
        // Inverting a colour twice gives it back. That is why drawing the rectangle a second time
        // would erase it.
        auto inverted = [](QRgb c) { return qRgb(255 - qRed(c), 255 - qGreen(c), 255 - qBlue(c)); };
        // The dots lie where x + y is even: (0, 20), (2, 20), (0, 22) and (199, 39) are inverted,
        // while (1, 20) and (0, 21) are not.
        QCOMPARE(focused.pixel(0, 20), inverted(before.pixel(0, 20)));
        QCOMPARE(focused.pixel(1, 20), before.pixel(1, 20));
        QCOMPARE(focused.pixel(2, 20), inverted(before.pixel(2, 20)));
        QCOMPARE(focused.pixel(199, 39), inverted(before.pixel(199, 39)));
        QCOMPARE(focused.pixel(0, 21), before.pixel(0, 21));
        QCOMPARE(focused.pixel(0, 22), inverted(before.pixel(0, 22)));
        QCOMPARE(focused.pixel(100, 30), before.pixel(100, 30));
        QCOMPARE(focused.copy(0, 0, 200, 20), before.copy(0, 0, 200, 20));

        // This is the list's Focus property, not the keyboard focus. It is on already, so setting
        // it again must not invert the dots back.
        f.list.setFocus(true);
        QCOMPARE(f.image(), focused);
        // These calls touch rows above, below and at the current one without changing their looks,
        // so the picture must stay identical, rectangle included.
        f.list.setItemText(2, "step");
        f.list.ModifyItem(0, QString("step"));
        f.list.setHoverSelection(false);
        f.list.setItemSelected(1, true);
        QCOMPARE(f.image(), focused);

        f.list.setFocus(false);
        QCOMPARE(f.image(), before);
        f.list.focusOut();
        f.list.focusIn();  // with Focus off it is never drawn
        QCOMPARE(f.image(), before);

        f.list.setFocus(true);
        QCOMPARE(f.image(), focused);
        f.list.setListIndex(2);
        QImage moved = f.image();
        // The row left behind is back to its plain background, and the dots now invert the red of
        // the new current row.
        QCOMPARE(moved.pixel(0, 20), rgbOf(kGrey));
        QCOMPARE(moved.pixel(0, 40), inverted(rgbOf(kRed)));
        f.list.focusOut();
        QCOMPARE(f.image().pixel(0, 40), rgbOf(kRed));
    }

    // Remarks may hold any character: "&" is drawn, not taken as a mnemonic marker.
    void textIsDrawnLiterally() {
        Fixture f;
        f.list.AddItem("&");
        f.list.AddItem("&&");
        const QImage image = f.image();
        // If the ampersand were taken as a mnemonic marker, "&&" would show a single one and the
        // counts could not have the ratio of 1 to 2.
        const int one = inkCount(image, QRect(0, 0, 200, 20), rgbOf(kBlack));
        const int two = inkCount(image, QRect(0, 20, 200, 20), rgbOf(kBlack));
        QVERIFY(one > 0);
        QCOMPARE(two, 2 * one);
    }

    void textPlacement_data() {
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("atRight");
        QTest::addColumn<bool>("centredVertically");
        QTest::newRow("wrapped, left") << true << 0 << false << false;
        QTest::newRow("wrapped, right") << true << 2 << true << false;
        // Without word wrap the alignment is ignored: the text starts at the left although 2 asks
        // for the right, and it is centred in the height.
        QTest::newRow("single line, left even when right is asked") << false << 2 << false << true;
    }
    void textPlacement() {
        QFETCH(bool, wordWrap);
        QFETCH(int, alignment);
        QFETCH(bool, atRight);
        QFETCH(bool, centredVertically);
        Fixture f;
        f.list.setItemHeight(60);
        f.list.setWordWrap(wordWrap);
        f.list.setAlignment(alignment);
        f.list.setItemTextLeft(10);
        f.list.AddItem("Wait");
        // The limits leave room for the side bearings and line metrics of the font in use: ten
        // pixels at either edge and four around the middle of the 60-pixel row.
        const QRect ink = inkBounds(f.image(), QRect(0, 0, 200, 60), rgbOf(kBlack));
        QVERIFY(!ink.isEmpty());
        if (atRight)
            QVERIFY2(ink.right() >= 190, qPrintable(QString::number(ink.right())));
        else
            QVERIFY2(ink.left() >= 10 && ink.left() < 20, qPrintable(QString::number(ink.left())));
        if (centredVertically)
            QVERIFY2(qAbs(ink.center().y() - 30) <= 4, qPrintable(QString::number(ink.center().y())));
        else
            QVERIFY2(ink.top() < 15, qPrintable(QString::number(ink.top())));
    }

    void longTextsWrapAtWords() {
        Fixture f;
        f.list.setItemHeight(60);
        const QString text = "Train/Engine #;3;Direction;Forward;Speed;7;Function;ON";
        f.list.AddItem(text.split(';').join(' '));
        const int line = QFontMetrics(f.list.Font()).height();
        const QRect wrapped = inkBounds(f.image(), QRect(0, 0, 200, 60), rgbOf(kBlack));
        // Ink higher than one line proves at least two lines. After word wrap goes off, the same
        // item must fit into one line, so the change also has to redraw existing rows.
        QVERIFY(wrapped.height() > line);
        f.list.setWordWrap(false);
        const QRect single = inkBounds(f.image(), QRect(0, 0, 200, 60), rgbOf(kBlack));
        QVERIFY(single.height() <= line);
    }

    void rowsBelowTheLastItemAreCleared() {
        Fixture f(3);
        f.list.setListIndex(2);
        QCOMPARE(f.pixel(100, 50), rgbOf(kRed));
        // The row at y = 40 to 59 has no item any more. If only existing items were redrawn, its
        // red would stay on the surface.
        f.list.RemoveItem(2);
        QCOMPARE(f.pixel(100, 50), rgbOf(kGrey));
        f.list.setListIndex(0);
        f.list.Clear();
        QCOMPARE(f.pixel(100, 10), rgbOf(kGrey));
    }

    void systemColoursAreTheDesktopScheme() {
        Fixture f(1);
        // Values with the high bit set are system colour numbers: 13 is the selection and 5 the
        // window background. The point at y = 30 lies below the only item, so the empty area must
        // follow BackNormal as well.
        f.list.setBackSelected(0x8000000D);
        f.list.setBackNormal(0x80000005);
        f.list.setListIndex(0);
        QCOMPARE(f.pixel(100, 10), qRgb(10, 36, 106));
        QCOMPARE(f.pixel(100, 30), qRgb(255, 255, 255));
    }

    void border_data() {
        QTest::addColumn<int>("appearance");
        QTest::addColumn<int>("borderStyle");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<unsigned>>("colours");
        // The points go from the outside in: the outer and inner lines at the top left, then the
        // outer and inner lines at the right. (2, 2) is the first pixel of the rows.
        QTest::newRow("3-D") << 1 << 1 << QList<QPoint>{{0, 0}, {1, 1}, {199, 100}, {198, 100}, {2, 2}}
                             << QList<unsigned>{0x808080, 0x404040, 0xFFFFFF, 0xC8D0D4, kGrey};
        QTest::newRow("flat") << 0 << 1 << QList<QPoint>{{0, 0}, {199, 100}, {1, 1}}
                              << QList<unsigned>{0x000000, 0x000000, kGrey};
        // A border style of 0 wins over the 3-D appearance: the rows reach the edge of the
        // control.
        QTest::newRow("none") << 1 << 0 << QList<QPoint>{{0, 0}, {199, 100}} << QList<unsigned>{kGrey, kGrey};
    }
    void border() {
        QFETCH(int, appearance);
        QFETCH(int, borderStyle);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<unsigned>, colours);
        Fixture f;
        f.list.setAppearance(appearance);
        f.list.setBorderStyle(borderStyle);
        f.list.resize(200, 204);
        const QImage image = f.image();
        for (int i = 0; i < points.size(); ++i) QCOMPARE(image.pixel(points.at(i)), rgbOf(colours.at(i)));
    }

    void designLookShowsTheName() {
        Fixture f(3);
        f.list.setObjectName("StepList");
        f.list.setListIndex(0);
        f.list.setAmbientUserMode(false);
        const QImage image = f.image();
        // Row 0 is selected, but its red may not appear while the list is in design mode.
        QCOMPARE(inkCount(image, image.rect(), rgbOf(kRed)), 0);
        // The frame's dots are the inverted back colour: 255 - 192 = 63 in each channel. As that
        // is not pure black, they do not count as ink below.
        QCOMPARE(image.pixel(0, 0), qRgb(255 - 0xC0, 255 - 0xC0, 255 - 0xC0));
        QCOMPARE(image.pixel(199, 19), qRgb(255 - 0xC0, 255 - 0xC0, 255 - 0xC0));
        // The three items have empty texts, so black ink inside the frame can only come from the
        // object name.
        QVERIFY(inkCount(image, QRect(1, 1, 198, 18), rgbOf(kBlack)) > 0);
        f.list.setAmbientUserMode(true);
        QCOMPARE(f.pixel(100, 10), rgbOf(kRed));
    }
};

// Supplies main() for this test program. The moc file included after it is needed because the
// class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(tst_CoolListDrawing)
#include "tst_CoolListDrawing.moc"
