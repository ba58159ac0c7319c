#pragma once

#include <QList>
#include <QSystemTrayIcon>

// Turns the activations Qt reports for a tray icon into the mouse message codes of the notification area
// (NotificationMouse). A click is reported as its button's press and release. Desktops that speak the
// status-notifier protocol report every click as one activation and never a double click, so two left
// activations within the double-click interval make a double click; where the desktop reports the double
// click itself as well, it is not counted twice.
class TrayActivationDecoder {
public:
    explicit TrayActivationDecoder(int doubleClickInterval) : interval_(doubleClickInterval) {}

    // tick: milliseconds on a clock that never goes backwards.
    QList<int> decode(QSystemTrayIcon::ActivationReason reason, qint64 tick);

private:
    int interval_;
    bool clickPending_ = false;  // a left click that a second one may make a double click
    qint64 clickTick_ = 0;
    bool doubleMade_ = false;  // a double click was made from two clicks; the desktop's own one is dropped
    qint64 doubleTick_ = 0;
};
