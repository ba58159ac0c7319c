/*
 * Formats received bytes as text lines and picks the newest bytes for the plot, keeping no state
 * between calls. kPerLine sets both the entries on a line and how many bytes lastFour returns, so
 * changing it changes both.
 */
#include "ReceivedData.h"

#include <algorithm>

namespace {
constexpr int kPerLine = 4;
}  // namespace

QString ReceivedData::entry(quint8 byte) {
    QString text = QStringLiteral("(");
    text += byte == 0 ? QChar(13) : QChar(byte);
    text += QLatin1Char(')');
    for (int bit = 7; bit >= 0; --bit) {
        text += (byte >> bit) & 1 ? QLatin1Char('1') : QLatin1Char('0');
        if (bit == 4) text += QLatin1Char(',');
    }
    text += QLatin1Char(' ');
    return text;
}

QStringList ReceivedData::lines(const QByteArray& bytes, qsizetype maxLines) {
    const qsizetype count = (bytes.size() + kPerLine - 1) / kPerLine;
    // Skipping whole lines keeps the grouping of four: 10 bytes make 3 lines, and with maxLines 2
    // building starts at byte 4, giving bytes 4 to 7, then 8 and 9.
    const qsizetype first = maxLines < 0 ? 0 : std::max<qsizetype>(0, count - maxLines);
    QStringList lines;
    lines.reserve(count - first);
    QString line;
    for (qsizetype i = first * kPerLine; i < bytes.size(); ++i) {
        line += entry(quint8(bytes[i]));
        if ((i + 1) % kPerLine == 0) {
            lines.append(line);
            line.clear();
        }
    }
    if (!line.isEmpty()) lines.append(line);
    return lines;
}

QByteArray ReceivedData::asRead(const QByteArray& received, int inputMode) {
    if (inputMode == 1) return received;
    QByteArray bytes;
    bytes.reserve(received.size() * 2);
    for (char c : received) {
        // Low byte first: "A" gives 65, 0.
        bytes.append(c);
        bytes.append('\0');
    }
    return bytes;
}

QList<int> ReceivedData::lastFour(const QByteArray& bytes) {
    QList<int> last;
    for (qsizetype i = std::max<qsizetype>(0, bytes.size() - kPerLine); i < bytes.size(); ++i)
        last.append(quint8(bytes[i]));
    return last;
}
