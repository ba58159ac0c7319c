/*
 * Paints the emblems and the cards that carry them into images of their own, without touching a
 * window. The card function fills an opaque picture, asks emblem() for a transparent one and lays
 * it near the left edge. The emblem function paints a pale disc and then hands the same painter to
 * one drawing function for the kind asked for. Those functions take the side as s and place their
 * shapes as fractions of it, so a drawing scales with the side. Each sets its own pen and brush
 * before using them, because it starts with whatever the disc left behind.
 */
#include "InfoPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace InfoPictures {

namespace {

void drawRailway(QPainter& p, double s) {
    // Sleepers first, then the two rails converging over them, then a green signal.
    p.setPen(QPen(QColor(150, 105, 60), s * 0.045));
    // Even steps down and growing widths give the perspective: at s = 100 the first sleeper lies
    // at y = 48 and is 16 wide, the fifth at y = 84 and 60 wide.
    for (int i = 0; i < 5; ++i) {
        const double y = s * (0.48 + i * 0.09);
        const double half = s * (0.08 + i * 0.055);
        p.drawLine(QPointF(s * 0.5 - half, y), QPointF(s * 0.5 + half, y));
    }
    p.setPen(QPen(QColor(225, 228, 235), s * 0.04));
    p.drawLine(QPointF(s * 0.44, s * 0.36), QPointF(s * 0.22, s * 0.88));
    p.drawLine(QPointF(s * 0.56, s * 0.36), QPointF(s * 0.78, s * 0.88));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 30, 30));
    p.drawRoundedRect(QRectF(s * 0.70, s * 0.16, s * 0.12, s * 0.24), 3, 3);
    p.setBrush(QColor(70, 235, 100));
    p.drawEllipse(QPointF(s * 0.76, s * 0.22), s * 0.035, s * 0.035);
    // The lower lamp is a dark red, so that it looks unlit beside the bright green one above.
    p.setBrush(QColor(110, 30, 30));
    p.drawEllipse(QPointF(s * 0.76, s * 0.33), s * 0.035, s * 0.035);
}

void drawBug(QPainter& p, double s) {
    p.setPen(QPen(QColor(30, 20, 10), s * 0.03));
    // Legs, three a side.
    for (int i = 0; i < 3; ++i) {
        // The factor i - 1 spreads the legs: at s = 100 the front pair rises from y = 45 to 39,
        // the middle pair stays level at 57 and the rear pair drops from 69 to 75. Their inner
        // ends meet at the centre line and are hidden by the body, which must therefore be painted
        // later.
        const double y = s * (0.45 + i * 0.12);
        p.drawLine(QPointF(s * 0.5, y), QPointF(s * 0.2, y + s * (i - 1) * 0.06));
        p.drawLine(QPointF(s * 0.5, y), QPointF(s * 0.8, y + s * (i - 1) * 0.06));
    }
    p.drawLine(QPointF(s * 0.45, s * 0.28), QPointF(s * 0.36, s * 0.16));
    p.drawLine(QPointF(s * 0.55, s * 0.28), QPointF(s * 0.64, s * 0.16));
    p.setBrush(QColor(40, 30, 20));
    p.drawEllipse(QPointF(s * 0.5, s * 0.32), s * 0.1, s * 0.08);
    p.setBrush(QColor(215, 45, 35));
    p.drawEllipse(QRectF(s * 0.3, s * 0.36, s * 0.4, s * 0.46));
    p.drawLine(QPointF(s * 0.5, s * 0.37), QPointF(s * 0.5, s * 0.81));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 10));
    // The spots are kept as fractions of the side and scaled in the loop; each pair mirrors around
    // x = 0.5.
    for (const QPointF& spot :
         {QPointF(0.41, 0.5), QPointF(0.59, 0.5), QPointF(0.42, 0.66), QPointF(0.58, 0.66)})
        p.drawEllipse(QPointF(s * spot.x(), s * spot.y()), s * 0.035, s * 0.035);
}

void drawHeadset(QPainter& p, double s) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(235, 235, 240), s * 0.06, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock, hence
    // the factors of 16: this band runs from 20 to 160 degrees, over the top.
    p.drawArc(QRectF(s * 0.22, s * 0.2, s * 0.56, s * 0.6), 20 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 230));
    p.drawRoundedRect(QRectF(s * 0.16, s * 0.42, s * 0.14, s * 0.24), 4, 4);
    p.drawRoundedRect(QRectF(s * 0.70, s * 0.42, s * 0.14, s * 0.24), 4, 4);
    p.setPen(QPen(QColor(235, 235, 240), s * 0.03, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // From 200 to 310 degrees, along the bottom of the ellipse: the microphone's arm, with the dot
    // below sitting on it.
    p.drawArc(QRectF(s * 0.3, s * 0.5, s * 0.5, s * 0.3), 200 * 16, 110 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 240));
    p.drawEllipse(QPointF(s * 0.42, s * 0.79), s * 0.04, s * 0.04);
}

void drawEnvelope(QPainter& p, double s) {
    const QRectF body(s * 0.18, s * 0.3, s * 0.64, s * 0.42);
    p.setPen(QPen(QColor(90, 70, 40), s * 0.025));
    p.setBrush(QColor(250, 238, 200));
    p.drawRect(body);
    p.drawLine(body.topLeft(), QPointF(s * 0.5, s * 0.53));
    p.drawLine(body.topRight(), QPointF(s * 0.5, s * 0.53));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    // The seal is painted last, to cover the point where the two flap lines meet.
    p.drawEllipse(QPointF(s * 0.5, s * 0.55), s * 0.06, s * 0.06);
}

void drawScroll(QPainter& p, double s) {
    p.setPen(QPen(QColor(110, 80, 40), s * 0.025));
    p.setBrush(QColor(245, 230, 190));
    p.drawRect(QRectF(s * 0.26, s * 0.2, s * 0.48, s * 0.6));
    // The rolled ends come after the sheet, so that they hide its upper and lower edges.
    p.setBrush(QColor(220, 195, 140));
    p.drawEllipse(QRectF(s * 0.2, s * 0.14, s * 0.6, s * 0.1));
    p.drawEllipse(QRectF(s * 0.2, s * 0.76, s * 0.6, s * 0.1));
    p.setPen(QPen(QColor(120, 100, 80), s * 0.02));
    for (int i = 0; i < 5; ++i) {
        const double y = s * (0.32 + i * 0.09);
        // The fifth line stops at 0.55 instead of 0.68, like the end of a paragraph.
        p.drawLine(QPointF(s * 0.32, y), QPointF(s * (i == 4 ? 0.55 : 0.68), y));
    }
}

void drawBook(QPainter& p, double s) {
    p.setPen(QPen(QColor(20, 40, 90), s * 0.025));
    p.setBrush(QColor(40, 90, 200));
    p.drawRoundedRect(QRectF(s * 0.22, s * 0.16, s * 0.56, s * 0.68), 4, 4);
    p.setBrush(QColor(250, 250, 245));
    // The page shares the cover's top and right edges, which leaves a blue strip as the spine at
    // the left and another along the bottom.
    p.drawRect(QRectF(s * 0.3, s * 0.16, s * 0.48, s * 0.62));
    p.setPen(QColor(40, 90, 200));
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(int(s * 0.4));
    font.setBold(true);
    p.setFont(font);
    p.drawText(QRectF(s * 0.3, s * 0.16, s * 0.48, s * 0.62), Qt::AlignCenter, QStringLiteral("?"));
}

}  // namespace

// A new QImage holds undefined pixels, so it is cleared before anything is blended onto it. The
// switch has no default: a kind added to the enum needs its own case here, or only the disc
// appears.
QImage emblem(Emblem kind, int side) {
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(side * 0.45, side * 0.4), side * 0.6);
    disc.setColorAt(0.0, QColor(255, 255, 255, 70));
    disc.setColorAt(1.0, QColor(255, 255, 255, 20));
    p.setPen(QPen(QColor(255, 255, 255, 140), 1.5));
    p.setBrush(disc);
    // The one pixel inset keeps the 1.5 pixel outline, which reaches 0.75 beyond the ellipse, from
    // being cut off at the image's edge.
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    const double s = side;
    switch (kind) {
        case Emblem::Railway:
            drawRailway(p, s);
            break;
        case Emblem::Bug:
            drawBug(p, s);
            break;
        case Emblem::Headset:
            drawHeadset(p, s);
            break;
        case Emblem::Envelope:
            drawEnvelope(p, s);
            break;
        case Emblem::Scroll:
            drawScroll(p, s);
            break;
        case Emblem::Book:
            drawBook(p, s);
            break;
    }
    return picture;
}

// The image starts with undefined pixels and has no transparency, so the gradient has to cover all
// of it before the rails and the emblem go on.
QImage card(Emblem kind, QSize size, int emblemSide) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient ground(0, 0, size.width(), size.height());
    ground.setColorAt(0.0, QColor(16, 34, 78));
    ground.setColorAt(1.0, QColor(20, 86, 104));
    p.fillRect(picture.rect(), ground);
    // A faint pair of rails along the bottom edge ties every card to the railway.
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    p.drawLine(0, size.height() - 10, size.width(), size.height() - 10);
    p.drawLine(0, size.height() - 4, size.width(), size.height() - 4);
    // The emblem is centred vertically and its left margin is 12 pixels, or less when the gap
    // above is smaller. A 126 pixel high card with a 102 pixel emblem gives 12 both ways; a height
    // of 100 with an emblem of 84 gives 8 both ways.
    const int top = (size.height() - emblemSide) / 2;
    p.drawImage(12, top < 12 ? top : 12, emblem(kind, emblemSide));
    return picture;
}

}  // namespace InfoPictures
