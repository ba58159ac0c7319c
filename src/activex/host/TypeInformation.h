#pragma once

#include <QString>
#include <QStringList>
#include <QUuid>

class RegistryStore;

// What the registry tells about a registered control class, as lines a person reads: the class and its
// type library, the library file with its version, the enumerations with their members' values, and the
// help strings of the members that have one. Nothing is read from the library itself.
class TypeInformation {
public:
    static QStringList describe(const RegistryStore& store, const QUuid& clsid);

    // A shared library's version in the platform's form: what follows ".so." in the name of the file the
    // path leads to ("4.01" for libTessel.so, a link to libTessel.so.4.01); empty without one.
    static QString fileVersion(const QString& path);
};
