#pragma once

#include "OwnerDrawnWidget.h"

#include <QString>
#include <cstdint>

// A seven-segment LED read-out: Digits cells on a dark glass, the text right-aligned in them. Digits,
// blanks, "-" and a decimal point (which shares its cell with the digit before it) are shown; any other
// character shows as a dark cell. Unlit segments glow faintly, as on a real display.
class LedDisplay : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(int Digits READ Digits WRITE setDigits)
    Q_PROPERTY(quint32 OnColor READ OnColor WRITE setOnColor)

public:
    explicit LedDisplay(QWidget* parent = nullptr);

    const QString& Text() const { return text_; }
    void setText(const QString& text);
    // Shows a number in its shortest form.
    void setNumber(double value);

    // 1 to 20; other values are error 380.
    int Digits() const { return digits_; }
    void setDigits(int digits);
    std::uint32_t OnColor() const { return onColor_; }
    void setOnColor(std::uint32_t colour);

    // The seven segments lit for a character, bit 0 = a (top) .. bit 6 = g (middle), clockwise from the
    // top as segments are named; 0 for a character the display cannot show.
    static int segmentsOf(QChar character);
    // The characters in their cells from the left, blanks filling the front; the decimal points are
    // folded into the cell before them and reported through the second list.
    void cells(QString& characters, QList<bool>& points) const;

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveValue() const override;

private:
    QString text_;
    int digits_ = 4;
    std::uint32_t onColor_ = 0x0000FF;  // red
};
