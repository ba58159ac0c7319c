#pragma once

#include <QList>
#include <QPoint>
#include <cstdint>

// The time of day as the hands read it: hours from 0 up to (not including) 13, with the minutes and seconds
// of the hour as fractions, so every hand sweeps instead of jumping.
struct HandTime {
    double hours = 0;
    double minutes = 0;
    double seconds = 0;
};

// One hand drawn as a line from the centre.
struct LineHand {
    QPoint end;
    int width = 1;
    std::uint32_t colour = 0;  // &HBBGGRR
};

// One hand drawn as a filled polygon.
struct PolygonHand {
    QList<QPoint> points;
    std::uint32_t colour = 0;  // &HBBGGRR
};

// The dial of the analog clock laid out for a window's inner size: centre, radius, the length of the line
// hands, the polygon hands and hour mark pointing up, and where the hands and numerals go at a time of day.
// No widgets: the window draws what this works out. Angles are degrees clockwise from twelve o'clock in the
// drawing's form, where a hand of angle a ends at (CenterX + L sin a, CenterY + L cos a) and 180 is up.
// Every rounding to whole pixels goes to the nearest, a half to the even neighbour.
class ClockGeometry {
public:
    static constexpr double kDegreesToRadians = 0.017453292522222223;
    static constexpr int kMargin = 5;
    static constexpr double kNumeralFactor = 1.3;
    static constexpr std::uint32_t kBlack = 0x000000;
    static constexpr std::uint32_t kRed = 0x0000FF;

    ClockGeometry() = default;
    // The dial for a window whose inner size is width x height pixels.
    ClockGeometry(int width, int height);

    int CenterX = 0;
    int CenterY = 0;
    float Radius = 0;
    int HourInset = 0;
    int MinuteInset = 0;
    int SecondInset = 0;
    // Relative to the centre, pointing up (y negative upwards).
    QList<QPoint> SecondHandPoints;
    QList<QPoint> MinuteHandPoints;
    QList<QPoint> HourHandPoints;
    QList<QPoint> HourMarkPoints;

    // Seconds since midnight (with fractions) as the hands read them: after noon the hours count again
    // from 1, but the half hour after noon is still 12.5.
    static HandTime TimeOfDay(double secondsSinceMidnight);

    // Each point turned by `degrees` about the origin and moved to (cx, cy), rounded to whole pixels. The
    // sine and cosine are taken in single precision.
    static QList<QPoint> RotatePoints(const QList<QPoint>& points, double degrees, int cx, int cy);

    // The polygon hands and the hour mark for the current Radius.
    void Load_Hands();

    // The end of a line of `length` pixels from the centre at angle a.
    QPoint HandEnd(double angleDegrees, double length) const;

    // The line hands at a time: hour, minute, second.
    QList<LineHand> LineHands(const HandTime& time) const;
    // The polygon hands at a time: hour, minute, second.
    QList<PolygonHand> PolygonHands(const HandTime& time) const;
    // The eight hour marks between the numerals, each a line of two points.
    QList<QList<QPoint>> HourMarks() const;

    // Where numeral n (3, 6, 9 or 12) is printed, its top-left corner: on a circle of radius Radius - d
    // around the centre, d being the width of "00" over the numeral factor, centred on its own size.
    QPoint NumeralPosition(int n, int widthOfDoubleZero, int textWidth, int textHeight) const;

private:
    QList<QPoint> handPoints(int halfWidth, double tipFactor) const;
};
