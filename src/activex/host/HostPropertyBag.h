#pragma once

#include "ComInterfaces.h"
#include "PropertyBag.h"

// The host's property bag handed to a control: one instance's design settings in a PropertyBag.
class HostPropertyBag final : public comlite::IPropertyBag {
public:
    explicit HostPropertyBag(PropertyBag& bag) : bag_(bag) {}

    comlite::HResult QueryInterface(const QUuid& iid, void** object) override;
    // The bag lives on the host's stack for one save or load; the count only checks the pairing.
    std::uint32_t AddRef() override { return ++references_; }
    std::uint32_t Release() override { return --references_; }
    comlite::HResult Read(const QString& name, QVariant* value) override;
    comlite::HResult Write(const QString& name, const QVariant& value) override;

private:
    PropertyBag& bag_;
    std::uint32_t references_ = 1;
};
