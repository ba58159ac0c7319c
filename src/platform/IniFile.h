#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// A profile file: "[section]" headers followed by "key=value" lines, kept as the program's options always
// were. Section and key names are matched without regard to letter case or surrounding blanks, the first
// matching section and the first matching key in it win, and a value loses its surrounding blanks and one
// pair of enclosing quotes. Text is Latin-1, byte for byte.
class IniFile {
public:
    explicit IniFile(QString path) : path_(std::move(path)) {}

    const QString& path() const { return path_; }

    // The value of key in section, or defaultValue when the file, the section or the key is missing (or
    // the file is no plain file, or larger than any settings file: FileReader). The answer is cut to
    // bufferSize - 1 characters, as callers that read into a fixed buffer expect.
    QString readString(const QString& section, const QString& key, const QString& defaultValue,
                       int bufferSize) const;

    // Sets key in section, creating the file, the section and the key as needed; every other line stays
    // as it was, byte for byte. The file is replaced in one step (a temporary file renamed over it), so a
    // failure (a full disk included) leaves the old content. False when the file could not be read or
    // written.
    bool writeString(const QString& section, const QString& key, const QString& value) const;

    // The same rules on content already in memory.
    static std::optional<QString> lookup(const QByteArray& content, const QString& section,
                                         const QString& key);
    static QByteArray withValue(const QByteArray& content, const QString& section, const QString& key,
                                const QString& value);

private:
    QString path_;
};
