#pragma once

#include <QString>
#include <QStringList>

#include "ServerDescription.h"

class RegistryStore;

// The registry entries of a control library, under "Software\Classes" of the registry store:
//   CLSID\{class}                  = class name, with InprocServer32 (the library's path and its
//                                    threading model), ProgID, TypeLib, Version and Control
//   <Library>.<Class>              = class name, with CLSID
//   TypeLib\{library}\<version>    = library name, with <locale in hex>\linux64 (the path),
//                                    Enumerations (name = identifier, empty where it has none),
//                                    Enumerations\<name> (member = value as decimal text) and
//                                    HelpStrings (<interface>.<member> = help string)
//   Interface\{interface}          = interface name, with TypeLib (identifier and Version)
// Removing takes out exactly these keys, so other libraries' entries stay.
class ServerRegistration {
public:
    static constexpr const char* kClassesRoot = "Software\\Classes";

    static bool registerServer(RegistryStore& store, const ServerDescription& server,
                               const QString& libraryPath);
    static bool unregisterServer(RegistryStore& store, const ServerDescription& server);

    // Every key the library writes, parents before children.
    static QStringList keysOf(const ServerDescription& server);
    static QString braced(const QUuid& id) { return id.toString(QUuid::WithBraces).toUpper(); }
    // "TypeLib\{library}\<version>" under the classes root.
    static QString typeLibraryKey(const QUuid& library, const QString& version);
};
