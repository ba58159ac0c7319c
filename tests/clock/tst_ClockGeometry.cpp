/*
 * Checks the arithmetic behind a clock face against numbers worked out by hand, without drawing
 * anything. A width and height give a ClockGeometry its centre, radius, insets and the outlines of
 * hands and marks, laid out around (0, 0) and pointing up. TimeOfDay() turns seconds since
 * midnight into hand readings, and LineHands() and PolygonHands() combine those with the layout
 * into screen points. RotatePoints() has its own table of results and then serves to state what
 * some hands and hour marks should be. The dial of 267 by 267 pixels recurs because its odd size
 * brings rounding into play.
 */
#include <QtTest>

#include "ClockGeometry.h"

using Points = QList<QPoint>;

namespace {
// The hand's points as laid out: the shoulders and the tip row, the rest is fixed.
Points hand(int halfWidth, int tip) {
    // The outline starts at the inner end, 25 pixels from the centre, and runs by one shoulder,
    // the tip and the other shoulder. Negative y is up, so a longer hand has a smaller tip value.
    return {QPoint(0, -25), QPoint(-halfWidth, -30), QPoint(-2, tip), QPoint(2, tip), QPoint(halfWidth, -30)};
}

double seconds(int h, int m, double s) {
    return h * 3600.0 + m * 60.0 + s;
}
}  // namespace

class tst_ClockGeometry : public QObject {
    Q_OBJECT
private slots:
    // Every rounding goes to the nearest whole pixel, a half to the even neighbour.
    void layoutForASize_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QList<int>>("insets");  // hour, minute, second
        // This order is the reverse of the insets column. The second and minute tips are the
        // radius less that hand's inset, as in 95 - 14 = 81 and 95 - 24 = 71, but the hour tip is
        // not: 62 against 95 - 48 = 47.
        QTest::addColumn<QList<int>>("tips");    // second, minute, hour
        QTest::addColumn<Points>("hourMark");

        QTest::newRow("200x300") << QSize(200, 300) << QPoint(100, 150) << 95 << QList<int>{48, 24, 14}
                                 << QList<int>{-81, -71, -62} << Points{{0, -81}, {0, -95}};
        // The radius is the rounded centre less 5: 133.5 goes to 134 and gives 129. Taking 5 from
        // 133.5 first would give 128.5 and round to 128.
        QTest::newRow("odd width, half rounds up to even")
            << QSize(267, 267) << QPoint(134, 134) << 129 << QList<int>{64, 32, 19}
            << QList<int>{-110, -97, -84} << Points{{0, -110}, {0, -129}};
        QTest::newRow("odd width, half rounds down to even")
            << QSize(265, 301) << QPoint(132, 150) << 127 << QList<int>{64, 32, 19}
            << QList<int>{-108, -95, -83} << Points{{0, -108}, {0, -127}};
        // The insets fit 1/2, 1/4 and 0.15 of the radius. For 10 the last two are 2.5 and 1.5,
        // which both round to 2, so the minute and second hands get the same tip.
        QTest::newRow("halves everywhere") << QSize(30, 30) << QPoint(15, 15) << 10 << QList<int>{5, 2, 2}
                                           << QList<int>{-8, -8, -6} << Points{{0, -8}, {0, -10}};
    }
    void layoutForASize() {
        QFETCH(QSize, size);
        QFETCH(QPoint, centre);
        QFETCH(int, radius);
        QFETCH(QList<int>, insets);
        QFETCH(QList<int>, tips);
        QFETCH(Points, hourMark);

        const ClockGeometry g(size.width(), size.height());
        QCOMPARE(QPoint(g.CenterX, g.CenterY), centre);
        QCOMPARE(g.Radius, float(radius));
        // The outer parentheses are needed because the macro would otherwise split the braced list
        // at its commas.
        QCOMPARE((QList<int>{g.HourInset, g.MinuteInset, g.SecondInset}), insets);
        QCOMPARE(g.SecondHandPoints, hand(4, tips[0]));
        QCOMPARE(g.MinuteHandPoints, hand(6, tips[1]));
        QCOMPARE(g.HourHandPoints, hand(10, tips[2]));
        QCOMPARE(g.HourMarkPoints, hourMark);
    }

    void timeOfDay_data() {
        QTest::addColumn<double>("t");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("seconds");
        QTest::newRow("03:00:00") << seconds(3, 0, 0) << 3.0 << 0.0 << 0.0;
        QTest::newRow("15:00:00 reads as three") << seconds(15, 0, 0) << 3.0 << 0.0 << 0.0;
        // Hours are only reduced from 13:00 on. During the hour after noon they run from 12 to
        // just under 13, and a full turn too many does no harm to the angle: 12.5 * 30 = 375
        // degrees is the same as 15.
        QTest::newRow("12:30 is not reduced") << seconds(12, 30, 0) << 12.5 << 30.0 << 0.0;
        QTest::newRow("12:59:59") << seconds(12, 59, 59) << 12 + 3599 / 3600.0 << 59 + 59 / 60.0 << 59.0;
        QTest::newRow("13:00 is one") << seconds(13, 0, 0) << 1.0 << 0.0 << 0.0;
        QTest::newRow("midnight") << 0.0 << 0.0 << 0.0 << 0.0;
        QTest::newRow("fractions of a second sweep")
            << seconds(0, 0, 30.5) << 30.5 / 3600 << 30.5 / 60 << 30.5;
        QTest::newRow("last moment of the day")
            << seconds(23, 59, 59.999) << 12 - 0.001 / 3600 << 60 - 0.001 / 60 << 59.999;
    }
    void timeOfDay() {
        QFETCH(double, t);
        QFETCH(double, hours);
        QFETCH(double, minutes);
        QFETCH(double, seconds);
        const HandTime time = ClockGeometry::TimeOfDay(t);
        // The tolerance is absolute because some rows expect 0, where a relative one would leave
        // no room for error.
        QVERIFY2(std::abs(time.hours - hours) < 1e-9, qPrintable(QString::number(time.hours, 'g', 15)));
        QVERIFY2(std::abs(time.minutes - minutes) < 1e-9, qPrintable(QString::number(time.minutes, 'g', 15)));
        QVERIFY2(std::abs(time.seconds - seconds) < 1e-9, qPrintable(QString::number(time.seconds, 'g', 15)));
    }

    // Clockwise on the screen (y grows downwards), moved to the centre and rounded.
    void rotatePoints_data() {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<Points>("expected");
        const Points up{{0, -10}, {3, -20}};
        QTest::newRow("0") << 0.0 << Points{{100, 90}, {103, 80}};
        QTest::newRow("90: three o'clock") << 90.0 << Points{{110, 100}, {120, 103}};
        QTest::newRow("180: six o'clock") << 180.0 << Points{{100, 110}, {97, 120}};
        QTest::newRow("270: nine o'clock") << 270.0 << Points{{90, 100}, {80, 97}};
        // (3, -20) turned by 30 degrees is about (12.6, -15.8). With the centre at (100, 100)
        // added, that is (112.6, 84.2), rounded to (113, 84).
        QTest::newRow("30: rounded") << 30.0 << Points{{105, 91}, {113, 84}};
        QTest::newRow("375 = 15") << 375.0 << Points{{103, 90}, {108, 81}};
    }
    void rotatePoints() {
        QFETCH(double, degrees);
        QFETCH(Points, expected);
        QCOMPARE(ClockGeometry::RotatePoints({{0, -10}, {3, -20}}, degrees, 100, 100), expected);
    }

    // Hour, minute and second line ends on a dial of radius 129 centred on (134, 134).
    void lineHands_data() {
        QTest::addColumn<double>("t");
        QTest::addColumn<Points>("ends");
        QTest::newRow("03:00:00: hour right, minute and second up")
            << seconds(3, 0, 0) << Points{{199, 134}, {134, 37}, {134, 24}};
        QTest::newRow("15:00:00: the same") << seconds(15, 0, 0) << Points{{199, 134}, {134, 37}, {134, 24}};
        QTest::newRow("06:30:45: hour between six and seven, minute down, second left")
            << seconds(6, 30, 45) << Points{{117, 197}, {126, 231}, {24, 134}};
        // The hour hand is 129 - 64 = 65 long and stands at 15 degrees: about 16.8 to the right
        // and 62.8 up from (134, 134), hence (151, 71).
        QTest::newRow("12:30: hour half past twelve")
            << seconds(12, 30, 0) << Points{{151, 71}, {134, 231}, {134, 24}};
    }
    void lineHands() {
        QFETCH(double, t);
        QFETCH(Points, ends);
        const QList<LineHand> hands = ClockGeometry(267, 267).LineHands(ClockGeometry::TimeOfDay(t));
        QCOMPARE(hands.size(), 3);
        // The hands come in the order hour, minute, second. The widths and colours below depend on
        // that order too.
        QCOMPARE((Points{hands[0].end, hands[1].end, hands[2].end}), ends);
        QCOMPARE((QList<int>{hands[0].width, hands[1].width, hands[2].width}), (QList<int>{3, 2, 1}));
        QCOMPARE((QList<std::uint32_t>{hands[0].colour, hands[1].colour, hands[2].colour}),
                 (QList<std::uint32_t>{0, 0, 0xFF}));
    }

    void polygonHandsAtThree() {
        const ClockGeometry g(267, 267);
        const QList<PolygonHand> hands = g.PolygonHands(ClockGeometry::TimeOfDay(seconds(3, 0, 0)));
        QCOMPARE(hands.size(), 3);
        // The hour hand lies to the right, its tip 84 pixels out.
        QCOMPARE(hands[0].points, (Points{{159, 134}, {164, 124}, {218, 132}, {218, 136}, {164, 144}}));
        // At three o'clock sharp the minute hand stands at 0 degrees, so its outline is only moved
        // to the centre.
        QCOMPARE(hands[1].points, ClockGeometry::RotatePoints(g.MinuteHandPoints, 0, 134, 134));
        QCOMPARE(hands[2].points, (Points{{134, 109}, {130, 104}, {132, 24}, {136, 24}, {138, 104}}));
        QCOMPARE(hands[2].colour, std::uint32_t(0xFF));
    }

    void hourMarksSkipTheNumerals() {
        const ClockGeometry g(267, 267);
        const QList<Points> marks = g.HourMarks();
        QCOMPARE(marks.size(), 8);
        // One o'clock first, eleven o'clock last; none at three, six, nine or twelve.
        QCOMPARE(marks.first(), ClockGeometry::RotatePoints(g.HourMarkPoints, 30, 134, 134));
        QCOMPARE(marks.last(), ClockGeometry::RotatePoints(g.HourMarkPoints, 330, 134, 134));
        for (const Points& mark : marks) {
            // The first point of a mark is its inner end, 110 pixels from the centre. The four
            // points excluded here are where that end would lie at twelve, three, six and nine.
            QVERIFY(mark[0] != QPoint(134, 24) && mark[0] != QPoint(244, 134));
            QVERIFY(mark[0] != QPoint(134, 244) && mark[0] != QPoint(24, 134));
        }
    }

    // The numerals sit on a circle of radius Radius - d, d being the width of "00" / 1.3 (26 / 1.3 = 20
    // here), each centred on its own width and height.
    void numeralPositions_data() {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("width");
        QTest::addColumn<QPoint>("topLeft");
        // The radius is 95, so the circle has radius 95 - 20 = 75 around (100, 150). Three sits at
        // (175, 150); less half of 13 by 16 that is (168.5, 142).
        QTest::newRow("3") << 3 << 13 << QPoint(168, 142);  // 168.5 rounds to even
        QTest::newRow("6") << 6 << 13 << QPoint(94, 217);   // 93.5 rounds to even
        QTest::newRow("9") << 9 << 13 << QPoint(18, 142);   // 18.5 rounds to even
        QTest::newRow("12") << 12 << 26 << QPoint(87, 67);
    }
    void numeralPositions() {
        QFETCH(int, n);
        QFETCH(int, width);
        QFETCH(QPoint, topLeft);
        const ClockGeometry g(200, 300);
        // 26 is the width of "00", which sets the circle for all numerals. The numeral's own width
        // and height follow and only centre it.
        QCOMPARE(g.NumeralPosition(n, 26, width, 16), topLeft);
    }
};

// Only numbers and points are computed here, so the tests run without an application object.
QTEST_APPLESS_MAIN(tst_ClockGeometry)
#include "tst_ClockGeometry.moc"
