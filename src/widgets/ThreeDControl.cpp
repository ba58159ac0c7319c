/*
 * Holds the caption, colours, text style, picture and hover state that the derived controls draw
 * from. Setters store a value and invalidate; a derived render() then asks captionColour() and
 * captionFont() for the look that fits the moment. Enter and leave events go through setOver(),
 * which updates the state and style before it raises MouseOver or MouseOut.
 */
#include "ThreeDControl.h"

#include "Basic.h"
#include "ControlError.h"
#include "PanelLook.h"

#include <QEnterEvent>
#include <QEvent>

ThreeDControl::ThreeDControl(QWidget* parent) : OwnerDrawnWidget(parent) {
    // Without a caption the control is found by its name.
    connect(this, &QObject::objectNameChanged, this, [this] {
        // Works together with setCaption(): a caption takes precedence as the accessible name, and
        // clearing it brings the object name back.
        if (caption_.isEmpty()) setAccessibleName(objectName());
    });
}

void ThreeDControl::setCaption(const QString& caption) {
    if (caption == caption_) return;
    caption_ = caption;
    setAccessibleName(caption_.isEmpty() ? objectName() : caption_);
    invalidate();
}

void ThreeDControl::setForeColor(std::uint32_t colour) {
    if (colour == foreColor_) return;
    foreColor_ = colour;
    invalidate();
}

void ThreeDControl::setBackColor(std::uint32_t colour) {
    if (colour == backColor_) return;
    backColor_ = colour;
    invalidate();
}

void ThreeDControl::setTextStyle(int style) {
    if (style < 0 || style > TextStyles::kLast) throw ControlError::invalidPropertyValue(objectName());
    if (style == textStyle_) return;
    textStyle_ = style;
    invalidate();
}

void ThreeDControl::setAlignment(Qt::Alignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    invalidate();
}

// Repaints even for an equal picture, unlike the setters that compare first; comparing two QImages
// can mean going through their pixels.
void ThreeDControl::setPicture(const QImage& picture) {
    picture_ = picture;
    invalidate();
}

void ThreeDControl::setHoverHighlight(bool on) {
    if (on == hoverHighlight_) return;
    hoverHighlight_ = on;
    invalidate();
}

// Disabled outranks hovered, and hovering counts only with the highlight on.
std::uint32_t ThreeDControl::captionColour() const {
    if (!isEnabled()) return PanelLook::blend(foreColor_, PanelLook::shade(backColor_, -0.35), 0.7);
    if (over_ && hoverHighlight_) return PanelLook::highlighted(foreColor_);
    return Basic::TranslateColour(foreColor_);
}

QFont ThreeDControl::captionFont() const {
    QFont shown = font();
    if (over_ && hoverHighlight_ && isEnabled()) shown.setBold(true);
    return shown;
}

// The signal comes last, so a style or colour set by its handler stays. With the highlight on, the
// style set earlier by the window is overwritten; with it off, the style is left alone and only
// the signals are raised.
void ThreeDControl::setOver(bool over) {
    over_ = over;
    if (hoverHighlight_) textStyle_ = over ? TextStyles::Highlighted : TextStyles::Plain;
    invalidate();
    if (over)
        emit MouseOver();
    else
        emit MouseOut();
}

void ThreeDControl::enterEvent(QEnterEvent* event) {
    OwnerDrawnWidget::enterEvent(event);
    // A disabled control does not become hovered, so it raises no MouseOver.
    if (isEnabled() && !over_) setOver(true);
}

void ThreeDControl::leaveEvent(QEvent* event) {
    OwnerDrawnWidget::leaveEvent(event);
    if (over_) setOver(false);
}

// over_ is cleared directly, not through setOver(), so no MouseOut is raised, and the later leave
// event finds over_ false and raises none either. After re-enabling, the control counts as hovered
// again at the next enter event.
void ThreeDControl::changeEvent(QEvent* event) {
    // A control disabled under the pointer drops its hover look, but keeps the text style its window
    // gave it: a busy button is often disabled in its highlighted style.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) over_ = false;
    OwnerDrawnWidget::changeEvent(event);
}

QString ThreeDControl::assistiveName() const {
    return caption_;
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_ThreeDControl.cpp"
