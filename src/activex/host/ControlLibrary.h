#pragma once

#include <QLibrary>
#include <QString>

#include "ComInterfaces.h"

// A control library loaded by path, with its four entry points. A library that lacks any of them is not
// a control library and is not kept loaded.
class ControlLibrary {
public:
    ControlLibrary() = default;
    ~ControlLibrary();
    ControlLibrary(const ControlLibrary&) = delete;
    ControlLibrary& operator=(const ControlLibrary&) = delete;

    // False with a reason in error when the file cannot be loaded or is not a control library.
    bool load(const QString& path, QString* error = nullptr);
    bool isLoaded() const { return getClassObject_ != nullptr; }
    QString path() const { return library_.fileName(); }

    comlite::HResult registerServer() const;
    comlite::HResult unregisterServer() const;
    comlite::HResult getClassObject(const QUuid& clsid, const QUuid& iid, void** object) const;
    comlite::HResult canUnloadNow() const;
    // Lets go of the library when it says no object of it is alive any more; the file itself stays
    // mapped for the rest of the process (see load).
    bool unloadIfUnused();

private:
    QLibrary library_;
    comlite::DllRegisterServerFunction register_ = nullptr;
    comlite::DllUnregisterServerFunction unregister_ = nullptr;
    comlite::DllGetClassObjectFunction getClassObject_ = nullptr;
    comlite::DllCanUnloadNowFunction canUnloadNow_ = nullptr;
};
