#pragma once

#include <QWidget>

#include "AnimatedCursor.h"

class Timer;

// Plays an animated cursor in a small child window, each step for its own time, over whatever it is
// placed on (the icon of a message box). It lives and dies with its parent, so nothing of it outlasts the
// window it decorates; it ticks only while it is on screen.
class AnimatedCursorOverlay : public QWidget {
    Q_OBJECT
public:
    AnimatedCursorOverlay(AnimatedCursor cursor, QWidget* parent);

    const AnimatedCursor& cursor() const { return cursor_; }
    int currentStep() const { return step_; }
    int currentFrame() const { return cursor_.stepFrame(step_); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void nextStep();
    void scheduleStep();

    AnimatedCursor cursor_;
    int step_ = 0;
    Timer* timer_ = nullptr;
};

// Loads cursorFile and shows it in a new child of parent with its top-left corner at (x, y) in parent's
// coordinates, covering what lies beneath. A missing or unreadable file (or no parent) shows nothing and
// gives nullptr.
AnimatedCursorOverlay* AttachAniCursor(const QString& cursorFile, QWidget* parent, int x, int y);
