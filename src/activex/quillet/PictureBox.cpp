/*
 * Paints a surface in two layers, an optional back colour and an optional picture, into a buffer
 * that is then copied to the widget.
 */
#include "PictureBox.h"

#include <QPainter>

#include "RasterPainter.h"

PictureBox::PictureBox(QWidget* parent, bool transparent) : QWidget(parent), transparent_(transparent) {
    // Clicks pass through a transparent box to the widget beneath it, such as a check box in the
    // same place.
    if (transparent_) setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureBox::setBackColour(std::uint32_t colour) {
    if (colour == backColour_) return;
    backColour_ = colour;
    update();
}

void PictureBox::setPicture(const QImage& picture) {
    picture_ = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QImage buffer(size(), QImage::Format_ARGB32_Premultiplied);
    buffer.fill(Qt::transparent);
    if (!transparent_) {
        QImage solid(size(), QImage::Format_RGB32);
        RasterPainter painter(solid);
        painter.FillRect({0, 0, width(), height()}, backColour_);
        // The assignment replaces the transparent buffer, format included, with the filled opaque
        // one.
        buffer = solid;
    }
    if (!picture_.isNull()) {
        QPainter over(&buffer);
        over.drawImage(0, 0, picture_);
    }
    QPainter(this).drawImage(0, 0, buffer);
}
