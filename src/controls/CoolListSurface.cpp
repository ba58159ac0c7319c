/*
 * Backs a widget with an image and paints by copying just the exposed part; placing it discards
 * what was drawn.
 */
#include "CoolListSurface.h"

#include <QPaintEvent>
#include <QPainter>

CoolListSurface::CoolListSurface(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    buffer_ = QImage(1, 1, QImage::Format_RGB32);
    buffer_.fill(Qt::white);
}

void CoolListSurface::place(int x, int y, int width, int height, QRgb backColour) {
    setGeometry(x, y, qMax(width, 0), qMax(height, 0));
    // At least one pixel a side, since a painter cannot open on a null image.
    buffer_ = QImage(qMax(width, 1), qMax(height, 1), QImage::Format_RGB32);
    buffer_.setDevicePixelRatio(1);
    buffer_.fill(backColour);
    update();
}

void CoolListSurface::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.drawImage(event->rect(), buffer_, event->rect());
}
