/*
 * Keeps an icon's tip in a fixed, zero-ended buffer and picks the area in use: the installed one,
 * else a desktop tray created on first need.
 */
#include "NotificationArea.h"

#include <algorithm>

#include "SystemTrayArea.h"

namespace {
NotificationArea* installedArea = nullptr;
}

void NotificationRecord::setTip(const QString& text) {
    tip.fill('\0');
    const QByteArray bytes = text.toLatin1();
    // At most 63 bytes are copied, so a zero from fill always ends the tip.
    const qsizetype length = std::min<qsizetype>(bytes.size(), kTipSize - 1);
    std::copy_n(bytes.constData(), length, tip.begin());
}

QString NotificationRecord::tipText() const {
    const auto end = std::find(tip.begin(), tip.end(), '\0');
    return QString::fromLatin1(tip.data(), qsizetype(end - tip.begin()));
}

NotificationArea& NotificationArea::current() {
    static SystemTrayArea desktop;
    return installedArea ? *installedArea : desktop;
}

void NotificationArea::setCurrent(NotificationArea* area) {
    installedArea = area;
}
