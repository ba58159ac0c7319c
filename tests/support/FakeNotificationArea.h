#pragma once

#include <QList>
#include <map>
#include <utility>

#include "NotificationArea.h"

// Test notification area: records every add, modify and delete with the record as it was handed over and
// the answer given, keeps the icons it holds, and sends mouse messages to them. It can play a desktop
// without a notification area, or one that refuses the next add. Installs itself for its lifetime.
class FakeNotificationArea : public NotificationArea {
public:
    enum class Kind { Add, Modify, Delete };
    struct Call {
        Kind kind;
        NotificationRecord record;
        bool answer;
    };

    FakeNotificationArea();
    ~FakeNotificationArea() override;

    bool Add(const NotificationRecord& record, MessageHandler handler) override;
    bool Modify(const NotificationRecord& record) override;
    bool Delete(const NotificationRecord& record) override;

    void setAvailable(bool available) { available_ = available; }
    void failNextAdd() { failNextAdd_ = true; }

    const QList<Call>& calls() const { return calls_; }
    QList<Call> calls(Kind kind) const;
    void clear() { calls_.clear(); }

    // The icons in the area, as their last add and modifies left them.
    int iconCount() const { return int(icons_.size()); }
    QList<NotificationRecord> icons() const;

    // Sends a mouse message code to the one icon in the area; false when there is not exactly one.
    bool sendMouseMessage(int code);

private:
    using Key = std::pair<quintptr, std::uint32_t>;
    struct Icon {
        NotificationRecord record;
        MessageHandler handler;
    };

    QList<Call> calls_;
    std::map<Key, Icon> icons_;
    bool available_ = true;
    bool failNextAdd_ = false;
};
