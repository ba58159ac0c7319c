#pragma once

#include "OwnerDrawnWidget.h"

#include <QList>

// An LED bar meter: a row of lamps numbered from 0 at the left (or the bottom when vertical). Lamps are
// lit one by one (Lamp) or as a level (Level n lights lamps 0 .. n-1 and darkens the rest). Lit lamps are
// green, the top fifth red and the fifth below it amber, like a level meter; dark lamps show a dim glass
// of their colour.
class LedBar : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(int LedCount READ LedCount WRITE setLedCount)
    Q_PROPERTY(int Level READ Level WRITE setLevel)
    Q_PROPERTY(Qt::Orientation Orientation READ Orientation WRITE setOrientation)

public:
    explicit LedBar(QWidget* parent = nullptr);

    // 1 to 100; other values are error 380. Existing lamps keep their state.
    int LedCount() const { return int(lit_.size()); }
    void setLedCount(int count);

    // Lamp by index from 0; an index outside the bar is error 381.
    bool Lamp(int index) const;
    void setLamp(int index, bool lit);

    // The number of lit lamps counted from lamp 0 up to the first dark one.
    int Level() const;
    // 0 .. LedCount (values beyond are taken as the nearest end).
    void setLevel(int level);

    Qt::Orientation Orientation() const { return orientation_; }
    void setOrientation(Qt::Orientation orientation);

    // The lamp's rectangle in the widget.
    QRect lampRect(int index) const;

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveValue() const override;

private:
    void checkIndex(int index) const;

    QList<bool> lit_;
    Qt::Orientation orientation_ = Qt::Horizontal;
};
