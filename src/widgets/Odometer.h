#pragma once

#include "OwnerDrawnWidget.h"

#include <QString>

// A distance odometer: a row of digit wheels in a bezel, the whole digits white on black and the
// Decimals tenths (and hundredths...) black on white, as on a car's trip counter. The last wheel turns
// continuously with the value, so a slowly growing distance rolls rather than jumps. The counter shows
// the value modulo the wheels' range; a negative value shows as 0.
class Odometer : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(int Digits READ Digits WRITE setDigits)
    Q_PROPERTY(int Decimals READ Decimals WRITE setDecimals)

public:
    explicit Odometer(QWidget* parent = nullptr);

    double Value() const { return value_; }
    void setValue(double value);
    // Wheels before the decimal point, 1 to 9; other values are error 380.
    int Digits() const { return digits_; }
    void setDigits(int digits);
    // Wheels after the point, 0 to 3; other values are error 380.
    int Decimals() const { return decimals_; }
    void setDecimals(int decimals);

    // The digits the wheels show now, one character a wheel, no point ("001234" for 123.4 on five
    // plus one wheels).
    QString WheelText() const;

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveValue() const override;

private:
    double value_ = 0;
    int digits_ = 5;
    int decimals_ = 1;
};
