#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "ComInterfaces.h"
#include "ConnectionPoint.h"
#include "ControlServices.h"
#include "DispatchTable.h"
#include "PropertyBagAccess.h"

// The published side of one control instance: reference counting, late-bound calls through the class's
// member table, its events and property notifications, its design settings and its host site. A control
// class derives from it, fills the member table and gives it the widget the host places.
class ControlBase : public comlite::IDispatch,
                    public comlite::IConnectionPointContainer,
                    public comlite::IPersistPropertyBag,
                    public comlite::IControl,
                    public ControlServices {
public:
    ControlBase(QString className, QUuid defaultInterface, QUuid eventInterface);

    comlite::HResult QueryInterface(const QUuid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    comlite::HResult GetIDsOfNames(const QString& name, comlite::DispId* id) override;
    comlite::HResult Invoke(comlite::DispId id, std::uint16_t kind, QVariantList& args, QVariant* result,
                            comlite::ExceptionInfo* error) override;

    comlite::HResult FindConnectionPoint(const QUuid& iid, comlite::IConnectionPoint** point) override;

    comlite::HResult InitNew() override;
    comlite::HResult Load(comlite::IPropertyBag* bag) override;
    comlite::HResult Save(comlite::IPropertyBag* bag, bool clearDirty) override;
    comlite::HResult IsDirty() override;

    comlite::HResult SetClientSite(comlite::IControlSite* site) override;
    comlite::HResult GetWidget(QWidget** widget) override;
    comlite::HResult OnAmbientPropertyChange(comlite::DispId id) override;
    comlite::HResult GetEventInterface(QUuid* iid) override;

    bool userMode() const override;
    QFont ambientFont() const override;
    void propertyChanged(const QString& name) override;
    void raiseEvent(comlite::DispId id, QVariantList args = {}) override;

    // The font a control takes when its host names none.
    static QFont defaultFont();

protected:
    virtual ~ControlBase();

    DispatchTable& members() { return members_; }
    // The widget the control draws in; it must exist for the object's whole life. The object deletes
    // it when the last reference goes, unless the host has deleted it first.
    void setWidget(QWidget* widget) { widget_ = widget; }

    virtual void initProperties() = 0;
    virtual void readProperties(const PropertyBagAccess& bag) = 0;
    virtual void writeProperties(PropertyBagAccess& bag) = 0;
    virtual void ambientPropertyChanged(comlite::DispId) {}

private:
    QVariant ambient(comlite::DispId id) const;

    QString className_;
    QUuid defaultInterface_;
    std::uint32_t references_ = 1;
    DispatchTable members_;
    ConnectionPoint events_;
    ConnectionPoint propertyNotify_;
    comlite::IControlSite* site_ = nullptr;
    QPointer<QWidget> widget_;
    bool dirty_ = false;
};
