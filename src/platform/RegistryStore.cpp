/*
 * Keeps named, typed values under keys in a text file and holds only the path and the last problem
 * between calls. A query loads the file and searches the result; a change loads it, edits the list
 * in memory and hands it to save(). parse() and serialise() are the two directions of the text
 * form and have to change together. The whole flag travels from load() to save() inside Loaded, so
 * a change must save the same object it loaded.
 */
#include "RegistryStore.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStandardPaths>
#include <QStringDecoder>
#include <algorithm>

#include "FileReader.h"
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
        // The two characters that readQuoted() treats specially inside a text, so they cannot
        // stand bare.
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
        // A backslash as the last character has nothing to escape, so the text is malformed.
        if (++pos >= line.size()) return std::nullopt;
        const QChar escaped = line[pos];
        if (escaped == u'u') {
            // pos is at the u and the digits are at pos + 1 to pos + 4, so pos + 4 must still be
            // inside the line.
            if (pos + 4 >= line.size()) return std::nullopt;
            bool ok = false;
            const ushort code = line.mid(pos + 1, 4).toUShort(&ok, 16);
            if (!ok) return std::nullopt;
            out += QChar(code);
            // Stops on the last digit; the loop's own step moves past it.
            pos += 4;
        } else {
            // Any other escaped character stands for itself, which covers the backslash and the
            // quote.
            out += escaped;
        }
    }
    // The line ended before a closing quote.
    return std::nullopt;
}

// Key names are written between the brackets without quoting or escapes, so a line break in one
// would split its header line in two. A closing bracket is allowed, since parse() looks for the
// last one.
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
        // A pair is folded as one code point, because its halves have no case of their own; the
        // extra step then skips the low half. A lone surrogate goes through the other branch.
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(c, name[i + 1]);
            for (QChar part : QChar::fromUcs4(QChar::toCaseFolded(code))) folded += part;
            ++i;
        } else {
            folded += c.toCaseFolded();
        }
    }
    return folded;
}

// A linear search that gives the first match or end(). The iterator points into the list passed
// in, so it must not be used after that list grows or shrinks.
template <typename List>
auto findByName(List& list, const QString& name) {
    return std::find_if(list.begin(), list.end(),
                        [&](const auto& item) { return item.name.compare(name, Qt::CaseInsensitive) == 0; });
}

}  // namespace

RegistryStore::RegistryStore(QString filePath) : path_(std::move(filePath)) {}

QString RegistryStore::defaultPath() {
    // A variable that is set but empty counts as not set.
    const QString overridden = qEnvironmentVariable("SOLVANTI_REGISTRY");
    if (!overridden.isEmpty()) return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Solvanti/registry.txt");
}

QList<RegistryStore::Key> RegistryStore::parse(const QByteArray& text, qsizetype* firstUnreadLine) {
    QList<Key> keys;
    // Where each name already stands, so that a store of many values reads in one pass.
    QHash<QString, qsizetype> keyIndex;
    // Runs parallel to keys: entry i maps the folded value names of keys[i] to their positions, so
    // both lists must be appended to together.
    QList<QHash<QString, qsizetype>> valueIndex;
    // The key that value lines belong to, or -1 while there is none. An index stays right when
    // keys grows, where a pointer might not.
    qsizetype current = -1;
    qsizetype lineNumber = 0;
    qsizetype unread = 0;
    // Only the first failing line is kept; later ones leave the number alone, and parsing goes on
    // to collect what it can.
    const auto notRead = [&] {
        if (unread == 0) unread = lineNumber;
    };
    for (const QByteArray& rawLine : text.split('\n')) {
        ++lineNumber;
        // Bytes that are not UTF-8 would come back as replacement characters.
        if (!rawLine.isValidUtf8()) notRead();
        QString line = QString::fromUtf8(rawLine);
        // Splitting at \n leaves the \r of a Windows line ending behind.
        if (line.endsWith(u'\r')) line.chop(1);
        if (line.isEmpty() || line.startsWith(u';')) continue;
        if (line.startsWith(u'[')) {
            // The last bracket closes the name, so [a]b] names the key a]b. Without one the name
            // stays empty and is refused below.
            const qsizetype close = line.lastIndexOf(u']');
            const QString name = close > 0 ? line.mid(1, close - 1) : QString();
            if (!validKeyName(name)) {
                notRead();
                // Without this, the values under a bad header would land in the key before it.
                current = -1;
                continue;
            }
            // Text after the bracket counts as unread, since a rewrite would drop it, but the key
            // itself is still used.
            if (close != line.size() - 1) notRead();
            const QString folded = foldedName(name);
            const auto found = keyIndex.constFind(folded);
            // A repeated header continues the earlier key, which keeps its first spelling and
            // place.
            if (found != keyIndex.constEnd()) {
                current = *found;
            } else {
                current = keys.size();
                keyIndex.insert(folded, current);
                keys.append(Key{name, {}});
                valueIndex.append(QHash<QString, qsizetype>());
            }
            continue;
        }
        if (current < 0) {
            notRead();
            continue;
        }
        qsizetype pos = 0;
        const std::optional<QString> name = readQuoted(line, pos);
        // readQuoted() leaves pos just past the closing quote: for "Count"=dword:0000000a that is
        // 7, where the equals sign must be.
        if (!name || pos >= line.size() || line[pos] != u'=') {
            notRead();
            continue;
        }
        ++pos;
        Value value;
        value.name = *name;
        const QString rest = line.mid(pos);
        if (rest.startsWith(u'"')) {
            qsizetype at = 0;
            const std::optional<QString> data = readQuoted(rest, at);
            // Anything after the closing quote makes the line unread.
            if (!data || at != rest.size()) {
                notRead();
                continue;
            }
            value.type = ValueType::String;
            value.text = *data;
        } else if (rest.startsWith(QLatin1String("dword:"))) {
            bool ok = false;
            const QString digits = rest.mid(6);
            // Exactly eight digits are taken, so 0000000a gives 10; any other length leaves ok
            // false and the line is unread.
            value.number = digits.size() == 8 ? digits.toUInt(&ok, 16) : 0;
            if (!ok) {
                notRead();
                continue;
            }
            value.type = ValueType::DWord;
        } else if (rest.startsWith(QLatin1String("hex:"))) {
            const QString list = rest.mid(4);
            bool ok = true;
            // An empty list is an empty binary value. Splitting it would give one empty part,
            // which would fail the two-digit check.
            if (!list.isEmpty()) {
                for (const QString& part : list.split(u',')) {
                    bool partOk = false;
                    const uint byte = part.size() == 2 ? part.toUInt(&partOk, 16) : 0;
                    // One bad part refuses the whole value: 01,ff gives two bytes, while 01,f
                    // gives none.
                    if (!partOk) ok = false;
                    value.bytes.append(char(byte));
                }
            }
            if (!ok) {
                notRead();
                continue;
            }
            value.type = ValueType::Binary;
        } else {
            notRead();
            continue;
        }
        QList<Value>& values = keys[current].values;
        QHash<QString, qsizetype>& where = valueIndex[current];
        const QString folded = foldedName(value.name);
        const auto existing = where.constFind(folded);
        if (existing != where.constEnd()) {
            // For a name given twice, the later line wins but takes the earlier one's position.
            values[*existing] = std::move(value);
        } else {
            where.insert(folded, values.size());
            values.append(std::move(value));
        }
    }
    if (firstUnreadLine) *firstUnreadLine = unread;
    return keys;
}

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
                    // Padded to the eight digits parse() insists on: 10 becomes 0000000a.
                    out += "dword:" + QByteArray::number(value.number, 16).rightJustified(8, '0');
                    break;
                case ValueType::Binary: {
                    QByteArrayList bytes;
                    // One two-digit group for each byte; no bytes at all leaves a bare hex: that
                    // parse() reads back as empty.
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

std::optional<RegistryStore::Loaded> RegistryStore::load() const {
    // Cleared first, so that a message from an earlier call does not outlive it.
    problem_.clear();
    // A missing file loads as empty and whole, which lets the first change create it.
    if (!QFileInfo::exists(path_)) return Loaded{};
    const FileReader::Content content = FileReader::readAll(path_, kLargestFile);
    if (!content.ok()) {
        problem_ =
            QStringLiteral("The registry file \"%1\" could not be read: %2").arg(path_, content.problem);
        return std::nullopt;
    }
    Loaded loaded;
    qsizetype unread = 0;
    loaded.keys = parse(content.bytes, &unread);
    if (unread > 0) {
        // The keys that were read are still returned; this flag is what makes save() refuse them.
        loaded.whole = false;
        problem_ = QStringLiteral(
                       "The registry file \"%1\" could not be read completely: line %2 is not a key, "
                       "a value or a comment. The file is not written over, so that nothing in it "
                       "is lost.")
                       .arg(path_, QString::number(unread));
    }
    return loaded;
}

bool RegistryStore::save(const Loaded& loaded) const {
    // A rewrite would lose the lines that were not read; load() has said so in problem_.
    if (!loaded.whole) return false;
    const QFileInfo info(path_);
    QString reason;
    // SafeSave needs the folder to exist, and on a first save it may not.
    if (!QDir().mkpath(info.absolutePath())) {
        reason = QStringLiteral("its folder cannot be made");
    } else if (SafeSave::write(path_, serialise(loaded.keys), &reason)) {
        return true;
    }
    problem_ = QStringLiteral("The registry file \"%1\" could not be written: %2").arg(path_, reason);
    return false;
}

QString RegistryStore::check() const {
    // Called only for its effect on problem_; the keys are dropped.
    load();
    return problem_;
}

bool RegistryStore::keyExists(const QString& key) const {
    const auto loaded = load();
    return loaded && findByName(loaded->keys, key) != loaded->keys.end();
}

bool RegistryStore::createKey(const QString& key) {
    return addKeyIfAbsent(key, {});
}

bool RegistryStore::addKeyIfAbsent(const QString& key, const QList<Value>& values) {
    if (!validKeyName(key)) return false;
    auto loaded = load();
    if (!loaded) return false;
    // Answers before save(), so an existing key causes no rewrite.
    if (findByName(loaded->keys, key) != loaded->keys.end()) return true;
    loaded->keys.append(Key{key, values});
    return save(*loaded);
}

bool RegistryStore::openForWriting(const QString& key) const {
    const auto loaded = load();
    // A partly read file is refused here because save() would refuse it later.
    if (!loaded || !loaded->whole || findByName(loaded->keys, key) == loaded->keys.end()) return false;
    // Only trying tells whether the folder takes the replacement file.
    return SafeSave::canReplace(path_);
}

std::optional<QList<RegistryStore::Value>> RegistryStore::values(const QString& key) const {
    const auto loaded = load();
    if (!loaded) return std::nullopt;
    const auto found = findByName(loaded->keys, key);
    if (found == loaded->keys.end()) return std::nullopt;
    return found->values;
}

std::optional<QString> RegistryStore::stringValue(const QString& key, const QString& name) const {
    const auto list = values(key);
    if (!list) return std::nullopt;
    const auto found = findByName(*list, name);
    // The type is checked because text is filled only for strings; a number or binary value would
    // otherwise answer with an empty text.
    if (found == list->end() || found->type != ValueType::String) return std::nullopt;
    return found->text;
}

bool RegistryStore::setString(const QString& key, const QString& name, const QString& text) {
    return setStrings(key, {{name, text}});
}

bool RegistryStore::setStrings(const QString& key, const QList<QPair<QString, QString>>& values) {
    if (!validKeyName(key)) return false;
    auto loaded = load();
    if (!loaded) return false;
    QList<Key>& keys = loaded->keys;
    auto found = findByName(keys, key);
    if (found == keys.end()) {
        keys.append(Key{key, {}});
        // Appending may move the list's storage, so the iterator is taken afresh.
        found = keys.end() - 1;
    }
    // The search runs again for each pair, so a name given twice ends with its last text. The
    // whole value is replaced, which turns a number or binary value of that name into a string.
    for (const auto& [name, text] : values) {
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
    }
    return save(*loaded);
}

bool RegistryStore::deleteValue(const QString& key, const QString& name) {
    auto loaded = load();
    if (!loaded) return false;
    const auto found = findByName(loaded->keys, key);
    // A missing key or value is already the wanted result, so it answers true and leaves the file
    // alone.
    if (found == loaded->keys.end()) return true;
    const auto existing = findByName(found->values, name);
    if (existing == found->values.end()) return true;
    found->values.erase(existing);
    return save(*loaded);
}

bool RegistryStore::removeKeys(const QStringList& names) {
    auto loaded = load();
    if (!loaded) return false;
    const qsizetype before = loaded->keys.size();
    loaded->keys.removeIf(
        [&](const Key& existing) { return names.contains(existing.name, Qt::CaseInsensitive); });
    // Nothing matched, so nothing is written and a missing file is not created.
    if (loaded->keys.size() == before) return true;
    return save(*loaded);
}
