/*
 * Loads a shared library and resolves the four entry points through which it registers itself,
 * hands out class objects and says whether it is still in use. The object counts as loaded only
 * while those pointers are set, so they are set and cleared together. Calls made without a library
 * return a fixed result instead of following a null pointer.
 */
#include "ControlLibrary.h"

using namespace comlite;

ControlLibrary::~ControlLibrary() {
    unloadIfUnused();
}

bool ControlLibrary::load(const QString& path, QString* error) {
    if (isLoaded()) unloadIfUnused();
    library_.setFileName(path);
    // A library stays mapped once loaded: its texts and types end up in Qt's process-wide caches (the
    // font cache keeps the family names its controls used), which would point into unmapped memory.
    library_.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library_.load()) {
        if (error) *error = library_.errorString();
        return false;
    }
    register_ = reinterpret_cast<DllRegisterServerFunction>(library_.resolve("DllRegisterServer"));
    unregister_ = reinterpret_cast<DllUnregisterServerFunction>(library_.resolve("DllUnregisterServer"));
    getClassObject_ = reinterpret_cast<DllGetClassObjectFunction>(library_.resolve("DllGetClassObject"));
    canUnloadNow_ = reinterpret_cast<DllCanUnloadNowFunction>(library_.resolve("DllCanUnloadNow"));
    // All four or none: clearing the pointers makes isLoaded, which looks at one of them, answer
    // false after a partial match.
    if (!register_ || !unregister_ || !getClassObject_ || !canUnloadNow_) {
        if (error)
            *error = QStringLiteral("%1 is not a control library: an entry point is missing").arg(path);
        register_ = nullptr, unregister_ = nullptr, getClassObject_ = nullptr, canUnloadNow_ = nullptr;
        library_.unload();
        return false;
    }
    return true;
}

HResult ControlLibrary::registerServer() const {
    return register_ ? register_() : E_UNEXPECTED;
}

HResult ControlLibrary::unregisterServer() const {
    return unregister_ ? unregister_() : E_UNEXPECTED;
}

HResult ControlLibrary::getClassObject(const QUuid& clsid, const QUuid& iid, void** object) const {
    return getClassObject_ ? getClassObject_(&clsid, &iid, object) : E_UNEXPECTED;
}

// With nothing loaded there is nothing in use, hence S_OK.
HResult ControlLibrary::canUnloadNow() const {
    return canUnloadNow_ ? canUnloadNow_() : S_OK;
}

// True also when nothing was loaded. False from the in-use check leaves the pointers set, so the
// library can still be called and asked again later.
bool ControlLibrary::unloadIfUnused() {
    if (!isLoaded()) return true;
    if (canUnloadNow() != S_OK) return false;
    register_ = nullptr, unregister_ = nullptr, getClassObject_ = nullptr, canUnloadNow_ = nullptr;
    return library_.unload();
}
