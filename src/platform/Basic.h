#pragma once

#include <QColor>
#include <QString>
#include <QStringView>
#include <cstdint>

// The conversions every entry box, step line and property goes through. They follow the rules the stored
// route files and settings were written with, so a value reads back exactly as it was saved.
namespace Basic {

// Leading number of a text: blanks, tabs and line feeds are skipped wherever they stand, then an optional
// sign, digits, one decimal point with digits and an exponent (E or D) are read up to the first other
// character. "&H" and "&O" introduce hexadecimal and octal whole numbers. No number gives 0.
double Val(QStringView text);

// True when the whole text (blanks around it allowed) is one number; the empty text is not numeric.
bool IsNumeric(QStringView text);

// Nearest integer, a half going to the even neighbour; out of range raises error 6 (overflow).
std::int16_t CInt(double value);
std::int32_t CLng(double value);

// Shortest decimal text of a double: at most 15 significant digits, no decimal point for a whole number,
// exponent form ("1E+15", "1E-05") only for very large or very small values.
QString Str(double value);

// "True" / "False", the form every Boolean is stored in.
QString BoolText(bool value);
// Reads "True"/"False" in any letter case, or a number (non-zero is True); anything else is error 13.
bool CBool(QStringView text);

// Colours are 32-bit values &HBBGGRR (red in the low byte); with the top bit set the low byte names a
// system colour, resolved from one fixed table so drawing is the same on every machine.
constexpr std::uint32_t kSystemColourFlag = 0x80000000u;
std::uint32_t TranslateColour(std::uint32_t colour);  // to a plain &HBBGGRR value
QColor ToQColor(std::uint32_t colour);                // system colours resolved
std::uint32_t RGB(int red, int green, int blue);
std::uint32_t FromQColor(const QColor& colour);

// Window and control sizes set in code are in twips.
constexpr int kTwipsPerPixel = 15;
constexpr int TwipsToPixels(int twips) {
    return twips / kTwipsPerPixel;
}
constexpr int PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

}  // namespace Basic
