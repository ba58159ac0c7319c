/*
 * Lets a control read and write a PropertyBag through the IPropertyBag interface, with failures
 * reported as result codes.
 */
#include "HostPropertyBag.h"

using namespace comlite;

HResult HostPropertyBag::QueryInterface(const QUuid& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IPropertyBag) {
        *object = static_cast<IPropertyBag*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HResult HostPropertyBag::Read(const QString& name, QVariant* value) {
    if (!value) return E_POINTER;
    // A missing name is an error, not an empty value, so the control can tell the two apart.
    if (!bag_.contains(name)) return E_INVALIDARG;
    *value = bag_.ReadProperty(name);
    return S_OK;
}

HResult HostPropertyBag::Write(const QString& name, const QVariant& value) {
    bag_.WriteProperty(name, value);
    return S_OK;
}
