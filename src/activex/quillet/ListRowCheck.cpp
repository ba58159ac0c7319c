/*
 * Draws and operates a small tick box for one row. A left press followed by a release inside the
 * widget flips the value, repaints and then emits clicked() with the row number. setValue() emits
 * nothing, so the owner can set or revert the box without being called back.
 */
#include "ListRowCheck.h"

#include <QMouseEvent>
#include <QPainter>

#include "RasterPainter.h"

namespace {
constexpr std::uint32_t kBoxFace = 0x80000005u;       // window
constexpr std::uint32_t kDisabledFace = 0x8000000Fu;  // button face
constexpr std::uint32_t kBoxFrame = 0x80000010u;      // button shadow
constexpr std::uint32_t kMark = 0x80000008u;          // window text
constexpr int kBox = 13;
}  // namespace

ListRowCheck::ListRowCheck(int row, QWidget* parent) : QWidget(parent), row_(row) {
    setFocusPolicy(Qt::ClickFocus);
}

void ListRowCheck::setValue(int value) {
    if (value_ == value) return;
    value_ = value;
    update();
}

void ListRowCheck::setBackColour(std::uint32_t colour) {
    if (backColour_ == colour) return;
    backColour_ = colour;
    update();
}

void ListRowCheck::paintEvent(QPaintEvent*) {
    QImage buffer(size(), QImage::Format_RGB32);
    RasterPainter painter(buffer);
    painter.FillRect({0, 0, width(), height()}, backColour_);
    // Centres the box: a widget 17 pixels wide puts its left edge at (17 - 13) / 2 = 2 and its
    // right edge at 15.
    const int left = (width() - kBox) / 2;
    const int top = (height() - kBox) / 2;
    const PixelRect box{left, top, left + kBox, top + kBox};
    painter.FillRect(box, isEnabled() ? kBoxFace : kDisabledFace);
    painter.FrameRect(box, kBoxFrame);
    if (value_ == 1) {
        // A tick three pixels thick: down from the left, then up to the right.
        for (int dy = 0; dy < 3; ++dy) {
            painter.Line(left + 3, top + 5 + dy, left + 5, top + 7 + dy, kMark);
            painter.Line(left + 5, top + 7 + dy, left + 10, top + 2 + dy, kMark);
        }
    }
    QPainter(this).drawImage(0, 0, buffer);
}

void ListRowCheck::mousePressEvent(QMouseEvent* event) {
    // A press of another button clears the flag, so the left release after it is no click.
    pressed_ = event->button() == Qt::LeftButton;
}

void ListRowCheck::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (!click) return;
    // The flip comes before the signal because the receiver reads value() to see what the user
    // asked for.
    setValue(value_ == 1 ? 0 : 1);
    emit clicked(row_);
}
