#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QUuid>
#include <QVariantList>
#include <QWidget>
#include <memory>

#include "ComPtr.h"
#include "ControlLibrary.h"
#include "HostSite.h"

class PropertyBag;

// A container for one control at a time: it loads a control library by path, registers it, creates a
// control through the registry and the class factory, places it on a window and talks to it by name.
// Errors the control raises come back as ControlError with the control's number; a member the control
// does not have is 438, a wrong number of arguments 450.
class ControlHost {
public:
    ControlHost();
    ~ControlHost();
    ControlHost(const ControlHost&) = delete;
    ControlHost& operator=(const ControlHost&) = delete;

    bool loadLibrary(const QString& path, QString* error = nullptr);
    const ControlLibrary& library() const { return library_; }
    comlite::HResult registerLibrary() const { return library_.registerServer(); }
    comlite::HResult unregisterLibrary() const { return library_.unregisterServer(); }

    // Finds the class under its programmatic name ("Library.Class") in the registry, loads the library
    // the registry names when it is not the one loaded, and creates a new instance with its defaults.
    bool createControl(const QString& progId, QString* error = nullptr);
    bool createControl(const QUuid& clsid, QString* error = nullptr);
    // Releases the control; its widget goes with it.
    void releaseControl();
    bool hasControl() const { return bool(dispatch_); }
    // The class of the control, null without one.
    QUuid classId() const { return dispatch_ ? classId_ : QUuid(); }
    QWidget* widget() const;
    // Parents the control's widget and shows it.
    QWidget* place(QWidget* parent, const QPoint& at = QPoint(0, 0));

    // Ambient properties; a change is told to the control.
    void setUserMode(bool running);
    bool userMode() const { return site_->userMode; }
    void setAmbientFont(const QFont& font);

    comlite::DispId idOf(const QString& name) const;
    QVariant get(const QString& name, const QVariantList& index = {});
    void set(const QString& name, const QVariant& value, const QVariantList& index = {});
    // Sets a picture or a font (a put by reference).
    void setReference(const QString& name, const QVariant& value);
    // Arguments passed by reference come back in args.
    QVariant call(const QString& name, QVariantList& args);
    QVariant call(const QString& name, const QVariantList& args = {});
    QVariant invoke(comlite::DispId id, std::uint16_t kind, QVariantList& args);

    void initNew();
    void save(PropertyBag& bag, bool clearDirty = true);
    void load(PropertyBag& bag);
    bool isDirty() const;

    QList<HostSite::Event>& events() { return site_->events; }
    QList<HostSite::Change>& changes() { return site_->changes; }
    HostSite& site() { return *site_; }

private:
    void advise();
    void unadvise();

    ControlLibrary library_;
    // An extra library loaded for a class the registry places elsewhere.
    std::unique_ptr<ControlLibrary> classLibrary_;
    HostSite* site_;
    ComPtr<comlite::IDispatch> dispatch_;
    ComPtr<comlite::IControl> control_;
    ComPtr<comlite::IPersistPropertyBag> persist_;
    ComPtr<comlite::IConnectionPoint> eventPoint_;
    ComPtr<comlite::IConnectionPoint> notifyPoint_;
    std::uint32_t eventCookie_ = 0;
    std::uint32_t notifyCookie_ = 0;
    QUuid classId_;
};
