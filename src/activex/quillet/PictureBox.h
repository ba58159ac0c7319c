#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

// A plain surface: a back colour with a picture at its top-left corner. The list box uses it as its
// background (colour, no picture) and for each row's icon (picture over whatever lies beneath).
class PictureBox : public QWidget {
    Q_OBJECT

public:
    explicit PictureBox(QWidget* parent = nullptr, bool transparent = false);

    void setBackColour(std::uint32_t colour);
    std::uint32_t backColour() const { return backColour_; }
    // An empty picture shows nothing.
    void setPicture(const QImage& picture);
    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool transparent_;
    std::uint32_t backColour_ = 0x80000005u;
    QImage picture_;
};
