#pragma once

#include <QImage>
#include <QWidget>

// The drawing surface of the list's rows. Everything is drawn into its image; showing the widget only
// copies the image, so the rows look the same whether or not the window was covered meanwhile.
class CoolListSurface : public QWidget {
    Q_OBJECT
public:
    explicit CoolListSurface(QWidget* parent = nullptr);

    QImage& buffer() { return buffer_; }
    const QImage& buffer() const { return buffer_; }
    // Moves the surface and gives it a fresh image of its new size, filled with the back colour.
    void place(int x, int y, int width, int height, QRgb backColour);
    // Shows what was drawn into the image since the last call.
    void present() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage buffer_;
};
