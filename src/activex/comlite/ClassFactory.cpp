/*
 * Hands out instances of one control class on request, while the factory's own life hangs on a
 * reference count that starts at one for whoever made it.
 */
#include "ClassFactory.h"

#include "ServerModule.h"

using namespace comlite;

ClassFactory::ClassFactory(ServerDescription::ControlClass control) : control_(std::move(control)) {
    ServerModule::objectCreated();
}

ClassFactory::~ClassFactory() {
    ServerModule::objectDestroyed();
}

HResult ClassFactory::QueryInterface(const QUuid& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

std::uint32_t ClassFactory::AddRef() {
    return ++references_;
}

std::uint32_t ClassFactory::Release() {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
}

HResult ClassFactory::CreateInstance(IUnknown* outer, const QUuid& iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (outer) return CLASS_E_NOAGGREGATION;
    IUnknown* instance = control_.create();
    if (!instance) return E_FAIL;
    // A successful query adds the caller's reference, so giving back the one from create() leaves
    // the caller as owner. If the query fails, that same Release drops the reference from
    // create(), and the unwanted instance does not linger.
    const HResult result = instance->QueryInterface(iid, object);
    instance->Release();
    return result;
}

HResult ClassFactory::LockServer(bool lock) {
    ServerModule::lockServer(lock);
    return S_OK;
}
