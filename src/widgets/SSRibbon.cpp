/*
 * Draws a latching push button and turns a left click or Space into a change of value_ and a
 * Click. Mouse and keyboard both end in click(), which changes the value first and raises the
 * signal afterwards. pressed_ covers only the time the mouse button is held, while value_ is the
 * lasting state; render() draws the ribbon sunken when either is set.
 */
#include "SSRibbon.h"

#include "PanelLook.h"

#include <QKeyEvent>
#include <QMouseEvent>

SSRibbon::SSRibbon(QWidget* parent) : ThreeDControl(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The bottom alignment puts the caption under a picture; without a picture render() centres it
    // vertically instead.
    setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
}

// Delegates to the other constructor, so the focus policy and alignment are set here too.
SSRibbon::SSRibbon(const QString& caption, QWidget* parent) : SSRibbon(parent) {
    setCaption(caption);
}

void SSRibbon::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    invalidate();
}

// Switching this on lets a latched ribbon out at once, without a Click.
void SSRibbon::setAutoRelease(bool on) {
    autoRelease_ = on;
    if (on) setValue(false);
}

void SSRibbon::setPictureDown(const QImage& picture) {
    pictureDown_ = picture;
    invalidate();
}

void SSRibbon::click() {
    if (!isEnabled()) return;
    // A springing ribbon reports the press and is already back out when the handler runs.
    setValue(autoRelease_ ? false : !value_);
    emit Click(autoRelease_ ? true : value_);
}

void SSRibbon::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    invalidate();
}

// pressed_ is cleared before click() runs, so a repaint during the Click handler shows value_
// alone. A release outside the ribbon only lets it spring back.
void SSRibbon::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressed_) return;
    pressed_ = false;
    invalidate();
    if (rect().contains(event->position().toPoint())) click();
}

// Repeats of a held Space are passed on to the base class, so holding the key toggles once.
void SSRibbon::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat())
        click();
    else
        ThreeDControl::keyPressEvent(event);
}

void SSRibbon::render(QImage& buffer) {
    RasterPainter painter(buffer);
    const PixelRect all{0, 0, buffer.width(), buffer.height()};
    const std::uint32_t face = BackColor();
    const bool in = value_ || pressed_;
    // Pressed in, the face darkens a little as a latched key does.
    PanelLook::drawFace(painter, all, in ? PanelLook::shade(face, -0.12) : face, in);
    painter.FrameRect(all, PanelLook::shade(face, -0.7));
    PixelRect inside =
        PanelLook::drawBevel(painter, all.inflated(-1, -1), in ? Bevel::Inset : Bevel::Raised, 1, face);
    if (hasFocus()) painter.DrawFocusRect(inside.inflated(-1, -1));
    inside = inside.inflated(-2, -2);
    // The content moves one pixel right and down with the sunken face.
    if (in) inside = inside.offset(1, 1);

    // PictureDown depends on value_, not on pressed_: while the mouse button is first held down,
    // the face is sunken but still shows Picture.
    const QImage& picture = (value_ && !pictureDown_.isNull()) ? pictureDown_ : Picture();
    const QFont font = captionFont();
    PixelRect textArea = inside;
    if (!picture.isNull()) {
        const int textHeight = Caption().isEmpty() ? 0 : RasterPainter::TextHeight(font);
        QImage shown = PanelLook::fitted(picture, inside.width(), inside.height() - textHeight);
        if (!isEnabled()) shown = PanelLook::greyed(shown);
        // Centres the picture in the room left above the text. With 40 pixels inside, a text
        // height of 12 and a picture 20 high, it starts 4 down and the caption gets the 16 rows
        // from 24 on.
        const int top = inside.top + (inside.height() - textHeight - shown.height()) / 2;
        painter.DrawImage(inside.left + (inside.width() - shown.width()) / 2, top, shown);
        textArea.top = top + shown.height();
    }
    Qt::Alignment alignment = Alignment();
    // Replaces only the vertical part; the horizontal alignment stays as set.
    if (picture.isNull()) alignment = (alignment & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter;
    PanelLook::drawCaption(painter, textArea, Caption(), font, captionColour(), face, TextStyle(),
                           PanelLook::textFlags(alignment));
}

QAccessible::Role SSRibbon::assistiveRole() const {
    return QAccessible::Button;
}

void SSRibbon::addAssistiveState(QAccessible::State& state) const {
    state.checkable = !autoRelease_;
    state.checked = value_;
}

QString SSRibbon::assistiveAction() const {
    return QAccessibleActionInterface::pressAction();
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_SSRibbon.cpp"
