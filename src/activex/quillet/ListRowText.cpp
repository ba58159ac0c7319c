/*
 * Shows one line of text from a cached image and reports mouse and modifier activity as signals
 * that carry the row number. Setters go through changed(), which marks the image stale and asks
 * for a repaint; paintEvent() redraws the image once for however many changes came before it, and
 * otherwise copies it as it is. The row takes focus on a click, which is what brings the key
 * events here.
 */
#include "ListRowText.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "Basic.h"
#include "MouseCodes.h"
#include "RasterPainter.h"

namespace {
constexpr std::uint32_t kBorderColour = 0x80000006u;  // window frame
constexpr std::uint32_t kGrayText = 0x80000011u;
constexpr int kMargin = 2;
}  // namespace

ListRowText::ListRowText(int row, QWidget* parent) : QWidget(parent), row_(row) {
    setFocusPolicy(Qt::ClickFocus);
    // Without tracking, Qt would send moves only while a button is held.
    setMouseTracking(true);
    font_.setPointSizeF(8.25);
}

void ListRowText::changed() {
    stale_ = true;
    update();
}

void ListRowText::setAlignment(int alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    changed();
}

void ListRowText::setText(const QString& text) {
    if (text_ == text) return;
    text_ = text;
    setAccessibleName(text);
    changed();
}

void ListRowText::setBackColour(std::uint32_t colour) {
    if (backColour_ == colour) return;
    backColour_ = colour;
    changed();
}

void ListRowText::setForeColour(std::uint32_t colour) {
    if (foreColour_ == colour) return;
    foreColour_ = colour;
    changed();
}

void ListRowText::setBorder(bool border) {
    if (border_ == border) return;
    border_ = border;
    changed();
}

// The font setters do not compare with the old value, so each call makes the image stale.
void ListRowText::setFontBold(bool bold) {
    font_.setBold(bold);
    changed();
}

void ListRowText::setFontItalic(bool italic) {
    font_.setItalic(italic);
    changed();
}

void ListRowText::setFontName(const QString& name) {
    font_.setFamily(name);
    changed();
}

void ListRowText::paintEvent(QPaintEvent*) {
    // A size change needs a new image even when no setter was called.
    if (stale_ || buffer_.size() != size()) {
        buffer_ = QImage(size(), QImage::Format_RGB32);
        RasterPainter painter(buffer_);
        const PixelRect all{0, 0, width(), height()};
        painter.FillRect(all, backColour_);
        if (border_) painter.FrameRect(all, kBorderColour);
        const unsigned horizontal = alignment_ == 1   ? TextFlags::Right
                                    : alignment_ == 2 ? TextFlags::Center
                                                      : TextFlags::Left;
        // The inset of two pixels at the sides and one at top and bottom keeps the text off the
        // border.
        painter.DrawText(all.inflated(-kMargin, -1), text_, font_, isEnabled() ? foreColour_ : kGrayText,
                         horizontal | TextFlags::VCenter | TextFlags::SingleLine | TextFlags::NoPrefix);
        stale_ = false;
    }
    QPainter(this).drawImage(0, 0, buffer_);
}

void ListRowText::changeEvent(QEvent* event) {
    // Disabled text is drawn grey, so the cached image is wrong once the enabled state changes.
    if (event->type() == QEvent::EnabledChange) changed();
    QWidget::changeEvent(event);
}

void ListRowText::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    // QWidget's handler ignores the press, so it travels on to the parent as well.
    QWidget::mousePressEvent(event);
}

void ListRowText::mouseReleaseEvent(QMouseEvent* event) {
    const bool click =
        pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    if (click) emit clicked(row_);
}

void ListRowText::mouseDoubleClickEvent(QMouseEvent* event) {
    // The release that ends a double click finds the flag cleared and emits no second clicked().
    pressed_ = false;
    if (event->button() == Qt::LeftButton) emit doubleClicked(row_);
}

void ListRowText::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    emit pointerMoved(row_, MouseCodes::buttonCode(event->buttons()),
                      MouseCodes::shiftCode(event->modifiers()), float(at.x() * Basic::kTwipsPerPixel),
                      float(at.y() * Basic::kTwipsPerPixel));
}

int ListRowText::shiftOf(QKeyEvent* event, bool pressed) const {
    int shift = MouseCodes::shiftCode(event->modifiers());
    // The modifier key itself is counted while it is down and no longer once it is up, whatever the
    // window system reports with its own event.
    int own = 0;
    switch (event->key()) {
        case Qt::Key_Shift:
            own = 1;
            break;
        case Qt::Key_Control:
            own = 2;
            break;
        case Qt::Key_Alt:
            own = 4;
            break;
        default:
            break;
    }
    // Pressing Shift with Control held gives 2 | 1 = 3; releasing Shift gives 3 & ~1 = 2, even if
    // the event still reports Shift.
    return pressed ? (shift | own) : (shift & ~own);
}

void ListRowText::keyPressEvent(QKeyEvent* event) {
    emit shiftChanged(row_, shiftOf(event, true));
}

void ListRowText::keyReleaseEvent(QKeyEvent* event) {
    emit shiftChanged(row_, shiftOf(event, false));
}
