/*
 * Keeps keys of named values in a text file and maps serial devices to COM numbers. Nothing is
 * cached: a lookup goes through load and parse, and a change edits the loaded list and hands the
 * whole of it to save, which writes what serialise makes. parse and serialise must therefore agree
 * on the format, or a change to one value would lose others. Names are matched by foldedName while
 * parsing and by findByName afterwards, and both must ignore case in the same way.
 */
#include "RegistryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSerialPortInfo>
#include <QStandardPaths>
#include <algorithm>

#include "SafeSave.h"

namespace {

// The file is UTF-8 text:
//     [Software\QuorvexDesign\ComPort Setup]
//     "ASettings"="2400,n,8,2"
//     "Count"=dword:0000000a
//     "Raw"=hex:01,ff
// Names and texts are quoted; a backslash escapes \ and ", and control characters and lone surrogates
// are written as \uHHHH so that every text reads back exactly.

QByteArray quoted(const QString& text) {
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (QChar c : text) {
        const ushort code = c.unicode();
        if (c == u'\\' || c == u'"') {
            out += u'\\';
            out += c;
        } else if (code < 0x20 || code == 0x7f || c.isSurrogate()) {
            out += QStringLiteral("\\u%1").arg(code, 4, 16, QChar(u'0'));
        } else {
            out += c;
        }
    }
    out += u'"';
    return out.toUtf8();
}

// Reads a quoted text at pos (which must be at the opening quote); moves pos past the closing quote.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != u'"') return std::nullopt;
    QString out;
    for (++pos; pos < line.size(); ++pos) {
        const QChar c = line[pos];
        if (c == u'"') {
            ++pos;
            return out;
        }
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++pos >= line.size()) return std::nullopt;
        const QChar escaped = line[pos];
        if (escaped == u'u') {
            // The digits stand at pos + 1 to pos + 4, so pos + 4 must still lie inside the line.
            // Adding 4 leaves pos on the last digit, and the loop's own step moves past it.
            if (pos + 4 >= line.size()) return std::nullopt;
            bool ok = false;
            const ushort code = line.mid(pos + 1, 4).toUShort(&ok, 16);
            if (!ok) return std::nullopt;
            out += QChar(code);
            pos += 4;
        } else {
            out += escaped;
        }
    }
    return std::nullopt;
}

// Key names are written between the brackets without escapes, unlike value names, so a control
// character such as a line feed would break the header line. A closing bracket is allowed because
// parse looks for the last one on the line.
bool validKeyName(const QString& key) {
    if (key.isEmpty()) return false;
    for (QChar c : key)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return false;
    return true;
}

// A name folded the way a case-insensitive comparison folds it, code point by code point, so that two
// names compare equal exactly when their folded forms are the same: a hash key for finding names fast.
QString foldedName(const QString& name) {
    QString folded;
    folded.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            // The two halves have to be folded as one code point, since neither has a letter case
            // alone: U+10400 folds to U+10428. The extra step of i skips the low half.
            const char32_t code = QChar::surrogateToUcs4(c, name[i + 1]);
            for (QChar part : QChar::fromUcs4(QChar::toCaseFolded(code))) folded += part;
            ++i;
        } else {
            folded += c.toCaseFolded();
        }
    }
    return folded;
}

// Gives the first item with that name, or end() when there is none. The list may be const or not,
// and the iterator follows it; changing the list's size afterwards can invalidate that iterator.
template <typename List>
auto findByName(List& list, const QString& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& item) { return item.name.compare(name, Qt::CaseInsensitive) == 0; });
}

}  // namespace

RegistryStore::RegistryStore(QString filePath) : path_(std::move(filePath)) {}

QString RegistryStore::defaultPath() {
    const QString overridden = qEnvironmentVariable("SOLVANTI_REGISTRY");
    // A variable set to an empty text counts as not set.
    if (!overridden.isEmpty()) return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Solvanti/registry.txt");
}

// Reads line by line and skips what it cannot read, so one bad line costs only itself, or its
// section when it is a header. Skipped lines and comments are not in the result, and the next save
// writes the file without them.
QList<RegistryStore::Key> RegistryStore::parse(const QByteArray& text) {
    QList<Key> keys;
    // Where each name already stands, so that a store of many values reads in one pass.
    QHash<QString, qsizetype> keyIndex;
    // Runs parallel to keys: valueIndex[i] maps the folded value names of keys[i] to their places,
    // so both lists must grow together.
    QList<QHash<QString, qsizetype>> valueIndex;
    qsizetype current = -1;
    for (const QByteArray& rawLine : text.split('\n')) {
        QString line = QString::fromUtf8(rawLine);
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            const qsizetype close = line.lastIndexOf(u']');
            const QString name = close > 0 ? line.mid(1, close - 1) : QString();
            if (!validKeyName(name)) {
                // Values under an unusable header are dropped; without this they would land in the
                // key before it.
                current = -1;
                continue;
            }
            const QString folded = foldedName(name);
            const auto found = keyIndex.constFind(folded);
            if (found != keyIndex.constEnd()) {
                // A header that comes again, in whatever letter case, continues the earlier key,
                // which keeps its first spelling.
                current = *found;
            } else {
                current = keys.size();
                keyIndex.insert(folded, current);
                keys.append(Key{name, {}});
                valueIndex.append(QHash<QString, qsizetype>());
            }
            continue;
        }
        if (current < 0) continue;
        qsizetype pos = 0;
        const std::optional<QString> name = readQuoted(line, pos);
        if (!name || pos >= line.size() || line[pos] != u'=') continue;
        ++pos;
        Value value;
        value.name = *name;
        const QString rest = line.mid(pos);
        if (rest.startsWith(u'"')) {
            qsizetype at = 0;
            const std::optional<QString> data = readQuoted(rest, at);
            // Text after the closing quote makes the whole line invalid.
            if (!data || at != rest.size()) continue;
            value.type = ValueType::String;
            value.text = *data;
        } else if (rest.startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            const QString digits = rest.mid(6);
            // Exactly eight digits are needed: 0000000a gives 10, while a alone leaves ok false
            // and the line is skipped.
            value.number = digits.size() == 8 ? digits.toUInt(&ok, 16) : 0;
            if (!ok) continue;
            value.type = ValueType::DWord;
        } else if (rest.startsWith(QLatin1String("hex:"))) {
            const QString list = rest.mid(4);
            bool ok = true;
            if (!list.isEmpty()) {
                for (const QString& part : list.split(u',')) {
                    bool partOk = false;
                    const uint byte = part.size() == 2 ? part.toUInt(&partOk, 16) : 0;
                    // One bad item rejects the whole list, though the loop runs on; the bytes
                    // gathered so far go with the value. An empty list is valid and gives an empty
                    // value.
                    if (!partOk) ok = false;
                    value.bytes.append(char(byte));
                }
            }
            if (!ok) continue;
            value.type = ValueType::Binary;
        } else {
            continue;
        }
        QList<Value>& values = keys[current].values;
        QHash<QString, qsizetype>& where = valueIndex[current];
        const QString folded = foldedName(value.name);
        const auto existing = where.constFind(folded);
        if (existing != where.constEnd()) {
            // The later of two equal names wins, with its own spelling and type, but stays at the
            // place of the first.
            values[*existing] = std::move(value);
        } else {
            where.insert(folded, values.size());
            values.append(std::move(value));
        }
    }
    return keys;
}

// Keeps the order of keys and values. Numbers are padded to the eight digits parse insists on, so
// 10 is written as 0000000a.
QByteArray RegistryStore::serialise(const QList<Key>& keys) {
    QByteArray out = "; Solvanti registry: keys in brackets, one value a line.\n";
    for (const Key& key : keys) {
        out += "\n[" + key.name.toUtf8() + "]\n";
        for (const Value& value : key.values) {
            out += quoted(value.name) + '=';
            switch (value.type) {
                case ValueType::String:
                    out += quoted(value.text);
                    break;
                case ValueType::DWord:
                    out += "dword:" + QByteArray::number(value.number, 16).rightJustified(8, '0');
                    break;
                case ValueType::Binary: {
                    QByteArrayList bytes;
                    for (char byte : value.bytes) bytes.append(QByteArray(1, byte).toHex());
                    out += "hex:" + bytes.join(',');
                    break;
                }
            }
            out += '\n';
        }
    }
    return out;
}

std::optional<QList<RegistryStore::Key>> RegistryStore::load() const {
    QFile file(path_);
    // An empty list, not nullopt, lets the first change create the file; callers that change the
    // store stop at nullopt.
    if (!file.exists()) return QList<Key>{};
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return parse(file.readAll());
}

bool RegistryStore::save(const QList<Key>& keys) const {
    const QFileInfo info(path_);
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(info.absolutePath())) return false;
    return SafeSave::write(path_, serialise(keys));
}

// A store that cannot be read answers false, the same as an absent key.
bool RegistryStore::keyExists(const QString& key) const {
    const auto keys = load();
    return keys && findByName(*keys, key) != keys->end();
}

bool RegistryStore::createKey(const QString& key) {
    if (!validKeyName(key)) return false;
    auto keys = load();
    if (!keys) return false;
    // The store is written only when the key is new.
    if (findByName(*keys, key) != keys->end()) return true;
    keys->append(Key{key, {}});
    return save(*keys);
}

bool RegistryStore::openForWriting(const QString& key) const {
    if (!keyExists(key)) return false;
    // Only trying tells whether the folder takes the replacement file.
    return SafeSave::canReplace(path_);
}

std::optional<QList<RegistryStore::Value>> RegistryStore::values(const QString& key) const {
    const auto keys = load();
    if (!keys) return std::nullopt;
    const auto found = findByName(*keys, key);
    if (found == keys->end()) return std::nullopt;
    return found->values;
}

std::optional<QString> RegistryStore::stringValue(const QString& key, const QString& name) const {
    const auto list = values(key);
    if (!list) return std::nullopt;
    const auto found = findByName(*list, name);
    if (found == list->end() || found->type != ValueType::String) return std::nullopt;
    return found->text;
}

bool RegistryStore::setString(const QString& key, const QString& name, const QString& text) {
    if (!validKeyName(key)) return false;
    auto keys = load();
    if (!keys) return false;
    auto found = findByName(*keys, key);
    if (found == keys->end()) {
        keys->append(Key{key, {}});
        // append may move the list's storage, so the iterator is taken anew.
        found = keys->end() - 1;
    }
    // Starts from a fresh Value, whose type is String, so an existing number or binary value of
    // this name becomes a string and its old data goes.
    Value value;
    value.name = name;
    value.text = text;
    auto existing = findByName(found->values, name);
    if (existing == found->values.end()) {
        found->values.append(value);
    } else {
        value.name = existing->name;  // a value keeps the spelling it was first written with
        *existing = value;
    }
    return save(*keys);
}

// A key or value that is not there counts as deleted and nothing is written. The key itself stays,
// even when its last value goes.
bool RegistryStore::deleteValue(const QString& key, const QString& name) {
    auto keys = load();
    if (!keys) return false;
    const auto found = findByName(*keys, key);
    if (found == keys->end()) return true;
    const auto existing = findByName(found->values, name);
    if (existing == found->values.end()) return true;
    found->values.erase(existing);
    return save(*keys);
}

QList<RegistryStore::Value> RegistryStore::serialPorts() {
    // A stored key is answered as it stands, even when empty, and the machine's ports are not
    // looked at.
    if (const auto stored = values(QString::fromLatin1(kSerialCommKey))) return *stored;
    const QList<Value> machine = machineSerialPorts();
    // values gives nothing for an absent key and for an unreadable file alike. Loading again tells
    // them apart, so the key is added only to a store that could be read.
    auto keys = load();
    if (keys) {
        keys->append(Key{QString::fromLatin1(kSerialCommKey), machine});
        save(*keys);  // a store that cannot be written still answers the machine's ports
    }
    return machine;
}

// Compares the whole text, so COM1 does not match COM10, and the first match wins. The call can
// write the store, because serialPorts may fill in the device map.
QString RegistryStore::devicePathForPort(int number) {
    const QString wanted = QStringLiteral("COM%1").arg(number);
    for (const Value& value : serialPorts())
        if (value.type == ValueType::String && value.text.compare(wanted, Qt::CaseInsensitive) == 0)
            return value.name;
    return QString();
}

QList<RegistryStore::Value> RegistryStore::machineSerialPorts() {
    QList<std::pair<int, Value>> found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const int number = comNumberForDevice(info.portName());
        if (number == 0) continue;
        Value value;
        value.name = info.systemLocation();
        value.text = QStringLiteral("COM%1").arg(number);
        found.append({number, value});
    }
    // Sorting by number puts COM2 before COM10, which sorting by text would not.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Value> ports;
    for (const auto& entry : found) ports.append(entry.second);
    return ports;
}

// Takes a bare name or a full path: /dev/ttyUSB2 gives 35. The number may have one to three
// digits. The ranges stay apart while k is at most 31, with ttyS31 at 32 and ttyUSB31 at 64.
int RegistryStore::comNumberForDevice(const QString& deviceName) {
    static const QRegularExpression pattern(QStringLiteral("^(?:.*/)?tty(S|USB|ACM)(\\d{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(deviceName);
    if (!match.hasMatch()) return 0;
    const int k = match.captured(2).toInt();
    const QString kind = match.captured(1);
    if (kind == QLatin1String("S")) return k + 1;
    if (kind == QLatin1String("USB")) return k + 33;
    return k + 65;
}
