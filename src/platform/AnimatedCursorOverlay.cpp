#include "AnimatedCursorOverlay.h"

#include <QPainter>
#include <algorithm>

#include "Timer.h"

AnimatedCursorOverlay::AnimatedCursorOverlay(AnimatedCursor cursor, QWidget* parent)
    : QWidget(parent), cursor_(std::move(cursor)), timer_(new Timer(this)) {
    Q_ASSERT(cursor_.isValid());
    setObjectName(QStringLiteral("AnimatedCursor"));
    setAccessibleName(objectName());
    // The cursor covers the picture beneath it, with the window's own background around its shape.
    setAutoFillBackground(true);
    setFixedSize(cursor_.size());
    connect(timer_, &Timer::Tick, this, &AnimatedCursorOverlay::nextStep);
}

void AnimatedCursorOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, cursor_.frame(currentFrame()));
}

void AnimatedCursorOverlay::showEvent(QShowEvent*) {
    scheduleStep();
}

void AnimatedCursorOverlay::hideEvent(QHideEvent*) {
    timer_->setEnabled(false);
}

void AnimatedCursorOverlay::nextStep() {
    step_ = (step_ + 1) % cursor_.stepCount();
    update();
    scheduleStep();
}

// A still cursor needs no timer; a step of no time still shows for the shortest timer interval.
void AnimatedCursorOverlay::scheduleStep() {
    if (cursor_.stepCount() < 2) return;
    timer_->setInterval(std::max(cursor_.stepDurationMs(step_), 1));
    timer_->setEnabled(true);
}

AnimatedCursorOverlay* AttachAniCursor(const QString& cursorFile, QWidget* parent, int x, int y) {
    if (!parent) return nullptr;
    AnimatedCursor cursor = AnimatedCursor::fromFile(cursorFile);
    if (!cursor.isValid()) return nullptr;
    auto* overlay = new AnimatedCursorOverlay(std::move(cursor), parent);
    overlay->move(x, y);
    overlay->raise();
    overlay->show();
    return overlay;
}
