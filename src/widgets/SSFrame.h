#pragma once

#include "ThreeDControl.h"

// A captioned frame around a group of controls (its children): an etched line with the caption set into
// its top edge, at the left, centre or right as Alignment says.
class SSFrame : public ThreeDControl {
    Q_OBJECT

public:
    explicit SSFrame(QWidget* parent = nullptr);
    SSFrame(const QString& caption, QWidget* parent);

    // The area inside the frame line and below the caption.
    QRect innerRect() const;

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
};
