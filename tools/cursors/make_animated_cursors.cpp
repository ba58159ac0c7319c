// Draws the program's animated cursors and writes them as ".ani" files (RIFF "ACON"):
//   solvanti_make_cursors <folder> [--size <pixels>]
// Every picture is drawn here; the default size is the standard cursor size of 32 pixels (the fuzzing
// seeds use smaller ones).

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QtEndian>
#include <QtMath>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

constexpr double kDesign = 32.0;  // pictures are drawn on a 32 by 32 grid and scaled to the size asked for

void appendU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

QByteArray chunk(const char* id, const QByteArray& data) {
    QByteArray out(id, 4);
    appendU32(out, quint32(data.size()));
    out.append(data);
    if (data.size() % 2) out.append('\0');
    return out;
}

QByteArray list(const char* type, const QByteArray& chunks) {
    return chunk("LIST", QByteArray(type, 4) + chunks);
}

QByteArray words(const QList<quint32>& values) {
    QByteArray out;
    for (quint32 value : values) appendU32(out, value);
    return out;
}

// One frame as an icon file, or as a cursor file (type 2, with its hot spot where an icon keeps planes
// and bit count).
QByteArray frameFile(const QImage& picture, bool asCursor, QPoint hotSpot) {
    QByteArray ico;
    QBuffer buffer(&ico);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "ico");
    if (!writer.write(picture)) {
        std::fprintf(stderr, "cannot encode a frame: %s\n", qPrintable(writer.errorString()));
        std::exit(1);
    }
    if (asCursor) {
        qToLittleEndian<quint16>(2, ico.data() + 2);
        qToLittleEndian<quint16>(quint16(hotSpot.x()), ico.data() + 10);
        qToLittleEndian<quint16>(quint16(hotSpot.y()), ico.data() + 12);
    }
    return ico;
}

struct CursorDesign {
    const char* fileName;
    const char* title;
    int frames;
    quint32 defaultRate;      // sixtieths of a second
    QList<quint32> sequence;  // empty: the frames in order
    QList<quint32> rates;     // empty: every step at defaultRate
    bool cursorFrames;        // cursor files rather than icon files inside
    std::function<void(QPainter&, int frame)> draw;
};

QByteArray animatedCursor(const CursorDesign& design, int size) {
    QByteArray frames;
    for (int frame = 0; frame < design.frames; ++frame) {
        QImage picture(size, size, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / kDesign, size / kDesign);
        design.draw(painter, frame);
        painter.end();
        frames += chunk("icon", frameFile(picture, design.cursorFrames, QPoint(size / 2, size / 2)));
    }
    const quint32 steps = quint32(design.sequence.isEmpty() ? design.frames : design.sequence.size());
    const quint32 flags = 0x1 | (design.sequence.isEmpty() ? 0 : 0x2);
    // Size, frames, steps, then width, height, bit count and planes (unused when the frames are icon
    // files), the default rate and the flags.
    const QByteArray header =
        words({36, quint32(design.frames), steps, 0, 0, 0, 0, design.defaultRate, flags});

    QByteArray body("ACON");
    body += list("INFO", chunk("INAM", QByteArray(design.title) + '\0') +
                             chunk("IART", QByteArray("Solvanti") + '\0'));
    body += chunk("anih", header);
    if (!design.rates.isEmpty()) body += chunk("rate", words(design.rates));
    if (!design.sequence.isEmpty()) body += chunk("seq ", words(design.sequence));
    body += list("fram", frames);
    return chunk("RIFF", body);
}

// A turning globe: land masses drift across a blue sea under a lit rim.
void drawGlobe(QPainter& p, int frame) {
    const QRectF disc(3, 3, 26, 26);
    QPainterPath clip;
    clip.addEllipse(disc);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 90, 200));
    p.drawEllipse(disc);
    p.save();
    p.setClipPath(clip);
    p.setBrush(QColor(60, 170, 70));
    const double shift = frame * 26.0 / 8;
    for (double base : {-26.0, 0.0, 26.0}) {
        const double x = base + shift;
        p.drawEllipse(QRectF(x + 4, 7, 9, 7));
        p.drawEllipse(QRectF(x + 8, 13, 6, 11));
        p.drawEllipse(QRectF(x + 17, 9, 8, 6));
        p.drawEllipse(QRectF(x + 19, 17, 5, 6));
    }
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(10, 40, 110), 1.5));
    p.drawEllipse(disc);
}

// A wire globe: meridians turn around the axis; the equator and two parallels stay.
void drawWireGlobe(QPainter& p, int frame) {
    const QPointF centre(16, 16);
    const double radius = 13;
    p.setBrush(QColor(220, 240, 220));
    p.setPen(QPen(QColor(0, 110, 40), 1.6));
    p.drawEllipse(centre, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0, 140, 60), 1.0));
    for (double latitude : {-0.5, 0.0, 0.5}) {
        const double y = centre.y() + radius * latitude;
        const double half = radius * std::sqrt(1 - latitude * latitude);
        p.drawLine(QPointF(centre.x() - half, y), QPointF(centre.x() + half, y));
    }
    for (int k = 0; k < 4; ++k) {
        const double angle = (frame * 7.5 + k * 45.0) * M_PI / 180.0;
        const double width = radius * std::abs(std::cos(angle));
        p.drawEllipse(centre, width, radius);
    }
}

// Two eyes: open, half shut, shut, and glancing aside.
void drawEyes(QPainter& p, int frame) {
    for (double x : {4.0, 17.0}) {
        const QRectF eye(x, 9, 11, 14);
        if (frame == 2) {
            p.setPen(QPen(Qt::black, 1.6, Qt::SolidLine, Qt::RoundCap));
            p.drawArc(eye.adjusted(0, 2, 0, -2), 200 * 16, 140 * 16);
            continue;
        }
        p.setPen(QPen(Qt::black, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(eye);
        const double glance = frame == 3 ? 2.5 : 0;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 80, 160));
        p.drawEllipse(QPointF(eye.center().x() + glance, eye.center().y() + 2), 3, 3);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(eye.center().x() + glance, eye.center().y() + 2), 1.4, 1.4);
        if (frame == 1) {
            QPainterPath lid;
            lid.addEllipse(eye);
            p.save();
            p.setClipPath(lid);
            p.setBrush(QColor(230, 190, 160));
            p.drawRect(QRectF(eye.left(), eye.top(), eye.width(), eye.height() / 2));
            p.restore();
            p.setPen(QPen(Qt::black, 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(eye);
        }
    }
}

// A cross that flashes between full and faint colour.
std::function<void(QPainter&, int)> flashingCross(QColor colour) {
    return [colour](QPainter& p, int frame) {
        QColor ink = colour;
        if (frame == 1) ink.setAlpha(90);
        p.setPen(QPen(ink, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(7, 7), QPointF(25, 25));
        p.drawLine(QPointF(25, 7), QPointF(7, 25));
    };
}

// A cross that grows from a dot to full size.
void drawGrowingCross(QPainter& p, int frame) {
    const double half = 3 + frame * 3.5;
    p.setPen(QPen(QColor(20, 70, 220), 2 + frame, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16 - half, 16 - half), QPointF(16 + half, 16 + half));
    p.drawLine(QPointF(16 + half, 16 - half), QPointF(16 - half, 16 + half));
}

// A seven-segment digit counting 0 to 9 on a dark display.
void drawDigit(QPainter& p, int frame) {
    // Segments a to g, lit per digit.
    static const int lit[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    const QRectF segments[7] = {QRectF(11, 4, 10, 3),  QRectF(21, 6, 3, 10), QRectF(21, 17, 3, 10),
                                QRectF(11, 26, 10, 3), QRectF(8, 17, 3, 10), QRectF(8, 6, 3, 10),
                                QRectF(11, 15, 10, 3)};
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(20, 20, 20));
    p.drawRoundedRect(QRectF(4, 1, 24, 30), 3, 3);
    p.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        p.setBrush((lit[frame] >> s) & 1 ? QColor(255, 60, 30) : QColor(70, 25, 20));
        p.drawRoundedRect(segments[s], 1.2, 1.2);
    }
}

// A mast sending waves: none, then one to three arcs.
void drawSignal(QPainter& p, int frame) {
    p.setPen(QPen(QColor(60, 60, 60), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 14), QPointF(11, 30));
    p.drawLine(QPointF(16, 14), QPointF(21, 30));
    p.setBrush(QColor(220, 30, 30));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(16, 13), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
    for (int wave = 1; wave <= frame; ++wave) {
        const double r = 3 + wave * 4;
        p.setPen(QPen(QColor(0, 120, 255 - wave * 40), 2, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(16 - r, 13 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
        p.drawArc(QRectF(16 - r, 13 - r, 2 * r, 2 * r), 140 * 16, 80 * 16);
    }
}

// A red "no" sign that pulses.
void drawFail(QPainter& p, int frame) {
    const double radius = 10 + frame * 1.5;
    p.setPen(QPen(QColor(200, 0, 0), 3 + frame));
    p.setBrush(QColor(255, 235, 235));
    p.drawEllipse(QPointF(16, 16), radius, radius);
    const double d = radius * 0.7;
    p.drawLine(QPointF(16 - d, 16 - d), QPointF(16 + d, 16 + d));
}

QList<CursorDesign> designs() {
    return {
        {"GLOBE.ani", "Turning globe", 8, 8, {}, {}, true, drawGlobe},
        {"globe.ani", "Wire globe", 6, 5, {}, {4, 4, 4, 4, 4, 12}, false, drawWireGlobe},
        {"eyes.ani",
         "Blinking eyes",
         4,
         10,
         {0, 0, 3, 0, 1, 2, 1, 0},
         {40, 20, 30, 10, 4, 6, 4, 20},
         true,
         drawEyes},
        {"del2.ani", "Flashing cross", 2, 10, {}, {24, 12}, true, flashingCross(QColor(210, 0, 0))},
        {"delBlue.ani", "Growing cross", 4, 6, {0, 1, 2, 3, 2, 1}, {}, true, drawGrowingCross},
        {"digitalAddress.ani", "Counting digit", 10, 30, {}, {}, false, drawDigit},
        {"Comm.ani", "Signal wave", 4, 9, {0, 1, 2, 3, 3}, {9, 9, 9, 9, 27}, true, drawSignal},
        {"fail.ani", "Pulsing no sign", 3, 8, {0, 1, 2, 1}, {}, true, drawFail},
    };
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && QByteArray(argv[2]) == "--size")) {
        std::fprintf(stderr, "usage: %s <folder> [--size <pixels>]\n", argv[0]);
        return 2;
    }
    const int size = argc == 4 ? QByteArray(argv[3]).toInt() : 32;
    if (size < 8 || size > 256) {
        std::fprintf(stderr, "size must be 8 to 256 pixels\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    for (const CursorDesign& design : designs()) {
        QSaveFile file(folder.filePath(QString::fromLatin1(design.fileName)));
        if (!file.open(QIODevice::WriteOnly) || file.write(animatedCursor(design, size)) < 0 ||
            !file.commit()) {
            std::fprintf(stderr, "cannot write %s: %s\n", design.fileName, qPrintable(file.errorString()));
            return 1;
        }
    }
    return 0;
}
