#include "FXImage.h"

#include "Basic.h"
#include "PanelLook.h"
#include "RasterPainter.h"

#include <QMouseEvent>
#include <QPainter>

FXImage::FXImage(QWidget* parent) : OwnerDrawnWidget(parent) {}

void FXImage::setPicture(const QImage& picture) {
    picture_ = picture;
    invalidate();
}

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
    const QImage scaled = picture_.scaled(area, keepAspect_ ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio,
                                          Qt::SmoothTransformation);
    QPainter painter(&buffer);
    painter.drawImage(inside.left + (area.width() - scaled.width()) / 2,
                      inside.top + (area.height() - scaled.height()) / 2, scaled);
}
