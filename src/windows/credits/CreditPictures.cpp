/*
 * Paints each image of the credits window in code, so no picture files are loaded. The functions
 * share no state: each makes a QImage, covers its ground, draws with a local QPainter and returns
 * the result by value. Credit pictures, emitter and background are opaque, while the badge and the
 * stars start out transparent so that whatever lies beneath shows around them. Later drawing
 * covers earlier drawing, so the order of the calls matters.
 */
#include "CreditPictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace CreditPictures {

namespace {

struct Credit {
    // Both texts are drawn through QLatin1String, one byte per character, so they must stay within
    // Latin-1; a two-byte UTF-8 letter would show as two characters.
    const char* heading;
    const char* line;
    QColor colour;
};

// What the ten pictures say, each in its own laser colour.
const Credit kCredits[kCount] = {
    {"SOLVANTI 4.0.1", "Velquin Intelligence Laser Show Credits", QColor(255, 70, 70)},
    {"Quorvex Design", "Software for model railway automation", QColor(255, 170, 40)},
    {"Route Engine", "Steps, waits, loops and schedules", QColor(250, 240, 60)},
    {"Command Station Link", "One byte at a time, right on time", QColor(90, 255, 90)},
    {"Step Editor & Dashboard", "Gauges, lamps and an odometer", QColor(60, 230, 230)},
    {"Custom Controls", "Buttons, lists and progress bars", QColor(90, 150, 255)},
    {"Pictures, Sounds & Music", "Drawn and composed for Solvanti", QColor(200, 110, 255)},
    {"Built with C++ and Qt", "Tested on a virtual command station", QColor(255, 100, 200)},
    {"Thanks to every tester", "who ran trains before dawn", QColor(255, 255, 255)},
    {"Enjoy your railway!", "Close this window to leave Solvanti", QColor(255, 215, 0)},
};

// The size is in pixels, not points, so the text keeps fitting its fixed rectangles whatever the
// screen's resolution.
QFont face(int pixels, bool bold) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}  // namespace

QImage credit(int index) {
    // An index outside the table is clamped: -1 gives the first picture and 10 the tenth.
    const Credit& credit = kCredits[qBound(0, index, kCount - 1)];
    QImage picture(kCreditSize, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // A rule of the picture's colour, darker, above the text. The bottom row and the outer columns stay
    // black: each column's beams are drawn top to bottom and stay on the window, so the last ones drawn
    // (black) leave the night behind them.
    const QColor rule = credit.colour.darker(200);
    painter.setPen(QPen(rule, 1));
    // With antialiasing, a one-pixel pen centred on y = 0.5 fills row 0 exactly; centred on y = 0
    // it would lose half its strength above the edge.
    painter.drawLine(QPointF(12, 0.5), QPointF(kCreditSize.width() - 13, 0.5));

    painter.setPen(credit.colour);
    painter.setFont(face(19, true));
    // The heading has rows 2 to 27 and the smaller text rows 27 to 44, which keeps the bottom row,
    // 47, black.
    painter.drawText(QRect(4, 2, kCreditSize.width() - 8, 26), Qt::AlignCenter,
                     QLatin1String(credit.heading));
    // Where a colour's value is already 255, lighter() lowers the saturation instead, so this text
    // comes out as a paler tint.
    painter.setPen(credit.colour.lighter(130));
    painter.setFont(face(11, false));
    painter.drawText(QRect(4, 27, kCreditSize.width() - 8, 18), Qt::AlignCenter, QLatin1String(credit.line));
    return picture;
}

QImage emitter() {
    QImage picture(24, 24, QImage::Format_RGB32);
    picture.fill(QColor(8, 8, 20));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // A lens with a hot centre, mounted on a small grey housing.
    painter.setPen(QPen(QColor(150, 150, 160), 1));
    painter.setBrush(QColor(60, 60, 72));
    painter.drawRoundedRect(QRectF(0.5, 3.5, 15, 17), 3, 3);
    QRadialGradient glow(QPointF(16, 12), 8);
    glow.setColorAt(0.0, Qt::white);
    glow.setColorAt(0.4, QColor(255, 80, 80));
    glow.setColorAt(1.0, QColor(80, 0, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(glow);
    // The lens centre lies at half the picture's height, 12 of 24, which is the height
    // CreditsModule::beamStart gives the beams; the two must move together.
    painter.drawEllipse(QPointF(16, 12), 7.5, 7.5);
    return picture;
}

QImage background(QSize size) {
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    // Black, like the credit pictures' ground, so the beams left on the window melt into the night.
    painter.fillRect(picture.rect(), Qt::black);
    // A fixed sprinkling of stars, the same every time.
    quint32 seed = 12345;
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same everywhere.
    // The lowest bits of such a generator repeat quickly, hence the shift before 16 bits are
    // taken.
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    // One star for every 900 pixels: 540 x 440 gives 264. An empty size gives none, so the
    // remainders below never divide by zero.
    for (int i = 0; i < size.width() * size.height() / 900; ++i) {
        const int x = int(next() % quint32(size.width()));
        const int y = int(next() % quint32(size.height()));
        const int level = 90 + int(next() % 140);
        picture.setPixelColor(x, y, QColor(level, level, level + 20 > 255 ? 255 : level + 20));
    }
    return picture;
}

QImage badge() {
    QImage picture(88, 88, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient disc(QPointF(44, 40), 44);
    disc.setColorAt(0.0, QColor(70, 90, 160));
    disc.setColorAt(1.0, QColor(16, 20, 60));
    painter.setPen(QPen(QColor(200, 210, 255), 2));
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(2, 2, 84, 84));
    // Two rails meeting at the horizon inside the disc.
    painter.setPen(QPen(QColor(220, 220, 230), 2.5));
    painter.drawLine(QPointF(26, 76), QPointF(42, 38));
    painter.drawLine(QPointF(62, 76), QPointF(46, 38));
    painter.setPen(QPen(QColor(150, 110, 70), 2));
    for (int i = 0; i < 4; ++i) {
        // Each crosspiece is lower and wider than the one before, following the spread of the
        // rails: the first spans x = 36 to 52 at y = 44, the last 22.5 to 65.5 at y = 71.
        const double y = 44 + i * 9;
        const double half = 5 + i * 4.5;
        painter.drawLine(QPointF(44 - half - 3, y), QPointF(44 + half + 3, y));
    }
    painter.setPen(QColor(255, 230, 120));
    painter.setFont(face(13, true));
    painter.drawText(QRect(0, 12, 88, 20), Qt::AlignCenter, QStringLiteral("SV"));
    return picture;
}

QImage star(bool large) {
    const int side = large ? 40 : 28;
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QPointF centre(side / 2.0, side / 2.0);
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd points notches, 36 degrees apart from the top. For the
        // large star the radii are 19 and 8, so the first tip is at (20, 1), leaving a pixel for
        // the outline.
        const double radius = (i % 2 == 0) ? side / 2.0 - 1 : side / 5.0;
        const double angle = -M_PI / 2 + i * M_PI / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    painter.setPen(QPen(QColor(255, 255, 200), 1));
    painter.setBrush(large ? QColor(255, 200, 40) : QColor(120, 220, 255));
    painter.drawPath(path);
    return picture;
}

}  // namespace CreditPictures
