/*
 * Presents the toolbar's buttons, which are not widgets, to assistive tools as children that
 * follow the real child widgets. ToolbarAccessible creates a button's interface on first request
 * and keeps its id under the button's number. ToolbarButtonAccessible stores just the toolbar and
 * that number and looks the button up on each query, so its answers follow the current state. A
 * press is queued back to the toolbar and runs as an ordinary click.
 */
#include "ToolbarButtonAccessible.h"

#include "Toolbar.h"

#include <QWindow>

ToolbarAccessible::ToolbarAccessible(Toolbar* toolbar) : PanelAccessible(toolbar, QAccessible::ToolBar) {}

ToolbarAccessible::~ToolbarAccessible() {
    // These interfaces have no QObject whose destruction would make Qt drop them, so they must be
    // deleted here by id.
    for (QAccessible::Id id : std::as_const(buttons_)) QAccessible::deleteAccessibleInterface(id);
}

Toolbar* ToolbarAccessible::toolbar() const {
    return static_cast<Toolbar*>(widget());
}

int ToolbarAccessible::childCount() const {
    return QAccessibleWidget::childCount() + toolbar()->ButtonCount();
}

QAccessibleInterface* ToolbarAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    // Converts a child position to a button number. With 2 child widgets and 3 buttons, positions
    // 2 to 4 are buttons 1 to 3, and position 5 gives null.
    const int button = index - widgets + 1;
    if (button > toolbar()->ButtonCount()) return nullptr;
    auto found = buttons_.constFind(button);
    if (found != buttons_.constEnd()) return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* made = new ToolbarButtonAccessible(toolbar(), button);
    buttons_.insert(button, QAccessible::registerAccessibleInterface(made));
    return made;
}

// Reverses child(): with 2 child widgets, button 3 is at 2 + 3 - 1 = 4. An interface not found
// among the buttons created so far is left to the base class, which knows the child widgets.
int ToolbarAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(*it) == child)
            return QAccessibleWidget::childCount() + it.key() - 1;
    }
    return QAccessibleWidget::indexOfChild(child);
}

ToolbarButtonAccessible::ToolbarButtonAccessible(Toolbar* toolbar, int index)
    : toolbar_(toolbar), index_(index) {}

// False once the toolbar is destroyed, which clears the QPointer, or has fewer buttons than this
// number. The queries below test it first because Buttons() throws on a bad index.
bool ToolbarButtonAccessible::isValid() const {
    return toolbar_ && index_ >= 1 && index_ <= toolbar_->ButtonCount();
}

QWindow* ToolbarButtonAccessible::window() const {
    return toolbar_ && toolbar_->window() ? toolbar_->window()->windowHandle() : nullptr;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> ToolbarButtonAccessible::relations(
    QAccessible::Relation) const {
    return {};
}

QAccessibleInterface* ToolbarButtonAccessible::parent() const {
    return toolbar_ ? QAccessible::queryAccessibleInterface(toolbar_.data()) : nullptr;
}

QString ToolbarButtonAccessible::text(QAccessible::Text kind) const {
    if (!isValid()) return QString();
    const ToolbarButton& button = toolbar_->Buttons(index_);
    switch (kind) {
        case QAccessible::Name:
            return button.ToolTipText().isEmpty() ? button.Caption() : button.ToolTipText();
        case QAccessible::Description:
            return QStringLiteral("%1_%2").arg(toolbar_->objectName()).arg(index_);
        case QAccessible::Help:
            return button.ToolTipText();
        default:
            return QString();
    }
}

QRect ToolbarButtonAccessible::rect() const {
    if (!isValid()) return QRect();
    // For a hidden button this is empty, so the result has no size either.
    const QRect local = toolbar_->buttonRect(index_);
    return QRect(toolbar_->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role ToolbarButtonAccessible::role() const {
    if (!isValid()) return QAccessible::NoRole;
    const int style = toolbar_->Buttons(index_).Style();
    if (style == ToolbarButtonStyle::Separator || style == ToolbarButtonStyle::Placeholder)
        return QAccessible::Separator;
    return QAccessible::Button;
}

QAccessible::State ToolbarButtonAccessible::state() const {
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const ToolbarButton& button = toolbar_->Buttons(index_);
    // A button counts as disabled or invisible when either it or the whole toolbar is.
    state.disabled = !button.Enabled() || !toolbar_->isEnabled();
    state.invisible = !button.Visible() || !toolbar_->isVisible();
    if (button.Style() == ToolbarButtonStyle::Check) {
        state.checkable = true;
        state.checked = button.Value();
    }
    return state;
}

void* ToolbarButtonAccessible::interface_cast(QAccessible::InterfaceType type) {
    // The cast matters: with two base classes, the action part may lie at a different address than
    // the object itself.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
}

QStringList ToolbarButtonAccessible::actionNames() const {
    if (!isValid() || !toolbar_->Buttons(index_).clickable()) return {};
    return {pressAction()};
}

// Queues the click instead of running it, so the assistive tool's call returns even if a
// ButtonClick handler takes long. The lambda copies the toolbar pointer and number rather than
// using this object, which may be deleted before it runs.
void ToolbarButtonAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction() || !isValid()) return;
    QPointer<Toolbar> toolbar = toolbar_;
    const int index = index_;
    QMetaObject::invokeMethod(
        toolbar_.data(),
        [toolbar, index] {
            // The toolbar may have lost buttons while the call was waiting; clickButton() would
            // throw for a number past the end. It also checks again that the button is clickable.
            if (toolbar && index <= toolbar->ButtonCount()) toolbar->clickButton(index);
        },
        Qt::QueuedConnection);
}
