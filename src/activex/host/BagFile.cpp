/*
 * Stores a property bag as JSON text and restores it. Saving turns each property into an object
 * with a name, a type word and a value; loading uses the type word to choose the check and the
 * conversion. Damage to the document as a whole rejects it, while a single bad entry is dropped
 * and the rest kept. The type words written by entryOf must stay in step with those valueOf knows.
 */
#include "BagFile.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>

#include "FileReader.h"
#include "SafeSave.h"

namespace BagFile {

namespace {

// The type word is needed because JSON has one kind of number. It records a family, not the exact
// type: a Short comes back as int, an unsigned short as uint and a Float as double.
QJsonObject entryOf(const QString& name, const QVariant& value) {
    QJsonObject entry{{QStringLiteral("name"), name}};
    QString type;
    QJsonValue data;
    switch (value.metaType().id()) {
        case QMetaType::Bool:
            type = QStringLiteral("Boolean"), data = value.toBool();
            break;
        case QMetaType::Short:
        case QMetaType::Int:
        case QMetaType::LongLong:
            type = QStringLiteral("Long"), data = double(value.toLongLong());
            break;
        case QMetaType::UShort:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            // Unsigned values get their own word so that a colour such as 4294967295, too large
            // for a Long, fits the range check on reading.
            type = QStringLiteral("Colour"), data = double(value.toULongLong());
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            type = QStringLiteral("Double"), data = value.toDouble();
            break;
        case QMetaType::QFont:
            type = QStringLiteral("Font"), data = value.value<QFont>().toString();
            break;
        case QMetaType::QImage: {
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            const QImage image = value.value<QImage>();
            // A null image leaves the buffer empty and is stored as empty text, which valueOf
            // turns back into a null image.
            if (!image.isNull()) image.save(&buffer, "PNG");
            type = QStringLiteral("Picture"), data = QString::fromLatin1(png.toBase64());
            break;
        }
        // Any other type is kept as its text form and comes back as a string; a type that has no
        // text form gives an empty one.
        default:
            type = QStringLiteral("String"), data = value.toString();
            break;
    }
    entry.insert(QStringLiteral("type"), type);
    entry.insert(QStringLiteral("value"), data);
    return entry;
}

// Returns nothing when the type word is unknown, the JSON kind does not fit it or the value fails
// its check. An empty result therefore differs from a present but null picture.
std::optional<QVariant> valueOf(const QString& type, const QJsonValue& data) {
    if (type == u"Boolean" && data.isBool()) return QVariant(data.toBool());
    if (type == u"Long" && data.isDouble()) {
        const double number = data.toDouble();
        // Fractions and values outside 32 bits are refused before the cast, not rounded or
        // clamped: 3 passes, 3.5 and 2147483648 do not.
        if (number < -2147483648.0 || number > 2147483647.0 || number != std::floor(number))
            return std::nullopt;
        return QVariant(int(number));
    }
    if (type == u"Colour" && data.isDouble()) {
        const double number = data.toDouble();
        if (number < 0 || number > 4294967295.0 || number != std::floor(number)) return std::nullopt;
        return QVariant(uint(number));
    }
    if (type == u"Double" && data.isDouble()) return QVariant(data.toDouble());
    if (type == u"String" && data.isString()) return QVariant(data.toString());
    if (type == u"Font" && data.isString()) {
        QFont font;
        if (!font.fromString(data.toString())) return std::nullopt;
        return QVariant(font);
    }
    if (type == u"Picture" && data.isString()) {
        const QByteArray png = QByteArray::fromBase64(data.toString().toLatin1());
        // No bytes means no picture, which is a valid value; bytes that do not decode as PNG are
        // refused below.
        if (png.isEmpty()) return QVariant(QImage());
        QImage image;
        if (!image.loadFromData(png, "PNG")) return std::nullopt;
        return QVariant(image);
    }
    return std::nullopt;
}

}  // namespace

QByteArray serialise(const PropertyBag& bag) {
    QJsonArray entries;
    // Entries follow the order in which the bag lists its names.
    for (const QString& name : bag.names()) entries.append(entryOf(name, bag.ReadProperty(name)));
    return QJsonDocument(QJsonObject{{QStringLiteral("properties"), entries}}).toJson();
}

std::optional<PropertyBag> parse(const QByteArray& text) {
    // Checked before parsing; a text of exactly the maximum size is still accepted.
    if (text.size() > kMaximumSize) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) return std::nullopt;
    const QJsonValue entries = document.object().value(QStringLiteral("properties"));
    // A missing or wrongly typed list rejects the document, whereas an empty list gives a valid,
    // empty bag.
    if (!entries.isArray()) return std::nullopt;
    PropertyBag bag;
    for (const QJsonValue& item : entries.toArray()) {
        const QJsonObject entry = item.toObject();
        const QString name = entry.value(QStringLiteral("name")).toString();
        // An item that is not an object reads as an empty one, so it has no name and is skipped
        // here too.
        if (name.isEmpty()) continue;
        const auto value =
            valueOf(entry.value(QStringLiteral("type")).toString(), entry.value(QStringLiteral("value")));
        // A property whose value was refused is left out of the bag, so a reader that supplies
        // defaults sees it as not set.
        if (value) bag.WriteProperty(name, *value);
    }
    return bag;
}

bool save(const PropertyBag& bag, const QString& path, QString* error) {
    return SafeSave::write(path, serialise(bag), error);
}

std::optional<PropertyBag> load(const QString& path, QString* error) {
    // Uses the same limit as parse.
    const FileReader::Content content = FileReader::readAll(path, kMaximumSize);
    if (!content.ok()) {
        if (error)
            *error =
                QStringLiteral("The settings file \"%1\" could not be read: %2").arg(path, content.problem);
        return std::nullopt;
    }
    auto bag = parse(content.bytes);
    // The error text is written only on failure and only when the caller asked for it; on success
    // it keeps its earlier content.
    if (!bag && error) *error = QStringLiteral("\"%1\" is not a settings file").arg(path);
    return bag;
}

}  // namespace BagFile
