/*
 * Writes captions, text styles and colours to the two status panels and reads the information text
 * back from its panel, keeping no copy.
 */
#include "StatusStrip.h"

#include <cstdint>

#include "SSPanel.h"

namespace {
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kRed = 0x0000FF;
}  // namespace

StatusStrip::StatusStrip(Panels panels) : panels_(panels) {
    showInfo(QStringLiteral("Information Panel"));
}

QString StatusStrip::info() const {
    return panels_.InfoPanel->Caption();
}

void StatusStrip::showInfo(const QString& caption) {
    panels_.InfoPanel->setCaption(caption);
}

// Changes the caption only, so the notice keeps the style and colour last set by showRunning or
// showIdle.
void StatusStrip::showRunNotice(const QString& caption) {
    panels_.RunNotifyPanel->setCaption(caption);
}

void StatusStrip::showRunning() {
    panels_.RunNotifyPanel->setTextStyle(3);
    panels_.RunNotifyPanel->setCaption(QStringLiteral("Running..."));
    panels_.RunNotifyPanel->setForeColor(kGreen);
}

void StatusStrip::showIdle() {
    panels_.RunNotifyPanel->setTextStyle(0);
    panels_.RunNotifyPanel->setCaption(QStringLiteral("Idle"));
    panels_.RunNotifyPanel->setForeColor(kRed);
}
