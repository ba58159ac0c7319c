#pragma once

#include "OwnerDrawnWidget.h"

#include <cstdint>

// A rotary control knob: a ribbed cap with a pointer line, turning through 270 degrees from Minimum at
// the lower left to Maximum at the lower right, with a ring of marks around it. The user turns it by
// pressing and dragging (the pointer follows the mouse's angle), with the mouse wheel or the arrow keys
// (one whole unit a step); when a turn ends (mouse released, wheel step, key) Click is raised. Setting
// Value in code raises nothing. Values are kept inside the range.
class Knob : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE setValue)
    Q_PROPERTY(double Minimum READ Minimum WRITE setMinimum)
    Q_PROPERTY(double Maximum READ Maximum WRITE setMaximum)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)

public:
    static constexpr double kStartAngle = 225;
    static constexpr double kSweepAngle = 270;

    explicit Knob(QWidget* parent = nullptr);

    double Value() const { return value_; }
    void setValue(double value);
    double Minimum() const { return minimum_; }
    void setMinimum(double value);
    double Maximum() const { return maximum_; }
    void setMaximum(double value);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);

    // Where the pointer line points: degrees clockwise from twelve o'clock.
    double PointerAngle() const;
    // The value the knob takes when the mouse is at this point (the dead zone at the bottom goes to
    // the nearer end).
    double valueAt(const QPointF& point) const;

signals:
    void Click();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveValue() const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    double value_ = 0;
    double minimum_ = 0;
    double maximum_ = 14;
    std::uint32_t backColor_ = 0x8000000Fu;
    bool turning_ = false;
};
