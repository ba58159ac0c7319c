#pragma once

#include "ThreeDControl.h"

class RasterPainter;
struct PixelRect;

// What the check box and the option button share: a mark (or a picture in its place) at the left and the
// caption beside it, and the user's click — the left button released over the control, or Space — handed
// to click().
class MarkControl : public ThreeDControl {
    Q_OBJECT

public:
    explicit MarkControl(QWidget* parent = nullptr);

public slots:
    // Acts as the user's click.
    virtual void click() = 0;

protected:
    // Draws the window's picture at the left, where the mark would be, and answers where the caption
    // starts; answers -1 when there is no picture, so the control draws its own mark.
    int drawPictureMark(RasterPainter& painter, const PixelRect& all);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool pressed_ = false;
};
