#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>

class Timer;

// The credits' laser show, without a window: ten credit pictures are painted one after another onto the
// window's drawing area by beams from the emitter on the left to every pixel, a column at a time from the
// right; each finished picture then slides down, leaving trails, until the next one is painted; the tenth
// is followed by the first, without end.
//
// The drawing area is a picture kept here (what is drawn on the window stays). Two window timers drive the
// show, one tick at a time, so the window's events run between the steps and nothing waits inside a
// handler: the column timer paints the next column (CreditColumnPause ms apart), Timer1 slides (10 ms).
class CreditsModule {
public:
    static constexpr int kPictures = 10;
    static constexpr int kEmitterX = 35;          // the beams leave the emitter at this column
    static constexpr QPoint kPictureAt{100, 50};  // where a painted picture's top-left pixel lands
    static constexpr int kSlideX = 101;           // the sliding copies' left edge

    // What the window shows: the drawing area changed within `area`; the emitter moved to `top`.
    struct View {
        std::function<void(const QRect& area)> changed;
        std::function<void(int top)> moveEmitter;
    };

    // background: the drawing area's picture at the start (its size is the drawing area's); pictures: the
    // ten credit pictures; emitterSize: the emitter picture's size. columnTimer and Timer1 are the
    // window's; their ticks are forwarded to ColumnTimer_Timer and Timer1_Timer.
    CreditsModule(const QImage& background, const std::array<QImage, kPictures>& pictures, QSize emitterSize,
                  Timer& columnTimer, Timer& Timer1, View view);

    // The window's load: the show starts again with the first picture, whose first column is painted at
    // once.
    void Start();
    // Paints the next credit picture (the first after the tenth), its first column now and the others on
    // the column timer's ticks; when the picture is complete Timer1 starts the slide.
    void LaserShow();
    void ColumnTimer_Timer();
    void Timer1_Timer();
    // The window's unload: both timers stop.
    void Stop();

    const QImage& drawingArea() const { return canvas_; }
    int emitterTop() const { return emitterTop_; }
    // The beam from the emitter at emitterTop to a point: where it leaves the emitter.
    QPoint beamStart() const;

    std::int16_t CurrentCreditPicture = -1;
    std::int16_t CreditPictureCount = kPictures;
    std::int16_t CreditColumnPause = 10;
    std::int16_t ScrollOffset = 0;
    std::int16_t TrailOffset = 0;
    // The column being painted next; -1 while no picture is being painted.
    int nextColumn() const { return column_; }

private:
    void paintColumn(int x);
    void setEmitterTop(int top);

    QImage canvas_;
    std::array<QImage, kPictures> pictures_;
    QSize emitterSize_;
    Timer& columnTimer_;
    Timer& Timer1_;
    View view_;
    int emitterTop_ = 0;
    int column_ = -1;
};
