/*
 * Answers a control's questions about its surroundings and records what it reports. Property
 * changes and events are appended to lists and then passed to an optional callback, so they can be
 * inspected later even when no callback is set. The object lives by its reference count and
 * deletes itself when the last reference goes.
 */
#include "HostSite.h"

#include "ControlBase.h"

using namespace comlite;

HostSite::HostSite() : ambientFont(ControlBase::defaultFont()) {}

// Each interface needs its own cast because the bases sit at different addresses within the
// object. IUnknown goes to the same base every time, as COM compares that pointer to decide
// whether two interfaces belong to one object.
HResult HostSite::QueryInterface(const QUuid& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IControlSite)
        *object = static_cast<IControlSite*>(this);
    else if (iid == IID_IPropertyNotifySink)
        *object = static_cast<IPropertyNotifySink*>(this);
    else if (iid == IID_IDispatch)
        *object = static_cast<IDispatch*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t HostSite::AddRef() {
    return ++references_;
}

std::uint32_t HostSite::Release() {
    // The count is copied first because no member may be read after the deletion.
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
}

HResult HostSite::GetAmbientProperty(DispId id, QVariant* value) {
    if (!value) return E_POINTER;
    switch (id) {
        case DISPID_AMBIENT_USERMODE:
            *value = userMode;
            return S_OK;
        case DISPID_AMBIENT_FONT:
            *value = ambientFont;
            return S_OK;
        default:
            return DISP_E_MEMBERNOTFOUND;
    }
}

HResult HostSite::OnChanged(DispId id, const QString& name) {
    changes.append({id, name});
    if (onChange) {
        // An exception must not travel back through the control's code, which expects a result
        // code.
        try {
            onChange(changes.last());
        } catch (...) {
        }
    }
    return S_OK;
}

// Events arrive by number through Invoke, so no name is resolved here.
HResult HostSite::GetIDsOfNames(const QString&, DispId* id) {
    if (id) *id = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
}

HResult HostSite::Invoke(DispId id, std::uint16_t, QVariantList& args, QVariant*, ExceptionInfo*) {
    events.append({id, args});
    if (onEvent) {
        try {
            onEvent(events.last());
        } catch (...) {
        }
    }
    return S_OK;
}
