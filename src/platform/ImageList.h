#pragma once

#include <QImage>
#include <QList>
#include <QObject>

// A numbered set of small images of one size, the icon source of the owner-drawn lists. Images count
// from 1; asking for one that is not there is a failure the caller decides how to treat.
class ImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int ImageWidth READ ImageWidth WRITE setImageWidth)
    Q_PROPERTY(int ImageHeight READ ImageHeight WRITE setImageHeight)
public:
    explicit ImageList(QObject* parent = nullptr);

    // The size of every image. Zero until set or until the first image is added, which then gives it.
    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    void setImageWidth(int width);
    void setImageHeight(int height);

    // Adds an image at the end and answers its number. An image of another size is scaled to the list's
    // size pixel by pixel, so the icons stay crisp.
    int Add(const QImage& image);
    int Count() const { return int(images_.size()); }
    // Image n (from 1); a null image when there is none.
    QImage Image(int index) const;
    void Clear() { images_.clear(); }

    // Draws image n with its top-left corner at (x, y) on target, letting the background show through
    // where the image is transparent. Answers false (drawing nothing) when there is no image n.
    bool Draw(int index, QImage& target, int x, int y) const;

private:
    QImage fitted(const QImage& image) const;

    int width_ = 0;
    int height_ = 0;
    QList<QImage> images_;
};
