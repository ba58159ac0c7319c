#pragma once

#include <QString>

// The field splitter every reader of step lines, settings records and update descriptions uses: field n
// (counted from 1) of text cut at separator ("," when empty); empty fields count, and every n past the
// last field gives an empty text. A separator found beyond position 32767 raises error 6, as the stored
// texts never reach that length.
QString ParseString(const QString& text, int n, const QString& separator = QStringLiteral(","));
