#include "SSFrame.h"

#include "PanelLook.h"

SSFrame::SSFrame(QWidget* parent) : ThreeDControl(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

SSFrame::SSFrame(const QString& caption, QWidget* parent) : SSFrame(parent) {
    setCaption(caption);
}

QRect SSFrame::innerRect() const {
    const int captionHeight = RasterPainter::TextHeight(font());
    return rect().adjusted(3, captionHeight + 2, -3, -3);
}

void SSFrame::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = BackColor();
    painter.FillRect(all, face);

    const QFont font = captionFont();
    const int captionHeight = RasterPainter::TextHeight(font);
    const int lineTop = captionHeight / 2;
    // An etched line: a dark groove with a light edge below and right of it.
    const PixelRect outline{0, lineTop, all.right - 1, all.bottom - 1};
    painter.FrameRect(outline.offset(1, 1), PanelLook::shade(face, 0.8));
    painter.FrameRect(outline, PanelLook::shade(face, -0.45));

    if (Caption().isEmpty()) return;
    // The caption is one line: its gap leaves a pixel more than the whole advance, which is rounded, so the
    // word wrap of the drawing never breaks it.
    const int textWidth =
        std::min(RasterPainter::TextWidth(font, Caption()) + 5, std::max(all.width() - 16, 0));
    int left = 8;
    if (Alignment() & Qt::AlignHCenter)
        left = (all.width() - textWidth) / 2;
    else if (Alignment() & Qt::AlignRight)
        left = all.width() - 8 - textWidth;
    const PixelRect gap{left, 0, left + textWidth, captionHeight + 1};
    painter.FillRect(gap, face);
    PanelLook::drawCaption(painter, gap.inflated(-2, 0), Caption(), font, captionColour(), face, TextStyle(),
                           TextFlags::Left);
}

QAccessible::Role SSFrame::assistiveRole() const {
    return QAccessible::Grouping;
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_SSFrame.cpp"
