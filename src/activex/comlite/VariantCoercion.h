#pragma once

#include <QFont>
#include <QImage>
#include <QString>
#include <QVariant>
#include <cstdint>

// How a value handed in through a late-bound call becomes the type a member declares. The rules are the
// ones callers of these controls have always relied on: numbers round half to even and overflow with
// error 6; a text converts when it is numeric as a whole, otherwise error 13; True is -1; an empty
// variant is 0, False or the empty text.
namespace VariantCoercion {

std::int16_t toInteger(const QVariant& value);
std::int32_t toLong(const QVariant& value);
double toDouble(const QVariant& value);
bool toBoolean(const QVariant& value);
QString toText(const QVariant& value);
// A colour: any 32-bit pattern, given signed (&H80000005 as a negative Long) or unsigned.
std::uint32_t toColour(const QVariant& value);
QFont toFont(const QVariant& value);
// A picture; an empty variant is no picture.
QImage toPicture(const QVariant& value);

}  // namespace VariantCoercion
