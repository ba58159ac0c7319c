/*
 * Keeps a row of numbered buttons, works out a rectangle for each, paints them and turns mouse
 * input into ButtonClick. Changes of size, images or button list go through relayout(), which
 * rebuilds rects_ and asks for a repaint; painting, hit testing and tool tips then read those
 * rectangles. The mouse handlers keep hot_ and pressed_, button numbers from 1 with 0 for none,
 * and render() derives the raised or sunken look from them. A completed click ends in
 * clickButton(), the same path a call from code takes.
 */
#include "Toolbar.h"

#include "ControlError.h"
#include "PanelLook.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include "ToolbarButtonAccessible.h"

namespace {
constexpr int kMargin = 2;
constexpr int kSeparatorWidth = 8;

ControlError outOfBounds() {
    return ControlError(35600, QStringLiteral("Index out of bounds"), QStringLiteral("Toolbar"));
}
}  // namespace

Toolbar::Toolbar(QWidget* parent) : OwnerDrawnWidget(parent) {
    // Without tracking, Qt sends move events only while a mouse button is held, and no button
    // would lift under a passing pointer.
    setMouseTracking(true);
}

Toolbar::~Toolbar() = default;

void Toolbar::setImageList(ImageList* images) {
    images_ = images;
    relayout();
}

ToolbarButton& Toolbar::AddButton(const QString& toolTip, int image, int style) {
    auto button = std::make_unique<ToolbarButton>(this, ButtonCount() + 1);
    ToolbarButton& added = *button;
    // The button joins the list before its setters run, because setStyle() leads back into
    // relayout(), which must already count it. The list holds pointers, so the returned reference
    // survives later additions but not Clear().
    buttons_.push_back(std::move(button));
    added.setToolTipText(toolTip);
    added.setImage(image);
    added.setStyle(style);
    relayout();
    return added;
}

ToolbarButton& Toolbar::Buttons(int index) {
    if (index < 1 || index > ButtonCount()) throw outOfBounds();
    return *buttons_[std::size_t(index - 1)];
}

const ToolbarButton& Toolbar::Buttons(int index) const {
    if (index < 1 || index > ButtonCount()) throw outOfBounds();
    return *buttons_[std::size_t(index - 1)];
}

void Toolbar::Clear() {
    buttons_.clear();
    // Both numbers refer to buttons that are now gone; left set, they would apply to whichever
    // buttons get the same numbers next.
    hot_ = pressed_ = 0;
    relayout();
}

void Toolbar::setButtonWidth(int pixels) {
    buttonWidth_ = std::max(pixels, 4);
    relayout();
}

void Toolbar::setButtonHeight(int pixels) {
    buttonHeight_ = std::max(pixels, 4);
    relayout();
}

void Toolbar::setShowCaptions(bool on) {
    showCaptions_ = on;
    relayout();
}

// Width the button takes in the row, with 0 meaning no room at all. The widest need wins: with the
// default width of 24 and images 32 wide, the result is 32 + 7 = 39.
int Toolbar::buttonExtent(const ToolbarButton& button) const {
    if (!button.Visible()) return 0;
    if (button.Style() == ToolbarButtonStyle::Separator) return kSeparatorWidth;
    int extent = buttonWidth_;
    if (images_) extent = std::max(extent, images_->ImageWidth() + 7);
    if (showCaptions_ && !button.Caption().isEmpty())
        extent = std::max(extent, RasterPainter::TextWidth(font(), button.Caption()) + 8);
    return extent;
}

// Rebuilds rects_ so that entry i belongs to button i + 1; each hidden button still gets an entry,
// an empty one, to keep the two lists in step. With default sizes and no images, a button, a
// separator and a button start at x = 2, 26 and 34.
void Toolbar::relayout() {
    rects_.clear();
    int height = buttonHeight_;
    if (images_) height = std::max(height, images_->ImageHeight() + 6);
    if (showCaptions_) height += RasterPainter::TextHeight(font());
    int x = kMargin;
    for (const auto& button : buttons_) {
        const int extent = buttonExtent(*button);
        rects_.emplace_back(extent > 0 ? QRect(x, kMargin, extent, height) : QRect());
        x += extent;
    }
    invalidate();
}

void Toolbar::buttonChanged(bool layout) {
    if (layout)
        relayout();
    else
        invalidate();
}

QRect Toolbar::buttonRect(int index) const {
    if (index < 1 || index > ButtonCount()) throw outOfBounds();
    return rects_[std::size_t(index - 1)];
}

// An empty rectangle contains no point, so hidden buttons are never hit.
int Toolbar::buttonAt(const QPoint& point) const {
    for (std::size_t i = 0; i < rects_.size(); ++i) {
        if (rects_[i].contains(point)) return int(i) + 1;
    }
    return 0;
}

int Toolbar::buttonsWidth() const {
    int right = kMargin;
    for (const QRect& r : rects_) {
        // QRect::right() is the last pixel inside, so 1 is added to get the end. A button at x =
        // 34 that is 24 wide ends at 58; with no visible button the result is the left margin.
        if (!r.isEmpty()) right = std::max(right, r.right() + 1);
    }
    return right;
}

// Throws error 35600 for a bad index, but silently ignores a button that can't be clicked. A check
// button flips before the signal, so a ButtonClick handler reads the new Value.
void Toolbar::clickButton(int index) {
    ToolbarButton& button = Buttons(index);
    if (!isEnabled() || !button.clickable()) return;
    if (button.Style() == ToolbarButtonStyle::Check) button.setValue(!button.Value());
    emit ButtonClick(index);
}

bool Toolbar::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int index = buttonAt(help->pos());
        // The index test comes first because Buttons(0) would throw. Passing the button's
        // rectangle makes Qt hide the tip once the pointer leaves that button.
        if (index > 0 && !Buttons(index).ToolTipText().isEmpty())
            QToolTip::showText(help->globalPos(), Buttons(index).ToolTipText(), this, buttonRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return OwnerDrawnWidget::event(event);
}

void Toolbar::mouseMoveEvent(QMouseEvent* event) {
    const int index = buttonAt(event->position().toPoint());
    if (index != hot_) {
        hot_ = index;
        invalidate();
    }
}

void Toolbar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const int index = buttonAt(event->position().toPoint());
    if (index > 0 && Buttons(index).clickable()) {
        pressed_ = index;
        // The sunken look needs pressed_ and hot_ to agree, so both are set here in case no move
        // event came before the press.
        hot_ = index;
        invalidate();
    }
}

void Toolbar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || pressed_ == 0) return;
    const int index = pressed_;
    // Cleared before clickButton() so that a ButtonClick handler finds no press still pending.
    pressed_ = 0;
    invalidate();
    // Releasing elsewhere cancels the click.
    if (buttonAt(event->position().toPoint()) == index) clickButton(index);
}

void Toolbar::leaveEvent(QEvent* event) {
    OwnerDrawnWidget::leaveEvent(event);
    // Only the hover ends here; pressed_ stays until the release, which decides whether it was a
    // click.
    hot_ = 0;
    invalidate();
}

void Toolbar::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = 0x8000000Fu;
    PanelLook::drawFace(painter, all, face, false);
    // An etched line along the bottom separates the toolbar from the window below.
    painter.FillRect({0, all.bottom - 2, all.right, all.bottom - 1}, PanelLook::shade(face, -0.45));
    painter.FillRect({0, all.bottom - 1, all.right, all.bottom}, PanelLook::shade(face, 0.8));

    for (int index = 1; index <= ButtonCount(); ++index) {
        const ToolbarButton& button = Buttons(index);
        const QRect r = rects_[std::size_t(index - 1)];
        if (r.isEmpty() || button.Style() == ToolbarButtonStyle::Placeholder) continue;
        // PixelRect excludes its right and bottom edges while QRect includes them, hence the + 1.
        const PixelRect cell{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        if (button.Style() == ToolbarButtonStyle::Separator) {
            // Centres a groove two pixels wide: a separator cell from 26 to 34 gets its columns at
            // 29 and 30.
            const int x = cell.left + cell.width() / 2 - 1;
            painter.FillRect({x, cell.top + 1, x + 1, cell.bottom - 1}, PanelLook::shade(face, -0.45));
            painter.FillRect({x + 1, cell.top + 1, x + 2, cell.bottom - 1}, PanelLook::shade(face, 0.8));
            continue;
        }
        const bool usable = button.Enabled() && isEnabled();
        // A pressed button rises again while the pointer is dragged off it, showing that a release
        // there won't click. Value keeps a check button sunken without any press.
        const bool sunk = usable && ((pressed_ == index && hot_ == index) || button.Value());
        if (sunk) {
            painter.FillRect(cell.inflated(-1, -1), PanelLook::shade(face, 0.3));
            PanelLook::drawBevel(painter, cell, Bevel::Inset, 1, face);
        } else if (usable && hot_ == index) {
            PanelLook::drawBevel(painter, cell, Bevel::Raised, 1, face);
        }
        const int shift = sunk ? 1 : 0;
        int textTop = cell.top + 3;
        if (images_ && button.Image() > 0) {
            const QImage image = images_->Image(button.Image());
            if (!image.isNull()) {
                const QImage shown = usable ? image : PanelLook::greyed(image);
                // With captions on, the image is centred in what remains above the text line. For
                // a cell 35 high and text 13 high that is 35 - 13 - 3 = 19, so an image 16 high
                // starts 1 below the cell's top.
                const int imageHeight =
                    showCaptions_ ? cell.height() - RasterPainter::TextHeight(font()) - 3 : cell.height();
                painter.DrawImage(cell.left + (cell.width() - shown.width()) / 2 + shift,
                                  cell.top + (imageHeight - shown.height()) / 2 + shift, shown);
                // The caption starts right under the image: in the same example at (19 + 16) / 2 =
                // 17, which is the offset 1 plus the height 16.
                textTop = cell.top + (imageHeight + shown.height()) / 2;
            }
        }
        if (showCaptions_ && !button.Caption().isEmpty()) {
            const std::uint32_t colour = usable ? 0x80000012u : PanelLook::shade(face, -0.4);
            PanelLook::drawCaption(
                painter, PixelRect{cell.left, textTop, cell.right, cell.bottom - 1}.offset(shift, shift),
                button.Caption(), font(), colour, face, 0, TextFlags::Center);
        }
    }
}

QAccessible::Role Toolbar::assistiveRole() const {
    return QAccessible::ToolBar;
}

QAccessibleInterface* Toolbar::createAssistiveInterface() {
    return new ToolbarAccessible(this);
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_Toolbar.cpp"
