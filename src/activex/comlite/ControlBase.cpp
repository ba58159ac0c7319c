/*
 * Carries a control's traffic with its host: member calls go through the members_ table, settings
 * through a property bag, and events and change notices out through two connection points. All its
 * interfaces share one reference count, which the connection points forward to. A ControlError
 * from the property hooks becomes E_FAIL here instead of crossing to the host. propertyChanged
 * sets dirty_, while InitNew, Load and a clearing Save reset it.
 */
#include "ControlBase.h"

#include "ControlError.h"
#include "ServerModule.h"

using namespace comlite;

// Both points take the IDispatch base as owner, since several bases derive from IUnknown and a
// direct conversion would be ambiguous. Only the event point accepts a plain IDispatch sink;
// propertyChanged relies on the other holding nothing but IPropertyNotifySink.
ControlBase::ControlBase(QString className, QUuid defaultInterface, QUuid eventInterface)
    : className_(std::move(className)),
      defaultInterface_(defaultInterface),
      events_(*static_cast<IDispatch*>(this), eventInterface, true),
      propertyNotify_(*static_cast<IDispatch*>(this), IID_IPropertyNotifySink, false) {
    ServerModule::objectCreated();
}

ControlBase::~ControlBase() {
    events_.clear();
    propertyNotify_.clear();
    if (site_) site_->Release();
    delete widget_.data();
    ServerModule::objectDestroyed();
}

// Each branch casts to the base asked for, because the bases lie at different addresses and the
// caller uses the void pointer as exactly that interface. IUnknown is answered with the IDispatch
// base, so asking for it gives the same pointer each time.
HResult ControlBase::QueryInterface(const QUuid& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == defaultInterface_)
        *object = static_cast<IDispatch*>(this);
    else if (iid == IID_IConnectionPointContainer)
        *object = static_cast<IConnectionPointContainer*>(this);
    else if (iid == IID_IPersistPropertyBag)
        *object = static_cast<IPersistPropertyBag*>(this);
    else if (iid == IID_IControl)
        *object = static_cast<IControl*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

std::uint32_t ControlBase::AddRef() {
    return ++references_;
}

std::uint32_t ControlBase::Release() {
    const std::uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
}

HResult ControlBase::GetIDsOfNames(const QString& name, DispId* id) {
    return members_.idOfName(name, id);
}

HResult ControlBase::Invoke(DispId id, std::uint16_t kind, QVariantList& args, QVariant* result,
                            ExceptionInfo* error) {
    // The members work on the widget; a host that deleted it with its window gets no further.
    if (!widget_) return E_UNEXPECTED;
    // A handler may release the host's last reference through an event; the call finishes first.
    AddRef();
    const HResult answer = members_.invoke(id, kind, args, result, error, className_);
    // This may delete the control, which is why the answer waits in a local and no member is
    // touched afterwards.
    Release();
    return answer;
}

HResult ControlBase::FindConnectionPoint(const QUuid& iid, IConnectionPoint** point) {
    if (!point) return E_POINTER;
    ConnectionPoint* found = iid == events_.iid()           ? &events_
                             : iid == propertyNotify_.iid() ? &propertyNotify_
                                                            : nullptr;
    *point = found;
    if (!found) return CONNECT_E_NOCONNECTION;
    found->AddRef();
    return S_OK;
}

HResult ControlBase::InitNew() {
    try {
        initProperties();
    } catch (const ControlError&) {
        return E_FAIL;
    }
    // Reset after the hook, so a propertyChanged raised while defaults are set does not count as
    // an edit. On failure the flag keeps whatever value it has.
    dirty_ = false;
    return S_OK;
}

HResult ControlBase::Load(IPropertyBag* bag) {
    if (!bag) return E_POINTER;
    try {
        readProperties(PropertyBagAccess(bag));
    } catch (const ControlError&) {
        return E_FAIL;
    }
    dirty_ = false;
    return S_OK;
}

HResult ControlBase::Save(IPropertyBag* bag, bool clearDirty) {
    if (!bag) return E_POINTER;
    PropertyBagAccess access(bag);
    try {
        writeProperties(access);
    } catch (const ControlError&) {
        return E_FAIL;
    }
    if (clearDirty) dirty_ = false;
    return S_OK;
}

HResult ControlBase::IsDirty() {
    return dirty_ ? S_OK : S_FALSE;
}

HResult ControlBase::SetClientSite(IControlSite* site) {
    // The new site is referenced before the old one is released: if both are the same object, the
    // reverse order could destroy it in between.
    if (site) site->AddRef();
    if (site_) site_->Release();
    site_ = site;
    return S_OK;
}

HResult ControlBase::GetWidget(QWidget** widget) {
    if (!widget) return E_POINTER;
    *widget = widget_.data();
    return widget_ ? S_OK : E_UNEXPECTED;
}

HResult ControlBase::OnAmbientPropertyChange(DispId id) {
    try {
        ambientPropertyChanged(id);
    } catch (const ControlError&) {
        return E_FAIL;
    }
    return S_OK;
}

HResult ControlBase::GetEventInterface(QUuid* iid) {
    if (!iid) return E_POINTER;
    *iid = events_.iid();
    return S_OK;
}

QVariant ControlBase::ambient(DispId id) const {
    QVariant value;
    if (site_ && succeeded(site_->GetAmbientProperty(id, &value))) return value;
    return {};
}

bool ControlBase::userMode() const {
    const QVariant value = ambient(DISPID_AMBIENT_USERMODE);
    // Without a site there is no designer, so the control runs.
    return value.isValid() ? value.toBool() : true;
}

QFont ControlBase::ambientFont() const {
    const QVariant value = ambient(DISPID_AMBIENT_FONT);
    // Only a value that really holds a QFont is used; a missing site, a refused request or another
    // type gives the default font.
    return value.metaType().id() == QMetaType::QFont ? value.value<QFont>() : defaultFont();
}

QFont ControlBase::defaultFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    return font;
}

void ControlBase::propertyChanged(const QString& name) {
    dirty_ = true;
    DispId id = DISPID_UNKNOWN;
    // For a name that is no member, id is expected to stay DISPID_UNKNOWN, and the sinks are still
    // told by name.
    members_.idOfName(name, &id);
    for (IUnknown* sink : propertyNotify_.takeSinks()) {
        static_cast<IPropertyNotifySink*>(sink)->OnChanged(id, name);
        sink->Release();
    }
}

void ControlBase::raiseEvent(DispId id, QVariantList args) {
    // A handler may drop the host's last reference; this one keeps the control alive until every
    // sink has been called.
    AddRef();
    for (IUnknown* sink : events_.takeSinks()) {
        // Each sink gets its own copy, since Invoke may write to its arguments and the next sink
        // must see the original values.
        QVariantList copy = args;
        ExceptionInfo ignored;
        static_cast<IDispatch*>(sink)->Invoke(id, DISPATCH_METHOD, copy, nullptr, &ignored);
        sink->Release();
    }
    Release();
}
