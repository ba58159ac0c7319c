/*
 * Keeps a row of text panels and draws them sunken, side by side. Callers count panels from 1
 * while the vector counts from 0, so the methods that take an index pass it through checkIndex()
 * before subtracting one. panelRect() derives each place from the stored widths and the current
 * bar width at every call, so nothing needs updating on a resize.
 */
#include "StatusBar.h"

#include "ControlError.h"
#include "PanelLook.h"

StatusBar::StatusBar(QWidget* parent) : OwnerDrawnWidget(parent) {}

// The new count is also the new panel's index. The panel that was last until now goes back to its
// stored width.
int StatusBar::AddPanel(const QString& text, int width) {
    panels_.push_back({text, std::max(width, 1)});
    invalidate();
    return PanelCount();
}

// On an empty bar every index fails, 1 included.
void StatusBar::checkIndex(int index) const {
    if (index < 1 || index > PanelCount())
        throw ControlError(35600, QStringLiteral("Index out of bounds"), QStringLiteral("StatusBar"));
}

QString StatusBar::PanelText(int index) const {
    checkIndex(index);
    return panels_[std::size_t(index - 1)].text;
}

void StatusBar::setPanelText(int index, const QString& text) {
    checkIndex(index);
    panels_[std::size_t(index - 1)].text = text;
    if (index == 1) setAccessibleName(text);
    invalidate();
}

// Answers the stored width, which for the last panel can differ from the width drawn.
int StatusBar::PanelWidth(int index) const {
    checkIndex(index);
    return panels_[std::size_t(index - 1)].width;
}

// For the last panel the value is only stored; it shows once another panel is added after it.
void StatusBar::setPanelWidth(int index, int pixels) {
    checkIndex(index);
    panels_[std::size_t(index - 1)].width = std::max(pixels, 1);
    invalidate();
}

QRect StatusBar::panelRect(int index) const {
    checkIndex(index);
    int left = 2;
    // Adds up the widths before this panel with gaps of 2. In a bar 300 wide with panels of 100
    // and 80, the second starts at 2 + 100 + 2 = 104 and, being last, gets 300 - 2 - 104 = 194.
    for (int i = 1; i < index; ++i) left += panels_[std::size_t(i - 1)].width + 2;
    // The last panel takes what is left of the bar.
    const int panelWidth =
        index == PanelCount() ? std::max(width() - 2 - left, 1) : panels_[std::size_t(index - 1)].width;
    // Two rows stay free above and one below: a bar 20 high has panels 17 high.
    return QRect(left, 2, panelWidth, std::max(height() - 3, 1));
}

void StatusBar::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = 0x8000000Fu;
    painter.FillRect(all, face);
    painter.FillRect({0, 0, all.right, 1}, PanelLook::shade(face, 0.8));
    for (int index = 1; index <= PanelCount(); ++index) {
        const QRect r = panelRect(index);
        const PixelRect cell{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        const PixelRect inside = PanelLook::drawBevel(painter, cell, Bevel::Inset, 1, face);
        PanelLook::drawCaption(painter, inside.inflated(-3, 0), panels_[std::size_t(index - 1)].text, font(),
                               isEnabled() ? 0x80000012u : PanelLook::shade(face, -0.4), face, 0,
                               TextFlags::Left | TextFlags::VCenter);
    }
}

QAccessible::Role StatusBar::assistiveRole() const {
    return QAccessible::StatusBar;
}

QString StatusBar::assistiveName() const {
    // The count is tested first because PanelText(1) throws on an empty bar.
    return PanelCount() > 0 ? PanelText(1) : QString();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_StatusBar.cpp"
