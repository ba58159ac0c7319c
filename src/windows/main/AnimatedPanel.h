#pragma once

#include "SSPanel.h"

class Timer;

// A three-dimensional panel that shows a moving light chain while it is animated, the sign on the main
// window that a wait is running (beside the step list) or a schedule is armed (in the schedule panel).
// Still, it shows its caption only.
class AnimatedPanel : public SSPanel {
    Q_OBJECT
    Q_PROPERTY(bool Animated READ Animated WRITE setAnimated)
    Q_PROPERTY(int Frame READ Frame)

public:
    static constexpr int kFrameInterval = 120;
    static constexpr int kLamps = 8;

    explicit AnimatedPanel(QWidget* parent = nullptr);

    bool Animated() const { return animated_; }
    // Switching off leaves the lamps dark and the face redrawn.
    void setAnimated(bool on);
    // The lamp that is lit now, 0 to kLamps - 1.
    int Frame() const { return frame_; }

protected:
    void render(QImage& buffer) override;

private:
    void advance();
    // Where the lamps are drawn; empty when the face is too low for them.
    QRect lampRow() const;
    void drawLamps(QImage& buffer) const;

    Timer* timer_ = nullptr;
    bool animated_ = false;
    int frame_ = 0;
};
