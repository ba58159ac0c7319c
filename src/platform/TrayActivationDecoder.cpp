/*
 * Pairs left clicks by the time between them, remembering the pending click and the last double
 * click made. Calls must therefore come in the order of the clicks, with ticks from one clock.
 */
#include "TrayActivationDecoder.h"

#include "NotificationArea.h"

QList<int> TrayActivationDecoder::decode(QSystemTrayIcon::ActivationReason reason, qint64 tick) {
    switch (reason) {
        case QSystemTrayIcon::Trigger: {
            QList<int> codes{NotificationMouse::LeftDown, NotificationMouse::LeftUp};
            // With an interval of 400, clicks at 1000 and 1300 make a double click; a third at
            // 1500 starts a new pair, because the second used up the pending one.
            if (clickPending_ && tick - clickTick_ <= interval_) {
                codes.append(NotificationMouse::LeftDoubleClick);
                clickPending_ = false;
                doubleMade_ = true;
                doubleTick_ = tick;
            } else {
                clickPending_ = true;
                clickTick_ = tick;
                doubleMade_ = false;
            }
            return codes;
        }
        case QSystemTrayIcon::DoubleClick:
            clickPending_ = false;
            // A double click made at 1300 swallows one reported at 1310, once only.
            if (doubleMade_ && tick - doubleTick_ <= interval_) {
                doubleMade_ = false;
                return {};
            }
            return {NotificationMouse::LeftDoubleClick};
        case QSystemTrayIcon::Context:
            clickPending_ = false;
            return {NotificationMouse::RightDown, NotificationMouse::RightUp};
        case QSystemTrayIcon::MiddleClick:
            clickPending_ = false;
            return {NotificationMouse::MiddleDown, NotificationMouse::MiddleUp};
        default:
            return {};
    }
}
