// The registry store's file is text anyone can edit: any bytes must read without a crash, what is
// written must read back whole as the same keys and values, and any name and text stored must read back
// exactly.
//
// Input: a value name and a text, each ended by a NUL byte, then the file.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "RegistryStore.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nameEnd = input.indexOf('\0');
    const qsizetype textEnd = nameEnd < 0 ? -1 : input.indexOf('\0', nameEnd + 1);
    const QString name = QString::fromUtf8(nameEnd < 0 ? QByteArray("v") : input.left(nameEnd));
    const QString text =
        QString::fromUtf8(textEnd < 0 ? QByteArray() : input.mid(nameEnd + 1, textEnd - nameEnd - 1));
    const QByteArray file = textEnd < 0 ? input : input.mid(textEnd + 1);

    QList<RegistryStore::Key> keys = RegistryStore::parse(file);
    const QByteArray written = RegistryStore::serialise(keys);
    // What the store writes it reads whole, or it would refuse to write over its own file.
    qsizetype unread = -1;
    check(RegistryStore::serialise(RegistryStore::parse(written, &unread)) == written);
    check(unread == 0);

    // A value added to a key of the file (or a new key) reads back exactly.
    if (keys.isEmpty()) keys.append({QStringLiteral("Software\\Test"), {}});
    RegistryStore::Key& key = keys.first();
    for (qsizetype k = key.values.size() - 1; k >= 0; --k)
        if (key.values[k].name.compare(name, Qt::CaseInsensitive) == 0) key.values.removeAt(k);
    RegistryStore::Value value;
    value.name = name;
    value.text = text;
    key.values.append(value);
    const QList<RegistryStore::Key> again = RegistryStore::parse(RegistryStore::serialise(keys), &unread);
    check(!again.isEmpty() && unread == 0);
    const RegistryStore::Key* found = nullptr;
    for (const RegistryStore::Key& candidate : again)
        if (candidate.name.compare(key.name, Qt::CaseInsensitive) == 0) found = &candidate;
    check(found != nullptr);
    bool seen = false;
    for (const RegistryStore::Value& stored : found->values)
        if (stored.name == name) {
            check(stored.type == RegistryStore::ValueType::String && stored.text == text);
            seen = true;
        }
    check(seen);
    return 0;
}
