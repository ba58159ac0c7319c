#pragma once

#include <QList>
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
    };
    struct NamedIdentifier {
        QString name;
        QUuid id;
    };

    QString libraryName;
    QUuid typeLibrary;
    QString typeLibraryVersion = QStringLiteral("1.0");
    int locale = 0;
    QList<ControlClass> classes;
    QList<NamedIdentifier> enumerations;

    // "Library.Class", the name a host creates a control by.
    QString progId(const ControlClass& control) const { return libraryName + u'.' + control.name; }
};
