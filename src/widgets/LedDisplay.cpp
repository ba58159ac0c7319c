/*
 * Shows text as seven-segment digits with decimal points. The text is stored as given; at each
 * paint cells fits it to exactly digits_ cells, and segmentsOf turns each cell's character into a
 * bit mask that selects the polygons to light. Changing the number of digits therefore never
 * alters the text.
 */
#include "LedDisplay.h"

#include "Basic.h"
#include "ControlError.h"
#include "RasterPainter.h"

#include <QPainter>
#include <QPolygonF>

LedDisplay::LedDisplay(QWidget* parent) : OwnerDrawnWidget(parent) {}

void LedDisplay::setText(const QString& text) {
    if (text == text_) return;
    text_ = text;
    invalidate();
}

void LedDisplay::setNumber(double value) {
    setText(Basic::Str(value));
}

void LedDisplay::setDigits(int digits) {
    if (digits < 1 || digits > 20) throw ControlError::invalidPropertyValue(objectName());
    digits_ = digits;
    invalidate();
}

void LedDisplay::setOnColor(std::uint32_t colour) {
    onColor_ = colour;
    invalidate();
}

// Bit 0 stands for segment a and so on up to bit 6 for g, the order of the polygon array in
// render; the two must change together. A minus sign is 0x40, the middle bar alone. Other
// characters without a pattern leave the cell dark.
int LedDisplay::segmentsOf(QChar character) {
    static constexpr int kDigits[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (character >= QLatin1Char('0') && character <= QLatin1Char('9'))
        return kDigits[character.unicode() - '0'];
    if (character == QLatin1Char('-')) return 0x40;
    return 0;
}

// Fills both lists in step, one entry per cell. On four digits 12.5 becomes a blank, 1, 2 and 5,
// with the point set on the cell of the 2.
void LedDisplay::cells(QString& characters, QList<bool>& points) const {
    characters.clear();
    points.clear();
    for (const QChar c : text_) {
        // A point joins the character before it. At the start of the text, or right after another
        // point, it gets a blank cell of its own.
        if (c == QLatin1Char('.') && !characters.isEmpty() && !points.last()) {
            points.last() = true;
            continue;
        }
        characters.append(c == QLatin1Char('.') ? QLatin1Char(' ') : c);
        points.append(c == QLatin1Char('.'));
    }
    // Right-aligned: blanks in front, or only the last cells when the text is longer than the display.
    while (characters.size() < digits_) {
        characters.prepend(QLatin1Char(' '));
        points.prepend(false);
    }
    // The padding above guarantees at least digits_ entries, so the start position below is not
    // negative. On three digits 12345 keeps 345, and cut cells take their points with them.
    characters = characters.right(digits_);
    points = points.mid(points.size() - digits_);
}

void LedDisplay::render(QImage& buffer) {
    {
        RasterPainter raster(buffer);
        raster.FillRect({0, 0, buffer.width(), buffer.height()}, 0x101010);
        raster.FrameRect({0, 0, buffer.width(), buffer.height()}, 0x505050);
    }
    QString characters;
    QList<bool> points;
    cells(characters, points);

    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const QColor on = QColor::fromRgb(RasterPainter::toRgb(onColor_));
    // Unlit segments stay faintly visible: full red 255, 0, 0 gives 48, 12, 12.
    const QColor off(on.red() / 7 + 12, on.green() / 7 + 12, on.blue() / 7 + 12);
    const double cellWidth = (width() - 6.0) / digits_;
    const double cellHeight = height() - 8.0;
    // In a very small widget only the background and frame are drawn.
    if (cellWidth < 4 || cellHeight < 6) return;
    // A slight forward lean, as on real displays.
    const double lean = cellHeight * 0.08;
    for (int i = 0; i < digits_; ++i) {
        // The digit takes 60 percent of its cell after a 15 percent margin, leaving room at the
        // right for the point. A 30 pixel cell holds an 18 pixel digit.
        const double left = 3 + i * cellWidth + cellWidth * 0.15;
        const double w = cellWidth * 0.6;
        const double top = 4;
        const double h = cellHeight;
        const double t = std::max(1.5, w * 0.16);  // segment thickness
        // Shifts a point right by its height in the digit: with a lean of 4 the top moves 4
        // pixels, the middle 2 and the bottom none.
        auto at = [&](double x, double y) { return QPointF(x + lean * (1 - (y - top) / h), y); };
        // Six corners make a bar with pointed ends, so neighbouring segments meet at a slant.
        auto horizontal = [&](double y) {
            return QPolygonF({at(left + t / 2, y), at(left + t, y - t / 2), at(left + w - t, y - t / 2),
                              at(left + w - t / 2, y), at(left + w - t, y + t / 2), at(left + t, y + t / 2)});
        };
        auto vertical = [&](double x, double y0, double y1) {
            return QPolygonF({at(x, y0 + t / 2), at(x + t / 2, y0 + t), at(x + t / 2, y1 - t),
                              at(x, y1 - t / 2), at(x - t / 2, y1 - t), at(x - t / 2, y0 + t)});
        };
        const double middle = top + h / 2;
        const QPolygonF segments[7] = {
            horizontal(top + t / 2),                              // a
            vertical(left + w - t / 2, top + t / 2, middle),      // b
            vertical(left + w - t / 2, middle, top + h - t / 2),  // c
            horizontal(top + h - t / 2),                          // d
            vertical(left + t / 2, middle, top + h - t / 2),      // e
            vertical(left + t / 2, top + t / 2, middle),          // f
            horizontal(middle),                                   // g
        };
        const int lit = segmentsOf(characters.at(i));
        painter.setPen(Qt::NoPen);
        for (int s = 0; s < 7; ++s) {
            painter.setBrush((lit >> s) & 1 ? on : off);
            painter.drawPolygon(segments[s]);
        }
        // The point is drawn for each cell, dim when unset, like the segments.
        painter.setBrush(points.at(i) ? on : off);
        painter.drawEllipse(at(left + w + t * 0.9, top + h - t / 2), t / 2, t / 2);
    }
}

QAccessible::Role LedDisplay::assistiveRole() const {
    return QAccessible::Indicator;
}

QString LedDisplay::assistiveValue() const {
    // Gives the whole text, including characters that do not fit on the display.
    return text_;
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_LedDisplay.cpp"
