#pragma once

#include <QFont>
#include <QUuid>
#include <QVariant>
#include <QVariantList>

#include "ComTypes.h"

class QWidget;

// The interfaces a control library and its host talk through. Each is a table of virtual functions and
// nothing else, so a host built apart from a library can call it; only Qt's value types (text, variants,
// fonts, pictures) travel in the arguments. Objects live by reference counts: whoever receives an
// interface pointer from QueryInterface or a creating call owns one reference and gives it back with
// Release.
namespace comlite {

struct IUnknown {
    virtual HResult QueryInterface(const QUuid& iid, void** object) = 0;
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~IUnknown() = default;
};

struct IClassFactory : IUnknown {
    // outer must be null: the controls do not take part in aggregation.
    virtual HResult CreateInstance(IUnknown* outer, const QUuid& iid, void** object) = 0;
    // Keeps the library loaded while a host expects to create more objects.
    virtual HResult LockServer(bool lock) = 0;

protected:
    ~IClassFactory() = default;
};

// Late-bound calls: members are found by name (letter case ignored) or by number. For a property put the
// value comes last, after any index arguments. Arguments passed by reference are written back into args.
// A raised error comes back as DISP_E_EXCEPTION with its number in error.
struct IDispatch : IUnknown {
    virtual HResult GetIDsOfNames(const QString& name, DispId* id) = 0;
    virtual HResult Invoke(DispId id, std::uint16_t kind, QVariantList& args, QVariant* result,
                           ExceptionInfo* error) = 0;

protected:
    ~IDispatch() = default;
};

// An outgoing interface: the host hands in its sink, the object calls it.
struct IConnectionPoint : IUnknown {
    virtual HResult GetConnectionInterface(QUuid* iid) = 0;
    virtual HResult Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
    virtual HResult Unadvise(std::uint32_t cookie) = 0;

protected:
    ~IConnectionPoint() = default;
};

struct IConnectionPointContainer : IUnknown {
    virtual HResult FindConnectionPoint(const QUuid& iid, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

// The host's sink for "this property changed": id is the member's number (DISPID_UNKNOWN where it has
// none) and name the key the property is kept under in the host's property bag.
struct IPropertyNotifySink : IUnknown {
    virtual HResult OnChanged(DispId id, const QString& name) = 0;

protected:
    ~IPropertyNotifySink() = default;
};

// The host's store of one instance's design settings. Read answers E_INVALIDARG for a name it does not
// hold.
struct IPropertyBag : IUnknown {
    virtual HResult Read(const QString& name, QVariant* value) = 0;
    virtual HResult Write(const QString& name, const QVariant& value) = 0;

protected:
    ~IPropertyBag() = default;
};

struct IPersistPropertyBag : IUnknown {
    // A new instance placed by the host: every property takes its default.
    virtual HResult InitNew() = 0;
    virtual HResult Load(IPropertyBag* bag) = 0;
    virtual HResult Save(IPropertyBag* bag, bool clearDirty) = 0;
    // S_OK when a property changed since the last save, S_FALSE otherwise.
    virtual HResult IsDirty() = 0;

protected:
    ~IPersistPropertyBag() = default;
};

// The host's side of a placed control: its ambient properties (DISPID_AMBIENT_FONT,
// DISPID_AMBIENT_USERMODE, ...).
struct IControlSite : IUnknown {
    virtual HResult GetAmbientProperty(DispId id, QVariant* value) = 0;

protected:
    ~IControlSite() = default;
};

// A control that can be placed on a host's window.
struct IControl : IUnknown {
    // The site stays referenced until it is replaced or cleared with null.
    virtual HResult SetClientSite(IControlSite* site) = 0;
    // The control's window; the host parents and shows it, the control keeps ownership.
    virtual HResult GetWidget(QWidget** widget) = 0;
    // An ambient property changed (DISPID_UNKNOWN: any of them).
    virtual HResult OnAmbientPropertyChange(DispId id) = 0;
    // The control's event interface, the connection point a host's event sink goes to.
    virtual HResult GetEventInterface(QUuid* iid) = 0;

protected:
    ~IControl() = default;
};

// Interface identifiers of the layer.
inline const QUuid IID_IUnknown{"{72A6DF77-481F-4316-AA11-844313876F8D}"};
inline const QUuid IID_IClassFactory{"{58E2581D-F1A3-4D3E-9DB0-208F13B2381A}"};
inline const QUuid IID_IDispatch{"{EF9AB6C1-30CD-42B1-B580-0EC49111A4F3}"};
inline const QUuid IID_IConnectionPoint{"{7CE8F36F-D69F-415D-AC02-B6A761FD81E6}"};
inline const QUuid IID_IConnectionPointContainer{"{8F7C9096-3118-4850-9A97-299475E0FC23}"};
inline const QUuid IID_IPropertyNotifySink{"{9962F9BE-0BAB-4204-B905-7C6AFDEE9A29}"};
inline const QUuid IID_IPropertyBag{"{6F94E9CD-DC37-4CF3-9A99-1B06658C7AE7}"};
inline const QUuid IID_IPersistPropertyBag{"{BF9DE766-C82A-485C-8B63-8D390B0E7C46}"};
inline const QUuid IID_IControlSite{"{D9AA2451-7B09-4143-83E8-5ACF93DB9F35}"};
inline const QUuid IID_IControl{"{BCA5CD0A-B6FB-4FE6-A585-3E451E011A93}"};

// The four entry points every control library exports, with C linkage.
using DllRegisterServerFunction = HResult (*)();
using DllUnregisterServerFunction = HResult (*)();
using DllGetClassObjectFunction = HResult (*)(const QUuid* clsid, const QUuid* iid, void** object);
using DllCanUnloadNowFunction = HResult (*)();

}  // namespace comlite
