#pragma once

#include <QWidget>
#include <QtTest>

#include "ControlHost.h"
#include "TestRegistry.h"

// One control created the way a container creates it: its library loaded from the built program folder
// and registered in a private registry, the control made from its registered name, placed on a window of
// its own and shown. running chooses between the program running and its window being designed.
struct HostRig {
    static QString libraryPath(const QString& library) {
        return qEnvironmentVariable("SOLVANTI_BUILT_PROGRAM_DIR") + QStringLiteral("/lib%1.so").arg(library);
    }

    HostRig(const QString& library, const QString& progId, bool running = true, QSize size = QSize()) {
        QString error;
        if (!host.loadLibrary(libraryPath(library), &error)) qFatal("%s", qPrintable(error));
        if (host.registerLibrary() != comlite::S_OK) qFatal("%s did not register", qPrintable(library));
        if (!host.createControl(progId, &error)) qFatal("%s", qPrintable(error));
        host.setUserMode(running);
        window.resize(400, 300);
        control = host.place(&window, QPoint(0, 0));
        if (size.isValid()) control->resize(size);
        window.show();
    }

    template <typename T = QWidget>
    T* part(const QString& name) const {
        T* found = control->findChild<T*>(name);
        if (!found) qFatal("no part %s", qPrintable(name));
        return found;
    }
    QImage image() const { return control->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QList<int> eventIds() const {
        QList<int> ids;
        for (const auto& event : host.site().events) ids.append(event.id);
        return ids;
    }

    TestRegistry registry;
    QWidget window;
    mutable ControlHost host;  // released before the window goes
    QWidget* control = nullptr;
};
