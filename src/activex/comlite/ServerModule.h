#pragma once

#include <QString>

#include "ServerDescription.h"

// The work behind a control library's four entry points, and the count of its live objects that decides
// whether it may be unloaded. Each library links its own copy of this layer, so the count is its own.
class ServerModule {
public:
    static comlite::HResult registerServer(const ServerDescription& server);
    static comlite::HResult unregisterServer(const ServerDescription& server);
    static comlite::HResult getClassObject(const ServerDescription& server, const QUuid* clsid,
                                           const QUuid* iid, void** object);
    // S_OK when no object is alive and no host has locked the library, S_FALSE otherwise.
    static comlite::HResult canUnloadNow();

    static void objectCreated();
    static void objectDestroyed();
    static void lockServer(bool lock);

    // The file this layer was loaded from: the control library itself.
    static QString libraryPath();
};
