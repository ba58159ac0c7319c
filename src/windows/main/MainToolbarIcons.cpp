/*
 * Paints the toolbar's command pictures, each on a transparent 24 by 24 image. icon() makes the
 * image and painter, then draw() picks the picture by number and either calls a motif helper such
 * as disk() or globe(), or paints straight on the canvas. Coordinates are written for a 24-pixel
 * square with y growing downwards, so changing kSize alone would not scale them. Painting order
 * matters throughout, since later shapes cover earlier ones. Apart from pencil(), the helpers
 * leave their pen and brush set on the painter, so the code that follows sets its own before
 * drawing.
 */
#include "MainToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cmath>

namespace MainToolbarIcons {

namespace {

const QColor kInk(28, 44, 84);
const QColor kPaper(252, 252, 246);

void page(QPainter& p) {
    QPolygonF sheet({{5, 2}, {15, 2}, {19, 6}, {19, 22}, {5, 22}});
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPolygon(sheet);
    // With the sheet's slanted edge from (15, 2) to (19, 6) these two strokes close the triangle
    // of a folded corner.
    p.drawPolyline(QPolygonF({{15, 2}, {15, 6}, {19, 6}}));
    p.setPen(QPen(QColor(150, 160, 180), 1));
    // Writing lines fall at y = 10, 13 and 16; the next step, 19, is past the limit.
    for (int y = 10; y <= 18; y += 3) p.drawLine(QPointF(8, y), QPointF(16, y));
}

void disk(QPainter& p, const QColor& body) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(body);
    p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
    p.setBrush(kPaper);
    p.drawRect(QRectF(7, 3, 10, 6));
    p.setBrush(QColor(200, 206, 216));
    p.drawRect(QRectF(6, 13, 12, 8));
}

// Drawn upright around the origin, then moved to (15, 15) and turned 45 degrees anticlockwise: the
// tip at (0, 7) lands near (20, 20), the blunt end at (0, -9) near (8.6, 8.6). The save and
// restore keep this transform from shifting whatever is drawn afterwards.
void pencil(QPainter& p) {
    p.save();
    p.translate(15, 15);
    p.rotate(-45);
    p.setPen(QPen(QColor(90, 60, 10), 1));
    p.setBrush(QColor(250, 196, 40));
    p.drawRect(QRectF(-2, -9, 4, 12));
    p.setBrush(QColor(240, 210, 170));
    p.drawPolygon(QPolygonF({{-2, 3}, {2, 3}, {0, 7}}));
    p.restore();
}

// Sixteen points, 22.5 degrees apart, alternate between the full radius and 0.72 of it, which
// gives eight teeth. For r = 10 the outline swings between 10 and 7.2 and the hole has radius 3.
void gear(QPainter& p, const QPointF& c, double r, const QColor& body) {
    QPainterPath path;
    for (int i = 0; i < 16; ++i) {
        const double angle = i * M_PI / 8;
        const double radius = (i % 2 == 0) ? r : r * 0.72;
        const QPointF point = c + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        // The first point has to be a moveTo, or the path would start with a line from (0, 0).
        i == 0 ? path.moveTo(point) : path.lineTo(point);
    }
    // Closing draws the edge from the last point back to the first; the hole added next is a
    // separate subpath.
    path.closeSubpath();
    path.addEllipse(c, r * 0.3, r * 0.3);
    // Under this rule the inner circle counts as outside the shape, so the hole stays transparent.
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(kInk, 1));
    p.setBrush(body);
    p.drawPath(path);
}

void globe(QPainter& p, const QColor& sea) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(sea);
    p.drawEllipse(QRectF(3, 3, 18, 18));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QRectF(8, 3, 8, 18));
    p.drawLine(QPointF(3, 12), QPointF(21, 12));
    // The circle has radius 9 around (12, 12), so 4.5 above or below the centre it reaches from
    // about x = 4.2 to 19.8, and lines from 5 to 19 stay inside it.
    p.drawLine(QPointF(5, 7.5), QPointF(19, 7.5));
    p.drawLine(QPointF(5, 16.5), QPointF(19, 16.5));
}

void power(QPainter& p, const QColor& colour) {
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(colour);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at 120 and spanning 300 ends at 60, which leaves a 60 degree gap at the top for the upright
    // stroke.
    p.drawArc(QRectF(6.5, 6.5, 11, 11), 120 * 16, 300 * 16);
    p.drawLine(QPointF(12, 5), QPointF(12, 12));
}

void letter(QPainter& p, const QString& text, const QColor& background) {
    p.setPen(QPen(kInk, 1.2));
    p.setBrush(background);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    QFont font = p.font();
    font.setBold(true);
    // A pixel size keeps the letter in proportion to the circle whatever the screen's resolution;
    // a point size would vary with it.
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, text);
}

// The case numbers are the image numbers, and RouteFileMenus gives image n to toolbar button 2n -
// 1. Moving a case therefore puts its picture on another command.
void draw(QPainter& p, int n) {
    switch (n) {
        case 1:  // new route
            page(p);
            p.setPen(QPen(QColor(230, 160, 0), 1.6));
            p.drawLine(QPointF(17, 14), QPointF(23, 20));
            p.drawLine(QPointF(23, 14), QPointF(17, 20));
            p.drawLine(QPointF(20, 13), QPointF(20, 21));
            break;
        case 2: {  // open route
            p.setPen(QPen(QColor(120, 80, 10), 1.2));
            p.setBrush(QColor(246, 206, 96));
            p.drawPolygon(QPolygonF({{2, 6}, {9, 6}, {11, 8}, {20, 8}, {20, 20}, {2, 20}}));
            p.setBrush(QColor(252, 226, 130));
            p.drawPolygon(QPolygonF({{5, 11}, {23, 11}, {20, 20}, {2, 20}}));
            break;
        }
        case 3:  // save
            disk(p, QColor(40, 90, 170));
            break;
        case 4:  // save as
            disk(p, QColor(40, 90, 170));
            pencil(p);
            break;
        case 5:  // general setup
            gear(p, QPointF(12, 12), 10, QColor(170, 176, 190));
            break;
        case 6: {  // communication setup: a serial plug
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(QColor(190, 196, 210));
            p.drawPolygon(QPolygonF({{3, 7}, {21, 7}, {18, 17}, {6, 17}}));
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(6.5 + i * 2.75, 10.5), 0.9, 0.9);
            // The lower row of pins starts 1.4 further right, about half the 2.75 spacing, so its
            // four pins sit between the five above.
            for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(7.9 + i * 2.75, 13.8), 0.9, 0.9);
            p.setPen(QPen(kInk, 2));
            p.drawLine(QPointF(12, 17), QPointF(12, 23));
            break;
        }
        case 7: {  // report bugs
            p.setPen(QPen(QColor(40, 20, 10), 1.2));
            // Three legs a side, with outer ends at y = 6, 11 and 16. They are drawn before the
            // body so that it lies over them.
            for (int i = -1; i <= 1; ++i) {
                p.drawLine(QPointF(8, 13 + i * 4), QPointF(3, 11 + i * 5));
                p.drawLine(QPointF(16, 13 + i * 4), QPointF(21, 11 + i * 5));
            }
            p.setBrush(QColor(200, 40, 30));
            p.drawEllipse(QRectF(7, 7, 10, 14));
            p.setBrush(QColor(40, 20, 10));
            p.drawEllipse(QRectF(9, 3, 6, 5));
            p.drawLine(QPointF(12, 8), QPointF(12, 21));
            break;
        }
        case 8: {  // technical support: a headset
            p.setPen(QPen(kInk, 2));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(4, 3, 16, 16), 0, 180 * 16);
            p.setBrush(QColor(60, 130, 200));
            p.drawRoundedRect(QRectF(3, 10, 4, 7), 1, 1);
            p.drawRoundedRect(QRectF(17, 10, 4, 7), 1, 1);
            p.setBrush(Qt::NoBrush);
            // A quarter arc from the bottom point (14, 21) round to the right point (20, 15.5),
            // the microphone arm below the right ear piece.
            p.drawArc(QRectF(8, 10, 12, 11), 270 * 16, 90 * 16);
            break;
        }
        case 9:  // about
            letter(p, QStringLiteral("i"), QColor(40, 100, 200));
            break;
        case 10: {  // contact: an envelope
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kPaper);
            p.drawRect(QRectF(2, 6, 20, 13));
            p.drawPolyline(QPolygonF({{2, 6}, {12, 14}, {22, 6}}));
            break;
        }
        case 11:  // maker's web site
            globe(p, QColor(90, 160, 230));
            break;
        case 12: {  // calendar
            p.setPen(QPen(kInk, 1.2));
            p.setBrush(kPaper);
            p.drawRect(QRectF(3, 4, 18, 17));
            p.setBrush(QColor(200, 40, 30));
            p.drawRect(QRectF(3, 4, 18, 5));
            p.setPen(QPen(kInk, 1));
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 4; ++col) p.drawPoint(QPointF(6.5 + col * 3.7, 12 + row * 3.4));
            break;
        }
        case 13: {  // clock
            p.setPen(QPen(kInk, 1.6));
            p.setBrush(kPaper);
            p.drawEllipse(QRectF(2, 2, 20, 20));
            p.setPen(QPen(kInk, 1.8, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(12, 12), QPointF(12, 6));
            p.drawLine(QPointF(12, 12), QPointF(16.5, 14));
            break;
        }
        case 14: {  // update check: a download arrow
            p.setPen(QPen(QColor(20, 90, 30), 1.2));
            p.setBrush(QColor(60, 170, 70));
            p.drawPolygon(QPolygonF({{9, 2}, {15, 2}, {15, 10}, {20, 10}, {12, 18}, {4, 10}, {9, 10}}));
            p.setPen(QPen(kInk, 2));
            p.drawLine(QPointF(3, 21), QPointF(21, 21));
            break;
        }
        case 15: {  // hobby railway page: track under a globe
            globe(p, QColor(120, 200, 140));
            p.setPen(QPen(QColor(90, 60, 30), 2));
            p.drawLine(QPointF(1, 22), QPointF(23, 22));
            break;
        }
        case 16: {  // product page: a star
            QPolygonF star;
            // Ten points 36 degrees apart alternate between radius 10.5 and 4.5. Starting at minus
            // 90 degrees, which is straight up because y grows downwards, puts the first tip at
            // (12, 2).
            for (int i = 0; i < 10; ++i) {
                const double angle = -M_PI / 2 + i * M_PI / 5;
                const double radius = (i % 2 == 0) ? 10.5 : 4.5;
                star << QPointF(12 + std::cos(angle) * radius, 12.5 + std::sin(angle) * radius);
            }
            p.setPen(QPen(QColor(150, 90, 0), 1));
            p.setBrush(QColor(255, 200, 30));
            p.drawPolygon(star);
            break;
        }
        case 17:  // power off
            power(p, QColor(200, 30, 30));
            break;
        case 18:  // power on
            power(p, QColor(30, 160, 50));
            break;
        case 19:  // help
            letter(p, QStringLiteral("?"), QColor(60, 120, 60));
            break;
        default:
            break;
    }
}

}  // namespace

// A number outside 1 to kCount gives a fully transparent image of the normal size, not a null one.
QImage icon(int n) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted or
    // returned.
    image.fill(Qt::transparent);
    if (n < 1 || n > kCount) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p, n);
    return image;
}

}  // namespace MainToolbarIcons
