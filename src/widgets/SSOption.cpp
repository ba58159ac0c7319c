#include "SSOption.h"

#include "PanelLook.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {
constexpr int kMarkSize = 13;
}

SSOption::SSOption(QWidget* parent) : ThreeDControl(parent) {
    setHoverHighlight(true);
    setFocusPolicy(Qt::StrongFocus);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

SSOption::SSOption(const QString& caption, QWidget* parent) : SSOption(parent) {
    setCaption(caption);
}

void SSOption::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    invalidate();
    if (!value) return;
    // The group: option buttons with the same parent.
    if (QWidget* group = parentWidget()) {
        for (SSOption* other : group->findChildren<SSOption*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (other != this && other->value_) {
                other->value_ = false;
                other->invalidate();
            }
        }
    }
    emit Click();
}

void SSOption::click() {
    if (isEnabled()) setValue(true);
}

void SSOption::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) pressed_ = true;
}

void SSOption::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    if (rect().contains(event->position().toPoint())) click();
}

void SSOption::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        click();
    else
        ThreeDControl::keyPressEvent(event);
}

void SSOption::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = BackColor();
    painter.FillRect(all, face);

    int textLeft = 0;
    if (!Picture().isNull()) {
        QImage shown = PanelLook::fitted(Picture(), all.width() / 2, all.height());
        if (!isEnabled()) shown = PanelLook::greyed(shown);
        painter.DrawImage(2, (all.height() - shown.height()) / 2, shown);
        textLeft = 2 + shown.width() + 4;
    } else {
        const int top = (all.height() - kMarkSize) / 2;
        const PixelRect ring{2, top, 2 + kMarkSize, top + kMarkSize};
        // A sunken round well: dark upper rim, light lower rim, white (or grey) inside.
        painter.RoundRect(ring, kMarkSize, kMarkSize, PanelLook::shade(face, -0.5),
                          PanelLook::shade(face, 0.8));
        painter.RoundRect(ring.inflated(-1, -1), kMarkSize - 2, kMarkSize - 2, PanelLook::shade(face, -0.75),
                          isEnabled() ? 0xFFFFFF : PanelLook::shade(face, 0.5));
        if (value_) {
            const PixelRect dot = ring.inflated(-4, -4);
            const std::uint32_t mark = isEnabled() ? 0x202020 : PanelLook::shade(face, -0.45);
            painter.RoundRect(dot, dot.width(), dot.height(), mark, mark);
        }
        textLeft = ring.right + 4;
    }
    PixelRect text{textLeft, 0, all.right, all.bottom};
    PanelLook::drawCaption(painter, text, Caption(), captionFont(), captionColour(), face, TextStyle(),
                           PanelLook::textFlags(Alignment()));
    if (hasFocus() && !Caption().isEmpty()) painter.DrawFocusRect(text.inflated(0, -1));
}
