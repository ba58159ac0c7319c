// The INI file is a text file anyone can edit: any bytes must read without a crash, and setting one key
// must make that key read back as written while every other key reads as before.
//
// Input: section, key, value, another section and another key, each ended by a NUL byte, then the file.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "IniFile.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

QString latin1(const QByteArray& bytes) {
    return QString::fromLatin1(bytes);
}

bool hasLineBreak(const QByteArray& text) {
    return text.contains('\r') || text.contains('\n');
}

// Names and values the program writes: one line each, a key without "=" that cannot pass for a section
// header, a section name without "]", a value without surrounding blanks or enclosing quotes.
bool writable(const QByteArray& section, const QByteArray& key, const QByteArray& value) {
    const QByteArray trimmedKey = key.trimmed();
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return false;
    if (section.contains(']') || key.contains('=') || trimmedKey.isEmpty() || trimmedKey.startsWith('['))
        return false;
    if (value != value.trimmed()) return false;
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> fields;
    qsizetype start = 0;
    while (fields.size() < 5) {
        const qsizetype end = input.indexOf('\0', start);
        if (end < 0) break;
        fields.append(input.mid(start, end - start));
        start = end + 1;
    }
    while (fields.size() < 5) fields.append(QByteArrayLiteral("Solvanti"));
    const QByteArray content = input.mid(start);
    const QString section = latin1(fields[0]), key = latin1(fields[1]), value = latin1(fields[2]);
    const QString otherSection = latin1(fields[3]), otherKey = latin1(fields[4]);

    const std::optional<QString> before = IniFile::lookup(content, otherSection, otherKey);
    IniFile::lookup(content, section, key);
    const QByteArray written = IniFile::withValue(content, section, key, value);

    if (!writable(fields[0], fields[1], fields[2])) return 0;
    check(IniFile::lookup(written, section, key) == std::optional<QString>(value));
    // Writing again what is there changes nothing.
    check(IniFile::withValue(written, section, key, value) == written);
    // Other lines stay byte for byte: what the write took out of the file lies within one line.
    qsizetype prefix = 0;
    while (prefix < content.size() && prefix < written.size() && content[prefix] == written[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < content.size() - prefix && suffix < written.size() - prefix &&
           content[content.size() - 1 - suffix] == written[written.size() - 1 - suffix])
        ++suffix;
    check(!hasLineBreak(content.mid(prefix, content.size() - prefix - suffix)));
    const bool sameEntry =
        latin1(fields[0].trimmed()).compare(latin1(fields[3].trimmed()), Qt::CaseInsensitive) == 0 &&
        latin1(fields[1].trimmed()).compare(latin1(fields[4].trimmed()), Qt::CaseInsensitive) == 0;
    if (!sameEntry) check(IniFile::lookup(written, otherSection, otherKey) == before);
    return 0;
}
