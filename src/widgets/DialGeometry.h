#pragma once

#include <QPointF>
#include <cmath>
#include <numbers>

// Where the round instruments (gauge, knob, selector) put a mark: the point at an angle, clockwise from
// twelve o'clock in degrees, and a distance from the centre.
inline QPointF polar(QPointF centre, double degrees, double distance) {
    const double radians = degrees * std::numbers::pi / 180.0;
    return {centre.x() + distance * std::sin(radians), centre.y() - distance * std::cos(radians)};
}
