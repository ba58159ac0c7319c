#pragma once

#include <QPointer>
#include <QSystemTrayIcon>
#include <map>
#include <utility>

#include "NotificationArea.h"

// The desktop's notification area through Qt's tray icons: one tray icon per window and identifier.
// Qt reports clicks, not button presses and releases (TrayActivationDecoder turns them into the area's
// mouse messages); pointer moves over the icon are not reported at all.
class SystemTrayArea : public NotificationArea {
public:
    bool Add(const NotificationRecord& record, MessageHandler handler) override;
    bool Modify(const NotificationRecord& record) override;
    bool Delete(const NotificationRecord& record) override;

private:
    using Key = std::pair<quintptr, std::uint32_t>;
    static void apply(QSystemTrayIcon& icon, const NotificationRecord& record);

    // The icons belong to the application object, so none outlives it.
    std::map<Key, QPointer<QSystemTrayIcon>> icons_;
};
