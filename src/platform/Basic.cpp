#include "Basic.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ControlError.h"

namespace Basic {
namespace {

bool isSkipped(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

int digitValue(QChar c, int base) {
    int value = -1;
    if (c >= u'0' && c <= u'9')
        value = c.unicode() - u'0';
    else if (c >= u'a' && c <= u'f')
        value = c.unicode() - u'a' + 10;
    else if (c >= u'A' && c <= u'F')
        value = c.unicode() - u'A' + 10;
    return value < base ? value : -1;
}

// "&H" and "&O" numbers are whole numbers of at most 32 bits; up to four hex digits (six octal) they are
// read as a 16-bit value, so &HFFFF is -1 as the stored files expect.
double radixNumber(const QString& digits, int base) {
    quint64 value = 0;
    int count = 0;
    for (QChar c : digits) {
        const int d = digitValue(c, base);
        if (d < 0) break;
        value = value * base + d;
        ++count;
        if (value > 0xFFFFFFFFull) throw ControlError::overflow();
    }
    if (count == 0) return 0;
    const bool shortForm = (base == 16 && count <= 4) || (base == 8 && value <= 0xFFFF);
    if (shortForm) return static_cast<double>(static_cast<qint16>(static_cast<quint16>(value)));
    return static_cast<double>(static_cast<qint32>(static_cast<quint32>(value)));
}

// Reads the decimal number at the start of text (already free of skipped characters); returns the count
// of characters that form it, 0 when there is none.
int scanDecimal(QStringView text, std::string& ascii) {
    int i = 0;
    const int n = int(text.size());
    if (i < n && (text[i] == u'+' || text[i] == u'-')) ascii += char(text[i++].unicode());
    int mantissaDigits = 0;
    while (i < n && isDigit(text[i])) ascii += char(text[i++].unicode()), ++mantissaDigits;
    if (i < n && text[i] == u'.') {
        ascii += '.';
        ++i;
        while (i < n && isDigit(text[i])) ascii += char(text[i++].unicode()), ++mantissaDigits;
    }
    if (mantissaDigits == 0) return 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E' || text[i] == u'd' || text[i] == u'D')) {
        int j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) exponent += char(text[j++].unicode());
        int exponentDigits = 0;
        while (j < n && isDigit(text[j])) exponent += char(text[j++].unicode()), ++exponentDigits;
        if (exponentDigits > 0) {
            ascii += exponent;
            i = j;
        }
    }
    return i;
}

double toDouble(const std::string& ascii) {
    errno = 0;
    const double value = std::strtod(ascii.c_str(), nullptr);
    if (std::isinf(value)) throw ControlError::overflow();
    return value;
}

QString trimBlanks(QStringView text) {
    qsizetype first = 0, last = text.size();
    while (first < last && (text[first] == u' ' || text[first] == u'\t')) ++first;
    while (last > first && (text[last - 1] == u' ' || text[last - 1] == u'\t')) --last;
    return text.mid(first, last - first).toString();
}

struct SystemColour {
    int red, green, blue;
};

// The classic desktop scheme; index = low byte of a system colour value.
constexpr std::array<SystemColour, 31> kSystemColours{{
    {212, 208, 200},  // 0 scroll bar
    {58, 110, 165},   // 1 desktop
    {10, 36, 106},    // 2 active caption
    {128, 128, 128},  // 3 inactive caption
    {212, 208, 200},  // 4 menu
    {255, 255, 255},  // 5 window background
    {0, 0, 0},        // 6 window frame
    {0, 0, 0},        // 7 menu text
    {0, 0, 0},        // 8 window text
    {255, 255, 255},  // 9 caption text
    {212, 208, 200},  // 10 active border
    {212, 208, 200},  // 11 inactive border
    {128, 128, 128},  // 12 application workspace
    {10, 36, 106},    // 13 highlight
    {255, 255, 255},  // 14 highlight text
    {212, 208, 200},  // 15 button face
    {128, 128, 128},  // 16 button shadow
    {128, 128, 128},  // 17 grey text
    {0, 0, 0},        // 18 button text
    {212, 208, 200},  // 19 inactive caption text
    {255, 255, 255},  // 20 button highlight
    {64, 64, 64},     // 21 3-D dark shadow
    {212, 208, 200},  // 22 3-D light
    {0, 0, 0},        // 23 tool tip text
    {255, 255, 225},  // 24 tool tip background
    {181, 181, 181},  // 25 unused
    {0, 0, 128},      // 26 hot-tracked item
    {166, 202, 240},  // 27 active caption gradient
    {192, 192, 192},  // 28 inactive caption gradient
    {10, 36, 106},    // 29 menu highlight
    {212, 208, 200},  // 30 menu bar
}};

}  // namespace

double Val(QStringView text) {
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text)
        if (!isSkipped(c)) compact.append(c);
    if (compact.size() >= 2 && compact[0] == u'&') {
        const QChar kind = compact[1].toUpper();
        if (kind == u'H') return radixNumber(compact.mid(2), 16);
        if (kind == u'O') return radixNumber(compact.mid(2), 8);
        return 0;
    }
    std::string ascii;
    if (scanDecimal(compact, ascii) == 0) return 0;
    return toDouble(ascii);
}

bool IsNumeric(QStringView text) {
    const QString trimmed = trimBlanks(text);
    if (trimmed.isEmpty()) return false;
    if (trimmed.size() >= 3 && trimmed[0] == u'&') {
        const QChar kind = trimmed[1].toUpper();
        const int base = kind == u'H' ? 16 : kind == u'O' ? 8 : 0;
        if (base == 0) return false;
        for (qsizetype i = 2; i < trimmed.size(); ++i)
            if (digitValue(trimmed[i], base) < 0) return false;
        return trimmed.size() - 2 <= (base == 16 ? 8 : 11);
    }
    std::string ascii;
    return scanDecimal(trimmed, ascii) == trimmed.size() &&
           std::isfinite(std::strtod(ascii.c_str(), nullptr));
}

std::int16_t CInt(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -32768.0 && rounded <= 32767.0)) throw ControlError::overflow();
    return static_cast<std::int16_t>(rounded);
}

std::int32_t CLng(double value) {
    const double rounded = std::nearbyint(value);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) throw ControlError::overflow();
    return static_cast<std::int32_t>(rounded);
}

QString Str(double value) {
    if (value == 0) return QStringLiteral("0");  // also -0
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    QString text = QString::fromLatin1(buffer);
    // C writes at least two exponent digits with a sign, which is the form wanted; only a mantissa with
    // trailing zeros before the exponent needs trimming ("1.50000E+20" does not occur with %G, but "1.E").
    text.replace(QStringLiteral(".E"), QStringLiteral("E"));
    return text;
}

QString BoolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool CBool(QStringView text) {
    const QString trimmed = trimBlanks(text);
    if (trimmed.compare(u"True", Qt::CaseInsensitive) == 0) return true;
    if (trimmed.compare(u"False", Qt::CaseInsensitive) == 0) return false;
    if (IsNumeric(trimmed)) return Val(trimmed) != 0;
    throw ControlError::typeMismatch();
}

std::uint32_t TranslateColour(std::uint32_t colour) {
    if ((colour & kSystemColourFlag) == 0) return colour & 0x00FFFFFFu;
    const std::uint32_t index = colour & 0xFFFFu;
    if (index >= kSystemColours.size()) return 0;
    const SystemColour& c = kSystemColours[index];
    return RGB(c.red, c.green, c.blue);
}

QColor ToQColor(std::uint32_t colour) {
    const std::uint32_t plain = TranslateColour(colour);
    return QColor(int(plain & 0xFF), int((plain >> 8) & 0xFF), int((plain >> 16) & 0xFF));
}

std::uint32_t RGB(int red, int green, int blue) {
    return std::uint32_t(red & 0xFF) | (std::uint32_t(green & 0xFF) << 8) |
           (std::uint32_t(blue & 0xFF) << 16);
}

std::uint32_t FromQColor(const QColor& colour) {
    return RGB(colour.red(), colour.green(), colour.blue());
}

}  // namespace Basic
