#pragma once

#include <QImage>
#include <QWidget>
#include <cstdint>

// The check box of one list row. A click flips the box and tells the list box, which decides whether the
// item takes the new state or the box goes back.
class ListRowCheck : public QWidget {
    Q_OBJECT

public:
    ListRowCheck(int row, QWidget* parent);

    int row() const { return row_; }
    // 0 cleared, 1 ticked.
    int value() const { return value_; }
    void setValue(int value);
    void setBackColour(std::uint32_t colour);

signals:
    void clicked(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int row_;
    int value_ = 0;
    std::uint32_t backColour_ = 0x80000005u;
    bool pressed_ = false;
};
