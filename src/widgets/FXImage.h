#pragma once

#include "OwnerDrawnWidget.h"

#include <QImage>
#include <cstdint>

class Timer;

// An effect picture: shows an image inside a thin sunken edge, scaled to the widget (smoothly, so
// photographs and splash pictures stay clean). With KeepAspect the image keeps its shape and the rest is
// filled with BackColor. A click raises Click.
//
// Transitions: while EffectOn is set, StartTransition reveals the picture over BackColor in the pattern
// TransitionEffect (PictureTransition's patterns 1 to 13), TransitionSteps frames TransitionDelay
// milliseconds apart, on the window timer (so tests run it on the virtual clock); TransitionFinished is
// raised when the picture stands whole. Switching EffectOn off ends a running transition with the whole
// picture shown.
class FXImage : public OwnerDrawnWidget {
    Q_OBJECT
    Q_PROPERTY(QImage Picture READ Picture WRITE setPicture)
    Q_PROPERTY(bool KeepAspect READ KeepAspect WRITE setKeepAspect)
    Q_PROPERTY(bool ShowEdge READ ShowEdge WRITE setShowEdge)
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(bool EffectOn READ EffectOn WRITE setEffectOn)
    Q_PROPERTY(int TransitionEffect READ TransitionEffect WRITE setTransitionEffect)
    Q_PROPERTY(int TransitionSteps READ TransitionSteps WRITE setTransitionSteps)
    Q_PROPERTY(int TransitionDelay READ TransitionDelay WRITE setTransitionDelay)
    Q_PROPERTY(bool TransitionRunning READ TransitionRunning)

public:
    explicit FXImage(QWidget* parent = nullptr);
    ~FXImage() override;

    const QImage& Picture() const { return picture_; }
    void setPicture(const QImage& picture);
    // Loads the picture from a file; answers false (showing nothing) when it cannot be read.
    bool LoadPicture(const QString& path);

    bool KeepAspect() const { return keepAspect_; }
    void setKeepAspect(bool on);
    bool ShowEdge() const { return showEdge_; }
    void setShowEdge(bool on);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t colour);

    bool EffectOn() const { return effectOn_; }
    void setEffectOn(bool on);
    int TransitionEffect() const { return transitionEffect_; }
    void setTransitionEffect(int pattern);
    // At least 1.
    int TransitionSteps() const { return transitionSteps_; }
    void setTransitionSteps(int steps);
    int TransitionDelay() const { return transitionDelay_; }
    void setTransitionDelay(int ms);
    // Starts the transition from its first frame; nothing happens while EffectOn is off.
    void StartTransition();
    bool TransitionRunning() const;
    // Frames of the running transition shown so far.
    int TransitionFrame() const { return frame_; }

signals:
    void Click();
    void TransitionFinished();

protected:
    void render(QImage& buffer) override;
    QAccessible::Role assistiveRole() const override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void transitionStep();
    void stopTransition();

    QImage picture_;
    bool effectOn_ = false;
    int transitionEffect_ = 1;
    int transitionSteps_ = 20;
    int transitionDelay_ = 30;
    int frame_ = 0;
    Timer* transitionTimer_ = nullptr;
    bool keepAspect_ = false;
    bool showEdge_ = true;
    std::uint32_t backColor_ = 0;
};
