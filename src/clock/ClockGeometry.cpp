/*
 * Works out where the parts of an analogue clock face go, without drawing them. The constructor
 * derives centre, radius and insets from the size, then prepares hand and mark outlines around the
 * origin, pointing up. Const methods turn a time into line or polygon hands by rotating and
 * shifting these, and place the marks and numerals.
 */
#include "ClockGeometry.h"

#include <algorithm>
#include <cmath>

#include "Basic.h"

namespace {

constexpr double kHourInsetFactor = 0.5;
constexpr double kMinuteInsetFactor = 0.25;
constexpr double kSecondInsetFactor = 0.15;
constexpr double kSecondTipFactor = 0.85;
constexpr double kMinuteTipFactor = 0.75;
constexpr double kHourTipFactor = 0.65;

// Positions in minutes, 6 degrees each. The quarters 0, 15, 30 and 45 are left out.
constexpr int kHourMarkPositions[] = {5, 10, 20, 25, 35, 40, 50, 55};

int whole(double value) {
    return Basic::CLng(value);
}

}  // namespace

ClockGeometry::ClockGeometry(int width, int height)
    : CenterX(Basic::CInt(width / 2.0)), CenterY(Basic::CInt(height / 2.0)) {
    // The smaller half-size decides, so the circle fits a non-square area. The insets need Radius,
    // and Load_Hands needs Radius and SecondInset, so this order matters.
    Radius = float(std::min(CenterX, CenterY) - kMargin);
    HourInset = Basic::CInt(Radius * kHourInsetFactor);
    MinuteInset = Basic::CInt(Radius * kMinuteInsetFactor);
    SecondInset = Basic::CInt(Radius * kSecondInsetFactor);
    Load_Hands();
}

void ClockGeometry::Load_Hands() {
    SecondHandPoints = handPoints(4, kSecondTipFactor);
    MinuteHandPoints = handPoints(6, kMinuteTipFactor);
    HourHandPoints = handPoints(10, kHourTipFactor);
    // A mark runs inwards from the circle by SecondInset: for radius 100, from 85 to 100.
    HourMarkPoints = {QPoint(0, whole(-(double(Radius) - SecondInset))), QPoint(0, whole(-double(Radius)))};
}

QList<QPoint> ClockGeometry::handPoints(int halfWidth, double tipFactor) const {
    // A point 25 pixels out, the shoulders 30 pixels out, and a blunt tip two pixels either side.
    const int tip = whole(-double(Radius) * tipFactor);
    return {QPoint(0, -25), QPoint(-halfWidth, -30), QPoint(-2, tip), QPoint(2, tip), QPoint(halfWidth, -30)};
}

HandTime ClockGeometry::TimeOfDay(double secondsSinceMidnight) {
    const double t = std::max(secondsSinceMidnight, 0.0);
    HandTime time;
    time.hours = t / 3600;
    // Uses the hours before they are folded to 12, so the fold must come last. For 49530 seconds
    // this leaves 2730: 45.5 minutes, 30 seconds, and hours 13.76 fold to 1.76. Fractions are kept
    // so the hands move smoothly.
    const double intoHour = t - std::floor(time.hours) * 3600;
    time.minutes = intoHour / 60;
    time.seconds = intoHour - std::floor(time.minutes) * 60;
    if (time.hours >= 13) time.hours -= 12;
    return time;
}

QList<QPoint> ClockGeometry::RotatePoints(const QList<QPoint>& points, double degrees, int cx, int cy) {
    const double r = degrees * kDegreesToRadians;
    const double c = float(std::cos(r));
    const double s = float(std::sin(r));
    QList<QPoint> turned;
    turned.reserve(points.size());
    for (const QPoint& p : points)
        turned.append(QPoint(whole(c * p.x() - s * p.y() + cx), whole(c * p.y() + s * p.x() + cy)));
    return turned;
}

QPoint ClockGeometry::HandEnd(double angleDegrees, double length) const {
    // Angle 0 points down and 180 up, so callers pass 180 minus the clockwise angle: three o'clock
    // gives 90, to the right.
    const double a = angleDegrees * kDegreesToRadians;
    return QPoint(whole(CenterX + length * std::sin(a)), whole(CenterY + length * std::cos(a)));
}

QList<LineHand> ClockGeometry::LineHands(const HandTime& time) const {
    return {
        {HandEnd(180 - 30 * time.hours, double(Radius) - HourInset), 3, kBlack},
        {HandEnd(180 - 6 * time.minutes, double(Radius) - MinuteInset), 2, kBlack},
        {HandEnd(180 - 6 * time.seconds, double(Radius) - SecondInset), 1, kRed},
    };
}

QList<PolygonHand> ClockGeometry::PolygonHands(const HandTime& time) const {
    return {
        {RotatePoints(HourHandPoints, 30 * time.hours, CenterX, CenterY), kBlack},
        {RotatePoints(MinuteHandPoints, 6 * time.minutes, CenterX, CenterY), kBlack},
        {RotatePoints(SecondHandPoints, 6 * time.seconds, CenterX, CenterY), kRed},
    };
}

QList<QList<QPoint>> ClockGeometry::HourMarks() const {
    QList<QList<QPoint>> marks;
    for (int position : kHourMarkPositions)
        marks.append(RotatePoints(HourMarkPoints, 6.0 * position, CenterX, CenterY));
    return marks;
}

QPoint ClockGeometry::NumeralPosition(int n, int widthOfDoubleZero, int textWidth, int textHeight) const {
    const double d = widthOfDoubleZero / kNumeralFactor;
    const double a = (180.0 - 30 * n) * kDegreesToRadians;
    const double onCircle = double(Radius) - d;
    // Subtracting half the text size centres the numeral on its point; 12 gives -180 degrees, the
    // top.
    return QPoint(whole(CenterX + onCircle * std::sin(a) - textWidth / 2.0),
                  whole(CenterY + onCircle * std::cos(a) - textHeight / 2.0));
}
