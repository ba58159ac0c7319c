/*
 * Translates a server description into registry keys and values, and back into the list of keys to
 * remove. Registering writes the classes first, then the type library with its enumerations and
 * help strings, and stops writing at the first failure. Removal does not look at what was written
 * but rebuilds the key names from the same description, so keysOf and registerServer must name the
 * same places.
 */
#include "ServerRegistration.h"

#include "RegistryStore.h"

namespace {

QString key(const QString& path) {
    return QString::fromLatin1(ServerRegistration::kClassesRoot) + u'\\' + path;
}

// Base 16 without prefix or padding: locale 1033 gives "409" and 0 gives "0".
QString localeFolder(const ServerDescription& server) {
    return QString::number(server.locale, 16);
}

QString libraryKeyOf(const ServerDescription& server) {
    return ServerRegistration::typeLibraryKey(server.typeLibrary, server.typeLibraryVersion);
}

// Lets keysOf list the HelpStrings key under the same condition that makes registerServer write
// it.
bool hasHelpStrings(const ServerDescription& server) {
    for (const auto& control : server.classes)
        if (!control.helpStrings.isEmpty()) return true;
    return false;
}

}  // namespace

QString ServerRegistration::typeLibraryKey(const QUuid& library, const QString& version) {
    // Both places are filled in one pass, so a percent sign in the version is not taken for
    // another place marker.
    return key(QStringLiteral("TypeLib\\%1\\%2").arg(braced(library), version));
}

// A key added to registerServer must be added here as well, or unregistering leaves it behind. One
// class without enumerations or help strings gives 15 keys: six under its CLSID, two for its
// ProgID, four for its two interfaces and three for the library.
QStringList ServerRegistration::keysOf(const ServerDescription& server) {
    QStringList keys;
    for (const auto& control : server.classes) {
        const QString classKey = key(QStringLiteral("CLSID\\") + braced(control.clsid));
        keys << classKey << classKey + QStringLiteral("\\InprocServer32")
             << classKey + QStringLiteral("\\ProgID") << classKey + QStringLiteral("\\TypeLib")
             << classKey + QStringLiteral("\\Version") << classKey + QStringLiteral("\\Control");
        keys << key(server.progId(control)) << key(server.progId(control) + QStringLiteral("\\CLSID"));
        for (const QUuid& interface : {control.defaultInterface, control.eventInterface}) {
            const QString interfaceKey = key(QStringLiteral("Interface\\") + braced(interface));
            keys << interfaceKey << interfaceKey + QStringLiteral("\\TypeLib");
        }
    }
    const QString library = libraryKeyOf(server);
    keys << library << library + u'\\' + localeFolder(server)
         << library + u'\\' + localeFolder(server) + QStringLiteral("\\linux64");
    // The parent key is listed once, ahead of the loop that adds one child for each enumeration,
    // which keeps parents before children.
    if (!server.enumerations.isEmpty()) keys << library + QStringLiteral("\\Enumerations");
    for (const auto& enumeration : server.enumerations)
        keys << library + QStringLiteral("\\Enumerations\\") + enumeration.name;
    if (hasHelpStrings(server)) keys << library + QStringLiteral("\\HelpStrings");
    return keys;
}

bool ServerRegistration::registerServer(RegistryStore& store, const ServerDescription& server,
                                        const QString& libraryPath) {
    bool ok = true;
    auto set = [&](const QString& path, const QString& name, const QString& text) {
        // Once ok is false, the short circuit skips every later write, so the result tells whether
        // all of them succeeded. Keys written before the failure stay; nothing is rolled back
        // here.
        ok = ok && store.setString(path, name, text);
    };
    const QString version = server.typeLibraryVersion;
    for (const auto& control : server.classes) {
        const QString classKey = key(QStringLiteral("CLSID\\") + braced(control.clsid));
        set(classKey, QString(), control.name);
        set(classKey + QStringLiteral("\\InprocServer32"), QString(), libraryPath);
        set(classKey + QStringLiteral("\\InprocServer32"), QStringLiteral("ThreadingModel"),
            QStringLiteral("Apartment"));
        set(classKey + QStringLiteral("\\ProgID"), QString(), server.progId(control));
        set(classKey + QStringLiteral("\\TypeLib"), QString(), braced(server.typeLibrary));
        set(classKey + QStringLiteral("\\Version"), QString(), version);
        // This key carries no value, its presence is the mark, so it is created directly and not
        // through set.
        ok = ok && store.createKey(classKey + QStringLiteral("\\Control"));
        set(key(server.progId(control)), QString(), control.name);
        set(key(server.progId(control) + QStringLiteral("\\CLSID")), QString(), braced(control.clsid));
        // Both interfaces get the same entries, each pointing to the type library by identifier
        // and version.
        const QList<QPair<QUuid, QString>> interfaces = {
            {control.defaultInterface, control.defaultInterfaceName},
            {control.eventInterface, control.eventInterfaceName}};
        for (const auto& [id, name] : interfaces) {
            const QString interfaceKey = key(QStringLiteral("Interface\\") + braced(id));
            set(interfaceKey, QString(), name);
            set(interfaceKey + QStringLiteral("\\TypeLib"), QString(), braced(server.typeLibrary));
            set(interfaceKey + QStringLiteral("\\TypeLib"), QStringLiteral("Version"), version);
        }
    }
    const QString library = libraryKeyOf(server);
    set(library, QString(), server.libraryName);
    // The locale key holds no value of its own; the path goes one level below, under the
    // platform's name.
    ok = ok && store.createKey(library + u'\\' + localeFolder(server));
    set(library + u'\\' + localeFolder(server) + QStringLiteral("\\linux64"), QString(), libraryPath);
    // Each key's values go in one write: registering rewrites the whole store for every call.
    auto setAll = [&](const QString& path, const QList<QPair<QString, QString>>& values) {
        // An empty list writes nothing and leaves ok as it was, so a library without enumerations
        // or help strings gets no empty key for them.
        ok = ok && (values.isEmpty() || store.setStrings(path, values));
    };
    QList<QPair<QString, QString>> enumerations;
    // A null identifier is stored as empty text, so the enumeration's name is still recorded.
    for (const auto& enumeration : server.enumerations)
        enumerations.append({enumeration.name, enumeration.id.isNull() ? QString() : braced(enumeration.id)});
    setAll(library + QStringLiteral("\\Enumerations"), enumerations);
    for (const auto& enumeration : server.enumerations) {
        QList<QPair<QString, QString>> members;
        for (const auto& [member, number] : enumeration.members)
            members.append({member, QString::number(number)});
        setAll(library + QStringLiteral("\\Enumerations\\") + enumeration.name, members);
    }
    // The help strings of all classes share one key, so each name is prefixed with its default
    // interface; two classes with a member of the same name then do not overwrite each other.
    QList<QPair<QString, QString>> helpStrings;
    for (const auto& control : server.classes)
        for (const auto& [member, text] : control.helpStrings)
            helpStrings.append({control.defaultInterfaceName + u'.' + member, text});
    setAll(library + QStringLiteral("\\HelpStrings"), helpStrings);
    return ok;
}

bool ServerRegistration::unregisterServer(RegistryStore& store, const ServerDescription& server) {
    // Passes on the store's answer; the keys arrive with parents ahead of their children.
    return store.removeKeys(keysOf(server));
}
