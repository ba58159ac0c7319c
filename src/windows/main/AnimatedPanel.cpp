#include "AnimatedPanel.h"

#include "GuardedConnect.h"
#include "RasterPainter.h"
#include "Timer.h"

AnimatedPanel::AnimatedPanel(QWidget* parent) : SSPanel(parent) {
    timer_ = new Timer(this, kFrameInterval);
    connectGuarded(timer_, &Timer::Tick, this, &AnimatedPanel::advance);
}

void AnimatedPanel::setAnimated(bool on) {
    animated_ = on;
    timer_->setEnabled(on);
    if (!on) frame_ = 0;
    Refresh();
}

void AnimatedPanel::advance() {
    frame_ = (frame_ + 1) % kLamps;
    // From one frame to the next only the lamps change: the face and caption stay as drawn, and only the
    // row of lamps goes to the screen.
    refreshPart(lampRow(), [this](QImage& buffer) { drawLamps(buffer); });
}

QRect AnimatedPanel::lampRow() const {
    const QRect inner = innerRect();
    const int size = qBound(4, inner.height() / 5, 9);
    const int total = kLamps * size + (kLamps - 1) * size;
    const int y = inner.bottom() - size - 2;
    if (y < inner.top()) return {};
    return {inner.left() + (inner.width() - total) / 2, y, total, size};
}

void AnimatedPanel::render(QImage& buffer) {
    SSPanel::render(buffer);
    drawLamps(buffer);
}

void AnimatedPanel::drawLamps(QImage& buffer) const {
    // A row of small lamps along the bottom of the face, one running light with a fading tail. Each lamp
    // covers its whole square, so a frame drawn over the last one leaves nothing of it behind.
    const QRect row = lampRow();
    if (row.isEmpty()) return;
    const int size = row.height();
    RasterPainter painter(buffer);
    int x = row.left();
    const int y = row.top();
    for (int lamp = 0; lamp < kLamps; ++lamp, x += 2 * size) {
        std::uint32_t colour = 0x203020;  // dark glass
        if (animated_) {
            const int behind = (frame_ - lamp + kLamps) % kLamps;
            if (behind == 0)
                colour = 0x40FF60;
            else if (behind == 1)
                colour = 0x30B048;
            else if (behind == 2)
                colour = 0x286838;
        }
        painter.FillRect({x, y, x + size, y + size}, colour);
        painter.FrameRect({x, y, x + size, y + size}, 0x101010);
    }
}
