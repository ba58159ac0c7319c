#include "SystemTrayArea.h"

#include <QApplication>
#include <QPixmap>

#include "RunTimeError.h"

namespace {
// An icon added without a picture still takes its place in the area, as an empty square.
QIcon blankIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    return QIcon(pixmap);
}
}  // namespace

void SystemTrayArea::apply(QSystemTrayIcon& icon, const NotificationRecord& record) {
    if (record.flags & NotificationRecord::IconValid)
        icon.setIcon(record.icon.isNull() ? blankIcon() : record.icon);
    if (record.flags & NotificationRecord::TipValid) icon.setToolTip(record.tipText());
}

bool SystemTrayArea::Add(const NotificationRecord& record, MessageHandler handler) {
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !qApp) return false;
    const Key key{record.window, record.id};
    if (auto found = icons_.find(key); found != icons_.end() && found->second) return false;
    auto* icon = new QSystemTrayIcon(qApp);
    icon->setIcon(blankIcon());
    apply(*icon, record);
    if (record.flags & NotificationRecord::MessageValid) {
        QObject::connect(icon, &QSystemTrayIcon::activated, icon,
                         [handler](QSystemTrayIcon::ActivationReason reason) {
                             auto send = [&handler](int code) { RunGuarded([&] { handler(code); }); };
                             switch (reason) {
                                 case QSystemTrayIcon::Trigger:
                                     send(NotificationMouse::LeftDown);
                                     send(NotificationMouse::LeftUp);
                                     break;
                                 case QSystemTrayIcon::DoubleClick:
                                     send(NotificationMouse::LeftDoubleClick);
                                     break;
                                 case QSystemTrayIcon::Context:
                                     send(NotificationMouse::RightDown);
                                     send(NotificationMouse::RightUp);
                                     break;
                                 case QSystemTrayIcon::MiddleClick:
                                     send(NotificationMouse::MiddleDown);
                                     send(NotificationMouse::MiddleUp);
                                     break;
                                 default:
                                     break;
                             }
                         });
    }
    icon->show();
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
    const bool present = !found->second.isNull();
    delete found->second.data();
    icons_.erase(found);
    return present;
}
