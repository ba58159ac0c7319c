/*
 * Keeps images in one pixel format and, once both sides are known, at one size. They are fitted
 * when added and again when the size changes, so drawing only has to paint them.
 */
#include "ImageList.h"

#include <QPainter>

ImageList::ImageList(QObject* parent) : QObject(parent) {}

void ImageList::setImageWidth(int width) {
    width_ = qMax(0, width);
    for (QImage& image : images_) image = fitted(image);
}

void ImageList::setImageHeight(int height) {
    height_ = qMax(0, height);
    for (QImage& image : images_) image = fitted(image);
}

int ImageList::Add(const QImage& image) {
    // Each side is taken separately: with a width of 16 set and no height, a first image of 32 by
    // 32 is stored as 16 by 32.
    if (width_ == 0) width_ = image.width();
    if (height_ == 0) height_ = image.height();
    images_.append(fitted(image));
    return int(images_.size());
}

QImage ImageList::Image(int index) const {
    if (index < 1 || index > images_.size()) return QImage();
    return images_.at(index - 1);
}

bool ImageList::Draw(int index, QImage& target, int x, int y) const {
    const QImage image = Image(index);
    if (image.isNull() || target.isNull()) return false;
    QPainter painter(&target);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(x, y, image);
    return true;
}

QImage ImageList::fitted(const QImage& image) const {
    QImage result = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // While either side is still zero, images keep their own size.
    if (width_ > 0 && height_ > 0 && result.size() != QSize(width_, height_))
        result = result.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return result;
}
