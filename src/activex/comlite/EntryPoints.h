/*
 * Supplies the exported C functions through which a host registers, unregisters, creates from and
 * unloads a control library, each a thin call into ServerModule.
 */
#pragma once

#include "ServerModule.h"

// Defines a control library's four entry points over its description; a library uses it once, in the
// source that describes it:
//     COMLITE_ENTRY_POINTS(quilletServer())
#define COMLITE_EXPORT extern "C" __attribute__((visibility("default")))
// The description is an expression that is evaluated anew in each of the first three functions on
// every call, so it should be cheap and give the same answer each time; a temporary lives until
// the call returns. C linkage keeps the names plain for lookup by name, and default visibility
// exports them even when the library is built with hidden symbols.
#define COMLITE_ENTRY_POINTS(description)                                                                    \
    COMLITE_EXPORT comlite::HResult DllRegisterServer() {                                                    \
        return ServerModule::registerServer(description);                                                    \
    }                                                                                                        \
    COMLITE_EXPORT comlite::HResult DllUnregisterServer() {                                                  \
        return ServerModule::unregisterServer(description);                                                  \
    }                                                                                                        \
    COMLITE_EXPORT comlite::HResult DllGetClassObject(const QUuid* clsid, const QUuid* iid, void** object) { \
        return ServerModule::getClassObject(description, clsid, iid, object);                                \
    }                                                                                                        \
    COMLITE_EXPORT comlite::HResult DllCanUnloadNow() {                                                      \
        return ServerModule::canUnloadNow();                                                                 \
    }
