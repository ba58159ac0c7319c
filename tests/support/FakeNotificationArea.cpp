/*
 * Plays the notification area in memory, with icons keyed by window and id together. An add,
 * modify or delete first works out its answer from that map, changes the map only when the answer
 * is true, and logs the call either way. Mouse messages go back through the handler stored by the
 * add.
 */
#include "FakeNotificationArea.h"

FakeNotificationArea::FakeNotificationArea() {
    NotificationArea::setCurrent(this);
}

FakeNotificationArea::~FakeNotificationArea() {
    if (&NotificationArea::current() == this) NotificationArea::setCurrent(nullptr);
}

bool FakeNotificationArea::Add(const NotificationRecord& record, MessageHandler handler) {
    const Key key{record.window, record.id};
    bool answer = available_ && !failNextAdd_ && icons_.find(key) == icons_.end();
    // Used up by whichever add comes next, even one that would have been refused anyway as a
    // duplicate or for want of an area.
    failNextAdd_ = false;
    if (answer) icons_[key] = Icon{record, std::move(handler)};
    calls_.append({Kind::Add, record, answer});
    return answer;
}

bool FakeNotificationArea::Modify(const NotificationRecord& record) {
    const auto found = icons_.find({record.window, record.id});
    const bool answer = available_ && found != icons_.end();
    if (answer) {
        NotificationRecord& held = found->second.record;
        // Only the fields flagged as valid are taken over: a record flagged for the tip alone
        // leaves the held icon as it was.
        if (record.flags & NotificationRecord::IconValid) held.icon = record.icon;
        if (record.flags & NotificationRecord::TipValid) held.tip = record.tip;
    }
    calls_.append({Kind::Modify, record, answer});
    return answer;
}

bool FakeNotificationArea::Delete(const NotificationRecord& record) {
    const auto found = icons_.find({record.window, record.id});
    const bool answer = available_ && found != icons_.end();
    if (answer) icons_.erase(found);
    calls_.append({Kind::Delete, record, answer});
    return answer;
}

QList<FakeNotificationArea::Call> FakeNotificationArea::calls(Kind kind) const {
    QList<Call> result;
    for (const Call& call : calls_)
        if (call.kind == kind) result.append(call);
    return result;
}

QList<NotificationRecord> FakeNotificationArea::icons() const {
    QList<NotificationRecord> result;
    // The map sorts by window, then id, so this is not the order of adding.
    for (const auto& entry : icons_) result.append(entry.second.record);
    return result;
}

bool FakeNotificationArea::sendMouseMessage(int code) {
    if (icons_.size() != 1) return false;
    // The handler may remove the icon; keep it alive for the call.
    const MessageHandler handler = icons_.begin()->second.handler;
    if (handler) handler(code);
    return true;
}
