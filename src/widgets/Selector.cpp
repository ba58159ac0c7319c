/*
 * Draws a pointer knob with a label for each caption and turns clicks and Space into a new
 * position. knobCentre(), knobRadius() and positionAngle() derive the geometry from the widget
 * size and the number of captions; labelRect() builds on them and serves both drawing and hit
 * testing, so a label is clickable where it is drawn. User input goes through turnTo(), which sets
 * the position and then raises Click. The drawing and the angles rely on there being at least two
 * captions and on position_ being a valid index into them.
 */
#include "Selector.h"

#include "ControlError.h"
#include "DialGeometry.h"
#include "PanelLook.h"
#include "RasterPainter.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

Selector::Selector(QWidget* parent) : OwnerDrawnWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

// The range is checked before anything is stored, so a refused value leaves the old position in
// place.
void Selector::setPosition(int position) {
    if (position < 0 || position >= captions_.size()) throw ControlError::invalidPropertyValue(objectName());
    if (position == position_) return;
    position_ = position;
    invalidate();
}

// Two is the minimum because positionAngle() divides by the count less one. The position is kept
// by index, not by text: at position 2 of three captions, a new list of two puts the switch at 0.
void Selector::setCaptions(const QStringList& captions) {
    if (captions.size() < 2) throw ControlError::invalidPropertyValue(objectName());
    captions_ = captions;
    if (position_ >= captions_.size()) position_ = 0;
    invalidate();
}

void Selector::setBackColor(std::uint32_t colour) {
    backColor_ = colour;
    invalidate();
}

void Selector::setForeColor(std::uint32_t colour) {
    foreColor_ = colour;
    invalidate();
}

// The centre lies below the middle, which leaves more room above the knob for the labels.
QPointF Selector::knobCentre() const {
    return {width() / 2.0, height() * 0.62};
}

// The tighter direction decides: at 100 x 80 the radius is min(18, 24) = 18. It never falls below
// 3, however small the widget.
double Selector::knobRadius() const {
    return std::max(std::min(width() * 0.18, height() * 0.3), 3.0);
}

double Selector::positionAngle(int position) const {
    // Two positions at ten and two o'clock; more spread over the upper half.
    const int count = int(captions_.size());
    const double span = std::min(180.0, 90.0 * (count - 1));
    // Spreads the positions evenly about twelve o'clock: two give -45 and 45, three give -90, 0
    // and 90, four give -90, -30, 30 and 90.
    return -span / 2 + span * position / (count - 1);
}

QRect Selector::labelRect(int position) const {
    const QString& text = captions_.at(position);
    const int textWidth = RasterPainter::TextWidth(font(), text) + 4;
    const int textHeight = RasterPainter::TextHeight(font());
    const double angle = positionAngle(position);
    // At 1.45 radii the anchor lies outside the index dots, which render() puts at 1.18.
    const QPointF anchor = polar(knobCentre(), angle, knobRadius() * 1.45);
    // Labels on the left end at their anchor, those on the right start there.
    double left = anchor.x() - textWidth / 2.0;
    if (angle < -20) left = anchor.x() - textWidth;
    if (angle > 20) left = anchor.x();
    // Kept inside the widget, so a long caption is never cut at the edge.
    left = std::clamp(left, 0.0, std::max(0.0, double(width() - textWidth)));
    // The label stands on its anchor. The inner max keeps the upper limit from going below 0, as
    // std::clamp needs; a label larger than the widget then starts at 0.
    const double top = std::clamp(anchor.y() - textHeight, 0.0, std::max(0.0, double(height() - textHeight)));
    return QRect(int(std::lround(left)), int(std::lround(top)), textWidth, textHeight);
}

// Click follows the change, so a handler reads the new Position. It is also raised when the label
// of the current position is clicked, although setPosition() then does nothing.
void Selector::turnTo(int position) {
    if (!isEnabled()) return;
    setPosition(position);
    emit Click();
}

void Selector::click() {
    // The remainder wraps the last position to the first: with three captions, 2 goes to 3 % 3 =
    // 0.
    turnTo((position_ + 1) % int(captions_.size()));
}

void Selector::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    // Where labels overlap, the lowest index wins. A click anywhere else in the widget, not just
    // on the knob, counts as one on the knob.
    for (int i = 0; i < captions_.size(); ++i) {
        if (labelRect(i).contains(event->position().toPoint())) {
            turnTo(i);
            return;
        }
    }
    click();
}

void Selector::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        click();
    else
        OwnerDrawnWidget::keyPressEvent(event);
}

void Selector::render(QImage& buffer) {
    {
        // The inner scope ends the raster painter's work before QPainter starts on the same
        // buffer.
        RasterPainter raster(buffer);
        raster.FillRect({0, 0, buffer.width(), buffer.height()}, backColor_);
        for (int i = 0; i < captions_.size(); ++i) {
            const QRect r = labelRect(i);
            // Disabled comes first, so a disabled switch greys the selected label too; bold type
            // still marks it.
            const std::uint32_t colour = !isEnabled()     ? PanelLook::shade(backColor_, -0.4)
                                         : i == position_ ? 0x0000C0u
                                                          : foreColor_;
            QFont font = this->font();
            font.setBold(i == position_);
            // QRect::right() and bottom() name the last pixel inside, while PixelRect ends one
            // past it, hence the + 1.
            PanelLook::drawCaption(raster, {r.left(), r.top(), r.right() + 1, r.bottom() + 1},
                                   captions_.at(i), font, colour, backColor_, 0, TextFlags::Center);
        }
        if (hasFocus()) raster.DrawFocusRect({0, 0, buffer.width(), buffer.height()});
    }
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QPointF centre = knobCentre();
    const double radius = knobRadius();
    // Index dots at each position.
    for (int i = 0; i < captions_.size(); ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(30, 30, 30));
        painter.drawEllipse(polar(centre, positionAngle(i), radius * 1.18), 1.8, 1.8);
    }
    // A black pointer knob: a round body with a bar across it, the bar's white tip at the position.
    QRadialGradient body(centre - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    body.setColorAt(0.0, QColor(110, 110, 115));
    body.setColorAt(1.0, QColor(20, 20, 22));
    painter.setPen(QPen(QColor(10, 10, 10), 1));
    painter.setBrush(body);
    painter.drawEllipse(centre, radius, radius);
    const double angle = positionAngle(position_);
    painter.setPen(QPen(QColor(50, 50, 55), radius * 0.45, Qt::SolidLine, Qt::RoundCap));
    // The bar runs through the centre from 0.75 radii on the far side to 0.95 at the position. The
    // white tip is drawn after it, since it lies on top.
    painter.drawLine(polar(centre, angle + 180, radius * 0.75), polar(centre, angle, radius * 0.95));
    painter.setPen(QPen(QColor(250, 250, 250), std::max(1.5, radius * 0.12), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(polar(centre, angle, radius * 0.35), polar(centre, angle, radius * 0.9));
}

QAccessible::Role Selector::assistiveRole() const {
    return QAccessible::Dial;
}

QString Selector::assistiveValue() const {
    return captions_.at(position_);
}

QString Selector::assistiveAction() const {
    return QAccessibleActionInterface::pressAction();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_Selector.cpp"
