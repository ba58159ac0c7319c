#pragma once

#include <QList>
#include <QUuid>

#include "ComInterfaces.h"

// One outgoing interface of a control. It lives inside its control and shares its reference count. A
// sink is kept as the interface Advise found on it: the connection interface itself, or IDispatch for an
// event interface (a host's event sink answers to IDispatch).
class ConnectionPoint : public comlite::IConnectionPoint {
public:
    ConnectionPoint(comlite::IUnknown& owner, QUuid iid, bool acceptDispatch);
    ~ConnectionPoint();

    comlite::HResult QueryInterface(const QUuid& iid, void** object) override;
    std::uint32_t AddRef() override { return owner_.AddRef(); }
    std::uint32_t Release() override { return owner_.Release(); }
    comlite::HResult GetConnectionInterface(QUuid* iid) override;
    comlite::HResult Advise(comlite::IUnknown* sink, std::uint32_t* cookie) override;
    comlite::HResult Unadvise(std::uint32_t cookie) override;

    const QUuid& iid() const { return iid_; }
    // The connected sinks, each with one reference added for the caller to release: a sink may unadvise
    // while it is being called.
    QList<comlite::IUnknown*> takeSinks() const;
    // Drops every connection (the control is going away).
    void clear();

private:
    struct Connection {
        std::uint32_t cookie;
        comlite::IUnknown* sink;
    };
    comlite::IUnknown& owner_;
    QUuid iid_;
    bool acceptDispatch_;
    QList<Connection> connections_;
    std::uint32_t nextCookie_ = 1;
};
