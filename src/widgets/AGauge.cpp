/*
 * Draws a round gauge with one or more needles and a caption, in two layers. The dial, with its
 * bezel, marks and numbers, is cached in dial_ and rebuilt by renderDial only when dialDirty_ is
 * set or the size has changed; drawMoving copies it and paints the caption, needles and hub over
 * it. Setters that affect the dial go through invalidateDial. A new needle value or caption
 * instead passes the old and new areas to refreshArea, so that only this part is redrawn.
 */
#include "AGauge.h"

#include "Basic.h"
#include "ControlError.h"
#include "DialGeometry.h"
#include "PanelLook.h"
#include "RasterPainter.h"

#include <QConicalGradient>
#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

namespace {

QColor colourOf(std::uint32_t colour) {
    return QColor::fromRgb(RasterPainter::toRgb(colour));
}

// Adding up steps can leave a tiny remainder where zero is meant; anything below 1e-9 in size is
// written as 0, which also removes the sign of a negative zero.
QString numberText(double value) {
    return Basic::Str(std::abs(value) < 1e-9 ? 0.0 : value);
}

}  // namespace

// setNeedleLook checks the index against kMaximumNeedles and not needleCount_, so looks can be
// given to needles that are not shown yet.
AGauge::AGauge(QWidget* parent) : OwnerDrawnWidget(parent) {
    setNeedleLook(0, 0x2020E0, 82, 3);  // a red pointer
    setNeedleLook(1, 0xF0F0F0, 90, 2);
    setNeedleLook(2, 0x00C0FF, 92, 1);
}

// The limit is the current count, so an index that was valid can throw after setNeedleCount has
// lowered it.
void AGauge::checkNeedle(int index) const {
    if (index < 0 || index >= needleCount_) throw ControlError::invalidPropertyValue(objectName());
}

void AGauge::setNeedle(int index) {
    checkNeedle(index);
    needle_ = index;
}

void AGauge::setNeedleCount(int count) {
    if (count < 1 || count > kMaximumNeedles) throw ControlError::invalidPropertyValue(objectName());
    needleCount_ = count;
    // Keeps the selected needle among those shown: with needle 2 selected, a count of 2 moves the
    // selection to 1. Needles beyond the count keep their state and reappear with it when the
    // count grows.
    needle_ = std::min(needle_, count - 1);
    invalidate();
}

double AGauge::NeedleValue(int index) const {
    checkNeedle(index);
    return needles_[std::size_t(index)].value;
}

void AGauge::setNeedleValue(int index, double value) {
    checkNeedle(index);
    NeedleState& needle = needles_[std::size_t(index)];
    if (needle.value == value) return;
    // The old area has to be measured before the value changes, as needleArea works from the
    // stored value. The union erases the needle at its old place and draws it at the new one.
    const QRect before = needleArea(index);
    needle.value = value;
    refreshArea(before.united(needleArea(index)));
}

void AGauge::setNeedleRange(int index, double minimum, double maximum) {
    if (index < 0 || index >= kMaximumNeedles) throw ControlError::invalidPropertyValue(objectName());
    NeedleState& needle = needles_[std::size_t(index)];
    // From here on the needle ignores scaleMinimum_ and scaleMaximum_. A maximum not above the
    // minimum is accepted, and NeedleAngle then leaves the needle at the start angle.
    needle.ownRange = true;
    needle.minimum = minimum;
    needle.maximum = maximum;
    invalidate();
}

// The length is a percentage of the face's radius. The width is used as a half-width by
// needleBlade, so 3 makes a blade about 6 pixels across at its broadest.
void AGauge::setNeedleLook(int index, std::uint32_t colour, int lengthPercent, int width) {
    if (index < 0 || index >= kMaximumNeedles) throw ControlError::invalidPropertyValue(objectName());
    NeedleState& needle = needles_[std::size_t(index)];
    needle.colour = colour;
    needle.lengthPercent = std::clamp(lengthPercent, 10, 100);
    needle.width = std::clamp(width, 1, 20);
    invalidate();
}

// Turns the value into a share of its range and then into an angle from 0 up to 360. With start 0,
// sweep 360 and range 0 to 12, 12.6 gives 1.05, wraps to 0.05 and points at 18 degrees. With start
// 225, sweep 270 and range 0 to 200, 250 is held at 1 and gives 495, which becomes 135.
double AGauge::NeedleAngle(int index) const {
    checkNeedle(index);
    const NeedleState& needle = needles_[std::size_t(index)];
    const double minimum = needle.ownRange ? needle.minimum : scaleMinimum_;
    const double maximum = needle.ownRange ? needle.maximum : scaleMaximum_;
    const double span = maximum - minimum;
    double part = 0;
    if (span > 0) {
        part = (needle.value - minimum) / span;
        // On a full circle the hand goes round (12.6 hours is just past twelve); on an arc it rests
        // against the stop.
        if (sweepAngle_ >= 360)
            part -= std::floor(part);
        else
            part = std::clamp(part, 0.0, 1.0);
    }
    // std::fmod keeps the sign of its first argument, so a negative start angle can leave a
    // negative result: -135 becomes 225.
    double angle = std::fmod(startAngle_ + sweepAngle_ * part, 360.0);
    if (angle < 0) angle += 360;
    return angle;
}

void AGauge::setCaption(const QString& caption) {
    if (caption == caption_) return;
    // Measured before the change, for the caption's box can depend on its text. An empty caption
    // has an empty area, which the union ignores.
    const QRect before = captionArea();
    caption_ = caption;
    refreshArea(before.united(captionArea()));
}

void AGauge::setCaptionDisplay(int mode) {
    if (mode < 0 || mode > 1) throw ControlError::invalidPropertyValue(objectName());
    if (mode == captionDisplay_) return;
    // The two modes use boxes of different size and place, so both have to be redrawn.
    const QRect before = captionArea();
    captionDisplay_ = mode;
    refreshArea(before.united(captionArea()));
}

void AGauge::setScaleMinimum(double value) {
    scaleMinimum_ = value;
    invalidateDial();
}

void AGauge::setScaleMaximum(double value) {
    scaleMaximum_ = value;
    invalidateDial();
}

void AGauge::setScaleStep(double step) {
    // Zero or a negative step is stored as given; renderDial then treats the whole span as one
    // step.
    scaleStep_ = step;
    invalidateDial();
}

void AGauge::setMinorDivisions(int divisions) {
    // Zero divisions leaves only the marks at each step.
    minorDivisions_ = std::clamp(divisions, 0, 20);
    invalidateDial();
}

void AGauge::setStartAngle(double degrees) {
    startAngle_ = degrees;
    invalidateDial();
}

void AGauge::setSweepAngle(double degrees) {
    // At 360 the gauge changes its behaviour: needles wrap instead of stopping, the red band is
    // left out and the minimum gets no number.
    sweepAngle_ = std::clamp(degrees, 1.0, 360.0);
    invalidateDial();
}

void AGauge::setDialColor(std::uint32_t colour) {
    dialColor_ = colour;
    invalidateDial();
}

void AGauge::setScaleColor(std::uint32_t colour) {
    scaleColor_ = colour;
    invalidateDial();
}

void AGauge::setBackColor(std::uint32_t colour) {
    backColor_ = colour;
    invalidateDial();
}

// A plain invalidate() would repaint over the cached dial, so a change to the scale or its colours
// would not show without the flag.
void AGauge::invalidateDial() {
    dialDirty_ = true;
    invalidate();
}

void AGauge::changeEvent(QEvent* event) {
    // The numbers are drawn in the widget's font.
    if (event->type() == QEvent::FontChange) dialDirty_ = true;
    OwnerDrawnWidget::changeEvent(event);
}

QPointF AGauge::dialCentre() const {
    return {width() / 2.0, height() / 2.0};
}

double AGauge::dialRadius() const {
    // Two pixels stay free around the bezel, so 200 by 150 gives 75 - 2 = 73. The lower bound of 1
    // keeps the radius positive in a tiny widget.
    return std::max(std::min(width(), height()) / 2.0 - 2.0, 1.0);
}

void AGauge::renderDial(QImage& buffer) {
    {
        // The inner scope ends this painter before QPainter opens the same image.
        RasterPainter raster(buffer);
        raster.FillRect({0, 0, buffer.width(), buffer.height()}, backColor_);
    }
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = dialCentre();
    const double radius = dialRadius();

    // Chrome bezel: a conical sweep of light and dark greys, as light falling on a turned ring.
    QConicalGradient chrome(centre, 45);
    chrome.setColorAt(0.0, QColor(250, 250, 250));
    chrome.setColorAt(0.25, QColor(120, 120, 125));
    chrome.setColorAt(0.5, QColor(235, 235, 240));
    chrome.setColorAt(0.75, QColor(90, 90, 95));
    chrome.setColorAt(1.0, QColor(250, 250, 250));
    painter.setPen(QPen(QColor(40, 40, 40), 1));
    painter.setBrush(chrome);
    painter.drawEllipse(centre, radius, radius);

    // Dial face, slightly lighter in the middle.
    const double face = radius * 0.9;
    const QColor dial = colourOf(dialColor_);
    QRadialGradient glow(centre, face);
    glow.setColorAt(0.0, dial.lighter(160));
    glow.setColorAt(1.0, dial);
    painter.setPen(QPen(QColor(20, 20, 20), 1.5));
    painter.setBrush(glow);
    painter.drawEllipse(centre, face, face);

    const QColor scale = colourOf(scaleColor_);
    const double span = scaleMaximum_ - scaleMinimum_;
    const bool fullCircle = sweepAngle_ >= 360;
    // A span of zero or less puts every value at the start angle and avoids a division by zero.
    auto angleOf = [&](double value) {
        return startAngle_ + (span > 0 ? sweepAngle_ * (value - scaleMinimum_) / span : 0);
    };

    // A red band over the top eighth of an arc scale: the region a real speedometer warns of.
    if (!fullCircle && span > 0) {
        // On a scale of 0 to 200 the band begins at 175. With start 225 and sweep 270 it runs from
        // 461.25 to 495, so the arc starts at (90 - 461.25) * 16 = -5940 and spans -540; the minus
        // sign makes it run clockwise.
        const double bandStart = angleOf(scaleMinimum_ + span * 0.875);
        const double bandEnd = angleOf(scaleMaximum_);
        const double bandRadius = face * 0.9;
        const QRectF arcBox(centre.x() - bandRadius, centre.y() - bandRadius, 2 * bandRadius, 2 * bandRadius);
        painter.setPen(QPen(QColor(220, 30, 30), std::max(2.0, face * 0.05), Qt::SolidLine, Qt::FlatCap));
        painter.setBrush(Qt::NoBrush);
        // QPainter counts angles anticlockwise from three o'clock in sixteenths of a degree.
        painter.drawArc(arcBox, int(std::lround((90 - bandStart) * 16)),
                        int(std::lround(-(bandEnd - bandStart) * 16)));
    }

    // Marks: numbered ones every ScaleStep, smaller ones between.
    const double step = scaleStep_ > 0 && span > 0 ? scaleStep_ : span;
    // A step of 20 with 4 divisions puts a mark every 5.
    const double minor = minorDivisions_ > 0 ? step / minorDivisions_ : step;
    const double outer = face * 0.95;
    QFont numbers = font();
    numbers.setPixelSize(std::max(7, int(face * 0.15)));
    numbers.setBold(true);
    painter.setFont(numbers);
    if (span > 0 && minor > 0) {
        // The small addition saves the last mark from rounding: 0.3 / 0.1 comes out just under 3,
        // and floor alone would give 2.
        const int minorCount = int(std::floor(span / minor + 1e-9));
        for (int i = 0; i <= minorCount; ++i) {
            const double value = scaleMinimum_ + i * minor;
            // std::remainder measures the distance to the nearest multiple of the step, so a value
            // a hair below one still counts as numbered. std::fmod would return almost a whole
            // step there.
            const bool major = std::abs(std::remainder(value - scaleMinimum_, step)) < minor * 1e-6;
            const double angle = angleOf(value);
            const double inner = major ? face * 0.8 : face * 0.88;
            painter.setPen(
                QPen(scale, major ? std::max(1.5, face * 0.025) : 1.0, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(polar(centre, angle, inner), polar(centre, angle, outer));
        }
        // Numbers; on a full circle the maximum stands where the minimum would.
        const int majorCount = int(std::floor(span / step + 1e-9));
        painter.setPen(scale);
        auto label = [&](double value) {
            const QPointF at = polar(centre, angleOf(value), face * 0.64);
            const QRectF box(at.x() - face * 0.3, at.y() - face * 0.12, face * 0.6, face * 0.24);
            painter.drawText(box, Qt::AlignCenter, numberText(value));
        };
        // On a full circle from 0 to 12 the loop starts at 1, so the top reads 12 and is not
        // overprinted with 0.
        for (int i = fullCircle ? 1 : 0; i <= majorCount; ++i) label(scaleMinimum_ + i * step);
        // An end that falls between numbered marks still gets its mark and, with room, its number.
        const double last = scaleMinimum_ + majorCount * step;
        // With 0 to 250 and a step of 40 the last numbered mark is 240; the end gets a mark, but
        // no number because 10 is less than half a step. An end at 260 is 20 away and gets both.
        if (!fullCircle && scaleMaximum_ - last > step * 1e-6) {
            painter.setPen(QPen(scale, std::max(1.5, face * 0.025), Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(polar(centre, angleOf(scaleMaximum_), face * 0.8),
                             polar(centre, angleOf(scaleMaximum_), outer));
            painter.setPen(scale);
            if (scaleMaximum_ - last >= step / 2) label(scaleMaximum_);
        }
    }
}

namespace {
// Room around a moving part for its outline and antialiased edge.
constexpr int kEdgePixels = 3;
}  // namespace

// Hands back the font as well as the box. Measuring and drawing both come through here, so the
// area that is refreshed matches the text that is painted.
QRectF AGauge::captionBox(QFont& font) const {
    const QPointF centre = dialCentre();
    const double face = dialRadius() * 0.9;
    font = this->font();
    font.setBold(true);
    if (captionDisplay_ == 1) {
        // Small enough to sit between the hub and the numbers.
        font.setPixelSize(std::max(7, int(face * 0.12)));
        const double textWidth = QFontMetricsF(font).horizontalAdvance(caption_) + 8;
        // The digital window fits its text with 8 pixels to spare, but never grows beyond 95
        // percent of the face's radius.
        const double boxWidth = std::min(face * 0.95, textWidth);
        return {centre.x() - boxWidth / 2, centre.y() + face * 0.14, boxWidth, face * 0.2};
    }
    font.setPixelSize(std::max(7, int(face * 0.16)));
    return {centre.x() - face * 0.6, centre.y() + face * 0.25, face * 1.2, face * 0.3};
}

QRect AGauge::captionArea() const {
    if (caption_.isEmpty()) return {};
    QFont font;
    // Text wider than its box may spill out of it on the dial.
    const QRectF box = captionBox(font);
    const QRectF text = QFontMetricsF(font).boundingRect(box, Qt::AlignCenter, caption_);
    return box.united(text).toAlignedRect().adjusted(-kEdgePixels, -kEdgePixels, kEdgePixels, kEdgePixels);
}

// The four corners are the tip, one side of the hub, the tail and the other side. With a face
// radius of 100 and a length of 82, the tip is 82 from the centre and the tail 16 behind it.
QPolygonF AGauge::needleBlade(int index) const {
    const NeedleState& needle = needles_[std::size_t(index)];
    const QPointF centre = dialCentre();
    const double face = dialRadius() * 0.9;
    const double angle = NeedleAngle(index);
    const double length = face * needle.lengthPercent / 100.0;
    const double half = needle.width;
    return QPolygonF{{polar(centre, angle, length), polar(centre, angle + 90, half),
                      polar(centre, angle + 180, face * 0.16), polar(centre, angle - 90, half)}};
}

QRect AGauge::needleArea(int index) const {
    return needleBlade(index).boundingRect().toAlignedRect().adjusted(-kEdgePixels, -kEdgePixels, kEdgePixels,
                                                                      kEdgePixels);
}

void AGauge::refreshArea(const QRect& area) {
    const QRect inside = area.intersected(rect());
    if (inside.isEmpty()) return;
    // An outdated dial cannot serve as background for a partial redraw, so the whole gauge is
    // drawn again.
    if (dialDirty_) {
        invalidate();
        return;
    }
    // The dial under the area is as cached; only what moves is drawn over it again, within the area. A look
    // that is out of date (never drawn, or resized) is drawn whole instead.
    refreshPart(inside, [this, inside](QImage& buffer) { drawMoving(buffer, inside); });
}

void AGauge::render(QImage& buffer) {
    // Comparing sizes also catches the first drawing and a resize, when nothing has set the flag.
    // RGB32 gives the four bytes per pixel that drawMoving's copies count on.
    if (dialDirty_ || dial_.size() != buffer.size()) {
        dial_ = QImage(buffer.size(), QImage::Format_RGB32);
        renderDial(dial_);
        dialDirty_ = false;
    }
    drawMoving(buffer, buffer.rect());
}

void AGauge::drawMoving(QImage& buffer, const QRect& area) {
    if (area == buffer.rect()) {
        // One block copy works because render has just made the dial the same size as the buffer;
        // the buffer has to have 32-bit pixels too.
        std::memcpy(buffer.bits(), dial_.constBits(), std::size_t(dial_.sizeInBytes()));
    } else {
        // QRect::bottom() is the last row inside the area, hence <=. The area must lie within both
        // images, which refreshArea ensures by clipping it to the widget.
        for (int y = area.top(); y <= area.bottom(); ++y)
            std::memcpy(buffer.scanLine(y) + area.left() * 4, dial_.constScanLine(y) + area.left() * 4,
                        std::size_t(area.width()) * 4);
    }
    QPainter painter(&buffer);
    // Everything is drawn again in its usual order and the clip keeps the area's surroundings
    // untouched, so parts that overlap the moved needle come out whole.
    painter.setClipRect(area);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = dialCentre();
    const double face = dialRadius() * 0.9;
    const QColor scale = colourOf(scaleColor_);

    // Caption: printed on the dial, or in a lit digital window.
    if (!caption_.isEmpty()) {
        QFont captionFont;
        const QRectF box = captionBox(captionFont);
        painter.setFont(captionFont);
        if (captionDisplay_ == 1) {
            painter.setPen(QPen(QColor(90, 90, 90), 1));
            painter.setBrush(QColor(12, 28, 12));
            painter.drawRoundedRect(box, 2, 2);
            painter.setPen(QColor(80, 255, 120));
            painter.drawText(box, Qt::AlignCenter, caption_);
        } else {
            painter.setPen(scale);
            painter.drawText(box, Qt::AlignCenter, caption_);
        }
    }

    // Needles, the first on top: a tapered blade with a short tail, outlined for crispness.
    for (int i = needleCount_ - 1; i >= 0; --i) {
        QPainterPath blade;
        blade.addPolygon(needleBlade(i));
        blade.closeSubpath();
        const QColor colour = colourOf(needles_[std::size_t(i)].colour);
        painter.setPen(QPen(colour.darker(200), 0.8));
        painter.setBrush(colour);
        painter.drawPath(blade);
    }

    // The hub over the needles' roots.
    const double hub = std::max(2.5, face * 0.08);
    QRadialGradient cap(centre - QPointF(hub / 3, hub / 3), hub * 1.4);
    cap.setColorAt(0.0, QColor(245, 245, 245));
    cap.setColorAt(1.0, QColor(70, 70, 75));
    painter.setPen(QPen(QColor(30, 30, 30), 1));
    painter.setBrush(cap);
    painter.drawEllipse(centre, hub, hub);
}

QAccessible::Role AGauge::assistiveRole() const {
    return QAccessible::Indicator;
}

// Gives the shown needles' values in index order and then the caption, parted by spaces; an empty
// caption adds nothing.
QString AGauge::assistiveValue() const {
    QStringList parts;
    for (int i = 0; i < needleCount_; ++i) parts << Basic::Str(NeedleValue(i));
    if (!caption_.isEmpty()) parts << caption_;
    return parts.join(QLatin1Char(' '));
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_AGauge.cpp"
