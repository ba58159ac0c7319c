/*
 * Serves a library's entry points: registration goes to ServerRegistration with a RegistryStore,
 * and creation goes through a ClassFactory made for the requested class. Two counters shared by
 * the whole library, live objects and host locks, decide whether it may be unloaded.
 */
#include "ServerModule.h"

#include <dlfcn.h>

#include <QFileInfo>

#include "ClassFactory.h"
#include "RegistryStore.h"
#include "ServerRegistration.h"

using namespace comlite;

namespace {
// One user-interface thread calls the controls, so plain counters are enough.
int liveObjects = 0;
int locks = 0;
}  // namespace

HResult ServerModule::registerServer(const ServerDescription& server) {
    const QString path = libraryPath();
    // Without a path there is nothing to load the classes from, so no key is written.
    if (path.isEmpty()) return SELFREG_E_CLASS;
    RegistryStore store;
    return ServerRegistration::registerServer(store, server, path) ? S_OK : SELFREG_E_CLASS;
}

HResult ServerModule::unregisterServer(const ServerDescription& server) {
    RegistryStore store;
    return ServerRegistration::unregisterServer(store, server) ? S_OK : SELFREG_E_CLASS;
}

HResult ServerModule::getClassObject(const ServerDescription& server, const QUuid* clsid, const QUuid* iid,
                                     void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (!clsid || !iid) return E_INVALIDARG;
    for (const auto& control : server.classes) {
        if (control.clsid != *clsid) continue;
        auto* factory = new ClassFactory(control);
        const HResult result = factory->QueryInterface(*iid, object);
        // Gives up this function's own reference; after a successful query the caller's reference
        // keeps the factory alive.
        factory->Release();
        return result;
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HResult ServerModule::canUnloadNow() {
    return liveObjects == 0 && locks == 0 ? S_OK : S_FALSE;
}

void ServerModule::objectCreated() {
    ++liveObjects;
}

void ServerModule::objectDestroyed() {
    --liveObjects;
}

void ServerModule::lockServer(bool lock) {
    // An unlock without a lock is ignored; a count of -1 would keep canUnloadNow from ever
    // matching zero.
    if (lock)
        ++locks;
    else if (locks > 0)
        --locks;
}

QString ServerModule::libraryPath() {
    Dl_info info{};
    // Looking up the address of a function in this layer finds the file that contains it, which is
    // the library and not the host program.
    if (dladdr(reinterpret_cast<void*>(&ServerModule::libraryPath), &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}
