#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

class ScopeTrace;

// The monitor's plot (picScope): a grid picture of ScopeTrace's size, and on it, pixel by pixel, the
// trace of the last bytes read in the trace colour. Repainting with a new trace erases the old one.
class ScopePicture : public QWidget {
    Q_OBJECT

public:
    explicit ScopePicture(QWidget* parent = nullptr);

    // The grid with this trace on it, drawn in colour (&HBBGGRR).
    void showTrace(const ScopeTrace& trace, std::uint32_t colour);
    // What the picture shows now.
    const QImage& image() const { return image_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static QImage grid();

    QImage image_;
};
