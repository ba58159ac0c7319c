/*
 * Turns bytes and a serial frame setting into the pixels and labels of a line plot. The work runs
 * in three steps: one level per bit, where true is a space and false a mark, then labels fitted to
 * the cells shown, then a walk over the levels that yields the pixels.
 */
#include "ScopeTrace.h"

namespace {

int yOf(bool space) {
    return space ? ScopeTrace::kSpaceY : ScopeTrace::kMarkY;
}

}  // namespace

// Bits count from 1 at the low end: 65 has bits 1 and 7 set.
bool ScopeTrace::BitIsSet(qint32 value, int bit) {
    if (bit < 1 || bit > 32) return false;
    return (quint32(value) & (quint32(1) << (bit - 1))) != 0;
}

ScopeTrace ScopeTrace::empty() {
    ScopeTrace trace;
    for (int i = 0; i < kCells; ++i) trace.labels_.append(QStringLiteral("-"));
    return trace;
}

ScopeTrace ScopeTrace::of(const QList<int>& bytes, const Frame& frame) {
    ScopeTrace trace;
    const bool parity = frame.parity != QLatin1String("n");
    const int dataBits = frame.dataBits;
    const int stopBits = frame.stopBits == QLatin1String("1") ? 1 : 2;

    for (int value : bytes) {
        trace.levels_.append(true);
        trace.labels_.append(QStringLiteral("S"));
        int ones = 0;
        for (int bit = 1; bit <= dataBits; ++bit) {
            const bool set = BitIsSet(value, bit);
            ones += set ? 1 : 0;
            trace.levels_.append(!set);
            trace.labels_.append(QString::number(bit - 1));
        }
        if (parity) {
            // Even parity is a space when the ones are already even: 65 has two, so "e" gives a
            // space and "o" a mark. A letter not tested below leaves the mark.
            bool space = false;
            if (frame.parity == QLatin1String("e"))
                space = ones % 2 == 0;
            else if (frame.parity == QLatin1String("o"))
                space = ones % 2 != 0;
            else if (frame.parity == QLatin1String("s"))
                space = true;
            trace.levels_.append(space);
            trace.labels_.append(QStringLiteral("p"));
        }
        for (int stop = 0; stop < stopBits; ++stop) {
            trace.levels_.append(false);
            trace.labels_.append(QStringLiteral("s"));
        }
    }
    // Only the cells under the plot have labels.
    while (trace.labels_.size() > kCells) trace.labels_.removeLast();
    while (trace.labels_.size() < kCells) trace.labels_.append(QStringLiteral("-"));

    int x = 1;
    bool idle = true;
    for (qsizetype k = 0; k < trace.levels_.size() && x < kWidth; ++k) {
        const bool level = trace.levels_[k];
        // Stops at the next multiple of kCell; that column gets pixels only when the level changes
        // there, as the vertical edge.
        for (; x % kCell != 0 && x < kWidth; ++x) trace.pixels_.append({x, yOf(level)});
        if (x >= kWidth) {
            idle = false;
            break;
        }
        if (k + 1 < trace.levels_.size() && trace.levels_[k + 1] != level)
            for (int y = kSpaceY; y <= kMarkY; ++y) trace.pixels_.append({x, y});
        ++x;
    }
    // The idle line: the mark level from where the last bit ended to the right edge.
    if (idle)
        for (; x < kWidth; ++x) trace.pixels_.append({x, kMarkY});
    return trace;
}
