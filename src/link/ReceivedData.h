#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// How the monitor lists the bytes it reads: each byte as "(" its character ")" followed by its eight bits,
// most significant first with a comma after the fourth, and a blank; four bytes a line. The zero byte is
// shown as a carriage return. The byte 65 gives "(A)0100,0001 ".
class ReceivedData {
public:
    // The received data list keeps only its newest lines: a far end that talks without end must not fill
    // the memory, and a user watching the line does not miss lines this far back.
    static constexpr qsizetype kMaxLines = 10000;

    static QString entry(quint8 byte);
    // The lines of the bytes, four entries each; the last holds the rest. With maxLines, only the newest
    // up to maxLines of them (the older ones are not built at all).
    static QStringList lines(const QByteArray& bytes, qsizetype maxLines = -1);
    // What a read gives as bytes: the bytes received in binary input mode (1), in text input mode (0) the
    // received text's UTF-16 little-endian bytes, two per character (each received byte is one character).
    static QByteArray asRead(const QByteArray& received, int inputMode);
    // The last up to four bytes, in order: the ones the plot shows.
    static QList<int> lastFour(const QByteArray& bytes);
};
