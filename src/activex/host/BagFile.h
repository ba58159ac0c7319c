#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "PropertyBag.h"

// A control's design settings on disk, so that a user of the host can keep a control's settings and
// load them into a new instance: a JSON document with one entry per setting, its type named, pictures
// as PNG in base64 and fonts in Qt's text form. Reading takes only well-formed entries of known types
// and refuses a document larger than a settings file can sensibly be.
namespace BagFile {

constexpr qint64 kMaximumSize = 16 * 1024 * 1024;

QByteArray serialise(const PropertyBag& bag);
// Nothing when the text is not a settings document.
std::optional<PropertyBag> parse(const QByteArray& text);

bool save(const PropertyBag& bag, const QString& path, QString* error = nullptr);
std::optional<PropertyBag> load(const QString& path, QString* error = nullptr);

}  // namespace BagFile
