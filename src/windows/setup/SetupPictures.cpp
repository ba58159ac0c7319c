/*
 * Paints the setup window's small pictures with QPainter on transparent images, with no picture
 * files involved. The function and power pictures are 28 by 28, and their drawing coordinates are
 * fixed numbers for that size, so changing kSize alone would not scale them. The two mark
 * functions take a finished picture and go through beside, which makes a wider image, lets the
 * caller's lambda draw the mark at the left and copies the picture in at the right. Each call
 * returns a new image and nothing is shared between calls except a constant colour table.
 */
#include "SetupPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <functional>

namespace SetupPictures {

namespace {

QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

void lamp(QPainter& p, bool lit) {
    const QPointF bulb(14, 11);
    if (lit) {
        // The glow fades to full transparency exactly at the ellipse's radius of 13, so no edge
        // shows. It goes down first, behind the glass.
        QRadialGradient glow(bulb, 13);
        glow.setColorAt(0, QColor(255, 250, 180, 230));
        glow.setColorAt(1, QColor(255, 220, 60, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(bulb, 13, 13);
    }
    // Moving the gradient's centre up and left of the bulb's puts the bright spot off centre,
    // which makes the glass look round.
    QRadialGradient glass(bulb - QPointF(2, 2), 9);
    glass.setColorAt(0, lit ? QColor(255, 255, 230) : QColor(235, 238, 242));
    glass.setColorAt(1, lit ? QColor(250, 200, 40) : QColor(150, 156, 166));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.setBrush(glass);
    p.drawEllipse(bulb, 7.5, 7.5);
    // The base and its threads.
    p.setBrush(QColor(160, 160, 165));
    // Starts at y 18 while the glass ends at 18.5, so it must be drawn after the glass to cover
    // the join.
    p.drawRect(QRectF(10.5, 18, 7, 6));
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(10.5, 20), QPointF(17.5, 20));
    p.drawLine(QPointF(10.5, 22), QPointF(17.5, 22));
    if (lit) {
        p.setPen(QPen(QColor(200, 120, 0), 1.2));
        p.drawLine(QPointF(12, 12), QPointF(14, 9));
        p.drawLine(QPointF(14, 9), QPointF(16, 12));
    }
}

void smoke(QPainter& p, bool big) {
    // A locomotive's chimney and smoke box.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(50, 54, 60));
    p.drawRect(QRectF(4, 20, 20, 6));
    p.drawRect(QRectF(10, 13, 7, 8));
    p.setBrush(QColor(80, 84, 92));
    p.drawRect(QRectF(8.5, 12, 10, 2.5));
    p.setPen(Qt::NoPen);
    // The puffs are partly transparent and drawn one by one, so they look denser where they
    // overlap.
    const QColor puff(big ? QColor(120, 124, 130, 220) : QColor(170, 174, 180, 200));
    p.setBrush(puff);
    if (big) {
        p.drawEllipse(QPointF(14, 8), 4.5, 3.5);
        p.drawEllipse(QPointF(19, 5), 5, 4);
        p.drawEllipse(QPointF(24, 3), 4, 3);
    } else {
        p.drawEllipse(QPointF(14, 9), 3, 2.5);
        p.drawEllipse(QPointF(17, 6), 2.5, 2);
    }
}

void telex(QPainter& p, bool raised) {
    // Two wagon ends and the coupler between them, whose hook the telex lifts.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(QColor(150, 40, 30));
    p.drawRect(QRectF(0.5, 8, 7, 14));
    p.setBrush(QColor(30, 80, 150));
    p.drawRect(QRectF(20.5, 8, 7, 14));
    p.setPen(QPen(QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 17), QPointF(13, 17));
    p.drawLine(QPointF(20, 17), QPointF(15, 17));
    // Both shapes start at (13, 17), where the left coupler bar ends, so the hook stays attached:
    // raised it climbs to y 11, lowered it runs level and drops to y 19.
    QPainterPath hook;
    if (raised) {
        hook.moveTo(13, 17);
        hook.lineTo(17, 11);
        hook.lineTo(18, 13);
    } else {
        hook.moveTo(13, 17);
        hook.lineTo(18, 17);
        hook.lineTo(18, 19);
    }
    p.setPen(QPen(raised ? QColor(220, 120, 0) : QColor(40, 40, 40), 2, Qt::SolidLine, Qt::RoundCap));
    // drawPath also fills an open path as if it were closed, so the blue brush of the right wagon
    // has to be taken off first.
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    if (raised) {
        // The magnet under the track that lifts the hook.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(230, 190, 0));
        p.drawRect(QRectF(11, 24, 6, 3));
    }
    p.setPen(QPen(QColor(90, 90, 90), 1));
    p.drawLine(QPointF(0, 26.5), QPointF(28, 26.5));
}

// Makes the image as high as the taller of picture and mark and centres both. For a 28 by 28
// picture the result is 14 + 4 + 28 = 46 wide and 28 high, with the mark's rectangle at (0.5,
// 7.5), 13 by 13, and the picture at x 18.
QImage beside(const QImage& picture, const std::function<void(QPainter&, const QRectF&)>& mark) {
    constexpr int kMark = 14;
    constexpr int kGap = 4;
    const int h = std::max(picture.height(), kMark);
    QImage image = blank(kMark + kGap + picture.width(), h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The half pixel inset on each side leaves room for the mark's outline.
    mark(p, QRectF(0.5, (h - kMark) / 2.0 + 0.5, kMark - 1, kMark - 1));
    p.drawImage(kMark + kGap, (h - picture.height()) / 2, picture);
    return image;
}

}  // namespace

// Any frame other than 0 gives the second picture; there is no wrapping as in powerFrame.
QImage function(Function which, int frame) {
    QImage image = blank(kSize, kSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
        case Function::Lights:
            lamp(p, frame != 0);
            break;
        case Function::Smoke:
            smoke(p, frame != 0);
            break;
        case Function::Telex:
            telex(p, frame != 0);
            break;
    }
    return image;
}

QImage powerFrame(int frame) {
    static const QColor lamps[] = {QColor(40, 200, 60), QColor(230, 210, 30), QColor(240, 130, 20),
                                   QColor(90, 30, 30)};
    // The remainder of a negative number is negative in C++, so 4 is added before the second one:
    // -1 becomes 3 and 5 becomes 1. That keeps f a valid index into lamps.
    const int f = ((frame % 4) + 4) % 4;
    QImage image = blank(kSize, kSize);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(14, 14);
    // The lamp behind the power sign fades from green to dark.
    QRadialGradient face(centre - QPointF(3, 3), 14);
    face.setColorAt(0, lamps[f].lighter(150));
    face.setColorAt(1, lamps[f]);
    p.setPen(QPen(QColor(60, 60, 60), 1.2));
    p.setBrush(face);
    p.drawEllipse(centre, 12.5, 12.5);
    // The power sign: a ring open at the top and a bar, its ring shortening as the power goes.
    const QColor ink = f == 3 ? QColor(170, 170, 170) : QColor(255, 255, 255);
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The ring covers 300, 240, 180 and 120 degrees for frames 0 to 3. drawArc counts in
    // sixteenths of a degree, and a negative span runs clockwise.
    const int span = 300 - f * 60;
    p.drawArc(QRectF(7, 7, 14, 14), (120 - 0) * 16, -span * 16);
    p.drawLine(QPointF(14, 5.5), QPointF(14, 13));
    return image;
}

QImage withOptionMark(const QImage& picture, bool chosen) {
    return beside(picture, [chosen](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(90, 90, 90), 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(r);
        if (chosen) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(32, 32, 32));
            // Taking 3.5 off each side of the 13 by 13 rectangle leaves a centred dot of 6 by 6.
            p.drawEllipse(r.adjusted(3.5, 3.5, -3.5, -3.5));
        }
    });
}

// 0 draws an empty white box and 2 a grey box with a grey tick; any other value gets the dark tick
// on white.
QImage withCheckMark(const QImage& picture, int value) {
    return beside(picture, [value](QPainter& p, const QRectF& r) {
        p.setPen(QPen(QColor(90, 90, 90), 1.2));
        p.setBrush(value == 2 ? QColor(212, 208, 200) : QColor(255, 255, 255));
        p.drawRect(r);
        if (value != 0) {
            p.setPen(QPen(value == 2 ? QColor(120, 120, 120) : QColor(32, 32, 32), 2.2, Qt::SolidLine,
                          Qt::RoundCap, Qt::RoundJoin));
            QPainterPath tick(r.topLeft() + QPointF(2.5, 6.5));
            tick.lineTo(r.topLeft() + QPointF(5.5, 10));
            tick.lineTo(r.topLeft() + QPointF(11, 3));
            // Without this the box's brush would fill the area between the tick's two strokes.
            p.setBrush(Qt::NoBrush);
            p.drawPath(tick);
        }
    });
}

}  // namespace SetupPictures
