#include "VariantCoercion.h"

#include <QPixmap>
#include <cmath>

#include "Basic.h"
#include "ControlError.h"

namespace VariantCoercion {

namespace {

bool isIntegral(const QVariant& value) {
    switch (value.metaType().id()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Char:
        case QMetaType::SChar:
        case QMetaType::UChar:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            return true;
        default:
            return false;
    }
}

bool isFloating(const QVariant& value) {
    const int id = value.metaType().id();
    return id == QMetaType::Double || id == QMetaType::Float;
}

}  // namespace

double toDouble(const QVariant& value) {
    if (!value.isValid()) return 0;
    if (value.metaType().id() == QMetaType::Bool) return value.toBool() ? -1 : 0;
    if (isIntegral(value)) {
        // Unsigned 64-bit values are read as such, since those above 9223372036854775807 would
        // turn negative through the signed path.
        if (value.metaType().id() == QMetaType::ULongLong) return double(value.toULongLong());
        return double(value.toLongLong());
    }
    if (isFloating(value)) return value.toDouble();
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        // The whole text has to pass as numeric before Val converts it.
        if (!Basic::IsNumeric(text)) throw ControlError::typeMismatch();
        return Basic::Val(text);
    }
    throw ControlError::typeMismatch();
}

std::int16_t toInteger(const QVariant& value) {
    return Basic::CInt(toDouble(value));
}

std::int32_t toLong(const QVariant& value) {
    return Basic::CLng(toDouble(value));
}

bool toBoolean(const QVariant& value) {
    if (!value.isValid()) return false;
    if (value.metaType().id() == QMetaType::Bool) return value.toBool();
    if (value.metaType().id() == QMetaType::QString) return Basic::CBool(value.toString());
    return toDouble(value) != 0;
}

QString toText(const QVariant& value) {
    if (!value.isValid()) return QString();
    switch (value.metaType().id()) {
        case QMetaType::QString:
            return value.toString();
        case QMetaType::Bool:
            return Basic::BoolText(value.toBool());
        default:
            break;
    }
    // Numbers are formatted from a double, so whole numbers beyond 2^53 may lose their last
    // digits.
    if (isIntegral(value) || isFloating(value)) return Basic::Str(toDouble(value));
    throw ControlError::typeMismatch();
}

std::uint32_t toColour(const QVariant& value) {
    // Rounds half to even in the default rounding mode, so 2.5 becomes 2, and does so before the
    // range check.
    const double number = std::nearbyint(toDouble(value));
    // Written as a negated range so that NaN, which fails every comparison, also overflows.
    if (!(number >= -2147483648.0 && number <= 4294967295.0)) throw ControlError::overflow();
    // Keeps the low 32 bits of the two's complement form: -2147483643 becomes 2147483653, which is
    // &H80000005.
    if (number < 0) return static_cast<std::uint32_t>(static_cast<std::int64_t>(number) & 0xFFFFFFFFll);
    return static_cast<std::uint32_t>(number);
}

// An empty variant is a type mismatch here, unlike in toPicture, where it means no picture.
QFont toFont(const QVariant& value) {
    if (value.metaType().id() == QMetaType::QFont) return value.value<QFont>();
    throw ControlError::typeMismatch();
}

QImage toPicture(const QVariant& value) {
    if (!value.isValid()) return QImage();
    if (value.metaType().id() == QMetaType::QImage) return value.value<QImage>();
    if (value.metaType().id() == QMetaType::QPixmap) return value.value<QPixmap>().toImage();
    throw ControlError::typeMismatch();
}

}  // namespace VariantCoercion
