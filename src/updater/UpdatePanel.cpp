/*
 * Paints a label as a filled face with two bevels and its own text, without calling QLabel's
 * drawing. The setters only store a value and call update(); paintEvent runs later and reads the
 * colour, look, font, alignment and text afresh.
 */
#include "UpdatePanel.h"

#include <QPainter>

#include "Basic.h"

namespace {
constexpr std::uint32_t kButtonFace = 0x8000000Fu;
constexpr std::uint32_t kHighlight = 0x80000014u;
constexpr std::uint32_t kShadow = 0x80000010u;
}  // namespace

UpdatePanel::UpdatePanel(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
}

void UpdatePanel::setTextColour(std::uint32_t colour) {
    if (colour == colour_) return;
    colour_ = colour;
    update();
}

void UpdatePanel::setLook(int look) {
    if (look == look_) return;
    look_ = look;
    update();
}

void UpdatePanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, Basic::ToQColor(kButtonFace));
    // A raised outer edge and a sunken inner one, two pixels apart.
    const QColor light = Basic::ToQColor(kHighlight), dark = Basic::ToQColor(kShadow);
    // The bottom and right lines come second, so their colour takes the two corners they share
    // with the top and left lines.
    auto bevel = [&](QRect r, const QColor& topLeft, const QColor& bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    bevel(area.adjusted(0, 0, -1, -1), light, dark);
    bevel(area.adjusted(3, 3, -4, -4), dark, light);

    painter.setFont(font());
    const QRect textArea = area.adjusted(6, 4, -6, -4);
    // The light and dark copies must come before the coloured text, which covers all but their
    // rims. A look other than 3 gives plain text.
    if (look_ == 3) {
        painter.setPen(light);
        painter.drawText(textArea.translated(-1, -1), int(alignment()), text());
        painter.setPen(dark);
        painter.drawText(textArea.translated(1, 1), int(alignment()), text());
    }
    painter.setPen(Basic::ToQColor(colour_));
    painter.drawText(textArea, int(alignment()), text());
}
