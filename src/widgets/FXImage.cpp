/*
 * Paints a picture scaled into the widget and can uncover it step by step. StartTransition starts
 * the timer, whose ticks reach transitionStep; that counts frame_ up to transitionSteps_ and then
 * stops. The running timer is itself the flag for a transition: render asks TransitionRunning
 * whether to draw the whole picture or only the pixels uncovered so far.
 */
#include "FXImage.h"

#include "Basic.h"
#include "PanelLook.h"
#include "PictureTransition.h"
#include "RasterPainter.h"
#include "Timer.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

FXImage::FXImage(QWidget* parent) : OwnerDrawnWidget(parent), transitionTimer_(new Timer(this)) {
    connect(transitionTimer_, &Timer::Tick, this, &FXImage::transitionStep);
}

FXImage::~FXImage() = default;

// Switching on only permits a later StartTransition; switching off ends a running one without
// raising TransitionFinished.
void FXImage::setEffectOn(bool on) {
    effectOn_ = on;
    if (!on) stopTransition();
}

void FXImage::setTransitionEffect(int pattern) {
    transitionEffect_ = pattern;
}

// Lowering the count below frame_ during a transition makes the next tick the last one.
void FXImage::setTransitionSteps(int steps) {
    transitionSteps_ = std::max(steps, 1);
}

void FXImage::setTransitionDelay(int ms) {
    transitionDelay_ = std::max(ms, 1);
}

bool FXImage::TransitionRunning() const {
    return transitionTimer_->isEnabled();
}

void FXImage::StartTransition() {
    if (!effectOn_) return;
    frame_ = 0;
    transitionTimer_->setInterval(transitionDelay_);
    transitionTimer_->setEnabled(true);
    invalidate();
}

// With 20 steps, ticks 1 to 19 repaint and tick 20 ends the transition.
void FXImage::transitionStep() {
    ++frame_;
    if (frame_ >= transitionSteps_) {
        // The timer is stopped before the signal, so a handler sees TransitionRunning as false and
        // may start the next transition.
        stopTransition();
        emit TransitionFinished();
        return;
    }
    invalidate();
}

void FXImage::stopTransition() {
    if (!transitionTimer_->isEnabled()) return;
    transitionTimer_->setEnabled(false);
    frame_ = transitionSteps_;
    invalidate();
}

void FXImage::setPicture(const QImage& picture) {
    picture_ = picture;
    invalidate();
}

// A failed load replaces the former picture with a null image, so render leaves just the back
// colour and edge.
bool FXImage::LoadPicture(const QString& path) {
    QImage loaded;
    const bool ok = loaded.load(path);
    setPicture(ok ? loaded : QImage());
    return ok;
}

void FXImage::setKeepAspect(bool on) {
    keepAspect_ = on;
    invalidate();
}

void FXImage::setShowEdge(bool on) {
    showEdge_ = on;
    invalidate();
}

void FXImage::setBackColor(std::uint32_t colour) {
    backColor_ = colour;
    invalidate();
}

void FXImage::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

void FXImage::render(QImage& buffer) {
    PixelRect inside{0, 0, buffer.width(), buffer.height()};
    {
        RasterPainter painter(buffer);
        painter.FillRect(inside, backColor_);
        if (showEdge_) inside = PanelLook::drawBevel(painter, inside, Bevel::Inset, 1, 0x8000000Fu);
    }
    if (picture_.isNull() || inside.isEmpty()) return;
    const QSize area(inside.width(), inside.height());
    // Keeping the shape, a 400 by 200 picture in a 100 by 100 area becomes 100 by 50 and is
    // centred 25 pixels below the area's top.
    const QImage scaled = picture_.scaled(area, keepAspect_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
    const int left = inside.left + (area.width() - scaled.width()) / 2;
    const int top = inside.top + (area.height() - scaled.height()) / 2;
    if (!TransitionRunning()) {
        QPainter painter(&buffer);
        painter.drawImage(left, top, scaled);
        return;
    }
    // Mid-transition only the pixels the pattern has reached are copied; the rest keep the back colour.
    const QImage source = scaled.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < source.height(); ++y) {
        const int row = top + y;
        if (row < 0 || row >= buffer.height()) continue;
        const auto* from = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        // Pixels are copied as 32-bit values, so the buffer must have a 32-bit format too.
        auto* to = reinterpret_cast<QRgb*>(buffer.scanLine(row));
        for (int x = 0; x < source.width(); ++x) {
            const int column = left + x;
            if (column < 0 || column >= buffer.width()) continue;
            // The pattern is worked out in the scaled picture's own coordinates, so it spans the
            // picture and not the bands around it.
            if (PictureTransition::revealed(transitionEffect_, frame_, transitionSteps_, x, y, source.width(),
                                            source.height()))
                to[column] = from[x];
        }
    }
}

QAccessible::Role FXImage::assistiveRole() const {
    return QAccessible::Graphic;
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_FXImage.cpp"
