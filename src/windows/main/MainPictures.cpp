/*
 * Draws the main window's pictures with QPainter instead of loading them from image files. Each
 * public function builds a new QImage, draws on it in a small fixed coordinate system and returns
 * it, so nothing is shared between calls. Most start from a transparent canvas made by blank, and
 * the engine and clock helpers are reused at several sizes. Shapes are painted back to front, and
 * the pen and brush stay set from one shape to the next, so moving a drawing call can change how
 * later shapes look.
 */
#include "MainPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace MainPictures {

namespace {

// A new QImage holds uninitialised pixels, so the fill is needed before anything is drawn on it.
QImage blank(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The lowest byte is red and the third is blue: 0x0000FF gives pure red and 0xFF0000 pure blue.
// Bits above the third byte are ignored.
QColor fromBgr(unsigned colour) {
    return QColor(int(colour & 0xFF), int((colour >> 8) & 0xFF), int((colour >> 16) & 0xFF));
}

// A small steam engine facing right, inside rect.
void drawEngine(QPainter& p, const QRectF& r, const QColor& body, const QColor& trim) {
    const double w = r.width(), h = r.height();
    // Turns fractions of the rectangle into painter coordinates, so one drawing serves all sizes.
    // In a 22 by 17 rectangle at (5, 7), at(0.05, 0.18) is (6.1, 10.06).
    auto at = [&](double x, double y) { return QPointF(r.left() + x * w, r.top() + y * h); };
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawRoundedRect(QRectF(at(0.05, 0.18), at(0.42, 0.72)), 1.5, 1.5);  // cab
    p.drawRoundedRect(QRectF(at(0.36, 0.38), at(0.92, 0.72)), 2, 2);      // boiler
    p.drawRect(QRectF(at(0.70, 0.16), at(0.80, 0.40)));                   // chimney
    p.setBrush(trim);
    p.drawRect(QRectF(at(0.12, 0.26), at(0.32, 0.44)));  // cab window
    p.drawRect(QRectF(at(0.0, 0.68), at(1.0, 0.76)));    // frame
    p.setBrush(QColor(30, 30, 34));
    // The radius follows the width alone, which keeps the wheels round in any rectangle. They
    // reach down to 0.84 of the height plus 0.11 of the width, so a wide rectangle is overrun
    // slightly: 32 by 21 gives 21.16, and the canvas needs that room.
    const double wheel = 0.11 * w;
    for (double x : {0.2, 0.5, 0.78}) p.drawEllipse(at(x, 0.84), wheel, wheel);
}

// The rim is stroked centred on the circle, so the face reaches 1.08 times the radius: a radius of
// 10 covers 10.8.
void drawClockFace(QPainter& p, const QPointF& c, double radius, const QColor& rim) {
    p.setPen(QPen(rim, radius * 0.16));
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(30, 30, 30), radius * 0.14, Qt::SolidLine, Qt::RoundCap));
    // Y grows downwards, so the negative offset points this hand straight up, while the other
    // points right and a little down.
    p.drawLine(c, c + QPointF(0, -radius * 0.7));
    p.drawLine(c, c + QPointF(radius * 0.5, radius * 0.1));
}

// Paints one tab symbol at 32 by 32, and tab then scales it. The hover flag changes colours only,
// so both looks keep the same shapes and do not jump when swapped.
QImage tabPicture(Tab which, bool hover) {
    constexpr int s = 32;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A round instrument-like badge behind every symbol; the lit look glows.
    QRadialGradient badge(QPointF(s * 0.4, s * 0.35), s * 0.7);
    badge.setColorAt(0, hover ? QColor(255, 244, 190) : QColor(236, 240, 246));
    badge.setColorAt(1, hover ? QColor(236, 170, 40) : QColor(150, 160, 176));
    p.setPen(QPen(hover ? QColor(150, 90, 10) : QColor(70, 78, 92), 1.2));
    p.setBrush(badge);
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    const QColor ink = hover ? QColor(120, 20, 10) : QColor(22, 40, 84);
    // Symbols that set no pen of their own, such as the Run triangle and the Sensors dot, rely on
    // this; without it they would get the badge's outline.
    p.setPen(Qt::NoPen);
    switch (which) {
        case Tab::Trains:
            drawEngine(p, QRectF(5, 7, 22, 17), ink, QColor(250, 220, 120));
            break;
        case Tab::Turnouts: {
            p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 26), QPointF(8, 6));
            QPainterPath curve(QPointF(8, 24));
            curve.cubicTo(QPointF(8, 14), QPointF(22, 16), QPointF(24, 6));
            // The badge's gradient brush is still set, and drawPath fills even an open path, so
            // without this the curve would enclose a filled area.
            p.setBrush(Qt::NoBrush);
            p.drawPath(curve);
            p.setPen(QPen(ink, 1.2));
            // Four sleepers across the straight track, at y 9, 14, 19 and 24.
            for (int y = 9; y < 26; y += 5) p.drawLine(QPointF(5, y), QPointF(11, y));
            break;
        }
        case Tab::Functions: {
            p.setBrush(hover ? QColor(255, 236, 90) : QColor(255, 250, 210));
            p.setPen(QPen(ink, 1.6));
            p.drawEllipse(QPointF(16, 13), 7, 7);
            p.setBrush(ink);
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(12.5, 20, 7, 6));
            break;
        }
        case Tab::Wait:
            drawClockFace(p, QPointF(16, 16), 10, ink);
            break;
        case Tab::Remark: {
            p.setBrush(QColor(255, 255, 236));
            p.setPen(QPen(ink, 1.4));
            p.drawRect(QRectF(8, 6, 16, 20));
            p.setPen(QPen(ink, 1.2));
            for (int y = 11; y < 24; y += 4) p.drawLine(QPointF(11, y), QPointF(21, y));
            break;
        }
        case Tab::Sensors: {
            p.setBrush(ink);
            p.drawEllipse(QPointF(11, 21), 3.5, 3.5);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(ink, 1.8, Qt::SolidLine, Qt::RoundCap));
            // Three arcs of radius 8.5, 13 and 17.5 around the dot. Qt counts arc angles in
            // sixteenths of a degree, anticlockwise from three o'clock, so each runs from 5 to 85
            // degrees, opening up and to the right.
            for (int k = 1; k <= 3; ++k) {
                const double r = 4.0 + 4.5 * k;
                p.drawArc(QRectF(11 - r, 21 - r, 2 * r, 2 * r), 5 * 16, 80 * 16);
            }
            break;
        }
        case Tab::Run: {
            QPainterPath play;
            play.moveTo(11, 7);
            play.lineTo(25, 16);
            play.lineTo(11, 25);
            play.closeSubpath();
            p.setBrush(hover ? QColor(20, 150, 40) : QColor(30, 120, 50));
            p.drawPath(play);
            break;
        }
        case Tab::Schedule: {
            p.setBrush(QColor(255, 255, 255));
            p.setPen(QPen(ink, 1.4));
            p.drawRect(QRectF(7, 8, 18, 17));
            p.setBrush(QColor(200, 40, 40));
            p.setPen(Qt::NoPen);
            p.drawRect(QRectF(7, 8, 18, 5));
            p.setBrush(ink);
            // Six day squares, with columns at x 10, 15 and 20 and rows at y 15.5 and 20, all
            // below the red header strip.
            for (int row = 0; row < 2; ++row)
                for (int col = 0; col < 3; ++col) p.drawRect(QRectF(10 + col * 5, 15.5 + row * 4.5, 3, 3));
            break;
        }
        case Tab::LearnPlay: {
            p.setBrush(ink);
            p.drawRoundedRect(QRectF(7, 19, 18, 7), 2, 2);
            p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(16, 20), QPointF(19, 10));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(210, 30, 30));
            p.drawEllipse(QPointF(19.5, 9), 3.6, 3.6);
            break;
        }
    }
    return image;
}

}  // namespace

QImage tab(Tab which, bool hover) {
    // Drawn large and brought down to the tab's size, so the small symbols stay clean.
    return tabPicture(which, hover)
        .scaled(kTabPictureSize, kTabPictureSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// Numbers 1 to 8 are the plain icons and those from 9 on the same kinds in a lighter tone: 11 is
// kind 3, selected. A number out of range gives a fully transparent icon of the same size, so
// callers always get a usable image.
QImage stepIcon(int n) {
    constexpr int s = 16;
    QImage image = blank(s, s);
    if (n < 1 || n > kStepIconCount) return image;
    const bool selected = n > 8;
    const int kind = selected ? n - 8 : n;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Indexed by kind, with entry 0 never reached because n starts at 1. The last index is 8, so
    // kStepIconCount must not go above 16 unless tones are added.
    static const QColor tones[] = {QColor(120, 120, 120), QColor(110, 90, 160), QColor(30, 90, 180),
                                   QColor(30, 140, 70),   QColor(200, 150, 20), QColor(200, 70, 40),
                                   QColor(150, 60, 150),  QColor(40, 150, 160), QColor(110, 110, 110)};
    QColor tone = tones[kind];
    if (selected) tone = tone.lighter(140);
    p.setPen(QPen(tone.darker(170), 1));
    p.setBrush(tone);
    p.drawRoundedRect(QRectF(0.5, 0.5, s - 1, s - 1), 3, 3);
    p.setPen(Qt::NoPen);
    const QColor ink(255, 255, 255);
    // Kinds 1 and 2 share the engine and kinds 6 and 7 the clock; within each pair only the tone
    // tells them apart.
    switch (kind) {
        case 1:
        case 2:
            drawEngine(p, QRectF(2, 3, 12, 10), ink, tone);
            break;
        case 3: {
            p.setPen(QPen(ink, 1.6));
            p.drawLine(QPointF(5, 14), QPointF(5, 2));
            p.setBrush(Qt::NoBrush);
            QPainterPath curve(QPointF(5, 13));
            curve.cubicTo(QPointF(5, 8), QPointF(12, 9), QPointF(13, 2));
            p.drawPath(curve);
            break;
        }
        case 4:
            p.setBrush(ink);
            p.drawEllipse(QPointF(8, 7), 4, 4);
            p.drawRect(QRectF(6, 11, 4, 3));
            break;
        case 5:
            p.setBrush(ink);
            p.drawEllipse(QPointF(5, 11), 2.2, 2.2);
            p.setPen(QPen(ink, 1.3));
            p.setBrush(Qt::NoBrush);
            // Both rectangles are centred on (5, 11), the middle of the dot, with radii of 5 and
            // 8. A change to the dot's position has to be made in both.
            p.drawArc(QRectF(0, 6, 10, 10), 5 * 16, 80 * 16);
            p.drawArc(QRectF(-3, 3, 16, 16), 5 * 16, 80 * 16);
            break;
        case 6:
        case 7:
            drawClockFace(p, QPointF(8, 8), 5.5, ink);
            break;
        case 8:
            p.setPen(QPen(ink, 1.3));
            for (int y = 4; y <= 12; y += 4) p.drawLine(QPointF(3, y), QPointF(13, y));
            break;
    }
    return image;
}

// Numbers without a case, 8 among them, return a transparent 20 by 20 image.
QImage editorIcon(int n) {
    constexpr int s = 20;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(28, 52, 96);
    auto arrow = [&](bool up) {
        QPainterPath path;
        // The tip moves between y 3 and y 17 while the shoulders stay at 10, the middle of the
        // image, so the down arrow is an exact mirror of the up arrow.
        const double tip = up ? 3 : 17, base = up ? 10 : 10;
        path.moveTo(10, tip);
        path.lineTo(17, base);
        path.lineTo(13, base);
        path.lineTo(13, up ? 17 : 3);
        path.lineTo(7, up ? 17 : 3);
        path.lineTo(7, base);
        path.lineTo(3, base);
        path.closeSubpath();
        p.setPen(QPen(ink, 1));
        p.setBrush(QColor(70, 140, 230));
        p.drawPath(path);
    };
    auto pencil = [&](const QColor& body) {
        p.setPen(QPen(ink, 1));
        p.setBrush(body);
        QPainterPath path;
        path.moveTo(3, 17);
        path.lineTo(4, 13);
        path.lineTo(14, 3);
        path.lineTo(17, 6);
        path.lineTo(7, 16);
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (n) {
        case 1:
            arrow(true);
            break;
        case 2:
            arrow(false);
            break;
        case 3:
            p.setPen(QPen(QColor(200, 40, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
            // No brush has been set on this painter yet, and a new painter has none, so the circle
            // stays an open ring with the bar across it.
            p.drawEllipse(QPointF(10, 10), 7, 7);
            p.drawLine(QPointF(5, 15), QPointF(15, 5));
            break;
        case 4:
            p.setPen(QPen(ink, 1));
            p.setBrush(QColor(210, 214, 222));
            p.drawRect(QRectF(5, 6, 10, 12));
            p.drawRect(QRectF(3, 3.5, 14, 2.5));
            p.setPen(QPen(QColor(200, 40, 40), 2.2, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(7, 9), QPointF(13, 15));
            p.drawLine(QPointF(13, 9), QPointF(7, 15));
            break;
        case 5:
            p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(QColor(210, 236, 255));
            p.drawEllipse(QPointF(8.5, 8.5), 5, 5);
            p.drawLine(QPointF(12.5, 12.5), QPointF(17, 17));
            break;
        case 6:
            pencil(QColor(236, 190, 60));
            break;
        case 7:
            p.setPen(QPen(ink, 1.2));
            p.setBrush(QColor(70, 140, 230));
            p.drawEllipse(QPointF(10, 10), 8, 8);
            p.setPen(QColor(255, 255, 255));
            p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
            p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, QStringLiteral("?"));
            break;
        case 9:
            // The disc goes down first, and the same pencil as in case 6 is then drawn over it in
            // red.
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(255, 230, 80));
            p.drawEllipse(QPointF(10, 10), 9.5, 9.5);
            pencil(QColor(230, 60, 30));
            break;
        default:
            break;
    }
    return image;
}

// A running route shows a white square, otherwise a play triangle. blinkLit counts only while
// running, where it picks the bright or the dark red face; at rest both values give the same green
// button.
QImage runButton(bool running, bool blinkLit) {
    constexpr int s = 22;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QColor face = running ? (blinkLit ? QColor(255, 80, 40) : QColor(150, 30, 20)) : QColor(40, 190, 70);
    QRadialGradient g(QPointF(8, 7), 14);
    g.setColorAt(0, face.lighter(150));
    g.setColorAt(1, face.darker(130));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    if (running) {
        p.drawRect(QRectF(7, 7, 8, 8));
    } else {
        QPainterPath play;
        play.moveTo(8, 6);
        play.lineTo(16, 11);
        play.lineTo(8, 16);
        play.closeSubpath();
        p.drawPath(play);
    }
    return image;
}

// At rest a bar stands before the triangle, which sets it apart from the plain play triangle of
// runButton. The running look is a square on a flat red face, with no blinking variant.
QImage resumeButton(bool running) {
    constexpr int s = 22;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = running ? QColor(170, 40, 30) : QColor(40, 120, 200);
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(face);
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    if (running) {
        p.drawRect(QRectF(7, 7, 8, 8));
    } else {
        p.drawRect(QRectF(6, 6, 2.5, 10));
        QPainterPath play;
        play.moveTo(10, 6);
        play.lineTo(17, 11);
        play.lineTo(10, 16);
        play.closeSubpath();
        p.drawPath(play);
    }
    return image;
}

// Frame 7 is the resting look, grey and unturned. Other frames are blue and turned clockwise by 45
// degrees per number, so frame 2 stands at 90 degrees.
QImage loopFrame(int n) {
    constexpr int s = 20;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const bool resting = n == 7;
    const QColor ink = resting ? QColor(80, 88, 100) : QColor(20, 120, 210);
    // The origin moves to the centre before the rotation, so the arrow spins in place; in the
    // opposite order it would swing around the top left corner.
    p.translate(10, 10);
    p.rotate(resting ? 0 : n * 45.0);
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // The arc starts at 30 degrees and spans 300, leaving a gap of 60 degrees on the right. Its
    // start lies at about (6.1, -3.5), where the arrow head begins, so the two must be changed
    // together.
    p.drawArc(QRectF(-7, -7, 14, 14), 30 * 16, 300 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    QPainterPath head;
    head.moveTo(6.1, -3.5);
    head.lineTo(9.5, -8);
    head.lineTo(2.5, -6.5);
    head.closeSubpath();
    p.drawPath(head);
    return image;
}

QImage functionLamp(bool on) {
    constexpr int s = 16;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies up and left of the lamp's middle at (8, 8), which gives the lens
    // its highlight.
    QRadialGradient g(QPointF(6, 6), 9);
    g.setColorAt(0, on ? QColor(255, 255, 200) : QColor(150, 150, 150));
    g.setColorAt(1, on ? QColor(250, 190, 20) : QColor(70, 70, 70));
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, s - 3, s - 3));
    return image;
}

QImage helpPicture(bool autoInfo) {
    constexpr int s = 20;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(20, 40, 80), 1));
    p.setBrush(autoInfo ? QColor(250, 190, 30) : QColor(70, 140, 230));
    p.drawEllipse(QRectF(1, 1, s - 2, s - 2));
    p.setPen(autoInfo ? QColor(60, 30, 0) : QColor(255, 255, 255));
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 9, QFont::Bold));
    p.drawText(QRectF(0, 0, s, s), Qt::AlignCenter, autoInfo ? QStringLiteral("A") : QStringLiteral("i"));
    return image;
}

// Index 0 lights the upper red lens and 1 the lower green one; with any other index both stay
// dark.
QImage trafficLight(int index) {
    // Drawn large and fitted into its panel: the signal stays crisp as the window grows.
    constexpr int w = 22, h = 44;
    // The canvas becomes 55 by 110 pixels, while the painter's scale lets the shapes below keep
    // using 22 by 44 units.
    constexpr double scale = 2.5;
    QImage image = blank(int(w * scale), int(h * scale));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.setPen(QPen(QColor(10, 10, 10), 0.6));
    p.setBrush(QColor(36, 38, 42));
    p.drawRoundedRect(QRectF(1, 1, w - 2, h - 2), 5, 5);
    auto light = [&](double y, const QColor& lit, bool on) {
        QRadialGradient g(QPointF(w / 2.0 - 2, y - 2), 8);
        // Qt takes these factors as percentages, so darker(400) leaves a quarter of the
        // brightness. An unlit lens therefore still shows a trace of its own colour.
        g.setColorAt(0, on ? lit.lighter(160) : lit.darker(400));
        g.setColorAt(1, on ? lit : lit.darker(600));
        p.setBrush(g);
        p.setPen(QPen(QColor(12, 12, 12), 0.6));
        p.drawEllipse(QPointF(w / 2.0, y), 7, 7);
        // The hood over the lens.
        p.setPen(QPen(QColor(14, 14, 16), 1.6, Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        // The hood has a radius of 8.2 against the lens's 7 and runs from 20 to 160 degrees, over
        // the top only.
        p.drawArc(QRectF(w / 2.0 - 8.2, y - 8.2, 16.4, 16.4), 20 * 16, 140 * 16);
    };
    light(12, QColor(230, 30, 20), index == 0);
    light(32, QColor(40, 220, 60), index == 1);
    return image;
}

// Frame 0 is the engine alone, 34 wide; frame 1 puts a wagon behind it and is 56 wide. Another
// number would give the wide canvas without the wagon.
QImage travellingTrain(int frame) {
    const int w = frame == 0 ? 34 : 56, h = 22;
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (frame == 1) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 110, 60));
        p.drawRoundedRect(QRectF(1, 6, 20, 11), 2, 2);
        p.setBrush(QColor(30, 30, 34));
        p.drawEllipse(QPointF(6, 19), 2.6, 2.6);
        p.drawEllipse(QPointF(16, 19), 2.6, 2.6);
        p.drawRect(QRectF(20, 14, 3, 2));
    }
    // Placed from the right edge, so the engine keeps the same one-unit margin there in both
    // widths: it starts at x 1 in frame 0 and at 23 in frame 1, where the coupling ends.
    drawEngine(p, QRectF(w - 33, 0, 32, 21), QColor(170, 30, 30), QColor(250, 220, 120));
    return image;
}

QImage trackBed() {
    QImage rails(430, 12, QImage::Format_ARGB32_Premultiplied);
    rails.fill(Qt::transparent);
    // Sleepers are 4 pixels wide, one every 9. The last starts at 425 and ends at 428, inside the
    // width of 430; another width has to be checked, because the inner loop does not test the
    // edge.
    for (int x = 2; x < rails.width(); x += 9)
        for (int y = 1; y < 11; ++y)
            for (int dx = 0; dx < 4; ++dx) rails.setPixelColor(x + dx, y, QColor(110, 78, 50));
    // The rails are written after the sleepers so that they lie on top of them.
    for (int x = 0; x < rails.width(); ++x) {
        rails.setPixelColor(x, 3, QColor(200, 204, 212));
        rails.setPixelColor(x, 8, QColor(200, 204, 212));
    }
    return rails;
}

QImage trackMarker(Marker which) {
    constexpr int w = 30, h = 26;
    QImage image = blank(w, h);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A platform sign on a post: green at the start, amber half way, chequered at the end.
    p.setPen(QPen(QColor(60, 60, 60), 2));
    // The post is drawn before the board, which then covers its upper end.
    p.drawLine(QPointF(w / 2.0, 12), QPointF(w / 2.0, h - 1));
    QRectF board(2, 1, w - 4, 12);
    if (which == Marker::End) {
        // Two rows of six fields, each 26 / 6 or about 4.3 wide and 6 high. The colour alternates
        // with i + j, so the second row starts on the opposite colour, and the outline follows
        // last so that the fields do not cover it.
        for (int i = 0; i < 6; ++i)
            for (int j = 0; j < 2; ++j)
                p.fillRect(
                    QRectF(board.left() + i * board.width() / 6, board.top() + j * 6, board.width() / 6, 6),
                    (i + j) % 2 ? Qt::black : Qt::white);
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(board);
    } else {
        p.setPen(QPen(QColor(20, 20, 20), 1));
        p.setBrush(which == Marker::Start ? QColor(40, 170, 70) : QColor(240, 170, 30));
        p.drawRoundedRect(board, 2, 2);
    }
    return image;
}

// Passing true fixes the bright face for the stop look, so this button does not blink.
QImage scheduleButton(bool stop) {
    return runButton(stop, true);
}

// The colour has red in its lowest byte, as fromBgr reads it. An unlit lamp keeps its hue but
// falls to a third of the brightness at the highlight and a fifth at the rim: 255 becomes 85 and
// 51.
QImage lamp(bool on, unsigned colour) {
    constexpr int s = 18;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor base = fromBgr(colour);
    QRadialGradient g(QPointF(6.5, 6.5), 11);
    g.setColorAt(0, on ? base.lighter(170) : base.darker(300));
    g.setColorAt(1, on ? base : base.darker(500));
    p.setPen(QPen(QColor(25, 25, 25), 1.2));
    p.setBrush(g);
    p.drawEllipse(QRectF(1.5, 1.5, s - 3, s - 3));
    return image;
}

// Both sizes must be positive, since an empty QImage cannot be painted on. The format has no
// transparency, and the sky fills the whole rectangle first, so the uninitialised pixels never
// show.
QImage cover(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(14, 30, 62));
    sky.setColorAt(0.6, QColor(30, 84, 118));
    sky.setColorAt(1.0, QColor(40, 58, 44));
    p.fillRect(image.rect(), sky);

    // A layout seen from above: an oval of track with a siding, drawn as sleepers and two rails.
    const QRectF oval(width * 0.08, height * 0.44, width * 0.84, height * 0.46);
    // Strokes the same path three times, from wide to narrow. The 11 wide dashes are the sleepers;
    // the 4 wide dark stroke covers the middle of the 7 wide grey one and leaves 1.5 on each side
    // as rails. In another order the rails would vanish.
    auto track = [&](const QPainterPath& path) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(104, 72, 44), 11, Qt::DashLine, Qt::FlatCap));
        p.drawPath(path);
        p.setPen(QPen(QColor(205, 210, 216), 7));
        p.drawPath(path);
        p.setPen(QPen(QColor(38, 62, 48), 4));
        p.drawPath(path);
    };
    QPainterPath loop;
    // Corners of half the height turn both ends of the oval into half circles.
    loop.addRoundedRect(oval, oval.height() / 2, oval.height() / 2);
    track(loop);
    // Leaves the oval where its bottom straight begins and ends inside it without joining the
    // track again. At 800 by 400 it runs from (156, 360) to (644, 284).
    QPainterPath siding(QPointF(oval.left() + oval.height() / 2, oval.bottom()));
    siding.cubicTo(QPointF(oval.center().x() - width * 0.1, oval.bottom()),
                   QPointF(oval.center().x() - width * 0.05, oval.center().y() + height * 0.04),
                   QPointF(oval.right() - oval.height() / 2, oval.center().y() + height * 0.04));
    track(siding);

    // The train on the top straight.
    const QImage train = travellingTrain(1).scaled(int(width * 0.16), int(width * 0.16 * 22 / 56),
                                                   Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Centred on the oval, with four fifths of the train above the top line and the rest
    // overlapping the track, so that the wheels appear to stand on it.
    p.drawImage(QPointF(oval.center().x() - train.width() / 2.0, oval.top() - train.height() * 0.8), train);

    // The text grows with the height but not below a readable size: 400 gives 44 points, while 90
    // would give 10 and is raised to 12.
    QFont title(QStringLiteral("DejaVu Sans"), qMax(12, height / 9), QFont::Bold);
    p.setFont(title);
    p.setPen(QColor(0, 0, 0, 110));
    const QRectF titleRect(0, height * 0.04, width, height * 0.2);
    // A half-transparent copy, shifted by two pixels and drawn first, is the shadow that keeps the
    // light title readable on the sky.
    p.drawText(titleRect.translated(2, 2), Qt::AlignCenter, QStringLiteral("Solvanti"));
    p.setPen(QColor(248, 248, 248));
    p.drawText(titleRect, Qt::AlignCenter, QStringLiteral("Solvanti"));
    QFont subtitle(QStringLiteral("DejaVu Sans"), qMax(8, height / 24));
    p.setFont(subtitle);
    p.setPen(QColor(200, 226, 242));
    p.drawText(QRectF(0, height * 0.21, width, height * 0.09), Qt::AlignCenter,
               QStringLiteral("Choose a category above to set up a step"));
    return image;
}

QImage windowIcon() {
    constexpr int s = 32;
    QImage image = blank(s, s);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(10, 30, 60), 1.2));
    p.setBrush(QColor(24, 86, 140));
    p.drawRoundedRect(QRectF(1, 1, s - 2, s - 2), 6, 6);
    // The trim has the colour of the tile behind, so the cab window and the frame look cut out of
    // the white engine.
    drawEngine(p, QRectF(4, 6, 24, 19), QColor(250, 250, 250), QColor(24, 86, 140));
    return image;
}

}  // namespace MainPictures
