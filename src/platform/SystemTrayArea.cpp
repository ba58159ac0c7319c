/*
 * Maps each pair of window and identifier to a Qt tray icon and carries out add, modify and delete
 * requests on it. Clicks run from the icon's signal through a decoder to the handler given when
 * the icon was added. The map holds guarded pointers, so an icon destroyed with the application
 * object reads as null and counts as missing.
 */
#include "SystemTrayArea.h"

#include <QApplication>
#include <QPixmap>

#include "Clock.h"
#include "RunTimeError.h"
#include "TrayActivationDecoder.h"

namespace {
// An icon added without a picture still takes its place in the area, as an empty square.
QIcon blankIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}
}  // namespace

void SystemTrayArea::apply(QSystemTrayIcon& icon, const NotificationRecord& record) {
    // Only the fields flagged in the record are touched; the others keep what an earlier call set.
    if (record.flags & NotificationRecord::IconValid)
        icon.setIcon(record.icon.isNull() ? blankIcon() : record.icon);
    if (record.flags & NotificationRecord::TipValid) icon.setToolTip(record.tipText());
}

bool SystemTrayArea::Add(const NotificationRecord& record, MessageHandler handler) {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !qApp) return false;
    const Key key{record.window, record.id};
    // A leftover entry whose icon is already gone does not block the key; it is overwritten
    // further down.
    if (auto found = icons_.find(key); found != icons_.end() && found->second) return false;
    auto* icon = new QSystemTrayIcon(qApp);
    // Set before the record is applied, so a record without the icon flag still has a picture to
    // show.
    icon->setIcon(blankIcon());
    apply(*icon, record);
    if (record.flags & NotificationRecord::MessageValid) {
        // The decoder is held by value in a mutable lambda, so each icon remembers its own clicks
        // from one activation to the next. The connection ends with the icon.
        QObject::connect(icon, &QSystemTrayIcon::activated, icon,
                         [handler, decoder = TrayActivationDecoder(QApplication::doubleClickInterval())](
                             QSystemTrayIcon::ActivationReason reason) mutable {
                             for (int code : decoder.decode(reason, Clock::current().tickCount()))
                                 RunGuarded([&] { handler(code); });
                         });
    }
    icon->show();
    // The icon enters the map only after it is seen to be visible, so a failed add leaves no new
    // entry behind.
    if (!icon->isVisible()) {
        delete icon;
        return false;
    }
    icons_[key] = icon;
    return true;
}

bool SystemTrayArea::Modify(const NotificationRecord& record) {
    const auto found = icons_.find({record.window, record.id});
    if (found == icons_.end() || !found->second) return false;
    apply(*found->second, record);
    return true;
}

bool SystemTrayArea::Delete(const NotificationRecord& record) {
    const auto found = icons_.find({record.window, record.id});
    if (found == icons_.end()) return false;
    QPointer<QSystemTrayIcon> icon = found->second;
    // Erased before the icon is destroyed, so the same key can be added again at once.
    icons_.erase(found);
    if (!icon) return false;
    // The removal may come from a handler of the icon's own click, so the icon goes once that is over.
    icon->hide();
    icon->deleteLater();
    return true;
}
