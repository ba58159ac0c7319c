/*
 * Runs the show as a loop of two phases, each driven by its own timer. LaserShow paints a
 * picture's rightmost column and starts the column timer, whose ticks paint the rest and then hand
 * over to Timer1; its ticks slide the picture until the limit, then call LaserShow again. Both
 * phases draw on the same canvas and report the changed areas through the view's callbacks, which
 * may be empty.
 */
#include "CreditsModule.h"

#include <cmath>

#include "RasterPainter.h"
#include "Timer.h"

CreditsModule::CreditsModule(const QImage& background, const std::array<QImage, kPictures>& pictures,
                             QSize emitterSize, Timer& columnTimer, Timer& Timer1, View view)
    : canvas_(background.convertToFormat(QImage::Format_RGB32)),
      emitterSize_(emitterSize),
      columnTimer_(columnTimer),
      Timer1_(Timer1),
      view_(std::move(view)) {
    for (int i = 0; i < kPictures; ++i) pictures_[i] = pictures[i].convertToFormat(QImage::Format_RGB32);
    Timer1_.setInterval(10);
    Timer1_.setEnabled(false);
    columnTimer_.setEnabled(false);
}

void CreditsModule::Start() {
    CurrentCreditPicture = -1;
    CreditPictureCount = kPictures;
    CreditColumnPause = 10;
    LaserShow();
}

void CreditsModule::Stop() {
    columnTimer_.setEnabled(false);
    Timer1_.setEnabled(false);
    column_ = -1;
}

QPoint CreditsModule::beamStart() const {
    // Half the emitter's height, rounded half to even.
    return {kEmitterX, emitterTop_ + int(std::nearbyint(emitterSize_.height() / 2.0))};
}

void CreditsModule::LaserShow() {
    // After the tenth picture the index is 9, so it returns to -1 and the increment below selects
    // picture 0.
    if (CurrentCreditPicture >= CreditPictureCount - 1) {
        CreditPictureCount = kPictures;
        CreditColumnPause = 10;
        CurrentCreditPicture = -1;
    }
    ++CurrentCreditPicture;
    const QImage& source = pictures_[CurrentCreditPicture];
    column_ = source.width() - 1;
    if (column_ < 0) {
        // A picture without pixels has nothing to paint: it slides at once.
        Timer1_.setEnabled(true);
        return;
    }
    // A picture 309 wide paints column 308 here and leaves 307 for the first tick; the tick after
    // column 0 starts the slide.
    paintColumn(column_--);
    columnTimer_.setInterval(CreditColumnPause);
    columnTimer_.setEnabled(true);
}

void CreditsModule::ColumnTimer_Timer() {
    if (column_ >= 0) {
        paintColumn(column_--);
        return;
    }
    // The pause after the last column has passed: the picture stands, and slides.
    columnTimer_.setEnabled(false);
    Timer1_.setEnabled(true);
}

void CreditsModule::paintColumn(int x) {
    const QImage& source = pictures_[CurrentCreditPicture];
    // The emitter moves first because beamStart reads its position. For column 308 the beams leave
    // (35, 320), given an emitter 24 high.
    setEmitterTop(x);
    const QPoint from = beamStart();
    RasterPainter painter(canvas_);
    QRect touched(from, from);
    for (int y = 0; y < source.height(); ++y) {
        const std::uint32_t colour = RasterPainter::fromRgb(source.pixel(x, y));
        const QPoint to(x + kPictureAt.x(), y + kPictureAt.y());
        painter.Line(from.x(), from.y(), to.x(), to.y(), colour);
        // The beam ends on its pixel, so the picture stands whole at its place.
        painter.SetPixel(to.x(), to.y(), colour);
        touched |= QRect(to, to);
    }
    if (view_.changed) view_.changed(touched);
}

void CreditsModule::Timer1_Timer() {
    const QImage& source = pictures_[CurrentCreditPicture];
    const int H = source.height();
    // With a canvas 440 high and H = 48 the limit is 292: the offset still steps from 292 to 294,
    // and the next tick ends the slide.
    if (canvas_.height() - H - 100 < ScrollOffset) {
        // The trail takes over the final offset before that is cleared, so after a slide ending at
        // 294 the next trail starts at 295, not at 1.
        TrailOffset = ScrollOffset;
        Timer1_.setEnabled(false);
        ScrollOffset = 0;
        LaserShow();
        return;
    }
    ScrollOffset = std::int16_t(ScrollOffset + 2);
    TrailOffset = std::int16_t(TrailOffset + 1);
    setEmitterTop(ScrollOffset);
    // Nothing is erased: each copy leaves the rows it moved from behind as a trail.
    RasterPainter painter(canvas_);
    const PixelRect whole{0, 0, source.width(), H};
    painter.BitBlt(kSlideX, H - 2 + ScrollOffset, source, whole);
    // Drawn second, the trailing copy covers the leading one where they overlap.
    painter.BitBlt(kSlideX, H - 2 + TrailOffset, source, whole);
    if (view_.changed) {
        view_.changed(QRect(kSlideX, H - 2 + ScrollOffset, source.width(), H));
        view_.changed(QRect(kSlideX, H - 2 + TrailOffset, source.width(), H));
    }
}

void CreditsModule::setEmitterTop(int top) {
    emitterTop_ = top;
    if (view_.moveEmitter) view_.moveEmitter(top);
}
