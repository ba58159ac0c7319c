/*
 * Turns registry entries of one control class into readable lines. describe() starts at the class
 * key, takes the type library's identifier and version from it, and builds from these the library
 * key under which enumerations and help strings are looked up. An entry that is absent shows as
 * empty text or adds no line; only an absent class key ends the report early.
 */
#include "TypeInformation.h"

#include <QFileInfo>

#include "RegistryStore.h"
#include "ServerRegistration.h"

namespace {

QString classesKey(const QString& path) {
    return QString::fromLatin1(ServerRegistration::kClassesRoot) + u'\\' + path;
}

// A value that cannot be read becomes an empty string, so describe() can build its lines without
// testing each lookup.
QString text(const RegistryStore& store, const QString& key, const QString& name = QString()) {
    return store.stringValue(key, name).value_or(QString());
}

}  // namespace

QString TypeInformation::fileVersion(const QString& path) {
    // The canonical path follows links to the real file and is empty when the file does not exist,
    // which then gives an empty version.
    const QString name = QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
    const qsizetype at = name.lastIndexOf(QStringLiteral(".so."));
    // The four skipped characters are ".so." itself: in libTessel.so.4.01 it is found at 9, and
    // the version starts at 13.
    return at < 0 ? QString() : name.mid(at + 4);
}

QStringList TypeInformation::describe(const RegistryStore& store, const QUuid& clsid) {
    QStringList lines;
    const QString classKey = classesKey(QStringLiteral("CLSID\\") + ServerRegistration::braced(clsid));
    if (!store.keyExists(classKey))
        return {QStringLiteral("The class %1 is not registered").arg(clsid.toString())};
    const QString library = text(store, classKey + QStringLiteral("\\TypeLib"));
    const QString version = text(store, classKey + QStringLiteral("\\Version"));
    const QString libraryKey = ServerRegistration::typeLibraryKey(QUuid(library), version);
    lines << QStringLiteral("Class %1 %2, type library %3 %4 %5")
                 .arg(text(store, classKey), ServerRegistration::braced(clsid), text(store, libraryKey),
                      version, library);

    const QString path = text(store, classKey + QStringLiteral("\\InprocServer32"));
    const QString fileVersion = TypeInformation::fileVersion(path);
    lines << (fileVersion.isEmpty() ? QStringLiteral("File %1").arg(path)
                                    : QStringLiteral("File %1, version %2").arg(path, fileVersion));

    const QString enumerationsKey = libraryKey + QStringLiteral("\\Enumerations");
    for (const RegistryStore::Value& enumeration :
         store.values(enumerationsKey).value_or(QList<RegistryStore::Value>{})) {
        QStringList members;
        // An enumeration's name is also the name of the subkey that holds its members.
        for (const RegistryStore::Value& member :
             store.values(enumerationsKey + u'\\' + enumeration.name).value_or(QList<RegistryStore::Value>{}))
            members << member.name + QStringLiteral(" = ") + member.text;
        const QString named =
            enumeration.text.isEmpty() ? enumeration.name : enumeration.name + u' ' + enumeration.text;
        lines << QStringLiteral("Enumeration %1: %2").arg(named, members.join(QStringLiteral(", ")));
    }
    for (const RegistryStore::Value& help :
         store.values(libraryKey + QStringLiteral("\\HelpStrings")).value_or(QList<RegistryStore::Value>{}))
        lines << QStringLiteral("Help %1: \"%2\"").arg(help.name, help.text);
    return lines;
}
