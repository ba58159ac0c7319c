/*
 * Drives one control through COM-style interfaces: a name or class id is looked up in the
 * registry, a library supplies the class factory, and the new object is kept as dispatch, control
 * and persistence pointers. Member access by name goes through idOf and then invoke, which turns
 * failed results into ControlError. The site object is created once and reused for each control,
 * so its settings and recorded events outlast them. Creating a control first releases the previous
 * one.
 */
#include "ControlHost.h"

#include <QFileInfo>

#include "ControlError.h"
#include "HostPropertyBag.h"
#include "RegistryStore.h"
#include "ServerRegistration.h"

using namespace comlite;

namespace {

// Only DISP_E_EXCEPTION uses the details the control filled in. The other results carry none, so
// callers without details pass an empty info, and a fixed number and text are chosen here from the
// result alone.
ControlError errorOf(HResult result, const ExceptionInfo& info) {
    switch (result) {
        case DISP_E_EXCEPTION:
            return {info.number, info.description, info.source};
        case DISP_E_UNKNOWNNAME:
        case DISP_E_MEMBERNOTFOUND:
            return {438, QStringLiteral("Object doesn't support this property or method")};
        case DISP_E_BADPARAMCOUNT:
            return {450, QStringLiteral("Wrong number of arguments or invalid property assignment")};
        default:
            return {5, QStringLiteral("Invalid procedure call or argument (0x%1)")
                           .arg(quint32(result), 8, 16, QChar(u'0'))};
    }
}

QString classesKey(const QString& path) {
    return QString::fromLatin1(ServerRegistration::kClassesRoot) + u'\\' + path;
}

}  // namespace

// The site is reference counted, starts at one, and that first reference belongs to the host.
ControlHost::ControlHost() : site_(new HostSite) {}

// The control has to let go of the site before the host drops its own reference. The interface
// pointers are declared after both libraries, so they are also destroyed before them.
ControlHost::~ControlHost() {
    releaseControl();
    site_->Release();
}

bool ControlHost::loadLibrary(const QString& path, QString* error) {
    return library_.load(path, error);
}

// Resolves the name to a class id and hands over to the other overload. A missing entry and one
// that does not parse as a non-null id are reported alike, and in both cases the current control
// stays, because nothing has been released yet.
bool ControlHost::createControl(const QString& progId, QString* error) {
    RegistryStore store;
    const auto clsid = store.stringValue(classesKey(progId + QStringLiteral("\\CLSID")), QString());
    if (!clsid || QUuid(*clsid).isNull()) {
        if (error) *error = QStringLiteral("%1 is not registered").arg(progId);
        return false;
    }
    return createControl(QUuid(*clsid), error);
}

bool ControlHost::createControl(const QUuid& clsid, QString* error) {
    // From here on a failure leaves the host without a control, since the old one is already gone.
    releaseControl();
    RegistryStore store;
    const QString serverKey =
        classesKey(QStringLiteral("CLSID\\%1\\InprocServer32").arg(ServerRegistration::braced(clsid)));
    const auto path = store.stringValue(serverKey, QString());
    if (!path) {
        if (error) *error = QStringLiteral("The class %1 is not registered").arg(clsid.toString());
        return false;
    }
    const ControlLibrary* server = &library_;
    // Canonical paths are compared so that a symbolic link or a relative path to the loaded file
    // does not count as another library. A different file goes into classLibrary_, which leaves
    // library_ as the user opened it.
    if (!library_.isLoaded() ||
        QFileInfo(library_.path()).canonicalFilePath() != QFileInfo(*path).canonicalFilePath()) {
        classLibrary_ = std::make_unique<ControlLibrary>();
        if (!classLibrary_->load(*path, error)) return false;
        server = classLibrary_.get();
    }
    ComPtr<IClassFactory> factory;
    HResult result = server->getClassObject(clsid, IID_IClassFactory, factory.out());
    if (!succeeded(result)) {
        if (error) *error = QStringLiteral("The library has no class %1").arg(clsid.toString());
        return false;
    }
    result = factory->CreateInstance(nullptr, IID_IDispatch, dispatch_.out());
    if (!succeeded(result)) {
        if (error) *error = QStringLiteral("The control could not be created");
        return false;
    }
    classId_ = clsid;
    dispatch_->QueryInterface(IID_IControl, control_.out());
    dispatch_->QueryInterface(IID_IPersistPropertyBag, persist_.out());
    // The order matters: the control gets its site first so it can ask for ambient properties,
    // then the sinks are connected, and InitNew comes last, so that changes it announces are
    // already recorded. Both interfaces are optional; without them the control still answers
    // through dispatch_.
    if (control_) control_->SetClientSite(site_);
    advise();
    if (persist_) persist_->InitNew();
    return true;
}

// Connects the site to two independent connection points, property notifications and the control's
// own event interface. Either may be missing. A point is stored only after Advise succeeded, so a
// non-null member means that its cookie is valid for unadvise.
void ControlHost::advise() {
    ComPtr<IConnectionPointContainer> container;
    if (!succeeded(dispatch_->QueryInterface(IID_IConnectionPointContainer, container.out()))) return;
    ComPtr<IConnectionPoint> notify;
    if (succeeded(container->FindConnectionPoint(IID_IPropertyNotifySink, notify.address())) &&
        succeeded(notify->Advise(static_cast<IPropertyNotifySink*>(site_), &notifyCookie_)))
        notifyPoint_ = std::move(notify);
    QUuid eventInterface;
    ComPtr<IConnectionPoint> events;
    if (control_ && succeeded(control_->GetEventInterface(&eventInterface)) &&
        succeeded(container->FindConnectionPoint(eventInterface, events.address())) &&
        succeeded(events->Advise(static_cast<IDispatch*>(site_), &eventCookie_)))
        eventPoint_ = std::move(events);
}

void ControlHost::unadvise() {
    if (eventPoint_) eventPoint_->Unadvise(eventCookie_);
    if (notifyPoint_) notifyPoint_->Unadvise(notifyCookie_);
    eventPoint_.reset();
    notifyPoint_.reset();
}

// Does nothing without a control, so repeated calls are harmless. Sinks and site are disconnected
// while the control still exists, then every interface pointer is dropped, and only then is the
// extra library asked to unload, because it would refuse while one of its objects is alive.
void ControlHost::releaseControl() {
    if (!dispatch_) return;
    unadvise();
    if (control_) control_->SetClientSite(nullptr);
    persist_.reset();
    control_.reset();
    dispatch_.reset();
    if (classLibrary_) {
        classLibrary_->unloadIfUnused();
        classLibrary_.reset();
    }
}

// Null without a control, or when the control hands out no widget.
QWidget* ControlHost::widget() const {
    QWidget* widget = nullptr;
    if (control_) control_->GetWidget(&widget);
    return widget;
}

QWidget* ControlHost::place(QWidget* parent, const QPoint& at) {
    QWidget* placed = widget();
    if (!placed) return nullptr;
    placed->setParent(parent);
    placed->move(at);
    placed->show();
    return placed;
}

void ControlHost::setUserMode(bool running) {
    // The site is changed before the control is told, because a control that reacts by asking for
    // the property must get the new value. Without a control the value waits in the site for the
    // next one.
    site_->userMode = running;
    if (control_) control_->OnAmbientPropertyChange(DISPID_AMBIENT_USERMODE);
}

void ControlHost::setAmbientFont(const QFont& font) {
    site_->ambientFont = font;
    if (control_) control_->OnAmbientPropertyChange(DISPID_AMBIENT_FONT);
}

DispId ControlHost::idOf(const QString& name) const {
    DispId id = DISPID_UNKNOWN;
    if (!dispatch_) throw ControlError(91, QStringLiteral("Object variable not set"));
    const HResult result = dispatch_->GetIDsOfNames(name, &id);
    if (!succeeded(result)) throw errorOf(result, {});
    return id;
}

// The common path for every member access. The control works on args itself, so values it changes
// there reach the caller; a failed result becomes a ControlError.
QVariant ControlHost::invoke(DispId id, std::uint16_t kind, QVariantList& args) {
    if (!dispatch_) throw ControlError(91, QStringLiteral("Object variable not set"));
    QVariant result;
    ExceptionInfo info;
    const HResult answer = dispatch_->Invoke(id, kind, args, &result, &info);
    if (!succeeded(answer)) throw errorOf(answer, info);
    return result;
}

QVariant ControlHost::get(const QString& name, const QVariantList& index) {
    QVariantList args = index;
    return invoke(idOf(name), DISPATCH_PROPERTYGET, args);
}

void ControlHost::set(const QString& name, const QVariant& value, const QVariantList& index) {
    QVariantList args = index;
    // The new value follows the indexes: setting item 2 to "x" passes the arguments 2, "x".
    args.append(value);
    invoke(idOf(name), DISPATCH_PROPERTYPUT, args);
}

void ControlHost::setReference(const QString& name, const QVariant& value) {
    QVariantList args{value};
    invoke(idOf(name), DISPATCH_PROPERTYPUTREF, args);
}

QVariant ControlHost::call(const QString& name, QVariantList& args) {
    return invoke(idOf(name), DISPATCH_METHOD, args);
}

QVariant ControlHost::call(const QString& name, const QVariantList& args) {
    // The copy is a modifiable variable, so the next line picks the other overload instead of
    // calling this one again. Changes the control makes to the arguments are lost with the copy.
    QVariantList copy = args;
    return call(name, copy);
}

void ControlHost::initNew() {
    if (persist_) persist_->InitNew();
}

void ControlHost::save(PropertyBag& bag, bool clearDirty) {
    if (!persist_) return;
    // The wrapper only refers to bag and ends with this call, so the control must not keep it.
    HostPropertyBag access(bag);
    if (!succeeded(persist_->Save(&access, clearDirty)))
        throw ControlError(5, QStringLiteral("The control could not save its settings"));
}

void ControlHost::load(PropertyBag& bag) {
    if (!persist_) return;
    HostPropertyBag access(bag);
    if (!succeeded(persist_->Load(&access)))
        throw ControlError(5, QStringLiteral("The control could not read its settings"));
}

bool ControlHost::isDirty() const {
    // Compared with S_OK instead of tested for success, because in COM the answer S_FALSE is a
    // success code too and means there are no changes.
    return persist_ && persist_->IsDirty() == S_OK;
}
