#pragma once

#include "ServerDescription.h"

// Creates instances of one control class. A factory counts as a live object of its library, so the
// library is not unloaded while a host holds one.
class ClassFactory final : public comlite::IClassFactory {
public:
    explicit ClassFactory(ServerDescription::ControlClass control);
    ~ClassFactory();

    comlite::HResult QueryInterface(const QUuid& iid, void** object) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    comlite::HResult CreateInstance(comlite::IUnknown* outer, const QUuid& iid, void** object) override;
    comlite::HResult LockServer(bool lock) override;

private:
    ServerDescription::ControlClass control_;
    std::uint32_t references_ = 1;
};
