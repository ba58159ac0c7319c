/*
 * Keeps the plot as an image and paints that image when asked. showTrace starts from a fresh grid
 * and sets the trace's pixels on it, so the picture survives repaints without the trace being
 * kept.
 */
#include "ScopePicture.h"

#include <QPainter>

#include "Basic.h"
#include "ScopeTrace.h"

namespace {
const QRgb kBackground = qRgb(0, 0, 0);
const QRgb kGridLine = qRgb(0, 64, 0);
const QRgb kLevelLine = qRgb(0, 96, 0);
}  // namespace

ScopePicture::ScopePicture(QWidget* parent) : QWidget(parent), image_(grid()) {
    setFixedSize(ScopeTrace::kWidth, ScopeTrace::kHeight);
}

QSize ScopePicture::sizeHint() const {
    return {ScopeTrace::kWidth, ScopeTrace::kHeight};
}

// Our own grid: a dark screen with a faint line at every bit cell and the two levels marked.
QImage ScopePicture::grid() {
    QImage picture(ScopeTrace::kWidth, ScopeTrace::kHeight, QImage::Format_RGB32);
    picture.fill(kBackground);
    // Every second pixel is set, which makes the lines dotted and faint.
    for (int x = 0; x < picture.width(); x += ScopeTrace::kCell)
        for (int y = 0; y < picture.height(); y += 2) picture.setPixel(x, y, kGridLine);
    for (int y : {ScopeTrace::kSpaceY, ScopeTrace::kMarkY})
        for (int x = 0; x < picture.width(); x += 2) picture.setPixel(x, y, kLevelLine);
    return picture;
}

void ScopePicture::showTrace(const ScopeTrace& trace, std::uint32_t colour) {
    image_ = grid();
    const QRgb pen = Basic::ToQColor(colour).rgb();
    // Trace points may lie off the picture; they are dropped, as setPixel is valid only inside the
    // image.
    for (const QPoint& pixel : trace.pixels())
        if (image_.rect().contains(pixel)) image_.setPixel(pixel, pen);
    update();
}

void ScopePicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, image_);
}
