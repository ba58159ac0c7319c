/*
 * Keeps a list of lamp states and paints them as a coloured meter. The single-lamp and level
 * setters write to the same list lit_, so Level is counted from the lamps and not stored. lampRect
 * holds the layout, and render takes the place of each lamp from it.
 */
#include "LedBar.h"

#include "ControlError.h"
#include "PanelLook.h"
#include "RasterPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>

namespace {
constexpr int kMargin = 3;
constexpr int kGap = 2;
}  // namespace

LedBar::LedBar(QWidget* parent) : OwnerDrawnWidget(parent) {
    lit_.fill(false, 10);
}

void LedBar::setLedCount(int count) {
    // Checked before the list changes, so a refused count leaves the bar as it was.
    if (count < 1 || count > 100) throw ControlError::invalidPropertyValue(objectName());
    // Added lamps start dark; a shorter bar drops the highest ones for good.
    lit_.resize(count, false);
    invalidate();
}

void LedBar::checkIndex(int index) const {
    if (index < 0 || index >= lit_.size()) throw ControlError::invalidArrayIndex(objectName());
}

bool LedBar::Lamp(int index) const {
    checkIndex(index);
    return lit_[index];
}

void LedBar::setLamp(int index, bool lit) {
    checkIndex(index);
    if (lit_[index] == lit) return;
    lit_[index] = lit;
    invalidate();
}

int LedBar::Level() const {
    // Lamps 1, 1, 0, 1 give level 2: the lit lamp after the gap does not count.
    int level = 0;
    while (level < lit_.size() && lit_[level]) ++level;
    return level;
}

void LedBar::setLevel(int level) {
    level = std::clamp(level, 0, int(lit_.size()));
    // Writes every lamp, so a pattern made with setLamp is lost.
    for (int i = 0; i < lit_.size(); ++i) lit_[i] = i < level;
    invalidate();
}

void LedBar::setOrientation(Qt::Orientation orientation) {
    orientation_ = orientation;
    invalidate();
}

QRect LedBar::lampRect(int index) const {
    checkIndex(index);
    const int count = int(lit_.size());
    const bool across = orientation_ == Qt::Horizontal;
    const int length = (across ? width() : height()) - 2 * kMargin;
    // Both edges come from the lamp's index, so rounding is spread along the bar instead of piling
    // up at its end. In a width of 100 with 10 lamps, lamp 0 spans 3 to 10 and lamp 1 spans 12 to
    // 20. Adding one gap to the length cancels the gap after the last lamp, which ends at 97,
    // exactly the margin.
    const int from = kMargin + index * (length + kGap) / count;
    const int to = kMargin + (index + 1) * (length + kGap) / count - kGap;
    if (across) return QRect(from, kMargin, std::max(to - from, 1), std::max(height() - 2 * kMargin, 1));
    // Lamp 0 at the bottom.
    return QRect(kMargin, height() - to, std::max(width() - 2 * kMargin, 1), std::max(to - from, 1));
}

void LedBar::render(QImage& buffer) {
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    {
        RasterPainter raster(buffer);
        raster.FillRect(all, 0x181818);
        PanelLook::drawBevel(raster, all, Bevel::Inset, 1, 0x8000000Fu);
    }
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const int count = int(lit_.size());
    for (int i = 0; i < count; ++i) {
        // The half-pixel inset keeps the one-pixel outline within the lamp's rectangle.
        const QRectF lamp = QRectF(lampRect(i)).adjusted(0.5, 0.5, -0.5, -0.5);
        // Green, then amber, then red in the top fifth: the scale of a level meter.
        QColor colour(40, 230, 60);
        // Ten lamps give 2 red, 2 amber and 6 green. Below five lamps the fifth rounds to 0, so at
        // least one lamp is taken: three lamps show green, amber, red, and a single lamp is red.
        if (i >= count - std::max(1, count / 5))
            colour = QColor(255, 40, 30);
        else if (i >= count - 2 * std::max(1, count / 5))
            colour = QColor(255, 190, 0);
        if (!lit_[i]) colour = QColor(colour.red() / 5, colour.green() / 5, colour.blue() / 5);
        const bool across = orientation_ == Qt::Horizontal;
        // The shading runs across the bar's short direction, so it has to turn with the
        // orientation.
        QLinearGradient glass(lamp.topLeft(), across ? lamp.bottomLeft() : lamp.topRight());
        glass.setColorAt(0.0, lit_[i] ? colour.lighter(160) : colour.lighter(130));
        glass.setColorAt(0.45, colour);
        glass.setColorAt(1.0, colour.darker(lit_[i] ? 140 : 110));
        painter.setPen(QPen(QColor(0, 0, 0), 1));
        painter.setBrush(glass);
        painter.drawRoundedRect(lamp, 1.5, 1.5);
    }
}

QAccessible::Role LedBar::assistiveRole() const {
    return QAccessible::Indicator;
}

QString LedBar::assistiveValue() const {
    QString lamps;
    // Starts at lamp 0: five lamps at level 3 read 11100.
    for (bool lit : lit_) lamps += lit ? QLatin1Char('1') : QLatin1Char('0');
    return lamps;
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_LedBar.cpp"
