#pragma once

#include "ThreeDControl.h"

class Timer;

// An effect label: a caption drawn on a sunken panel face in one of the three-dimensional text styles
// (raised by default), with a short text animation. Setting Effect to a number other than 0 restarts the
// animation: the caption is typed in from the left over EffectDuration milliseconds (on the window timer,
// so tests run it on the virtual clock) and EffectFinished is raised when it stands complete. A caption
// changed during the animation is typed on from where it is. Effect 0 shows the caption at once.
// Several lines are separated by CR, LF or CR LF.
class FXLabel : public ThreeDControl {
    Q_OBJECT
    Q_PROPERTY(int Effect READ Effect WRITE setEffect)
    Q_PROPERTY(int EffectDuration READ EffectDuration WRITE setEffectDuration)
    Q_PROPERTY(bool EffectRunning READ EffectRunning)
    Q_PROPERTY(QString ShownText READ ShownText)

public:
    explicit FXLabel(QWidget* parent = nullptr);
    FXLabel(const QString& caption, QWidget* parent);
    ~FXLabel() override;

    int Effect() const { return effect_; }
    void setEffect(int effect);
    // Milliseconds for the whole caption to appear; at least 15.
    int EffectDuration() const { return duration_; }
    void setEffectDuration(int ms);
    bool EffectRunning() const;

    // The part of the caption on show now.
    QString ShownText() const;

signals:
    void Click();
    void EffectFinished();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    QString assistiveValue() const override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void step();

    int effect_ = 0;
    int duration_ = 800;
    int elapsed_ = 0;
    Timer* timer_ = nullptr;
};
