/*
 * Keeps a widget's look in buffer_ and redraws it lazily. Changes of size, font, palette, style,
 * focus or enabled state only set dirty_ and ask Qt for a paint; backBuffer() then calls the
 * subclass's render() when a paint or another caller needs the picture. Several changes before one
 * paint thus cost one render. Refresh() draws at once, and refreshPart() paints over a buffer that
 * is still current.
 */
#include "OwnerDrawnWidget.h"

#include "PanelAccessible.h"

#include <QEvent>
#include <QPainter>

OwnerDrawnWidget::OwnerDrawnWidget(QWidget* parent) : QWidget(parent) {
    PanelAccessible::install();
    // The buffer covers every pixel, so nothing behind needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QAccessibleInterface* OwnerDrawnWidget::createAssistiveInterface() {
    const QAccessible::Role role = assistiveRole();
    return role == QAccessible::NoRole ? nullptr : new PanelAccessible(this, role);
}

void OwnerDrawnWidget::setFontBold(bool bold) {
    QFont changed = font();
    changed.setBold(bold);
    setFont(changed);
}

void OwnerDrawnWidget::setFontSize(double points) {
    // Qt reports -1 as the point size of a font sized in pixels; writing that back leaves the font
    // alone.
    if (points <= 0) return;
    QFont changed = font();
    changed.setPointSizeF(points);
    setFont(changed);
}

QSize OwnerDrawnWidget::bufferSize() const {
    // A QImage without width or height is null and cannot be painted on, so a collapsed widget
    // still gets one pixel.
    return {std::max(width(), 1), std::max(height(), 1)};
}

const QImage& OwnerDrawnWidget::backBuffer() {
    const QSize wanted = bufferSize();
    if (dirty_ || buffer_.size() != wanted) {
        // A new image starts with undefined pixels and a kept one with the last look, so render()
        // has to cover the whole buffer.
        if (buffer_.size() != wanted) buffer_ = QImage(wanted, QImage::Format_RGB32);
        buffer_.setDevicePixelRatio(1);
        render(buffer_);
        dirty_ = false;
    }
    return buffer_;
}

void OwnerDrawnWidget::Refresh() {
    dirty_ = true;
    backBuffer();
    update();
}

void OwnerDrawnWidget::invalidate() {
    dirty_ = true;
    update();
}

void OwnerDrawnWidget::refreshPart(const QRect& area, const std::function<void(QImage&)>& draw) {
    if (dirty_ || buffer_.size() != bufferSize()) {
        Refresh();
        return;
    }
    draw(buffer_);
    update(area);
}

void OwnerDrawnWidget::paintEvent(QPaintEvent*) {
    const QImage& look = backBuffer();
    QPainter painter(this);
    painter.drawImage(0, 0, look);
}

void OwnerDrawnWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    invalidate();
}

void OwnerDrawnWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
        case QEvent::FontChange:
        case QEvent::PaletteChange:
        case QEvent::StyleChange:
            invalidate();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void OwnerDrawnWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    invalidate();
}

void OwnerDrawnWidget::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    invalidate();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_OwnerDrawnWidget.cpp"
