/*
 * Draws the update window's pictures from shapes whose sizes are mostly fractions of the picture's
 * side. Both public functions clear a transparent image and have drawGlobe paint a shaded globe on
 * it; logo then lays an arrow on top.
 */
#include "UpdatePictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {

// The gradient's centre lies a fifth of the box up and left, so light seems to fall from there.
// Pens thin with the box but stop at 1: a box 18 wide would give 18 / 40 = 0.45.
void drawGlobe(QPainter& painter, const QRectF& box, const QColor& sea, const QColor& lines) {
    QRadialGradient shade(box.center() - QPointF(box.width() * 0.2, box.height() * 0.2), box.width() * 0.7);
    shade.setColorAt(0, sea.lighter(160));
    shade.setColorAt(1, sea.darker(130));
    painter.setPen(QPen(lines.darker(140), std::max(1.0, box.width() / 40)));
    painter.setBrush(shade);
    painter.drawEllipse(box);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(lines, std::max(1.0, box.width() / 50)));
    // Two meridians and three parallels.
    for (double f : {0.5, 0.25}) {
        const double w = box.width() * f;
        painter.drawEllipse(QRectF(box.center().x() - w / 2, box.top(), w, box.height()));
    }
    painter.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    for (double f : {0.25, 0.5, 0.75}) {
        const double y = box.top() + box.height() * f;
        // Half the chord of a circle one width across: f = 0.25 gives sqrt(0.1875), about 0.433 of
        // the width, and f = 0.5 gives 0.5, the full radius.
        const double half = std::sqrt(std::max(0.0, 0.25 - (f - 0.5) * (f - 0.5))) * box.width();
        painter.drawLine(QPointF(box.center().x() - half, y), QPointF(box.center().x() + half, y));
    }
}

}  // namespace

namespace UpdatePictures {

QImage logo(int side) {
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before anything is painted.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const double s = side;
    drawGlobe(painter, QRectF(s * 0.06, s * 0.06, s * 0.76, s * 0.76), QColor(40, 110, 200),
              QColor(220, 240, 255));
    // The download arrow over the globe's lower right.
    QPainterPath arrow;
    // The shaft and head values are half-widths. The head is also as tall as its half-width, so
    // its edges slope at 45 degrees.
    const double x = s * 0.70, top = s * 0.44, bottom = s * 0.95, shaft = s * 0.09, head = s * 0.22;
    arrow.moveTo(x - shaft, top);
    arrow.lineTo(x + shaft, top);
    arrow.lineTo(x + shaft, bottom - head);
    arrow.lineTo(x + head, bottom - head);
    arrow.lineTo(x, bottom);
    arrow.lineTo(x - head, bottom - head);
    arrow.lineTo(x - shaft, bottom - head);
    arrow.closeSubpath();
    painter.setPen(QPen(QColor(20, 90, 30), std::max(1.0, s / 48)));
    painter.setBrush(QColor(70, 190, 80));
    painter.drawPath(arrow);
    return picture;
}

QImage checkButton(bool hovered) {
    constexpr int kSide = 20;
    QImage picture(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    drawGlobe(painter, QRectF(1, 1, kSide - 2, kSide - 2),
              hovered ? QColor(60, 170, 255) : QColor(40, 110, 200), QColor(230, 245, 255));
    return picture;
}

}  // namespace UpdatePictures
