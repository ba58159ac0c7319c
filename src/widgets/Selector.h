#pragma once

#include "OwnerDrawnWidget.h"

#include <QStringList>
#include <cstdint>

// A rotary selector switch: a pointer knob with one labelled position for each caption, spread over
// the upper half circle from left to right. A click on a label turns the switch to it; a click on the
// knob (or Space) turns it to the next position, from the last back to the first. Each turn by the user
// raises Click; setting Position in code raises nothing.
class Selector : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(int Position READ Position WRITE setPosition)
    Q_PROPERTY(QStringList Captions READ Captions WRITE setCaptions)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)

public:
    explicit Selector(QWidget* parent = nullptr);

    // 0 .. count - 1; other values are error 380.
    int Position() const { return position_; }
    void setPosition(int position);
    // At least two positions; fewer is error 380. A position past the new end goes back to 0.
    const QStringList& Captions() const { return captions_; }
    void setCaptions(const QStringList& captions);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);
    std::uint32_t ForeColor() const { return foreColor_; }
    void setForeColor(std::uint32_t colour);

    // Where position n's label is drawn, and the angle (clockwise from twelve o'clock) it stands at.
    QRect labelRect(int position) const;
    double positionAngle(int position) const;

public slots:
    // Acts as the user's click on the knob: turns to the next position when enabled.
    void click();

signals:
    void Click();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveValue() const override;
    QString assistiveAction() const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointF knobCentre() const;
    double knobRadius() const;
    void turnTo(int position);

    int position_ = 0;
    QStringList captions_{QStringLiteral("0"), QStringLiteral("1")};
    std::uint32_t backColor_ = 0x8000000Fu;
    std::uint32_t foreColor_ = 0x80000012u;
};
