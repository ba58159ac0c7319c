// The gradient progress bar: the colours of its columns and rows, how far it fills, the corrections of a
// bad range with their boxes, its design settings and its mouse events, checked on the rendered control.
#include <QtTest>

#include "ControlError.h"
#include "CoolProgressBar.h"
#include "PropertyBag.h"
#include "RecordingMessageBox.h"

namespace {

constexpr unsigned kGreen = 0x00FF00;  // back colour: never part of the gradients below
constexpr unsigned kBlack = 0x000000;
constexpr unsigned kWhite = 0xFFFFFF;

// &HBBGGRR as Qt's pixel value.
QRgb rgbOf(unsigned colour) {
    // The low byte is red and the high byte blue, the reverse of the order in which qRgb is
    // usually read as hex, so 0xFF0000 becomes (0, 0, 255), pure blue. qRgb also sets full alpha,
    // which is what pixel() returns for the RGB32 images compared here.
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString describe(QRgb pixel) {
    return QString("(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// A bar without a border, so control and surface coordinates coincide.
struct Fixture {
    // At the default width of 255 each column shows one gradient step, so column x is step x.
    // Colours, range, value and orientation stay at the control's defaults: blue to white, 0 to
    // 100, Value 100 and horizontal. Only the back colour is replaced, so unfilled pixels can be
    // counted.
    explicit Fixture(int width = 255, int height = 10) {
        bar.setBorderStyle(0);
        bar.resize(width, height);
        bar.setBackColor(kGreen);
        bar.show();
    }
    // The conversion fixes the pixel format, so that pixel() gives opaque values that can be
    // compared directly with rgbOf().
    QImage image() { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Min, Max and Value set in an order that needs no correction.
    void setRange(int min, int max, int value) {
        // Whichever end is set first must stay valid against the other end still in place. From 0
        // to 100, the range 10 to 20 sets Max first, as 20 is above 0. The range -50 to -10 must
        // lower Min first, because a Max of -10 under a Min of 0 would be corrected and show a
        // box.
        if (max > bar.Min()) {
            bar.setMax(max);
            bar.setMin(min);
        } else {
            bar.setMin(min);
            bar.setMax(max);
        }
        // Value comes last because the range setters clamp it: going to 10 to 20 first pulls the
        // initial 100 down to 20, and only now can the wanted value be stored unchanged.
        bar.setValue(value);
    }
    // Declared before the bar, so it is constructed first and destroyed last: the recorder exists
    // for the bar's whole lifetime.
    RecordingMessageBox boxes;
    CoolProgressBar bar;
};

// The columns (or rows) from the start of the bar that show something other than the back colour.
int filledColumns(const QImage& image, int y) {
    // Looks at the whole row instead of stopping at the first back-coloured pixel, so a gap inside
    // the fill lowers the count and a stray pixel beyond it raises it. It only works on a bar
    // whose back colour is kGreen.
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        if (image.pixel(x, y) != rgbOf(kGreen)) ++count;
    return count;
}
int emptyRowsAbove(const QImage& image, int x) {
    // The height check must come before the pixel read: in an empty bar every row is green, and
    // the loop then ends with the full image height as the result.
    int rows = 0;
    while (rows < image.height() && image.pixel(x, rows) == rgbOf(kGreen)) ++rows;
    return rows;
}

}  // namespace

// Each test builds its own bar, so no state passes from one to the next. A slot ending in _data
// fills the table for the slot of the same name, which runs once per row and fetches the columns
// by name. The QFETCH types must match the types given to addColumn.
class tst_CoolProgressBar : public QObject {
    Q_OBJECT
private slots:
    // Each step moves a 256th of the way from Color1 to Color2, rounded half to even; the first 255 steps
    // are stretched over the width, so the right edge stops short of Color2.
    void horizontalColumns_data() {
        QTest::addColumn<unsigned>("color1");
        QTest::addColumn<unsigned>("color2");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("column");
        QTest::addColumn<unsigned>("expected");
        const unsigned blue = 0xFF0000;
        // The u suffix matters here and below: the column is declared unsigned, and a plain
        // 0xFF0000 literal would be an int, which the table does not accept for it.
        QTest::newRow("blue at the left") << blue << kWhite << 255 << 0 << 0xFF0000u;
        // Red and green rise from 0 to 255, so step 128 gives 255 * 128 / 256 = 127.5, which goes
        // to the even 128, or 0x80.
        QTest::newRow("half way, 127.5 to even") << blue << kWhite << 255 << 128 << 0xFF8080u;
        // The last column is step 254: 255 * 254 / 256 is just over 253, hence 0xFD and not 0xFF.
        QTest::newRow("right edge short of white") << blue << kWhite << 255 << 254 << 0xFFFDFDu;
        // Red 2, green 6, blue 10 from black: at step 64 the channels are 0.5, 1.5 and 2.5.
        QTest::newRow("halves to even, step 64") << kBlack << 0x0A0602u << 255 << 64 << 0x020200u;
        // Step 192 is three quarters of the way: red 1.5 becomes 2, green 4.5 becomes 4 and blue
        // 7.5 becomes 8. Rounding halves up would give 5 for green, and rounding them down would
        // give 1 and 7 for the others.
        QTest::newRow("halves to even, step 192") << kBlack << 0x0A0602u << 255 << 192 << 0x080402u;
        // The channels go down from 255 by 63.75, leaving 191.25, which rounds to 191 or 0xBF.
        QTest::newRow("falling channels") << kWhite << kBlack << 255 << 64 << 0xBFBFBFu;
        QTest::newRow("flat when both colours agree") << 0x1E140Au << 0x1E140Au << 255 << 200 << 0x1E140Au;
        // Narrower than the gradient: column x shows step x * 255 / width.
        QTest::newRow("compressed, column 50") << blue << kWhite << 100 << 50 << 0xFF7F7Fu;
        QTest::newRow("compressed, last column") << blue << kWhite << 100 << 99 << 0xFFFBFBu;
        // At twice the gradient's width two neighbouring columns share a step: 509 * 255 / 510 is
        // cut to 254, and column 1 below still shows step 0.
        QTest::newRow("stretched, last column") << blue << kWhite << 510 << 509 << 0xFFFDFDu;
        QTest::newRow("stretched, column 1") << blue << kWhite << 510 << 1 << 0xFF0000u;
    }
    void horizontalColumns() {
        QFETCH(unsigned, color1);
        QFETCH(unsigned, color2);
        QFETCH(int, width);
        QFETCH(int, column);
        QFETCH(unsigned, expected);
        Fixture f(width);
        f.bar.setColor1(color1);
        f.bar.setColor2(color2);
        const QImage image = f.image();
        // The first and the last row of the ten-pixel bar must agree, since the colour depends on
        // the column alone.
        for (int y : {0, 9})
            QVERIFY2(image.pixel(column, y) == rgbOf(expected),
                     qPrintable(describe(image.pixel(column, y)) + " at row " + QString::number(y)));
    }

    // Vertical bars have Color2's end at the top; the bottom row shows step 1, not Color1 itself.
    void verticalRows_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("row");
        QTest::addColumn<unsigned>("expected");
        // Step 255 gives 255 * 255 / 256, a little over 254, so even the top row is 0xFE and not
        // full white.
        QTest::newRow("top row, step 255") << 255 << 0 << 0xFFFEFEu;
        QTest::newRow("bottom row, step 1") << 255 << 254 << 0xFF0101u;
        QTest::newRow("half way, step 128") << 255 << 127 << 0xFF8080u;
        // Row 99 of 100 maps to 99 * 255 / 100, cut to 252, and counting from the other end leaves
        // step 255 - 252 = 3. Its red and green are 2.99, shown as 3.
        QTest::newRow("compressed, bottom row") << 100 << 99 << 0xFF0303u;
    }
    void verticalRows() {
        QFETCH(int, height);
        QFETCH(int, row);
        QFETCH(unsigned, expected);
        Fixture f(10, height);
        f.bar.setOrientation(1);
        const QImage image = f.image();
        QVERIFY2(image.pixel(5, row) == rgbOf(expected), qPrintable(describe(image.pixel(5, row))));
    }

    void horizontalFill_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("filled");
        QTest::newRow("full") << 0 << 100 << 100 << 200;
        QTest::newRow("empty") << 0 << 100 << 0 << 0;
        QTest::newRow("half") << 0 << 100 << 50 << 100;
        // One third of 200 columns is 66.67, so 67 are filled; cutting off the fraction would give
        // 66.
        QTest::newRow("a third rounds up") << 0 << 3 << 1 << 67;
        // With 400 units over 200 columns a unit is half a column. A value of 1 gives 0.5, which
        // goes to the even 0, and a value of 3 gives 1.5, which goes to the even 2.
        QTest::newRow("half a pixel to even: 0") << 0 << 400 << 1 << 0;
        QTest::newRow("a pixel and a half to even: 2") << 0 << 400 << 3 << 2;
        QTest::newRow("full above a Min of 10") << 10 << 20 << 20 << 200;
        QTest::newRow("empty at a Min of 10") << 10 << 20 << 10 << 0;
        QTest::newRow("negative range") << -50 << -10 << -30 << 100;
    }
    void horizontalFill() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, filled);
        Fixture f(200);
        f.setRange(min, max, value);
        // Proves that setRange() reached the wanted range without a correction, so the fill
        // measured below belongs to the numbers in the table.
        QVERIFY(f.boxes.shown().isEmpty());
        QCOMPARE(f.bar.fillExtent(), filled);
        const QImage image = f.image();
        QCOMPARE(filledColumns(image, 0), filled);
        QCOMPARE(filledColumns(image, 9), filled);
        // The gradient belongs to the whole bar, so the first column is Color1 however little is
        // filled.
        if (filled > 0) QCOMPARE(image.pixel(0, 5), rgbOf(0xFF0000));
    }

    void verticalFill_data() {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("emptyRows");
        QTest::newRow("full") << 0 << 100 << 100 << 0;
        QTest::newRow("empty") << 0 << 100 << 0 << 200;
        QTest::newRow("a quarter") << 0 << 100 << 25 << 150;
        QTest::newRow("full above a Min of 10") << 10 << 20 << 20 << 0;
        QTest::newRow("empty at a Min of 10") << 10 << 20 << 10 << 200;
    }
    void verticalFill() {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, emptyRows);
        Fixture f(10, 200);
        f.bar.setOrientation(1);
        f.setRange(min, max, value);
        // For a vertical bar fillExtent() is the number of empty rows above the fill, not the
        // filled length as in a horizontal one. A value of 25 out of 100 fills 50 of the 200 rows
        // and gives 150.
        QCOMPARE(f.bar.fillExtent(), emptyRows);
        const QImage image = f.image();
        QCOMPARE(emptyRowsAbove(image, 0), emptyRows);
        QCOMPARE(emptyRowsAbove(image, 9), emptyRows);
    }

    // The gradient is drawn once per look; moving the value copies from it without drawing it again.
    void valueChangeKeepsTheRenderedGradient() {
        Fixture f(200);
        // Painting once first makes sure that the gradient exists before its key is taken.
        f.image();
        const qint64 rendered = f.bar.backBuffer().cacheKey();
        f.bar.setValue(30);
        QCOMPARE(f.bar.backBuffer().cacheKey(), rendered);
        QCOMPARE(filledColumns(f.image(), 0), 60);
        f.bar.setColor2(kBlack);
        // A cache key changes when the pixels are replaced, so a different key means a new
        // gradient. No grab comes between the setter and this check: the buffer is already up to
        // date when it is asked for.
        QVERIFY(f.bar.backBuffer().cacheKey() != rendered);
    }

    void resizeRendersForTheNewSize() {
        Fixture f(255);
        f.image();
        f.bar.resize(100, 10);
        QCOMPARE(f.bar.backBuffer().size(), QSize(100, 10));
        // The last of 100 columns shows step 252, as in a bar created at that width. A gradient
        // kept from the old width would show step 99 here.
        QCOMPARE(f.image().pixel(99, 0), rgbOf(0xFFFBFB));
    }

    // A range corrected after a bad Min or Max: an "Error" box with only OK and no icon, and the value
    // clamped into the new range.
    void rangeCorrections_data() {
        QTest::addColumn<QString>("property");
        QTest::addColumn<int>("newValue");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("box");
        const QString minBox = "\"Min\" must be smaller than \"Max\".";
        const QString maxBox = "\"Max\" must be greater than \"Min\".";
        QTest::newRow("Max below Value clamps Value") << "Max" << 5 << 0 << 5 << 5 << QString();
        // A Max that is not above Min becomes Min + 1, here 1, and the initial value of 100 is
        // then clamped to it.
        QTest::newRow("Max equal to Min") << "Max" << 0 << 0 << 1 << 1 << maxBox;
        QTest::newRow("Max below Min") << "Max" << -5 << 0 << 1 << 1 << maxBox;
        // A Min that is not below Max becomes Max - 1, here 99. The value of 100 still lies in the
        // range and stays.
        QTest::newRow("Min equal to Max") << "Min" << 100 << 99 << 100 << 100 << minBox;
        QTest::newRow("Min above Max") << "Min" << 150 << 99 << 100 << 100 << minBox;
        QTest::newRow("Min below Value") << "Min" << 50 << 50 << 100 << 100 << QString();
        QTest::newRow("Value above Max") << "Value" << 150 << 0 << 100 << 100 << QString();
        QTest::newRow("Value below Min") << "Value" << -3 << 0 << 100 << 0 << QString();
    }
    void rangeCorrections() {
        QFETCH(QString, property);
        QFETCH(int, newValue);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(QString, box);
        Fixture f(200);
        QSignalSpy changes(&f.bar, &CoolProgressBar::PropertyChanged);
        // setProperty() returns true only for a property the class declares. A misspelt name in
        // the table would merely create a dynamic property and return false, so it fails here.
        QVERIFY(f.bar.setProperty(property.toLatin1(), newValue));
        QCOMPARE(f.bar.Min(), min);
        QCOMPARE(f.bar.Max(), max);
        QCOMPARE(f.bar.Value(), value);
        // One change gives one notification, naming the property that was set, even when Value was
        // clamped along with it.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toString(), property);
        if (box.isEmpty()) {
            QVERIFY(f.boxes.shown().isEmpty());
        } else {
            QCOMPARE(f.boxes.prompts(), QStringList{box});
            QCOMPARE(f.boxes.last().style, 0);
            QCOMPARE(f.boxes.last().title, QString("Error"));
        }
        // The bar shows the corrected state.
        QCOMPARE(filledColumns(f.image(), 0), 200 * (value - min) / (max - min));
    }

    void valueLowerThanNewMinIsRaised() {
        Fixture f(200);
        f.bar.setValue(20);
        f.bar.setMin(50);
        QCOMPARE(f.bar.Value(), 50);
        QCOMPARE(filledColumns(f.image(), 0), 0);
    }

    void outOfRangeNumbersAreOverflowAndChangeNothing() {
        Fixture f(200);
        // The numbers lie outside the signed 16-bit range of -32768 to 32767; 32768 for
        // Orientation is the first one too large. Each pass calls one setter, and QFAIL names the
        // property whose setter did not throw.
        for (const char* property : {"Min", "Max", "Value", "Orientation"}) {
            try {
                if (QByteArray(property) == "Min") f.bar.setMin(40000);
                if (QByteArray(property) == "Max") f.bar.setMax(-40000);
                if (QByteArray(property) == "Value") f.bar.setValue(70000);
                if (QByteArray(property) == "Orientation") f.bar.setOrientation(32768);
                QFAIL(property);
            } catch (const ControlError& error) {
                QCOMPARE(error.number(), 6);
            }
        }
        QCOMPARE(f.bar.Min(), 0);
        QCOMPARE(f.bar.Max(), 100);
        QCOMPARE(f.bar.Value(), 100);
        QCOMPARE(f.bar.Orientation(), 0);

        // Design settings may leave Min at the largest number, with no Max above it to correct to.
        PropertyBag bag;
        // The bag is the way to this state, because setMin() would pull a Min equal to Max down by
        // one.
        bag.WriteProperty("Min", QVariant::fromValue<qint16>(32767));
        bag.WriteProperty("Max", QVariant::fromValue<qint16>(32767));
        f.bar.ReadProperties(bag);
        try {
            // A Max of 0 below this Min would be corrected to 32767 + 1, which no longer fits in
            // 16 bits. The setter therefore raises the overflow error, shows no box and leaves Max
            // as it was.
            f.bar.setMax(0);
            QFAIL("no error");
        } catch (const ControlError& error) {
            QCOMPARE(error.number(), 6);
        }
        QCOMPARE(f.bar.Max(), 32767);
        QVERIFY(f.boxes.shown().isEmpty());
    }

    void unknownOrientationIsHorizontal() {
        Fixture f(200);
        f.bar.setOrientation(1);
        // Starting from vertical shows that an unknown number really switches to horizontal and is
        // not just ignored.
        f.bar.setOrientation(7);
        QCOMPARE(f.bar.Orientation(), 0);
        f.bar.setValue(50);
        QCOMPARE(filledColumns(f.image(), 0), 100);
    }

    void newInstanceIsAFullBlueToWhiteBar() {
        RecordingMessageBox boxes;
        CoolProgressBar bar;
        QCOMPARE(bar.height(), 17);
        bar.resize(255, 17);
        PropertyBag bag;
        bar.WriteProperties(bag);
        // Values equal to their defaults are not written, so an untouched bar stores nothing. The
        // size set above is not among the stored properties.
        QCOMPARE(bag.count(), 0);
        const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.pixel(0, 8), rgbOf(0xFF0000));
        QCOMPARE(image.pixel(254, 8), rgbOf(0xFFFDFD));
        bar.setValue(0);
        // The empty bar shows the button face of the fixed colour table.
        QCOMPARE(bar.grab().toImage().pixel(0, 8), qRgb(212, 208, 200));
    }

    // The design values of the two bars the windows carry, written and read back.
    void bagRoundTrip_data() {
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("run progress bar")
            << QVariantMap{{"BorderStyle", 1}, {"Color2", 0xFF0000u}, {"Color1", 0xFFFFC0u}}
            << QStringList{"BorderStyle", "Color2", "Color1"};
        QTest::newRow("update window bar")
            << QVariantMap{{"BackColor", 0x80000018u},
                           {"BorderStyle", 1},
                           {"Color2", 0xFF0000u},
                           {"Color1", 0xFFC0C0u},
                           {"Value", 0}}
            << QStringList{"BackColor", "BorderStyle", "Color2", "Color1", "Value"};
        // The map hands out its keys in alphabetical order, so Max is set before Min and both
        // before Value. Each step is valid in turn: Max 30 over Min 0, then Min -5, then Value 7
        // inside the range.
        QTest::newRow("range and orientation")
            << QVariantMap{{"Min", -5}, {"Max", 30}, {"Value", 7}, {"Orientation", 1}, {"Enabled", false}}
            << QStringList{"Enabled", "Min", "Max", "Orientation", "Value"};
    }
    void bagRoundTrip() {
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, stored);
        RecordingMessageBox boxes;
        CoolProgressBar original;
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            QVERIFY(original.setProperty(it.key().toLatin1(), it.value()));
        PropertyBag bag;
        original.WriteProperties(bag);
        // Compares names and order: the list holds just the properties that differ from their
        // defaults, in the order in which WriteProperties() writes them.
        QCOMPARE(bag.names(), stored);

        CoolProgressBar copy;
        copy.ReadProperties(bag);
        // Covers the properties that were not stored too, which must come back as the defaults the
        // original still has.
        for (const char* name : {"BackColor", "Enabled", "BorderStyle", "Color2", "Color1", "Min", "Max",
                                 "Orientation", "Value"})
            QCOMPARE(copy.property(name), original.property(name));
        QVERIFY(boxes.shown().isEmpty());
        copy.resize(100, 17);
        original.resize(100, 17);
        QCOMPARE(copy.grab().toImage(), original.grab().toImage());
    }

    void runBarShowsItsBorderAndAFullGradientInside() {
        RecordingMessageBox boxes;
        PropertyBag bag;
        bag.WriteProperty("BorderStyle", QVariant::fromValue<qint16>(1));
        bag.WriteProperty("Color2", QVariant::fromValue<qint32>(0xFF0000));
        bag.WriteProperty("Color1", QVariant::fromValue<qint32>(0xFFFFC0));
        CoolProgressBar bar;
        bar.ReadProperties(bag);
        bar.resize(259, 20);
        // The border takes two pixels on each side: 259 - 4 = 255, so inside it each column is
        // again one gradient step.
        QCOMPARE(bar.innerWidth(), 255);
        const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.pixel(0, 0), qRgb(128, 128, 128));  // the shadow of the sunken edge
        QCOMPARE(image.pixel(2, 2), rgbOf(0xFFFFC0));
        // Column 256 is surface column 254. Red falls from 192 by 190.5 to 1.5, which rounds to 2,
        // and green falls from 255 to 1.99, also shown as 2.
        QCOMPARE(image.pixel(256, 17), rgbOf(0xFF0202));  // step 254 of light cyan to blue
    }

    // Values read from the design settings are not checked. A Min equal to Max there must not divide by
    // nothing: the bar is empty; values outside the range fill the bar or nothing, never beyond it.
    void unCheckedBagValuesPaintSafely_data() {
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("filled");  // columns, or rows from the bottom
        QTest::newRow("Min equal to Max") << 0 << 5 << 5 << 5 << 0;
        QTest::newRow("Min equal to Max, vertical") << 1 << 5 << 5 << 5 << 0;
        QTest::newRow("Value above Max") << 0 << 0 << 1 << 32767 << 200;
        // The fraction is -20 / 10, which would give -400 columns; it is limited to 0, just as a
        // huge value is limited to 200.
        QTest::newRow("Value below Min") << 0 << 0 << 10 << -20 << 0;
        QTest::newRow("Value above Max, vertical") << 1 << 0 << 1 << 32767 << 200;
        // Both differences are negative and cancel: (30 - 50) / (10 - 50) is one half, so 100 of
        // the 200 columns are filled.
        QTest::newRow("Min above Max") << 0 << 50 << 10 << 30 << 100;
    }
    void unCheckedBagValuesPaintSafely() {
        QFETCH(int, orientation);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, filled);
        RecordingMessageBox boxes;
        PropertyBag bag;
        bag.WriteProperty("BackColor", QVariant::fromValue<qint32>(kGreen));
        bag.WriteProperty("Orientation", QVariant::fromValue<qint16>(qint16(orientation)));
        bag.WriteProperty("Min", QVariant::fromValue<qint16>(qint16(min)));
        bag.WriteProperty("Max", QVariant::fromValue<qint16>(qint16(max)));
        bag.WriteProperty("Value", QVariant::fromValue<qint16>(qint16(value)));
        CoolProgressBar bar;
        bar.ReadProperties(bag);
        // The numbers must come back exactly as stored, which shows that reading neither corrects
        // nor clamps them and that the painting has to cope with them.
        QCOMPARE(bar.Min(), min);
        QCOMPARE(bar.Max(), max);
        QCOMPARE(bar.Value(), value);
        // A square bar lets the same expected count serve both orientations.
        bar.resize(200, 200);
        const QImage image = bar.grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(boxes.shown().isEmpty());
        QCOMPARE(bar.fillExtent(), orientation == 0 ? filled : 200 - filled);
        if (orientation == 0)
            QCOMPARE(filledColumns(image, 100), filled);
        else
            QCOMPARE(200 - emptyRowsAbove(image, 100), filled);
    }

    void mouseEventsReportSurfacePositions() {
        Fixture f(200, 20);
        f.bar.setBorderStyle(1);
        QStringList events;
        auto record = [&events](const char* name) {
            // The name is captured by value because the returned function outlives the call to
            // record(), while the event list is shared by reference so that all handlers append to
            // one sequence.
            return [&events, name](int& button, int& shift, float& x, float& y) {
                events << QString("%1 %2 %3 %4 %5").arg(name).arg(button).arg(shift).arg(x).arg(y);
            };
        };
        connect(&f.bar, &CoolProgressBar::MouseDown, this, record("down"));
        connect(&f.bar, &CoolProgressBar::MouseUp, this, record("up"));
        connect(&f.bar, &CoolProgressBar::Click, this, [&events] { events << "click"; });
        connect(&f.bar, &CoolProgressBar::DblClick, this, [&events] { events << "dblclick"; });

        QTest::mousePress(&f.bar, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 7));
        // Release reports the same position as the press, (12, 7) less the two border pixels, and
        // is followed by the click. The left button is reported as 1, the right one as 2, and the
        // Shift key as 1.
        QTest::mouseRelease(&f.bar, Qt::LeftButton, Qt::ShiftModifier, QPoint(12, 7));
        // A double click as the window system delivers it: the second press is followed by the double click.
        QTest::mousePress(&f.bar, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
        QTest::mouseRelease(&f.bar, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
        QTest::mousePress(&f.bar, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
        QTest::mouseDClick(&f.bar, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
        QTest::mouseRelease(&f.bar, Qt::RightButton, Qt::NoModifier, QPoint(3, 4));
        // Positions are on the surface, inside the two-pixel border; the release after the double click
        // makes no second click.
        QCOMPARE(events, (QStringList{"down 1 1 10 5", "up 1 1 10 5", "click", "down 2 0 1 2", "up 2 0 1 2",
                                      "click", "down 2 0 1 2", "dblclick", "up 2 0 1 2"}));
    }

    void borderStyleTakesOnlyNoneOrFixedSingle() {
        Fixture f(200);
        try {
            f.bar.setBorderStyle(2);
            QFAIL("no error");
        } catch (const ControlError& error) {
            QCOMPARE(error.number(), 380);
        }
        // The rejected number must leave the style that the fixture had set.
        QCOMPARE(f.bar.BorderStyle(), 0);
    }
};

// Creates the application object that widgets need and runs the slots. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_CoolProgressBar)
#include "tst_CoolProgressBar.moc"
