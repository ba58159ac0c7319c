#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUuid>
#include <functional>

#include "ComInterfaces.h"

// What one control library is: its type library, the control classes it can create and the identifiers
// it registers. The library's entry points hand this to ServerModule.
struct ServerDescription {
    struct ControlClass {
        QString name;
        QUuid clsid;
        QString defaultInterfaceName;
        QUuid defaultInterface;
        QString eventInterfaceName;
        QUuid eventInterface;
        // A new instance with one reference.
        std::function<comlite::IUnknown*()> create;
        // Help strings of members of the default interface, by member name, in the language they are
        // written in.
        QList<QPair<QString, QString>> helpStrings;
    };
    struct Enumeration {
        QString name;
        // Null where the library gives the enumeration no identifier.
        QUuid id;
        // Member names and values, in declaration order.
        QList<QPair<QString, int>> members;
    };

    QString libraryName;
    QUuid typeLibrary;
    QString typeLibraryVersion = QStringLiteral("1.0");
    int locale = 0;
    QList<ControlClass> classes;
    QList<Enumeration> enumerations;

    // "Library.Class", the name a host creates a control by.
    QString progId(const ControlClass& control) const { return libraryName + u'.' + control.name; }
};
