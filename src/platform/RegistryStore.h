#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

// The registry the programs and the control libraries keep their values in: keys (paths such as
// "Software\QuorvexDesign\ComPort Setup") holding named values, in one text file. Key and value names
// compare without regard to letter case, as they always have; texts are kept exactly as written.
//
// The file lives in the user's configuration folder (Solvanti/registry.txt); SOLVANTI_REGISTRY names
// another file. Every call reads the file and every change rewrites it whole through a temporary file, so
// a failed write leaves the previous content in place and is answered with false. A missing file is an
// empty registry.
//
// The file is read through FileReader: a pipe, a device or a file larger than any store is refused and
// reads as no registry at all. A file with lines that cannot be read (damaged, or bytes that are not
// UTF-8) still answers what it holds, but is never written over, since the rewrite would lose those
// lines: every change is then refused and the file stays byte for byte. problem() says which of these
// happened, naming the file.
class RegistryStore {
public:
    enum class ValueType { String, DWord, Binary };
    struct Value {
        QString name;
        ValueType type = ValueType::String;
        QString text;        // String
        quint32 number = 0;  // DWord
        QByteArray bytes;    // Binary
    };

    static constexpr const char* kComPortSetupKey = "Software\\QuorvexDesign\\ComPort Setup";
    static constexpr const char* kSerialCommKey = "Hardware\\Devicemap\\SerialComm";

    // Far beyond any real store (a hundred thousand values fill about 5 MB).
    static constexpr qint64 kLargestFile = 16 * 1024 * 1024;

    explicit RegistryStore(QString filePath = defaultPath());

    // SOLVANTI_REGISTRY, or registry.txt in the Solvanti folder of the user's configuration folder.
    static QString defaultPath();
    const QString& filePath() const { return path_; }

    // Why the last call could not read the file whole, or could not or would not write it, in words that
    // name the file; empty after a call that read and wrote what it had to.
    const QString& problem() const { return problem_; }
    // Reads the file and answers problem(): empty when the file is missing or reads whole.
    QString check() const;

    bool keyExists(const QString& key) const;
    // Creates the key (and nothing else); false when the store cannot be written. An existing key is
    // left as it is and answers true.
    bool createKey(const QString& key);
    // Whether changes can be written now: the key exists and the file can be replaced.
    bool openForWriting(const QString& key) const;

    // The values of a key in the order they were first written; nothing when the key does not exist.
    std::optional<QList<Value>> values(const QString& key) const;
    // A string value's text; nothing when the key or the value does not exist or is not a string.
    std::optional<QString> stringValue(const QString& key, const QString& name) const;
    // Writes a string value, creating the key where needed; false when the store cannot be written.
    bool setString(const QString& key, const QString& name, const QString& text);
    // Writes several string values of one key (name, text) in one rewrite of the file.
    bool setStrings(const QString& key, const QList<QPair<QString, QString>>& values);
    bool deleteValue(const QString& key, const QString& name);
    // Adds a key with these values where it is absent (an existing key is left as it is).
    bool addKeyIfAbsent(const QString& key, const QList<Value>& values);
    // Removes the named keys with their values (not their sub-keys, which are keys of their own); true
    // when none of them is left.
    bool removeKeys(const QStringList& keys);

    // The file's text form, exposed for the fuzz target and the tests: parse and write back.
    struct Key {
        QString name;
        QList<Value> values;
    };
    // firstUnreadLine, when given, gets the number (from 1) of the first line that is neither blank, a
    // comment, a key nor a value, or 0 when every line was read.
    static QList<Key> parse(const QByteArray& text, qsizetype* firstUnreadLine = nullptr);
    static QByteArray serialise(const QList<Key>& keys);

private:
    struct Loaded {
        QList<Key> keys;
        bool whole = true;  // every line was read, so the file may be written over
    };
    // nullopt when the file exists but cannot be read; problem_ says why, or which line was not read.
    std::optional<Loaded> load() const;
    // Writes the keys over the file, unless it was not read whole; false with problem_ set otherwise.
    bool save(const Loaded& loaded) const;

    QString path_;
    mutable QString problem_;
};
