/*
 * Checks the dashboard widgets in two ways: by asking them for numbers and text such as needle
 * angles, wheel digits and lamp levels, and by grabbing their picture and reading pixels at
 * computed places. Each test builds its own widgets, so nothing carries over from one to the next.
 * A function ending in _data fills a table, and Qt Test runs the function of the same name once
 * per row. Refused arguments are checked through errorNumberOf, which is handed the bad call as a
 * lambda and whose result is compared with 380 or 381.
 */
#include <QSignalSpy>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "AGauge.h"
#include "ControlError.h"
#include "ControlErrorNumber.h"
#include "Knob.h"
#include "LedBar.h"
#include "LedDisplay.h"
#include "Odometer.h"
#include "RasterPainter.h"
#include "Selector.h"
#include "Toggle.h"

namespace {

// The speed dial of the main window: 0..448 over 270 degrees from the lower left.
void makeSpeedDial(AGauge& gauge) {
    // One unit turns the needle 270 / 448 degrees on from 225, so 112 lies 67.5 degrees further,
    // at 292.5. The expected angles of the tests below must follow a change here.
    gauge.setScaleMaximum(448);
    gauge.setScaleStep(64);
    gauge.setStartAngle(225);
    gauge.setSweepAngle(270);
}

// The clock: a 0..12 face all round, the seconds hand on a 0..60 range of its own.
void makeClock(AGauge& gauge) {
    // The count goes first so that needle 2 exists when its range is set. Needles 0 and 1 stay on
    // the 0..12 scale, so the minute hand takes minutes divided by 5: 30 minutes are 6.
    gauge.setNeedleCount(3);
    gauge.setScaleMaximum(12);
    gauge.setScaleStep(1);
    gauge.setStartAngle(0);
    gauge.setSweepAngle(360);
    gauge.setNeedleRange(2, 0, 60);
}

}  // namespace

// The dashboard instruments: where the needles point, what the odometer wheels read, which lamps light,
// and that the drawing shows it.
class tst_Instruments : public QObject {
    Q_OBJECT

private slots:
    void speedNeedleAngles_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("angle");
        QTest::newRow("zero at the lower left") << 0.0 << 225.0;
        // Angles run clockwise from straight up and are folded into one turn: 225 + 224 * 270 /
        // 448 makes 360, which must come back as 0.
        QTest::newRow("half scale straight up") << 224.0 << 0.0;
        QTest::newRow("step 7 mph scale value") << 112.0 << 292.5;
        QTest::newRow("full scale at the lower right") << 448.0 << 135.0;
        // A value outside 0..448 is held at the nearer end, so -10 gives the angle of 0 and 500
        // that of 448.
        QTest::newRow("below the scale rests on the stop") << -10.0 << 225.0;
        QTest::newRow("beyond the scale rests on the stop") << 500.0 << 135.0;
    }
    void speedNeedleAngles() {
        QFETCH(double, value);
        QFETCH(double, angle);
        AGauge gauge;
        makeSpeedDial(gauge);
        gauge.setValue(value);
        QCOMPARE(gauge.NeedleAngle(0), angle);
    }

    void clockNeedleAngles_data() {
        QTest::addColumn<int>("needle");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("angle");
        QTest::newRow("midnight") << 0 << 0.0 << 0.0;
        // On a full circle a value past the maximum goes on round instead of stopping as on the
        // speed dial: 12.6 * 360 / 12 is 378, which folds to 18.
        QTest::newRow("12:30 is just past twelve") << 0 << 12.6 << 18.0;
        QTest::newRow("13:30 reads 1.6") << 0 << 1.6 << 48.0;
        QTest::newRow("six o'clock") << 0 << 6.0 << 180.0;
        QTest::newRow("minute hand at 30 minutes") << 1 << 6.0 << 180.0;
        QTest::newRow("seconds hand at 45") << 2 << 45.0 << 270.0;
        QTest::newRow("seconds hand at 15") << 2 << 15.0 << 90.0;
    }
    void clockNeedleAngles() {
        QFETCH(int, needle);
        QFETCH(double, value);
        QFETCH(double, angle);
        AGauge gauge;
        makeClock(gauge);
        // As the windows do it: select the needle, then set its value.
        gauge.setNeedle(needle);
        gauge.setValue(value);
        // The tolerance is absolute because QCOMPARE on doubles compares relative to their size
        // and so gives no slack when the expected angle is 0.
        QVERIFY(std::abs(gauge.NeedleAngle(needle) - angle) < 1e-9);
    }

    void selectingANeedleTouchesOnlyIt() {
        AGauge gauge;
        makeClock(gauge);
        gauge.setNeedle(1);
        // setValue and Value work on the selected needle, NeedleValue on the one it is given.
        // Value must therefore follow the selection back to needle 0 and its untouched 0.
        gauge.setValue(5);
        QCOMPARE(gauge.NeedleValue(0), 0.0);
        QCOMPARE(gauge.NeedleValue(1), 5.0);
        gauge.setNeedle(0);
        QCOMPARE(gauge.Value(), 0.0);
        QCOMPARE(errorNumberOf([&] { gauge.setNeedle(3); }), 380);
        QCOMPARE(errorNumberOf([&] { gauge.setNeedleCount(4); }), 380);
        QCOMPARE(errorNumberOf([&] { gauge.setCaptionDisplay(2); }), 380);
        gauge.setNeedleCount(1);
        // Needle 0 must still be selected: neither the refused setNeedle(3) nor the smaller count
        // may move the selection. With one needle left, index 1 is out of range even for reading.
        QCOMPARE(gauge.Needle(), 0);
        QCOMPARE(errorNumberOf([&] { gauge.NeedleValue(1); }), 380);
    }

    // The clock as the window drives it, second by second: its hands and its digital read-out move over the
    // cached face and only what they cover is drawn again, yet every look is the one a whole drawing of the
    // same state gives, on the clock's face and on the speed dial's arc.
    void movingPartsLookAsAWholeDrawing() {
        AGauge clock;
        clock.resize(151, 143);
        makeClock(clock);
        clock.setNeedleLook(0, 0x0000C0, 50, 4);
        clock.setNeedleLook(1, 0x00C000, 75, 3);
        clock.setNeedleLook(2, 0xC00000, 90, 1);
        AGauge speed;
        speed.resize(180, 180);
        makeSpeedDial(speed);
        speed.setCaption(QStringLiteral("Km/H"));
        // Shown, as in the window: a hidden widget is sent its size again, and drawn whole, at every grab.
        clock.show();
        speed.show();
        QVERIFY(QTest::qWaitForWindowExposed(&clock));
        QVERIFY(QTest::qWaitForWindowExposed(&speed));
        clock.grab();
        speed.grab();
        // The order matters: the first grab takes the picture as updated piece by piece, then
        // Refresh has the gauge drawn whole for the second. Refreshing first would compare two
        // whole drawings. Each call leaves a whole drawing behind, so the next comparison covers
        // just the changes made since.
        const auto sameAsWhole = [](AGauge& gauge) {
            const QImage shown = gauge.grab().toImage();
            gauge.Refresh();
            return gauge.grab().toImage() == shown;
        };
        // Seventy-five steps take the seconds hand past 59 and back to 0. The speed rises by 6.5 a
        // step and passes 448 at step 69 (448.5), from where the needle must rest on its stop.
        for (int second = 0; second < 75; ++second) {
            // Both hands run faster than real time: the minute hand gains 1 / 30 of a unit a step,
            // which is one degree, and the hour hand 1 / 90, a third of a degree.
            const double hours = 10 + second / 3600.0 * 40, minutes = second * 0.2 / 6;
            clock.setNeedle(0);
            clock.setValue(hours);
            clock.setNeedle(1);
            clock.setValue(minutes);
            clock.setNeedle(2);
            clock.setValue(second % 60);
            clock.setCaptionDisplay(1);
            clock.setCaption(
                QStringLiteral("10:%1:%2 AM").arg(second / 60 + 59).arg(second % 60, 2, 10, QChar('0')));
            QVERIFY2(sameAsWhole(clock), qPrintable(QStringLiteral("clock at second %1").arg(second)));
            speed.setValue(second * 6.5);
            QVERIFY2(sameAsWhole(speed), qPrintable(QStringLiteral("speed %1").arg(second * 6.5)));
        }
        // Leaving the digital read-out must uncover the face under it, and an emptied caption must
        // take its print away, both without a needle moving.
        clock.setCaptionDisplay(0);
        QVERIFY2(sameAsWhole(clock), qPrintable(QStringLiteral("caption printed on the dial")));
        clock.setCaption(QString());
        QVERIFY2(sameAsWhole(clock), qPrintable(QStringLiteral("no caption")));
    }

    void needleIsDrawnWhereItPoints_data() {
        QTest::addColumn<double>("value");
        QTest::newRow("zero") << 0.0;
        QTest::newRow("half") << 224.0;
        QTest::newRow("three quarters") << 336.0;
    }
    void needleIsDrawnWhereItPoints() {
        QFETCH(double, value);
        AGauge gauge;
        gauge.resize(200, 200);
        makeSpeedDial(gauge);
        gauge.setNeedleLook(0, 0x0000FF, 80, 3);  // pure red
        // Drawn first elsewhere: the needle must leave its old place when it moves.
        gauge.setValue(448 - value);
        // The mirrored start value puts the needle at 135 degrees before the row for 0 sends it to
        // 225. The row for half scale starts and ends at 224, so there the needle does not move at
        // all.
        gauge.grab();
        const double before = gauge.NeedleAngle(0);
        gauge.setValue(value);
        const QImage look = gauge.grab().toImage();
        // Angles count clockwise from straight up while y grows downwards, hence sine for x and
        // minus cosine for y. A part of 0.5 looks at 0.45 of the dial's radius. The colour limits
        // leave room for blended edges.
        auto redAt = [&](double degrees, double part) {
            const double radians = degrees * M_PI / 180;
            const double reach = gauge.dialRadius() * 0.9 * part;
            const QColor c =
                look.pixelColor(int(std::lround(gauge.dialCentre().x() + reach * std::sin(radians))),
                                int(std::lround(gauge.dialCentre().y() - reach * std::cos(radians))));
            return c.red() > 180 && c.green() < 90 && c.blue() < 90;
        };
        const double angle = gauge.NeedleAngle(0);
        QVERIFY(redAt(angle, 0.3));
        QVERIFY(redAt(angle, 0.5));
        // Nothing red half way out in the opposite direction (the needle's tail is short), nor a quarter
        // turn away.
        QVERIFY(!redAt(angle + 180, 0.5));
        QVERIFY(!redAt(angle + 90, 0.4));
        // A needle that has hardly moved still covers its old place, so this check needs a gap of
        // more than 20 degrees.
        if (std::abs(before - angle) > 20) QVERIFY(!redAt(before, 0.5));
    }

    void odometerWheels_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("wheels");
        QTest::newRow("zero") << 0.0 << 5 << 1 << "000000";
        QTest::newRow("tenths") << 123.4 << 5 << 1 << "001234";
        QTest::newRow("sum of small steps") << 0.1 + 0.2 << 5 << 1 << "000003";
        // The last wheel counts finished steps and does not round: 7.96 holds 79 whole tenths, so
        // it reads 79 and not 80.
        QTest::newRow("part of a tenth does not count yet") << 7.96 << 5 << 1 << "000079";
        QTest::newRow("negative shows zero") << -5.0 << 5 << 1 << "000000";
        // The wheels roll over at ten to the power of the digits: 100000.2 less 100000 leaves 0.2,
        // or 2 tenths. In the next row three wheels keep 234 of 1234.
        QTest::newRow("past the range starts again") << 100000.2 << 5 << 1 << "000002";
        QTest::newRow("three wheels, no tenths") << 1234.0 << 3 << 0 << "234";
        QTest::newRow("hundredths") << 3.14 << 2 << 2 << "0314";
    }
    void odometerWheels() {
        QFETCH(double, value);
        QFETCH(int, digits);
        QFETCH(int, decimals);
        QFETCH(QString, wheels);
        Odometer odometer;
        odometer.setDigits(digits);
        odometer.setDecimals(decimals);
        odometer.setValue(value);
        QCOMPARE(odometer.WheelText(), wheels);
    }

    void odometerCountsUpLikeTheTimer() {
        // A hundred ticks of speed 14 / 100 each: 14 km, whatever the rounding of each addition.
        Odometer odometer;
        // A sum of binary fractions may end a hair under 14, and plain cutting to tenths would
        // then read 139. The odometer has to forgive such a tiny shortfall and still hold 7.96 at
        // 79. The expected text also relies on the defaults of 5 digits and 1 decimal.
        for (int i = 0; i < 100; ++i) odometer.setValue(odometer.Value() + 14 / 100.0);
        QCOMPARE(odometer.WheelText(), QString("000140"));
        QCOMPARE(errorNumberOf([&] { odometer.setDigits(0); }), 380);
        QCOMPARE(errorNumberOf([&] { odometer.setDecimals(4); }), 380);
    }

    void ledLampsAndLevel() {
        LedBar bar;
        bar.resize(200, 20);
        QCOMPARE(bar.LedCount(), 10);
        // The power-on sequence lights lamps from 9 down to 0.
        for (int lamp = 9; lamp >= 0; --lamp) {
            bar.setLamp(lamp, true);
            // The level is the length of the unbroken lit run that starts at lamp 0, not the
            // number of lit lamps. With 9 down to 1 lit it is still 0, and lamp 0 completes a run
            // of 10.
            QCOMPARE(bar.Level(), lamp == 0 ? 10 : 0);
        }
        bar.setLamp(3, false);
        QCOMPARE(bar.Level(), 3);
        // setLevel holds its argument between 0 and the lamp count instead of raising an error,
        // unlike the calls below: a bad lamp index gives 381, a bad lamp count 380.
        bar.setLevel(20);
        QCOMPARE(bar.Level(), 10);
        bar.setLevel(-1);
        QCOMPARE(bar.Level(), 0);
        QCOMPARE(errorNumberOf([&] { bar.setLamp(10, true); }), 381);
        QCOMPARE(errorNumberOf([&] { bar.Lamp(-1); }), 381);
        QCOMPARE(errorNumberOf([&] { bar.setLedCount(0); }), 380);
    }

    void litLampsShineAndDarkOnesDoNot_data() {
        QTest::addColumn<int>("orientation");
        QTest::newRow("horizontal") << int(Qt::Horizontal);
        QTest::newRow("vertical") << int(Qt::Vertical);
    }
    void litLampsShineAndDarkOnesDoNot() {
        QFETCH(int, orientation);
        LedBar bar;
        bar.setOrientation(Qt::Orientation(orientation));
        bar.resize(orientation == Qt::Horizontal ? QSize(200, 20) : QSize(20, 200));
        bar.setLamp(0, true);
        bar.setLamp(9, true);
        const QImage look = bar.grab().toImage();
        // The HSV value is the strongest of the three colour channels, so the limits do not depend
        // on the lamps' hue.
        auto brightness = [&](int lamp) { return QColor(look.pixel(bar.lampRect(lamp).center())).value(); };
        QVERIFY(brightness(0) > 180);
        QVERIFY(brightness(9) > 180);
        QVERIFY(brightness(5) < 80);
        // Lamp 0 is at the left, or at the bottom of an upright bar.
        if (orientation == Qt::Vertical)
            QVERIFY(bar.lampRect(0).top() > bar.lampRect(9).top());
        else
            QVERIFY(bar.lampRect(0).left() < bar.lampRect(9).left());
        QVERIFY(!bar.lampRect(0).intersects(bar.lampRect(1)));
    }

    void switchesFlipOnAClickLampsDoNot() {
        Toggle stop;
        stop.resize(40, 60);
        QSignalSpy clicks(&stop, &Toggle::Click);
        QTest::mouseClick(&stop, Qt::LeftButton);
        QVERIFY(stop.Value());
        QCOMPARE(clicks.count(), 1);
        // A value set by code stays silent; the click before it is what flipped the switch and was
        // reported.
        stop.setValue(false);
        QCOMPARE(clicks.count(), 1);

        Toggle lamp;
        lamp.resize(40, 40);
        lamp.setLook(Toggle::kLamp);
        QSignalSpy lampClicks(&lamp, &Toggle::Click);
        QTest::mouseClick(&lamp, Qt::LeftButton);
        QVERIFY(!lamp.Value());
        QCOMPARE(lampClicks.count(), 0);
        QCOMPARE(errorNumberOf([&] { lamp.setLook(3); }), 380);
    }

    void lampLightsInItsColour() {
        Toggle lamp;
        lamp.resize(40, 40);
        lamp.setLook(Toggle::kLamp);
        lamp.setOnColor(0x0000FF);  // red
        // A little below and right of the centre, away from the white glint.
        const QPoint probe = lamp.faceRect().center() + QPoint(4, 4);
        const QColor dark = lamp.grab().toImage().pixelColor(probe);
        lamp.setValue(true);
        const QColor lit = lamp.grab().toImage().pixelColor(probe);
        QVERIFY(lit.red() > 150 && lit.green() < 120);
        QVERIFY(dark.red() < 100);
    }

    // A blinking lamp shows the same two looks over and over, and any other change of a lamp shows at once,
    // exactly as a lamp made with the new properties draws it.
    void blinkingLampKeepsItsLooksAndFollowsEveryChange() {
        const auto makeLamp = [](Toggle& lamp) {
            lamp.resize(60, 50);
            lamp.setLook(Toggle::kLamp);
            lamp.setCaption(QStringLiteral("Fwd"));
            lamp.setOnColor(0x00FF00);
        };
        Toggle lamp;
        makeLamp(lamp);
        const QImage dark = lamp.grab().toImage();
        lamp.setValue(true);
        const QImage lit = lamp.grab().toImage();
        QVERIFY(lit != dark);
        // The lamp is lit when the loop starts, so each round goes dark and back to lit and must
        // match the first two pictures pixel for pixel.
        for (int blink = 0; blink < 3; ++blink) {
            lamp.setValue(false);
            QCOMPARE(lamp.grab().toImage(), dark);
            lamp.setValue(true);
            QCOMPARE(lamp.grab().toImage(), lit);
        }

        // The order counts, as the changes pile up on one lamp. Disabling comes last, so the other
        // changes are compared on an enabled lamp.
        const std::pair<const char*, std::function<void(Toggle&)>> changes[] = {
            {"on colour", [](Toggle& t) { t.setOnColor(0x0000FF); }},
            {"back colour", [](Toggle& t) { t.setBackColor(0x302824); }},
            {"fore colour", [](Toggle& t) { t.setForeColor(0x00FFFF); }},
            {"caption", [](Toggle& t) { t.setCaption(QStringLiteral("Back")); }},
            {"size", [](Toggle& t) { t.resize(70, 56); }},
            {"font", [](Toggle& t) { t.setFontSize(14); }},
            {"disabled", [](Toggle& t) { t.setEnabled(false); }},
        };
        for (const auto& [what, change] : changes) {
            change(lamp);
            Toggle fresh;
            makeLamp(fresh);
            // The fresh lamp gets the changes up to and including the present one, since the old
            // lamp still carries the earlier ones. The names are compared as pointers, which works
            // because both come from the same array element.
            for (const auto& [earlier, made] : changes) {
                made(fresh);
                if (earlier == what) break;
            }
            // The third pass returns to a look already drawn since the change, so a kept picture
            // is checked as well as a new one.
            for (bool on : {true, false, true}) {
                lamp.setValue(on);
                fresh.setValue(on);
                QVERIFY2(lamp.grab().toImage() == fresh.grab().toImage(), what);
            }
        }
    }

    // A lit lamp throws its colour on the panel just outside its bezel; a dark one leaves the panel as it is.
    void litLampGlowsOnThePanel() {
        Toggle lamp;
        lamp.resize(60, 50);
        lamp.setLook(Toggle::kLamp);
        lamp.setBackColor(0x302824);
        lamp.setOnColor(0x00FF00);
        const QRect face = lamp.faceRect();
        const QPoint beside(face.right() + 2, face.center().y());
        const QColor panel = QColor::fromRgb(RasterPainter::toRgb(0x302824));
        QCOMPARE(lamp.grab().toImage().pixelColor(beside), panel);
        lamp.setValue(true);
        const QColor glow = lamp.grab().toImage().pixelColor(beside);
        // The middle byte 0x28 gives the panel a green of 40, so the glow has to bring this pixel
        // above 80. The corner lies out of its reach and must keep the plain panel colour.
        QVERIFY2(glow.green() > panel.green() + 40, qPrintable(glow.name()));
        QCOMPARE(lamp.grab().toImage().pixelColor(0, 0), panel);
    }

    void knobFollowsTheMouseAndReportsTheTurn_data() {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("value");
        // The knob spans 0..14 over the 270 degrees from 225 round to 135, so straight up is 135 /
        // 270 of 14, or 7.
        QTest::newRow("lower left end") << 225.0 << 0.0;
        QTest::newRow("straight up is half way") << 0.0 << 7.0;
        QTest::newRow("lower right end") << 135.0 << 14.0;
        // The 90 degrees at the bottom belong to no value, and the pointer goes to the nearer end.
        // 170 is 35 degrees past 135 and 55 short of 225, hence 14; 190 is the mirror case.
        QTest::newRow("below, nearer the right end") << 170.0 << 14.0;
        QTest::newRow("below, nearer the left end") << 190.0 << 0.0;
    }
    void knobFollowsTheMouseAndReportsTheTurn() {
        QFETCH(double, degrees);
        QFETCH(double, value);
        Knob knob;
        knob.resize(100, 100);
        knob.setValue(3);
        QSignalSpy clicks(&knob, &Knob::Click);
        const double radians = degrees * M_PI / 180;
        const QPoint at(50 + int(std::lround(40 * std::sin(radians))),
                        50 - int(std::lround(40 * std::cos(radians))));
        QTest::mouseClick(&knob, Qt::LeftButton, {}, at);
        // Rounding the click point to whole pixels at radius 40 can turn the angle by about a
        // degree, or 0.05 in value. The limit of 0.15 allows for nearly three degrees.
        QVERIFY(std::abs(knob.Value() - value) < 0.15);
        QCOMPARE(clicks.count(), 1);
    }

    void knobStaysInRangeAndStepsByKeys() {
        Knob knob;
        knob.setValue(20);
        QCOMPARE(knob.Value(), 14.0);
        QCOMPARE(knob.PointerAngle(), 135.0);
        QSignalSpy clicks(&knob, &Knob::Click);
        // A key press is reported even at the end of the range, where the value cannot rise, which
        // makes two clicks for two keys. Values set by code are held in 0..14 and are not
        // reported.
        QTest::keyClick(&knob, Qt::Key_Up);
        QCOMPARE(knob.Value(), 14.0);
        QTest::keyClick(&knob, Qt::Key_Down);
        QCOMPARE(knob.Value(), 13.0);
        QCOMPARE(clicks.count(), 2);
        knob.setValue(-3);
        QCOMPARE(knob.Value(), 0.0);
        QCOMPARE(clicks.count(), 2);
    }

    void selectorTurnsByClicks() {
        Selector direction;
        direction.resize(160, 80);
        direction.setCaptions({"Forward ", "Reverse "});
        QSignalSpy clicks(&direction, &Selector::Click);
        // A click on the knob turns to the next position and back round.
        QTest::mouseClick(&direction, Qt::LeftButton, {}, direction.rect().center() + QPoint(0, 10));
        QCOMPARE(direction.Position(), 1);
        // click() moves on one position, wraps from the last to the first and emits Click like the
        // mouse does. That makes three signals by the end of the label click.
        direction.click();
        QCOMPARE(direction.Position(), 0);
        // A click on a label turns straight to it.
        QTest::mouseClick(&direction, Qt::LeftButton, {}, direction.labelRect(1).center());
        QCOMPARE(direction.Position(), 1);
        QCOMPARE(clicks.count(), 3);
        QVERIFY(!direction.labelRect(0).intersects(direction.labelRect(1)));
        // Setting the position by code is silent. Unlike the knob, the selector refuses a value
        // out of range: with two captions 2 is no position, and a single caption is too few.
        direction.setPosition(0);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(errorNumberOf([&] { direction.setPosition(2); }), 380);
        QCOMPARE(errorNumberOf([&] { direction.setCaptions({"One"}); }), 380);
    }

    void ledDisplayCells_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("points");  // "." where a cell shows its point
        QTest::newRow("right-aligned") << "7"
                                       << "   7"
                                       << "    ";
        // A point takes no cell of its own but is shown with the character before it, so 12.5
        // fills three of the four cells and the mark stands at the 2. With nothing before it, as
        // in the next row, a blank cell carries it.
        QTest::newRow("point joins its digit") << "12.5"
                                               << " 125"
                                               << "  . ";
        QTest::newRow("leading point gets its own cell") << ".5"
                                                         << "   5"
                                                         << "  . ";
        QTest::newRow("too long keeps the last digits") << "123456"
                                                        << "3456"
                                                        << "    ";
        QTest::newRow("negative") << "-14"
                                  << " -14"
                                  << "    ";
    }
    void ledDisplayCells() {
        QFETCH(QString, text);
        QFETCH(QString, cells);
        QFETCH(QString, points);
        LedDisplay display;
        display.setText(text);
        QString shown;
        QList<bool> dots;
        display.cells(shown, dots);
        QString dotText;
        for (bool dot : dots) dotText += dot ? "." : " ";
        QCOMPARE(shown, cells);
        QCOMPARE(dotText, points);
    }

    void ledDisplayLightsTheRightSegments() {
        LedDisplay display;
        display.resize(40, 50);
        display.setDigits(1);
        display.setOnColor(0x0000FF);
        // The coordinates are fractions of the 40 by 50 widget. The picture is grabbed anew on
        // each call, so the text may change between checks.
        auto litAt = [&](double fx, double fy) {
            const QColor c = display.grab().toImage().pixelColor(int(40 * fx), int(50 * fy));
            return c.red() > 150;
        };
        // A "1" lights only the right-hand segments; a "-" only the middle one.
        display.setText("1");
        QVERIFY(!litAt(0.45, 0.12));  // a
        QVERIFY(!litAt(0.45, 0.5));   // g
        display.setText("-");
        QVERIFY(litAt(0.45, 0.5));
        QVERIFY(!litAt(0.45, 0.12));
        display.setText("8");
        QVERIFY(litAt(0.45, 0.12));
        QVERIFY(litAt(0.45, 0.5));
        QCOMPARE(errorNumberOf([&] { display.setDigits(0); }), 380);
    }
};

QTEST_MAIN(tst_Instruments)
#include "tst_Instruments.moc"
