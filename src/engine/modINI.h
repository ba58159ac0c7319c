#pragma once

#include <QString>

// The program's access to its INI file.
namespace modINI {

// The length of the buffer a value is read into: values come back with at most 49 characters.
constexpr int kReadBufferSize = 50;

// Writes value under key in section of file; False when the file could not be written.
bool WriteINI(const QString& file, const QString& section, const QString& key, const QString& value);
// The value under key in section of file, cut to 49 characters; defaultValue when the file, the section
// or the key is missing.
QString ReadINI(const QString& file, const QString& section, const QString& key, const QString& defaultValue);

}  // namespace modINI
