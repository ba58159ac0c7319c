/*
 * Reads and writes single INI values through an IniFile made for each call, so this layer keeps no
 * state between calls.
 */
#include "modINI.h"

#include "IniFile.h"

namespace modINI {

bool WriteINI(const QString& file, const QString& section, const QString& key, const QString& value) {
    return IniFile(file).writeString(section, key, value);
}

QString ReadINI(const QString& file, const QString& section, const QString& key,
                const QString& defaultValue) {
    return IniFile(file).readString(section, key, defaultValue, kReadBufferSize);
}

}  // namespace modINI
