/*
 * Paints small icons and a large cover into memory images with QPainter, with no picture files
 * read here. Each function builds its image from its arguments alone and returns it, so no state
 * is kept between calls. The track in the turnout icons and on the cover comes from one shared
 * helper, which draws any path as rails.
 */
#include "LearnPlayPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "MainPictures.h"

namespace LearnPlayPictures {

namespace {

// A new QImage holds undefined pixels, so the fill is what makes the untouched parts transparent.
QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Two rails along a path, with sleepers under them.
void rails(QPainter& p, const QPainterPath& path, const QColor& rail, double width) {
    // Three strokes of one path, widest first. For a width of 1.9 the sleepers are 4.94 wide, the
    // rail colour 3.04 and the dark core 1.14, which leaves a 0.95 strip on each side as the two
    // rails. Dashes are measured in pen widths, so the sleepers scale along.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(110, 78, 48), width * 2.6, Qt::DashLine, Qt::FlatCap));
    p.drawPath(path);
    p.setPen(QPen(rail, width * 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(QColor(60, 64, 70), width * 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

}  // namespace

QImage momentum(bool on) {
    constexpr int s = 32;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(250, 250, 245));
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 4, 4);
    p.setPen(QPen(QColor(150, 150, 150), 1));
    p.drawLine(QPointF(5, 27), QPointF(28, 27));
    p.drawLine(QPointF(5, 27), QPointF(5, 4));
    // Y grows downwards, so 26 is the low speed and 7 the high one. The curve's control points lie
    // level with its ends, which makes it leave and arrive flat.
    QPainterPath speed(QPointF(5, 26));
    if (on) {
        speed.cubicTo(QPointF(14, 26), QPointF(16, 7), QPointF(28, 7));
    } else {
        speed.lineTo(QPointF(14, 26));
        speed.lineTo(QPointF(14, 7));
        speed.lineTo(QPointF(28, 7));
    }
    p.setPen(QPen(on ? QColor(20, 150, 60) : QColor(190, 60, 50), 2.4, Qt::SolidLine, Qt::RoundCap,
                  Qt::RoundJoin));
    // Without this the light face brush would still be set and would fill the area enclosed by the
    // curve.
    p.setBrush(Qt::NoBrush);
    p.drawPath(speed);
    return image;
}

QImage turnout(bool curve) {
    constexpr int w = 56, h = 40;
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath straight(QPointF(4, 32));
    straight.lineTo(QPointF(52, 32));
    QPainterPath diverging(QPointF(12, 32));
    diverging.cubicTo(QPointF(28, 32), QPointF(36, 10), QPointF(52, 8));
    const QColor dark(150, 150, 155), lit(curve ? QColor(230, 40, 30) : QColor(30, 190, 60));
    // The unset route goes first and thinner, so the lit one covers it where both share the track
    // before the branch.
    rails(p, curve ? straight : diverging, dark, 1.6);
    rails(p, curve ? diverging : straight, lit, 1.9);
    // The signal lamp of the route that is set.
    p.setPen(QPen(QColor(30, 30, 30), 1));
    p.setBrush(lit);
    p.drawEllipse(QPointF(8, 10), 5, 5);
    return image;
}

// The gradient covers every pixel, so an opaque format without a transparent fill is enough. All
// positions are fractions of the size given.
QImage cover(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient night(0, 0, 0, height);
    night.setColorAt(0.0, QColor(12, 22, 48));
    night.setColorAt(0.7, QColor(26, 58, 92));
    night.setColorAt(1.0, QColor(30, 48, 36));
    p.fillRect(image.rect(), night);

    // A figure-of-eight of track with the train on it: the route the user is about to drive.
    const double cx = width / 2.0, cy = height * 0.62, rx = width * 0.2, ry = height * 0.22;
    // The centres are 1.9 rx apart, a little less than two radii, so the loops overlap. At 684 x
    // 326 rx is 136.8 and the overlap about 14 pixels.
    QPainterPath eight;
    eight.addEllipse(QPointF(cx - rx * 0.95, cy), rx, ry);
    eight.addEllipse(QPointF(cx + rx * 0.95, cy), rx, ry);
    rails(p, eight, QColor(205, 210, 216), 2.2);
    const QImage train = MainPictures::travellingTrain(1).scaled(
        int(width * 0.14), int(height * 0.12), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centres the train on the top of the left loop, with 85 percent of its height above the line.
    p.drawImage(QPointF(cx - rx * 0.95 - train.width() / 2.0, cy - ry - train.height() * 0.85), train);

    // The lower limits keep the text readable on a small cover; at a height of 326 the sizes are
    // 27 and 10 points.
    QFont font(QStringLiteral("DejaVu Sans"), qMax(12, height / 12), QFont::Bold);
    p.setFont(font);
    const QRectF title(0, height * 0.06, width, height * 0.18);
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(title.translated(2, 2), Qt::AlignCenter, QStringLiteral("Learn / Play"));
    p.setPen(QColor(255, 214, 90));
    p.drawText(title, Qt::AlignCenter, QStringLiteral("Learn / Play"));
    font.setBold(false);
    font.setPointSize(qMax(8, height / 30));
    p.setFont(font);
    p.setPen(QColor(235, 240, 248));
    p.drawText(QRectF(0, title.bottom(), width, height * 0.1), Qt::AlignCenter,
               QStringLiteral("Start Learn, then drive: every move becomes a step of a new route."));
    return image;
}

}  // namespace LearnPlayPictures
