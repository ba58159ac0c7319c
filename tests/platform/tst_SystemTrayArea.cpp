// The tray icon control on a real desktop notification area: a tray host of the status-notifier kind on a
// private session bus, under an X server. The host is played by this test (a watcher object on its own
// connection and thread); clicks come in as the host sends them, over the bus.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMutex>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QThread>
#include <QtTest>

#include "TrayArea.h"

namespace {

// The part of a status-notifier watcher that applications talk to: it says a host is there and keeps the
// items that register with it. Its calls arrive on the watcher's own thread.
class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ IsStatusNotifierHostRegistered)
    Q_PROPERTY(int ProtocolVersion READ ProtocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ RegisteredStatusNotifierItems)
public:
    bool IsStatusNotifierHostRegistered() const { return true; }
    int ProtocolVersion() const { return 0; }
    QStringList RegisteredStatusNotifierItems() const {
        QMutexLocker lock(&mutex_);
        return items_;
    }

public slots:
    void RegisterStatusNotifierItem(const QString& service) {
        QMutexLocker lock(&mutex_);
        items_.append(service);
    }
    void RegisterStatusNotifierHost(const QString&) {}

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    mutable QMutex mutex_;
    QStringList items_;
};

QIcon redIcon() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return QIcon(pixmap);
}

}  // namespace

class tst_SystemTrayArea : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QGuiApplication::platformName() != "xcb") QSKIP("needs an X server (run under xvfb-run)");
        host_ = QDBusConnection::connectToBus(QDBusConnection::SessionBus, "tray-host");
        if (!host_.isConnected()) QSKIP("needs a session bus (run under dbus-run-session)");
        QVERIFY(host_.registerObject("/StatusNotifierWatcher", watcher_, QDBusConnection::ExportAllContents));
        QVERIFY(host_.registerService("org.kde.StatusNotifierWatcher"));
        hostThread_.start();
        watcher_->moveToThread(&hostThread_);
        QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    }

    void cleanupTestCase() {
        // The watcher goes while its connection is still there to let go of it.
        hostThread_.quit();
        hostThread_.wait();
        delete watcher_;
        watcher_ = nullptr;
        QDBusConnection::disconnectFromBus("tray-host");
    }

    void shownIconTakesClicksAndGoesWhenHidden() {
        TrayArea tray;
        QStringList raised;
        connect(&tray, &TrayArea::TrayMouseDown, this,
                [&raised](int& button) { raised << QString("down %1").arg(button); });
        connect(&tray, &TrayArea::TrayMouseUp, this,
                [&raised](int& button) { raised << QString("up %1").arg(button); });
        connect(&tray, &TrayArea::TrayDblClick, this, [&raised] { raised << "dblclick"; });
        tray.setIcon(redIcon());
        tray.setToolTip(" Double-Click To Restore Solvanti ");
        const int before = int(watcher_->RegisteredStatusNotifierItems().size());
        tray.setVisible(true);
        QVERIFY(tray.Visible());
        QTRY_COMPARE(int(watcher_->RegisteredStatusNotifierItems().size()), before + 1);
        const QString item = watcher_->RegisteredStatusNotifierItems().last();

        // The host reports a double click as two activations and a right click as a context request.
        for (const char* method : {"Activate", "Activate", "ContextMenu"}) {
            QDBusMessage call = QDBusMessage::createMethodCall(item, "/StatusNotifierItem",
                                                               "org.kde.StatusNotifierItem", method);
            call << 10 << 10;
            host_.asyncCall(call);
        }
        QTRY_COMPARE(raised, (QStringList{"down 1", "up 1", "down 1", "up 1", "dblclick", "down 2", "up 2"}));

        tray.setVisible(false);
        QTRY_VERIFY(!host_.interface()->isServiceRegistered(item).value());
    }

private:
    Watcher* watcher_ = new Watcher;
    QThread hostThread_;
    QDBusConnection host_{QString()};
};

QTEST_MAIN(tst_SystemTrayArea)
#include "tst_SystemTrayArea.moc"
