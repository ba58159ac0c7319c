#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

#include "ComInterfaces.h"

// The host's side of one placed control: it answers the ambient properties (the font and whether the
// window is being designed), and it is the sink of the control's events and property notifications.
class HostSite final : public comlite::IControlSite,
                       public comlite::IPropertyNotifySink,
                       public comlite::IDispatch {
public:
    struct Event {
        comlite::DispId id;
        QVariantList args;
    };
    struct Change {
        comlite::DispId id;
        QString name;
    };

    HostSite();

    comlite::HResult QueryInterface(const QUuid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;

    comlite::HResult GetAmbientProperty(comlite::DispId id, QVariant* value) override;
    comlite::HResult OnChanged(comlite::DispId id, const QString& name) override;
    // Events arrive as calls of the sink's members.
    comlite::HResult GetIDsOfNames(const QString& name, comlite::DispId* id) override;
    comlite::HResult Invoke(comlite::DispId id, std::uint16_t kind, QVariantList& args, QVariant* result,
                            comlite::ExceptionInfo* error) override;

    bool userMode = true;
    QFont ambientFont;
    QList<Event> events;
    QList<Change> changes;
    // Called for every event after it is recorded; whatever it throws stays in the host.
    std::function<void(const Event&)> onEvent;
    std::function<void(const Change&)> onChange;

private:
    ~HostSite() = default;
    std::uint32_t references_ = 1;
};
