#include "Odometer.h"

#include "ControlError.h"
#include "PanelLook.h"
#include "RasterPainter.h"

#include <QLinearGradient>
#include <QPainter>
#include <cmath>

namespace {

// The counter as a whole number of its smallest wheel, and how far that wheel has turned towards the
// next digit. A value that is a whole count up to rounding noise (123.4 * 10) counts as whole, so the
// wheels never show 1233 for 123.4.
struct Reading {
    double units;     // whole counts of the smallest wheel, modulo the counter's range
    double fraction;  // 0 .. 1
};

Reading readingOf(double value, int digits, int decimals) {
    if (!(value > 0)) return {0, 0};
    const double scaled = value * std::pow(10.0, decimals);
    double whole = std::floor(scaled);
    double fraction = scaled - whole;
    if (std::abs(scaled - std::nearbyint(scaled)) < 1e-7 * std::max(1.0, scaled)) {
        whole = std::nearbyint(scaled);
        fraction = 0;
    }
    return {std::fmod(whole, std::pow(10.0, digits + decimals)), fraction};
}

}  // namespace

Odometer::Odometer(QWidget* parent) : OwnerDrawnWidget(parent) {}

void Odometer::setValue(double value) {
    if (value == value_) return;
    value_ = value;
    invalidate();
}

void Odometer::setDigits(int digits) {
    if (digits < 1 || digits > 9) throw ControlError::invalidPropertyValue(objectName());
    digits_ = digits;
    invalidate();
}

void Odometer::setDecimals(int decimals) {
    if (decimals < 0 || decimals > 3) throw ControlError::invalidPropertyValue(objectName());
    decimals_ = decimals;
    invalidate();
}

QString Odometer::WheelText() const {
    const Reading reading = readingOf(value_, digits_, decimals_);
    QString text = QString::number(reading.units, 'f', 0);
    return text.rightJustified(digits_ + decimals_, QLatin1Char('0'));
}

void Odometer::render(QImage& buffer) {
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    {
        RasterPainter raster(buffer);
        raster.FillRect(all, 0x202020);
        PanelLook::drawBevel(raster, all, Bevel::Inset, 2, 0x8000000Fu);
    }
    const int wheels = digits_ + decimals_;
    const QRectF window(3, 3, all.width() - 6, all.height() - 6);
    if (window.width() <= wheels || window.height() <= 2) return;

    const Reading reading = readingOf(value_, digits_, decimals_);
    const QString shown = WheelText();
    QPainter painter(&buffer);
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont digitFont = font();
    digitFont.setPixelSize(std::max(6, int(window.height() * 0.7)));
    digitFont.setBold(true);
    painter.setFont(digitFont);

    const double wheelWidth = window.width() / wheels;
    for (int i = 0; i < wheels; ++i) {
        const bool tenth = i >= digits_;
        const QRectF wheel(window.left() + i * wheelWidth + 0.5, window.top(), wheelWidth - 1,
                           window.height());
        // A drum: lit in the middle and falling into shadow at the top and bottom edges.
        const QColor body = tenth ? QColor(245, 245, 240) : QColor(24, 24, 24);
        QLinearGradient drum(wheel.topLeft(), wheel.bottomLeft());
        drum.setColorAt(0.0, body.darker(tenth ? 170 : 300));
        drum.setColorAt(0.5, tenth ? body : body.lighter(260));
        drum.setColorAt(1.0, body.darker(tenth ? 170 : 300));
        painter.setPen(Qt::NoPen);
        painter.setBrush(drum);
        painter.drawRect(wheel);

        // The wheel turns when every wheel to its right is showing 9 and the last one is turning.
        const int position = wheels - 1 - i;  // 0 is the rightmost wheel
        const double below = std::fmod(reading.units, std::pow(10.0, position));
        const bool turning = position == 0 || below >= std::pow(10.0, position) - 1;
        const double roll = turning ? reading.fraction : 0;
        const int digit = shown[i].digitValue();

        painter.save();
        painter.setClipRect(wheel);
        painter.setPen(tenth ? QColor(20, 20, 20) : QColor(245, 245, 245));
        const QRectF current = wheel.translated(0, -roll * wheel.height());
        painter.drawText(current, Qt::AlignCenter, QString::number(digit));
        if (roll > 0)
            painter.drawText(current.translated(0, wheel.height()), Qt::AlignCenter,
                             QString::number((digit + 1) % 10));
        painter.restore();
    }
    // The decimal point between the whole and the fractional wheels, and a glass line across the middle.
    if (decimals_ > 0) {
        const double x = window.left() + digits_ * wheelWidth;
        painter.setPen(QPen(QColor(220, 40, 40), 1.5));
        painter.drawLine(QPointF(x, window.top()), QPointF(x, window.bottom()));
    }
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawLine(QPointF(window.left(), window.top() + window.height() * 0.35),
                     QPointF(window.right(), window.top() + window.height() * 0.35));
}

QAccessible::Role Odometer::assistiveRole() const {
    return QAccessible::Indicator;
}

QString Odometer::assistiveValue() const {
    return WheelText();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_Odometer.cpp"
