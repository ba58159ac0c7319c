/*
 * Keeps the list of sinks connected to one outgoing interface and hands out snapshots of it for
 * calling. Advise stores a sink with the reference its QueryInterface gave, and Unadvise or clear
 * gives that reference back.
 */
#include "ConnectionPoint.h"

using namespace comlite;

ConnectionPoint::ConnectionPoint(IUnknown& owner, QUuid iid, bool acceptDispatch)
    : owner_(owner), iid_(iid), acceptDispatch_(acceptDispatch) {}

ConnectionPoint::~ConnectionPoint() {
    clear();
}

HResult ConnectionPoint::QueryInterface(const QUuid& iid, void** object) {
    if (!object) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
        *object = static_cast<IConnectionPoint*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

HResult ConnectionPoint::GetConnectionInterface(QUuid* iid) {
    if (!iid) return E_POINTER;
    *iid = iid_;
    return S_OK;
}

// Cookies count up from 1 and duplicates are not looked for: a sink advised twice gets cookies 1
// and 2, is called twice, and needs both withdrawn.
HResult ConnectionPoint::Advise(IUnknown* sink, std::uint32_t* cookie) {
    if (!sink || !cookie) return E_POINTER;
    void* found = nullptr;
    if (!succeeded(sink->QueryInterface(iid_, &found)) && acceptDispatch_)
        sink->QueryInterface(IID_IDispatch, &found);
    if (!found) return E_NOINTERFACE;
    *cookie = nextCookie_++;
    connections_.append({*cookie, static_cast<IUnknown*>(found)});
    return S_OK;
}

HResult ConnectionPoint::Unadvise(std::uint32_t cookie) {
    for (qsizetype i = 0; i < connections_.size(); ++i) {
        if (connections_[i].cookie == cookie) {
            IUnknown* sink = connections_[i].sink;
            // The entry goes first, because Release may destroy the sink and run code that comes
            // back to this list.
            connections_.removeAt(i);
            sink->Release();
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

QList<IUnknown*> ConnectionPoint::takeSinks() const {
    QList<IUnknown*> sinks;
    for (const Connection& connection : connections_) {
        connection.sink->AddRef();
        sinks.append(connection.sink);
    }
    return sinks;
}

void ConnectionPoint::clear() {
    // The list is emptied before the first Release, so a call back into this object finds no
    // connection that is about to be released.
    const QList<Connection> connections = std::exchange(connections_, {});
    for (const Connection& connection : connections) connection.sink->Release();
}
