#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <QStringList>

// The serial frames of a few received bytes as the monitor's plot draws them: one cell of 9 pixels per bit
// (start bit, the data bits least significant first, the parity bit when there is one, one or two stop
// bits), the space level (logic 0) high on row 9 and the mark level (logic 1) low on row 45, a column where
// the level changes between two cells, and after the last bit the idle line at the mark level to the
// right edge. Under each of the 48 cells a label names its bit. Worked out here, drawn by the window.
class ScopeTrace {
public:
    // The grid picture the trace is drawn on, and its geometry.
    static constexpr int kWidth = 431;
    static constexpr int kHeight = 55;
    static constexpr int kCell = 9;
    static constexpr int kSpaceY = 9;
    static constexpr int kMarkY = 45;
    static constexpr int kCells = 48;

    // The frame layout: parity letter as the settings text has it ("n", "e", "o", "m" or "s"), the number
    // of data bits, and the stop bits as text (1 gives one, anything else two).
    struct Frame {
        QString parity = QStringLiteral("n");
        int dataBits = 8;
        QString stopBits = QStringLiteral("2");
    };

    // The frames of up to four bytes, in order (more are cut off at the picture's right edge).
    static ScopeTrace of(const QList<int>& bytes, const Frame& frame);
    // No trace: the grid alone, every label "-".
    static ScopeTrace empty();

    // True for a space bit (logic 0), false for a mark bit: every bit of the frames, in order.
    const QList<bool>& levels() const { return levels_; }
    // The 48 labels: "S" start, "0" to "7" data bits, "p" parity, "s" stop, "-" for a cell with no bit.
    const QStringList& labels() const { return labels_; }
    // Every pixel of the trace, in the order drawn.
    const QList<QPoint>& pixels() const { return pixels_; }

    // Whether the bit with that number (1 = least significant) of the value is set.
    static bool BitIsSet(qint32 value, int bit);

private:
    QList<bool> levels_;
    QStringList labels_;
    QList<QPoint> pixels_;
};
