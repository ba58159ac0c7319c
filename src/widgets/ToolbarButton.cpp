/*
 * Holds the properties of one toolbar button and reports changes that affect its drawing to the
 * owning toolbar through changed(). Style and visibility ask for a new layout because they alter
 * the room the button takes; image, enabled state and value ask only for a repaint.
 */
#include "ToolbarButton.h"

#include "ControlError.h"
#include "Toolbar.h"

ToolbarButton::ToolbarButton(Toolbar* toolbar, int index) : toolbar_(toolbar), index_(index) {}

void ToolbarButton::changed(bool layout) {
    if (toolbar_) toolbar_->buttonChanged(layout);
}

void ToolbarButton::setKey(const QString& key) {
    key_ = key;
}

void ToolbarButton::setCaption(const QString& caption) {
    caption_ = caption;
    changed(false);
}

void ToolbarButton::setToolTipText(const QString& text) {
    // No repaint is needed, since the toolbar reads the text when a tip is about to be shown.
    toolTip_ = text;
}

void ToolbarButton::setImage(int image) {
    if (image == image_) return;
    image_ = image;
    changed(false);
}

void ToolbarButton::setStyle(int style) {
    // Checked before anything is stored, so a rejected value such as 2 leaves the old style in
    // place.
    if (style != ToolbarButtonStyle::Default && style != ToolbarButtonStyle::Check &&
        style != ToolbarButtonStyle::Separator && style != ToolbarButtonStyle::Placeholder)
        throw ControlError::invalidPropertyValue(QStringLiteral("Toolbar"));
    style_ = style;
    changed(true);
}

void ToolbarButton::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    changed(false);
}

void ToolbarButton::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed(true);
}

void ToolbarButton::setValue(bool value) {
    if (value == value_) return;
    value_ = value;
    changed(false);
}

// Decides for mouse clicks, Toolbar::clickButton() and the assistive press action alike, so
// separators and placeholders never raise ButtonClick.
bool ToolbarButton::clickable() const {
    return visible_ && enabled_ &&
           (style_ == ToolbarButtonStyle::Default || style_ == ToolbarButtonStyle::Check);
}

// The meta-object code is compiled with the class (see CMakeLists.txt).
#include "moc_ToolbarButton.cpp"
