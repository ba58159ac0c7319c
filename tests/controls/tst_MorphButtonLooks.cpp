// The button's looks on screen: pixels of each look in its normal, hovered, focused, pressed and disabled
// states under the colour schemes, worked out here by hand from the colour arithmetic; the window shapes
// seen through the window behind; the colour operations themselves.
#include <QtTest>

#include "MorphButton.h"

namespace {

// ---- the colour arithmetic, written out independently of the control ----
int red(unsigned c) {
    // Colours are packed as 0xBBGGRR with red in the low byte. For kSelect, 0x6A240A, red is 0x0A,
    // green 0x24 and blue 0x6A.
    return c & 0xFF;
}
int green(unsigned c) {
    return (c >> 8) & 0xFF;
}
int blue(unsigned c) {
    return (c >> 16) & 0xFF;
}
unsigned rgb(int r, int g, int b) {
    // There is no masking here, so each channel must already lie in 0..255. A larger or negative
    // value would spill into its neighbours, which is why the callers clamp first.
    return unsigned(r) | unsigned(g) << 8 | unsigned(b) << 16;
}
// Moves every channel by d and clamps the result. With scaleBlue the blue channel moves in
// proportion to its own value, b * d / 192, so a blue of 192 moves by the full d and a darker one
// by less. With soft, d is halved first, and this also feeds the blue scaling.
unsigned shift(unsigned c, int d, bool scaleBlue = false, bool soft = false) {
    if (soft) d /= 2;
    int r = red(c) + d, g = green(c) + d, b = blue(c);
    b += scaleBlue ? b * d / 192 : d;
    // The sign of d decides which end can be overrun: a positive shift can only pass 255 and a
    // negative one can only fall below 0. Zero needs neither clamp.
    if (d > 0) r = std::min(r, 255), g = std::min(g, 255), b = std::min(b, 255);
    if (d < 0) r = std::max(r, 0), g = std::max(g, 0), b = std::max(b, 0);
    return rgb(r, g, b);
}
// Mixes a colour toward white, where alpha is the weight of white. For kSelect and 176 the
// remaining weight is 79: red 10 * 79 / 255 = 3 plus 176 gives 0xB3, green 36 gives 0xBB and blue
// 106 gives 0xD0, so the result is 0xD0BBB3. The integer division truncates before alpha is added.
unsigned blendColour(unsigned c, int alpha) {
    auto f = [alpha](int v) { return std::min(v * (255 - alpha) / 255 + alpha, 255); };
    return rgb(f(red(c)), f(green(c)), f(blue(c)));
}
// Under the default rounding mode ties go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes
// 4. A cast alone would truncate, and std::round would send ties away from zero.
int roundEven(double v) {
    return int(std::nearbyint(v));
}

// Scheme 1: the classic system colours.
constexpr unsigned kFace = 0xC8D0D4, kLight = 0xC8D0D4, kHighlight = 0xFFFFFF, kShadow = 0x808080,
                   kDark = 0x404040, kSelect = 0x6A240A;
// Works out to 0xFAFFFF: red 212 + 48 and green 208 + 48 are clamped to 255, while blue gains 200
// * 48 / 192 = 50 and reaches 250. The gradient and bevel values of look 3 under scheme 1 start
// from this clamped result.
const unsigned kTint3 = shift(kFace, 48, true);  // look 3 scales the blue channel
const unsigned kTint = shift(kFace, 48);

// QRgb keeps red in the high colour byte, the reverse of the packing used in the tables, and qRgb
// sets alpha to 255. Grabbed pixels can therefore be compared with the result directly, without
// masking.
QRgb qtRgb(unsigned c) {
    return qRgb(red(c), green(c), blue(c));
}
// Prints a pixel back in blue, green, red order so that a failure message can be matched against
// the constants above. The window's green, qRgb(0, 160, 0), reads as &H00A000.
QString describe(QRgb pixel) {
    return QString("&H%1")
        .arg(qBlue(pixel) << 16 | qGreen(pixel) << 8 | qRed(pixel), 6, 16, QChar('0'))
        .toUpper();
}

// A point in the button's own coordinates with the colour expected there, in the 0xBBGGRR packing.
struct Probe {
    int x, y;
    unsigned colour;
};
using Probes = QList<Probe>;

// What looks() does to the button before grabbing it. Disabled also hovers first, and Default
// relies on the ambient property alone, without giving the button the focus.
enum class State { Normal, Hovered, Focused, FocusedWithoutMark, Default, Pressed, Disabled };

// A window with a plain green background, so whatever the button leaves uncovered shows.
struct Host {
    // Children created by the tests come after window.show(), so each of them has to be shown
    // explicitly.
    Host() {
        window.resize(400, 200);
        QPalette palette = window.palette();
        // windowShapes() and transparentLook() compare against this exact green, so a change here
        // must be made there as well. It must also differ from any colour a button paints at a
        // covered pixel.
        palette.setColor(QPalette::Window, QColor(0, 160, 0));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.show();
        // hasFocus() is only true inside the active window, so the focus states in looks() depend
        // on the activation having finished before they call setFocus().
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // Renders the window together with its children. RGB32 makes each pixel opaque, as qRgb()
    // values are. Widget coordinates can index the image directly only at a device pixel ratio of
    // 1.
    QImage image() { return window.grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QWidget window;
};

// Sets the real cursor position and also delivers a move event, so the pointer is over the button
// whether a reader asks QCursor or waits for events. The button must already be placed and shown,
// because its centre is mapped to the screen.
void hover(MorphButton& button) {
    const QPoint centre = button.rect().center();
    QCursor::setPos(button.mapToGlobal(centre));
    QTest::mouseMove(&button, centre);
}

}  // namespace

// Test data columns hold their values as QVariant, which needs both types registered. The macro
// specialises a Qt template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Probes)
Q_DECLARE_METATYPE(State)

class tst_MorphButtonLooks : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row. Without it, the pointer left over a button by a
    // hovered row could make the next row's button start out hovered.
    void init() { QCursor::setPos(0, 0); }

    // Streamed values must have exactly the type of their column, hence the u suffix on the
    // colours.
    void colourOperations_data() {
        QTest::addColumn<unsigned>("colour");
        QTest::addColumn<int>("delta");
        QTest::addColumn<bool>("scaleBlue");
        QTest::addColumn<bool>("soft");
        QTest::addColumn<unsigned>("expected");
        QTest::newRow("white stays white") << 0xFFFFFFu << 47 << false << false << 0xFFFFFFu;
        QTest::newRow("black stays black") << 0u << -64 << false << false << 0u;
        QTest::newRow("every channel moves") << 0x102030u << 16 << false << false << 0x203040u;
        // 240 + 31 is 271, which without the clamp would carry into the next channel.
        QTest::newRow("clamped at 255 going up") << 0xF0F0F0u << 31 << false << false << 0xFFFFFFu;
        // Blue 192 gains 192 * 48 / 192 = 48 and becomes 0xF0, the same step as red and green take
        // from zero.
        QTest::newRow("blue scaled, up") << 0xC00000u << 48 << true << false << 0xF03030u;
        // 100 * -25 / 192 is -13.02, cut to -13, so blue goes from 100 to 87, or 0x57. Red and
        // green would fall to -25 and stop at 0.
        QTest::newRow("blue scaled, down, truncated") << 0x640000u << -25 << true << false << 0x570000u;
        QTest::newRow("soft bevel halves the shift") << 0x808080u << -64 << false << true << 0x606060u;
        // -5 / 2 gives -2 and so 0x7E. Rounding down would give -3 and 0x7D.
        QTest::newRow("soft bevel truncates toward zero") << 0x808080u << -5 << false << true << 0x7E7E7Eu;
    }
    void colourOperations() {
        QFETCH(unsigned, colour);
        QFETCH(int, delta);
        QFETCH(bool, scaleBlue);
        QFETCH(bool, soft);
        QFETCH(unsigned, expected);
        MorphButton button;
        // ShiftColor is called on an instance because its result depends on this property, so the
        // property must be set first.
        button.setSoftBevel(soft);
        // The literal pins down the control by itself. The second comparison ties the local
        // shift() to it, so the tables below, which lean on shift(), rest on a checked helper.
        QCOMPARE(button.ShiftColor(colour, delta, scaleBlue), expected);
        QCOMPARE(button.ShiftColor(colour, delta, scaleBlue), shift(colour, delta, scaleBlue, soft));
    }

    void blend() {
        // Both sides should come to 0xD0BBB3. The next two cases are the ends of the range: black
        // becomes alpha itself, 0 + 128 = 0x80, and white stays put, 255 * 55 / 255 + 200 = 255.
        QCOMPARE(MorphButton::BlendColor(kSelect, 176), blendColour(kSelect, 176));
        QCOMPARE(MorphButton::BlendColor(0x000000, 128), 0x808080u);
        QCOMPARE(MorphButton::BlendColor(0xFFFFFF, 200), 0xFFFFFFu);
    }

    void derivedColours_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<unsigned>("back");
        QTest::addColumn<bool>("soft");
        // The lists are compared by position, so this order must match the one in which
        // derivedColours() gathers the fields.
        QTest::addColumn<QList<unsigned>>("expected");  // face light highlight shadow dark select selectLight
        // Schemes 1 and 3 are given a back colour too, yet none of their expected values contains
        // it: the button's own colour must not leak into them.
        QTest::newRow("1 system")
            << 1 << 0x80FFFFu << false
            << QList<unsigned>{kFace, kLight, kHighlight, kShadow, kDark, kSelect, blendColour(kSelect, 176)};
        QTest::newRow("3 fixed palette")
            << 3 << 0x80FFFFu << false
            << QList<unsigned>{0xC0C0C0, 0xDFDFDF, 0xFFFFFF, 0x808080, 0, 0x800000, 0xD1ADAD};
        // Red and green are already 255, so lightening only shows in blue: +31 gives 0x9FFFFF.
        // Darkening by 192 leaves 63 in red and green and stops blue at 0, giving 0x003F3F. The
        // last entry is the face itself, with no blend toward white.
        const unsigned own = 0x80FFFF;
        QTest::newRow("2 own colours")
            << 2 << own << false
            << QList<unsigned>{
                   own, shift(own, 31), shift(own, 47), shift(own, -64), shift(own, -192), shift(own, -128),
                   own};
        // The same offsets halved by hand with truncation, 31 to 15 and 47 to 23, so shift() is
        // called here without its soft argument.
        QTest::newRow("2 own colours, soft bevel")
            << 2 << own << true
            << QList<unsigned>{
                   own, shift(own, 15), shift(own, 23), shift(own, -32), shift(own, -96), shift(own, -64),
                   own};
    }
    void derivedColours() {
        QFETCH(int, scheme);
        QFETCH(unsigned, back);
        QFETCH(bool, soft);
        QFETCH(QList<unsigned>, expected);
        MorphButton button;
        button.setBackColor(back);
        button.setSoftBevel(soft);
        button.setColorScheme(scheme);
        // Read only after all three setters, since the back colour, the soft bevel and the scheme
        // each take part in the result.
        const auto& c = button.colours();
        QCOMPARE((QList<unsigned>{c.FaceColor, c.LightColor, c.HighlightColor, c.ShadowColor,
                                  c.DarkShadowColor, c.SelectColor, c.SelectLightColor}),
                 expected);
        // The tint is checked apart from the list because it follows from the face in every
        // scheme, without the blue scaling. For 0x80FFFF it is 0xB0FFFF, or 0x98FFFF with the soft
        // bevel, where the step is 24.
        QCOMPARE(c.TintColor, shift(expected[0], 48, false, soft));
    }

    void containerScheme() {
        QWidget window;
        QPalette palette = window.palette();
        // QColor takes red first, so these channels read 0x302010 in the packed form below, and
        // the text colour reads 0x0F00F0.
        palette.setColor(QPalette::Window, QColor(0x10, 0x20, 0x30));
        palette.setColor(QPalette::WindowText, QColor(0xF0, 0x00, 0x0F));
        window.setPalette(palette);
        MorphButton button(&window);
        button.setColorScheme(4);
        QCOMPARE(button.colours().FaceColor, 0x302010u);
        QCOMPARE(button.colours().TextColor, 0x0F00F0u);
        QCOMPARE(button.colours().LightColor, shift(0x302010u, 31));
        // The window's colours follow a change of its palette.
        palette.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
        // The button must pick this up from the palette change alone: the test neither calls
        // Refresh() nor shows the window.
        window.setPalette(palette);
        QCOMPARE(button.colours().FaceColor, 0x404040u);
    }

    // Each row: a look in a state on a W x H button without caption or picture, and pixels worked out from
    // the drawing rules. Edge pixels cut by the window shape are left to windowShapes below.
    void looks_data() {
        QTest::addColumn<int>("look");
        QTest::addColumn<State>("state");
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<Probes>("probes");

        // x = 50 and y = 10 lie in the middle of the button, clear of every frame. W - 1 and H - 1
        // are the last column and row.
        const int W = 100, H = 21;
        const QSize size(W, H);
        // The gradient darkens by 25 in total over the height, about 1.19 per row. At y = 10 that
        // is -11.9, rounded to -12, which turns 0xFAFFFF into 0xEBF3F3: red and green lose 12 and
        // blue loses 250 * 12 / 192 = 15.
        const float step3 = float(25.0 / H);
        auto row3 = [&](int y) { return shift(kTint3, roundEven(-double(step3) * y), true); };
        // Works out to 0xD1DFDF. Shifting in two steps is not the same as shifting once by the
        // sum, since clamping and blue scaling start again from this darker colour.
        const unsigned base3 = shift(kTint3, -32, true);
        // Counts rows from the bottom, so the offset is largest at the top: -20 at y = 4 and only
        // -5 at y = 17.
        auto pressedRow3 = [&](int y) { return shift(base3, roundEven(-double(step3) * (H - y)), true); };

        // The bevel is two pixels deep inside the outline, with a different strength on each side.
        // Both top rows clamp to white, because blue 250 gains 20 or 13. The left column, at -5,
        // gives 0xF4FAFA. Gradient probes stay between y = 3 and H - 4 to keep clear of it.
        QTest::newRow("3 normal: gradient, outline, soft bevel")
            << 3 << State::Normal << 1 << size
            << Probes{{50, 3, row3(3)},
                      {50, 10, row3(10)},
                      {50, 17, row3(17)},
                      {0, 10, 0x733C00},
                      {50, 0, 0x733C00},
                      {W - 1, 10, 0x733C00},
                      {50, H - 1, 0x733C00},
                      {1, 1, 0x7B4D10},
                      {W - 2, H - 2, 0x7B4D10},
                      {50, H - 2, shift(kTint3, -48, true)},
                      {50, H - 3, shift(kTint3, -32, true)},
                      {W - 2, 10, shift(kTint3, -36, true)},
                      {W - 3, 10, shift(kTint3, -24, true)},
                      {50, 1, shift(kTint3, 16, true)},
                      {50, 2, shift(kTint3, 10, true)},
                      {1, 10, shift(kTint3, -5, true)},
                      {2, 10, shift(kTint3, -10, true)}};
        // In this packing 0x31B2FF is red 255, green 178 and blue 49, hence orange. The glow takes
        // the place of the bevel pixels only; the middle keeps its gradient.
        QTest::newRow("3 hovered: orange glow over the same gradient")
            << 3 << State::Hovered << 1 << size
            << Probes{{50, 10, row3(10)},    {0, 10, 0x733C00},     {1, 1, 0x7B4D10},      {1, 10, 0x31B2FF},
                      {W - 2, 10, 0x31B2FF}, {50, H - 3, 0x31B2FF}, {50, H - 2, 0x0096E7}, {50, 1, 0xCEF3FF},
                      {50, 2, 0x8CDBFF},     {2, 10, 0x6BCBFF},     {W - 3, 10, 0x6BCBFF}};
        // The probes at (4, 10) and (6, 4) must still show the plain gradient, which is how the
        // absence of dots is checked.
        QTest::newRow("3 focused: blue frame, no dotted rectangle")
            << 3 << State::Focused << 1 << size
            << Probes{{50, 10, row3(10)},    {1, 10, 0xE7AE8C}, {50, H - 2, 0xEF826B},
                      {50, 1, 0xFFE7CE},     {50, 2, 0xF7D7BD}, {2, 10, 0xF0D1B5},
                      {W - 3, 10, 0xF0D1B5}, {4, 10, row3(10)}, {6, 4, row3(4)}};
        // The expected values are those of the normal row: having the focus without showing the
        // mark must change nothing here.
        QTest::newRow("3 focused without the focus mark: the soft bevel")
            << 3 << State::FocusedWithoutMark << 1 << size
            << Probes{{1, 10, shift(kTint3, -5, true)},
                      {50, H - 2, shift(kTint3, -48, true)},
                      {4, 10, row3(10)}};
        QTest::newRow("3 default button: blue frame too")
            << 3 << State::Default << 1 << size << Probes{{1, 10, 0xE7AE8C}, {50, H - 2, 0xEF826B}};
        // The bevel turns over: the top and left are darkened from base3 and the bottom and right
        // are lightened.
        QTest::newRow("3 pressed: darkest at the top") << 3 << State::Pressed << 1 << size
                                                       << Probes{{50, 4, pressedRow3(4)},
                                                                 {50, 10, pressedRow3(10)},
                                                                 {50, 17, pressedRow3(17)},
                                                                 {0, 10, 0x733C00},
                                                                 {1, 1, 0x7B4D10},
                                                                 {50, H - 2, shift(base3, 16, true)},
                                                                 {50, H - 3, shift(base3, 10, true)},
                                                                 {W - 2, 10, shift(base3, 5, true)},
                                                                 {W - 3, 10, kTint3},
                                                                 {50, 1, shift(base3, -32, true)},
                                                                 {50, 2, shift(base3, -24, true)},
                                                                 {1, 10, shift(base3, -32, true)},
                                                                 {2, 10, shift(base3, -22, true)}};
        // The pointer is over the button when it is disabled, so these flat shades also show that
        // no glow remains. The outline and the corner pixels are derived from the tint instead of
        // using the fixed blues of the enabled look.
        QTest::newRow("3 disabled") << 3 << State::Disabled << 1 << size
                                    << Probes{{50, 10, shift(kTint3, -24, true)},
                                              {0, 10, shift(kTint3, -84, true)},
                                              {1, 1, shift(kTint3, -72, true)},
                                              {W - 2, H - 2, shift(kTint3, -72, true)}};
        // All channels are 192, where scaled and plain shifts agree, so the tint is 0xF0F0F0. The
        // scaling shows again further on: at y = 10 red and green lose 12 and blue loses 15,
        // giving 0xE1E4E4.
        const unsigned face3 = 0xC0C0C0, tint3Fixed = shift(face3, 48, true);
        QTest::newRow("3 normal, fixed palette")
            << 3 << State::Normal << 3 << size
            << Probes{{50, 10, shift(tint3Fixed, roundEven(-double(step3) * 10), true)},
                      {50, 1, shift(tint3Fixed, 16, true)}};

        // Look 1: a bevel one pixel in, a dark box outside.
        QTest::newRow("1 normal") << 1 << State::Normal << 1 << size
                                  << Probes{{0, 10, kDark},       {50, 0, kDark},       {1, 10, kHighlight},
                                            {50, 1, kHighlight},  {W - 2, 10, kShadow}, {50, H - 2, kShadow},
                                            {2, 10, kHighlight},  {50, 2, kHighlight},  {W - 3, 10, kShadow},
                                            {50, H - 3, kShadow}, {50, 10, kFace}};
        // The dark box stays, and highlight and shadow change sides in both bevel pixels.
        QTest::newRow("1 pressed") << 1 << State::Pressed << 1 << size
                                   << Probes{{0, 10, kDark},
                                             {1, 10, kShadow},
                                             {W - 2, 10, kHighlight},
                                             {2, 10, kShadow},
                                             {W - 3, 10, kHighlight}};
        QTest::newRow("1 disabled: the normal frame")
            << 1 << State::Disabled << 1 << size
            << Probes{{0, 10, kDark}, {1, 10, kHighlight}, {W - 2, 10, kShadow}};
        // Look 2: the classic push button; the default button gets a dark box and the bevel moves in.
        QTest::newRow("2 normal") << 2 << State::Normal << 1 << size
                                  << Probes{{0, 10, kHighlight},  {50, 0, kHighlight}, {W - 1, 10, kDark},
                                            {50, H - 1, kDark},   {1, 10, kLight},     {W - 2, 10, kShadow},
                                            {50, H - 2, kShadow}, {0, H - 1, kDark}};
        QTest::newRow("2 focused but not default: frame at offset 0, no dotted rectangle")
            << 2 << State::Focused << 1 << size
            << Probes{{0, 10, kHighlight}, {W - 1, 10, kDark}, {4, 10, kFace}, {6, 4, kFace}};
        // Each bevel colour sits one pixel further in than in the normal row: the highlight moves
        // from 0 to 1 and the shadow from W - 2 to W - 3.
        QTest::newRow("2 default") << 2 << State::Default << 1 << size
                                   << Probes{{0, 10, kDark},     {W - 1, 10, kDark}, {1, 10, kHighlight},
                                             {W - 2, 10, kDark}, {2, 10, kLight},    {W - 3, 10, kShadow}};
        QTest::newRow("2 pressed") << 2 << State::Pressed << 1 << size
                                   << Probes{{0, 10, kDark},
                                             {W - 1, 10, kHighlight},
                                             {1, 10, kShadow},
                                             {W - 2, 10, kLight}};
        QTest::newRow("2 disabled") << 2 << State::Disabled << 1 << size
                                    << Probes{{0, 10, kHighlight}, {W - 1, 10, kDark}};
        // Look 4: rounded, light face.
        const Probes look4{{50, 10, kLight},     {0, 10, kDark},         {1, 1, kDark},
                           {10, 2, kHighlight},  {2, 10, kHighlight},    {3, 3, kHighlight},
                           {W - 3, 10, kFace},   {10, H - 3, kFace},     {W - 2, 10, kShadow},
                           {10, H - 2, kShadow}, {W - 3, H - 3, kShadow}};
        // One probe list serves both rows, so the two states cannot drift apart in the table.
        QTest::newRow("4 normal") << 4 << State::Normal << 1 << size << look4;
        QTest::newRow("4 disabled: as normal") << 4 << State::Disabled << 1 << size << look4;
        // The sunken face is built from the shadow colour: 0x70 in the middle, with 0x40 and then
        // 0x60 on the left edge. The second column is thus as dark as the kDark outline.
        QTest::newRow("4 pressed") << 4 << State::Pressed << 1 << size
                                   << Probes{{50, 10, shift(kShadow, -16)},
                                             {0, 10, kDark},
                                             {1, 10, shift(kShadow, -64)},
                                             {2, 10, shift(kShadow, -32)},
                                             {2, 2, shift(kShadow, -64)},
                                             {3, 3, shift(kShadow, -32)},
                                             {W - 3, 10, kShadow},
                                             {W - 2, 10, shift(kShadow, -16)},
                                             {1, 1, kDark}};
        // The shadow shifted by 26 gives 0x66 for the inner line and 0x9A at (1, H - 2) and (W -
        // 2, 1). Those two pixels sit beside the corners that windowShapes expects to be cut away
        // for this look.
        QTest::newRow("5 normal") << 5 << State::Normal << 1 << size
                                  << Probes{{50, 10, shift(kFace, 12)},       {W - 1, 10, kHighlight},
                                            {50, H - 1, kHighlight},          {0, 10, shift(kShadow, -26)},
                                            {W - 2, 10, shift(kShadow, -26)}, {1, 10, kHighlight},
                                            {1, H - 2, shift(kShadow, 26)},   {W - 2, 1, shift(kShadow, 26)}};
        QTest::newRow("5 pressed") << 5 << State::Pressed << 1 << size
                                   << Probes{{50, 10, shift(kShadow, 16)},
                                             {0, 10, shift(kShadow, -26)},
                                             {W - 1, 10, kHighlight},
                                             {50, H - 1, kHighlight}};
        QTest::newRow("5 disabled") << 5 << State::Disabled << 1 << size
                                    << Probes{{0, 10, kShadow}, {W - 1, 10, kShadow}, {50, 10, kFace}};
        // The frame is two pixels wide in a single colour per side, 0xD0D8DC on the left. Pressing
        // swaps the sides.
        QTest::newRow("6 normal") << 6 << State::Normal << 1 << size
                                  << Probes{{0, 10, shift(kLight, 8)},
                                            {1, 10, shift(kLight, 8)},
                                            {W - 1, 10, kShadow},
                                            {W - 2, 10, kShadow}};
        QTest::newRow("6 pressed") << 6 << State::Pressed << 1 << size
                                   << Probes{{0, 10, kShadow}, {W - 1, 10, shift(kLight, 8)}};
        QTest::newRow("7 normal: flat frame")
            << 7 << State::Normal << 1 << size
            << Probes{{0, 10, kHighlight}, {W - 1, 10, kShadow}, {1, 10, kFace}};
        QTest::newRow("7 pressed") << 7 << State::Pressed << 1 << size
                                   << Probes{{0, 10, kShadow}, {W - 1, 10, kHighlight}, {1, 10, kFace}};
        QTest::newRow("7 disabled") << 7 << State::Disabled << 1 << size
                                    << Probes{{0, 10, kHighlight}, {W - 1, 10, kShadow}};
        QTest::newRow("8 normal: no frame")
            << 8 << State::Normal << 1 << size << Probes{{0, 10, kFace}, {W - 1, 10, kFace}};
        QTest::newRow("8 hovered: flat frame")
            << 8 << State::Hovered << 1 << size << Probes{{0, 10, kHighlight}, {W - 1, 10, kShadow}};
        QTest::newRow("12 normal: no frame") << 12 << State::Normal << 1 << size << Probes{{0, 10, kFace}};
        // The same four values as look 2 in its normal state.
        QTest::newRow("12 hovered: raised frame")
            << 12 << State::Hovered << 1 << size
            << Probes{{0, 10, kHighlight}, {W - 1, 10, kDark}, {1, 10, kLight}, {W - 2, 10, kShadow}};
        QTest::newRow("12 pressed") << 12 << State::Pressed << 1 << size
                                    << Probes{{0, 10, kDark}, {W - 1, 10, kHighlight}, {1, 10, kShadow}};
        QTest::newRow("9 normal: face only")
            << 9 << State::Normal << 1 << size << Probes{{0, 10, kFace}, {50, 10, kFace}};
        // The inside is the select colour blended toward white, 0xD0BBB3, and the border is the
        // unblended select colour.
        QTest::newRow("9 hovered: selection tint")
            << 9 << State::Hovered << 1 << size
            << Probes{{50, 10, blendColour(kSelect, 176)}, {0, 10, kSelect}, {W - 1, 10, kSelect}};
        // Dots invert what is under them, so the face 0xC8D0D4 turns into 0x372F2B. The probes fix
        // the phase of the pattern as well: pixels with an even x + y are inverted and their
        // neighbours are left alone.
        QTest::newRow("9 focused: dotted rectangle inset 3")
            << 9 << State::Focused << 1 << size
            << Probes{{3, 3, kFace ^ 0xFFFFFF}, {4, 3, kFace}, {5, 3, kFace ^ 0xFFFFFF}, {3, 4, kFace}};
        QTest::newRow("10 hovered: face only")
            << 10 << State::Hovered << 1 << size
            << Probes{{0, 10, kFace}, {50, 10, kFace}, {W - 1, H - 1, kFace}};
        QTest::newRow("13 normal: face inside")
            << 13 << State::Normal << 1 << size << Probes{{50, 10, kFace}};
        QTest::newRow("13 pressed: darker face")
            << 13 << State::Pressed << 1 << size << Probes{{50, 10, shift(kFace, -32)}};
        // A steeper fall than look 3, 58 over the height, starting from white. At y = 10 it is
        // -27.6, rounded to -28, which gives 0xE3E3E3.
        const float step14 = float(58.0 / H);
        auto row14 = [&](int y) { return shift(kHighlight, roundEven(-double(step14) * y)); };
        // The frame pixels that the normal, hovered and disabled rows have in common, so those
        // rows differ only in what they expect of the middle.
        const Probes look14Frame{{0, 10, shift(kShadow, -50)}, {1, 10, shift(kFace, -9)},
                                 {10, 2, kHighlight},          {10, 3, kHighlight},
                                 {2, 10, kHighlight},          {3, 10, kHighlight}};
        QTest::newRow("14 normal") << 14 << State::Normal << 1 << size
                                   << (Probes{{50, 5, row14(5)}, {50, 10, row14(10)}, {50, 17, row14(17)}} +
                                       look14Frame);
        QTest::newRow("14 hovered") << 14 << State::Hovered << 1 << size
                                    << (Probes{{50, 10, kLight}} + look14Frame);
        // Hovering alone would give the flat light face in the middle, so the gradient here shows
        // that the disabled state wins over the pointer.
        QTest::newRow("14 disabled: the gradient even when hovered")
            << 14 << State::Disabled << 1 << size << (Probes{{50, 10, row14(10)}} + look14Frame);
        // The first dot falls at 5 + 1 = 6. The gradient there is 0xEEEEEE, inverted to 0x111111.
        QTest::newRow("14 focused: dotted rectangle inset 5, moved 1")
            << 14 << State::Focused << 1 << size << Probes{{6, 6, row14(6) ^ 0xFFFFFF}, {7, 6, row14(6)}};
        // The highlight moves to the bottom and right, and the outer line is 0x505050 in place of
        // 0x4E4E4E.
        QTest::newRow("14 pressed") << 14 << State::Pressed << 1 << size
                                    << Probes{{50, 10, shift(kFace, -9)},
                                              {0, 10, shift(kShadow, -48)},
                                              {50, H - 2, kHighlight},
                                              {W - 2, 10, kHighlight},
                                              {1, 10, shift(kFace, -9)}};
        QTest::newRow("out of range: face only")
            << 15 << State::Pressed << 1 << size << Probes{{0, 0, kFace}, {50, 10, kFace}};
        // The button's own colours: hovering recomputes every colour from the hover face colour.
        const unsigned back = 0x80FFFF, over = 0x80FF80;
        QTest::newRow("7 own colours")
            << 7 << State::Normal << 2 << size
            << Probes{{50, 10, back}, {0, 10, shift(back, 47)}, {W - 1, 10, shift(back, -64)}};
        QTest::newRow("7 own colours, hovered")
            << 7 << State::Hovered << 2 << size
            << Probes{{50, 10, over}, {0, 10, shift(over, 47)}, {W - 1, 10, shift(over, -64)}};
        // Under scheme 2 the light selection colour is the face itself, so the inside shows no
        // blend, and the frame is the face darkened by 128, 0x007F00.
        QTest::newRow("9 own colours, hovered: the face, framed")
            << 9 << State::Hovered << 2 << size << Probes{{50, 10, over}, {0, 10, shift(over, -128)}};
        // Two scaled steps: blue 128 gains 32 and becomes 160, then gains 160 * 16 / 192 = 13 and
        // becomes 173, giving 0xADFFFF.
        QTest::newRow("3 own colours")
            << 3 << State::Normal << 2 << size << Probes{{50, 1, shift(shift(back, 48, true), 16, true)}};
        QTest::newRow("7 system colours ignore the own ones, hovered")
            << 7 << State::Hovered << 1 << size << Probes{{50, 10, kFace}, {0, 10, kHighlight}};
    }
    void looks() {
        QFETCH(int, look);
        QFETCH(State, state);
        QFETCH(int, scheme);
        QFETCH(QSize, size);
        QFETCH(Probes, probes);

        // Declared before its children so that it is destroyed after them. In the other order the
        // window would try to delete widgets that live on the stack.
        Host host;
        MorphButton button(&host.window);
        button.setGeometry(QRect(QPoint(20, 20), size));
        // Set for every scheme, so that rows under schemes 1 and 3 also show that the button's own
        // colours are ignored there.
        button.setBackColor(0x80FFFF);
        button.setBackOver(0x80FF80);
        button.setButtonType(look);
        button.setColorScheme(scheme);
        button.Refresh();
        button.show();
        // Holds the focus so that the button starts without it, and gets it back in the pressed
        // state. It lies well away from the button's area.
        QWidget other(&host.window);
        other.setGeometry(200, 100, 10, 10);
        other.setFocusPolicy(Qt::StrongFocus);
        other.show();
        other.setFocus();
        switch (state) {
            case State::Normal:
                break;
            case State::Hovered:
                hover(button);
                // Makes sure the button noticed the pointer, so a failed probe points at the
                // drawing and not at the hovering.
                QVERIFY(button.IsOver());
                break;
            case State::Focused:
                button.setFocus();
                QVERIFY(button.hasFocus());
                break;
            case State::FocusedWithoutMark:
                button.setShowFocusRect(false);
                button.setFocus();
                QVERIFY(button.hasFocus());
                break;
            case State::Default:
                button.setAmbientDisplayAsDefault(true);
                break;
            case State::Pressed:
                // The mouse button stays down until the probes are done, since releasing it
                // earlier would end the state under test.
                QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(size.width() / 2, size.height() / 2));
                // Pressing takes the focus; show the pressed look alone.
                other.setFocus();
                // Losing the focus must not have cancelled the press, or the probes would look at
                // another state.
                QCOMPARE(button.LastState(), MorphButton::kPressed);
                break;
            case State::Disabled:
                // Hovering has to come first, because a disabled widget no longer receives mouse
                // events.
                hover(button);
                button.setEnabled(false);
                break;
        }
        // grab() paints the button on the spot, so there is no need to wait for a paint event
        // after the state change.
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The first wrong pixel ends the row, and the message names its position with both
        // colours.
        for (const Probe& probe : probes)
            QVERIFY2(
                image.pixel(probe.x, probe.y) == qtRgb(probe.colour),
                qPrintable(QString("(%1, %2) is %3, expected %4")
                               .arg(probe.x)
                               .arg(probe.y)
                               .arg(describe(image.pixel(probe.x, probe.y)), describe(qtRgb(probe.colour)))));
        // Balances the press above, so that no held mouse button carries over into the next row.
        if (state == State::Pressed) QTest::mouseRelease(&button, Qt::LeftButton);
    }

    // Cut corners show the window behind the button; the pixels next to them are the button's.
    void windowShapes_data() {
        QTest::addColumn<int>("look");
        QTest::addColumn<QList<QPoint>>("through");
        QTest::addColumn<QList<QPoint>>("covered");
        // Must match the size given to setGeometry() in windowShapes(), since the corner points
        // are computed from it.
        const int W = 60, H = 24;
        const QList<QPoint> corners{{0, 0}, {W - 1, 0}, {0, H - 1}, {W - 1, H - 1}};
        QTest::newRow("1: four corner pixels")
            << 1 << corners << QList<QPoint>{{1, 0}, {0, 1}, {W - 2, H - 1}};
        QTest::newRow("14: four corner pixels") << 14 << corners << QList<QPoint>{{1, 0}, {W - 1, 1}};
        QTest::newRow("5: bottom left and top right")
            << 5 << QList<QPoint>{{0, H - 1}, {W - 1, 0}} << QList<QPoint>{{0, 0}, {W - 1, H - 1}};
        // Three pixels go at each corner, the tip and its two neighbours along the edges. The
        // covered points lie right beside them, so a larger cut would fail too.
        QTest::newRow("3: rounded") << 3 << QList<QPoint>{{0, 0},         {1, 0},         {0, 1},
                                                          {W - 1, 0},     {W - 2, 0},     {W - 1, 1},
                                                          {0, H - 1},     {1, H - 1},     {0, H - 2},
                                                          {W - 1, H - 1}, {W - 2, H - 1}, {W - 1, H - 2}}
                                    << QList<QPoint>{{2, 0}, {1, 1}, {0, 2}, {W - 2, H - 2}};
        QTest::newRow("4: rounded") << 4 << QList<QPoint>{{1, 0}, {W - 1, H - 2}} << QList<QPoint>{{1, 1}};
        // (3, 1) lies outside an ellipse filling 60 x 24, although it is well off the corner. The
        // ellipse still reaches the edges at their middles, where (W / 2, 0) and (0, H / 2) are
        // covered.
        QTest::newRow("13: ellipse") << 13 << QList<QPoint>{{0, 0}, {3, 1}, {W - 1, H - 1}}
                                     << QList<QPoint>{{W / 2, 0}, {W / 2, H / 2}, {0, H / 2}};
        QTest::newRow("2: rectangle") << 2 << QList<QPoint>{} << corners;
    }
    void windowShapes() {
        QFETCH(int, look);
        QFETCH(QList<QPoint>, through);
        QFETCH(QList<QPoint>, covered);
        Host host;
        MorphButton button(&host.window);
        button.setGeometry(30, 40, 60, 24);
        button.setButtonType(look);
        button.show();
        // Taken from the window, not the button, because only there does a cut pixel show what is
        // behind. The points are relative to the button and are moved by its position, (30, 40).
        const QImage image = host.image();
        const QRgb behind = qRgb(0, 160, 0);
        for (const QPoint& p : through)
            QVERIFY2(image.pixel(QPoint(30, 40) + p) == behind,
                     qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
        // Any colour other than the background counts as covered; the exact shades are the
        // business of looks().
        for (const QPoint& p : covered)
            QVERIFY2(image.pixel(QPoint(30, 40) + p) != behind,
                     qPrintable(QString("(%1, %2)").arg(p.x()).arg(p.y())));
    }

    // The transparent look shows what lies under it: the window and a control stacked below the button.
    void transparentLook() {
        Host host;
        // Created before the button and therefore below it in the stacking order. In the button's
        // coordinates it covers x from 20 to 49 and y from 20 down to the bottom edge.
        QWidget below(&host.window);
        below.setGeometry(40, 40, 30, 30);
        below.setAutoFillBackground(true);
        QPalette palette = below.palette();
        palette.setColor(QPalette::Window, QColor(200, 0, 0));
        below.setPalette(palette);
        below.show();
        MorphButton button(&host.window);
        button.setGeometry(20, 20, 80, 30);
        button.setButtonType(11);
        button.show();
        button.Refresh();
        // grab() draws the button and its children only. The red widget is a sibling, so its
        // colour can appear here only if the button paints what lies under it.
        const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The second point falls on the red widget. The third is in the same row but to the right
        // of it, so it shows that the red stays within its own area.
        QCOMPARE(image.pixel(5, 5), qRgb(0, 160, 0));
        QCOMPARE(image.pixel(25, 25), qRgb(200, 0, 0));
        QCOMPARE(image.pixel(75, 25), qRgb(0, 160, 0));
    }
};

// Creates the QApplication that widgets need and runs the private slots. As the class is defined
// in this .cpp, the moc output has to be included after it.
QTEST_MAIN(tst_MorphButtonLooks)
#include "tst_MorphButtonLooks.moc"
