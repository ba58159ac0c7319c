/*
 * Turns mouse, wheel and key input into a value and draws the pointer at the matching angle. The
 * input handlers go through setValue, which limits the value and asks for a repaint, and they
 * raise Click after it so that a handler reads the new value. PointerAngle and valueAt are
 * opposite conversions over the same start and sweep angles; a change to one needs the same change
 * in the other.
 */
#include "Knob.h"

#include "DialGeometry.h"
#include "RasterPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <numbers>
#include "Basic.h"

Knob::Knob(QWidget* parent) : OwnerDrawnWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void Knob::setValue(double value) {
    // The ends are sorted first because std::clamp needs the lower bound first; a Minimum above
    // Maximum therefore works as a reversed scale.
    value = std::clamp(value, std::min(minimum_, maximum_), std::max(minimum_, maximum_));
    if (value == value_) return;
    value_ = value;
    invalidate();
}

void Knob::setMinimum(double value) {
    minimum_ = value;
    // Brings the value into the new range. The repaint below is still needed, since setValue
    // returns early for an unchanged value although the pointer's angle has moved.
    setValue(value_);
    invalidate();
}

void Knob::setMaximum(double value) {
    maximum_ = value;
    setValue(value_);
    invalidate();
}

void Knob::setBackColor(std::uint32_t colour) {
    backColor_ = colour;
    invalidate();
}

double Knob::PointerAngle() const {
    const double span = maximum_ - minimum_;
    // On 0..14 the value 7 gives 0.5, so 225 + 135 = 360, which wraps to 0, straight up. An empty
    // range points to the start instead of dividing by zero.
    const double part = span != 0 ? std::clamp((value_ - minimum_) / span, 0.0, 1.0) : 0.0;
    return std::fmod(kStartAngle + kSweepAngle * part, 360.0);
}

double Knob::valueAt(const QPointF& point) const {
    const QPointF centre(width() / 2.0, height() / 2.0);
    // Swapped arguments and a flipped y make the angle run clockwise from twelve o'clock, from
    // -180 to 180.
    double angle = std::atan2(point.x() - centre.x(), centre.y() - point.y()) * 180.0 / std::numbers::pi;
    // Adding 720 keeps the sum positive for fmod. A point straight to the right is 90, so 585
    // wraps to 225 degrees turned, about 11.67 on 0..14. Past 270, a turn of 300 goes to the
    // maximum and 330 to the minimum, with the border at 315.
    double turned = std::fmod(angle - kStartAngle + 720.0, 360.0);
    // Below the knob, between the two ends, the nearer end holds.
    if (turned > kSweepAngle) turned = turned < (kSweepAngle + 360.0) / 2 ? kSweepAngle : 0.0;
    return minimum_ + (maximum_ - minimum_) * turned / kSweepAngle;
}

void Knob::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    turning_ = true;
    setValue(valueAt(event->position()));
}

void Knob::mouseMoveEvent(QMouseEvent* event) {
    if (turning_) setValue(valueAt(event->position()));
}

// The release ends the turn wherever the mouse is, so a drag that leaves the widget still raises
// Click.
void Knob::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !turning_) return;
    turning_ = false;
    setValue(valueAt(event->position()));
    emit Click();
}

void Knob::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one wheel notch; 240 makes two steps, and less than a notch truncates to
    // 0.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) return;
    setValue(value_ + steps);
    emit Click();
}

void Knob::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Right:
            setValue(value_ + 1);
            emit Click();
            break;
        case Qt::Key_Down:
        case Qt::Key_Left:
            setValue(value_ - 1);
            emit Click();
            break;
        default:
            OwnerDrawnWidget::keyPressEvent(event);
    }
}

void Knob::render(QImage& buffer) {
    {
        RasterPainter raster(buffer);
        raster.FillRect({0, 0, buffer.width(), buffer.height()}, backColor_);
    }
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre(width() / 2.0, height() / 2.0);
    const double outer = std::max(std::min(width(), height()) / 2.0 - 2, 2.0);
    const double cap = outer * 0.72;

    // The ring of marks, the ends longer.
    const int marks = 14;
    // Fifteen marks bound 14 equal gaps, one unit each on the default 0..14 range; other ranges
    // keep the same ring.
    for (int i = 0; i <= marks; ++i) {
        const double angle = kStartAngle + kSweepAngle * i / marks;
        const bool end = i == 0 || i == marks;
        painter.setPen(QPen(QColor(30, 30, 30), end ? 2 : 1));
        painter.drawLine(polar(centre, angle, outer * (end ? 0.8 : 0.86)), polar(centre, angle, outer));
    }

    // A ribbed black cap lit from the upper left.
    painter.setPen(QPen(QColor(10, 10, 10), 1));
    painter.setBrush(QColor(35, 35, 38));
    painter.drawEllipse(centre, cap, cap);
    painter.setPen(QPen(QColor(70, 70, 75), 1));
    for (int rib = 0; rib < 24; ++rib) {
        const double angle = rib * 15.0;
        painter.drawLine(polar(centre, angle, cap * 0.86), polar(centre, angle, cap));
    }
    QRadialGradient top(centre - QPointF(cap * 0.3, cap * 0.3), cap);
    top.setColorAt(0.0, QColor(120, 120, 125));
    top.setColorAt(1.0, QColor(25, 25, 28));
    painter.setPen(Qt::NoPen);
    // This lit disc ends at 0.82 of the cap, just inside the ribs that start at 0.86.
    painter.setBrush(top);
    painter.drawEllipse(centre, cap * 0.82, cap * 0.82);

    // The pointer line in white, from near the middle to the rim.
    painter.setPen(QPen(isEnabled() ? QColor(250, 250, 250) : QColor(140, 140, 140),
                        std::max(2.0, cap * 0.09), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(polar(centre, PointerAngle(), cap * 0.3), polar(centre, PointerAngle(), cap * 0.8));
    if (hasFocus()) {
        painter.setPen(QPen(QColor(10, 36, 106), 1, Qt::DotLine));
        // Without this the gradient brush still set would fill the focus circle over the knob.
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(centre, outer, outer);
    }
}

QAccessible::Role Knob::assistiveRole() const {
    return QAccessible::Dial;
}

QString Knob::assistiveValue() const {
    return Basic::Str(value_);
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_Knob.cpp"
