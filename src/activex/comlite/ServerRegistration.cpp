#include "ServerRegistration.h"

#include "RegistryStore.h"

namespace {

QString key(const QString& path) {
    return QString::fromLatin1(ServerRegistration::kClassesRoot) + u'\\' + path;
}

QString localeFolder(const ServerDescription& server) {
    return QString::number(server.locale, 16);
}

QString typeLibraryKey(const ServerDescription& server) {
    return key(QStringLiteral("TypeLib\\%1\\%2")
                   .arg(ServerRegistration::braced(server.typeLibrary), server.typeLibraryVersion));
}

}  // namespace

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
    const QString library = typeLibraryKey(server);
    keys << library << library + u'\\' + localeFolder(server)
         << library + u'\\' + localeFolder(server) + QStringLiteral("\\linux64");
    if (!server.enumerations.isEmpty()) keys << library + QStringLiteral("\\Enumerations");
    return keys;
}

bool ServerRegistration::registerServer(RegistryStore& store, const ServerDescription& server,
                                        const QString& libraryPath) {
    bool ok = true;
    auto set = [&](const QString& path, const QString& name, const QString& text) {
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
        ok = ok && store.createKey(classKey + QStringLiteral("\\Control"));
        set(key(server.progId(control)), QString(), control.name);
        set(key(server.progId(control) + QStringLiteral("\\CLSID")), QString(), braced(control.clsid));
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
    const QString library = typeLibraryKey(server);
    set(library, QString(), server.libraryName);
    ok = ok && store.createKey(library + u'\\' + localeFolder(server));
    set(library + u'\\' + localeFolder(server) + QStringLiteral("\\linux64"), QString(), libraryPath);
    for (const auto& enumeration : server.enumerations)
        set(library + QStringLiteral("\\Enumerations"), enumeration.name, braced(enumeration.id));
    return ok;
}

bool ServerRegistration::unregisterServer(RegistryStore& store, const ServerDescription& server) {
    return store.removeKeys(keysOf(server));
}
