/*
 * Answers assistive tools by asking the widget first and falling back on, or adding to, what
 * QAccessibleWidget says. Qt hands objects to the installed factory, which lets an
 * OwnerDrawnWidget make its own interface. The action name ties two methods together: what
 * actionNames() lists is what doAction() recognises and turns into a click.
 */
#include "PanelAccessible.h"

#include "OwnerDrawnWidget.h"

PanelAccessible::PanelAccessible(OwnerDrawnWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

QAccessibleInterface* PanelAccessible::factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<OwnerDrawnWidget*>(object);
    // A null answer lets Qt go on to its other factories.
    return widget ? widget->createAssistiveInterface() : nullptr;
}

void PanelAccessible::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(factory);
}

OwnerDrawnWidget* PanelAccessible::owner() const {
    // The constructor accepts only an OwnerDrawnWidget, so the cast needs no check.
    return static_cast<OwnerDrawnWidget*>(widget());
}

QString PanelAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name) {
        const QString own = owner()->assistiveName();
        if (!own.isEmpty()) return own;
        const QString name = QAccessibleWidget::text(kind);
        return name.isEmpty() ? widget()->objectName() : name;
    }
    if (kind == QAccessible::Value) {
        const QString own = owner()->assistiveValue();
        if (!own.isEmpty()) return own;
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State PanelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    owner()->addAssistiveState(state);
    return state;
}

QStringList PanelAccessible::actionNames() const {
    const QString action = owner()->assistiveAction();
    if (action.isEmpty() || !widget()->isEnabled()) return QAccessibleWidget::actionNames();
    return QStringList{action} + QAccessibleWidget::actionNames();
}

// The click slot is looked up by name at run time, so renaming it in a widget breaks the action
// without a compile error.
void PanelAccessible::doAction(const QString& actionName) {
    if (actionName.isEmpty() || actionName != owner()->assistiveAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Every widget with an action has a click slot.
    QMetaObject::invokeMethod(widget(), "click", Qt::QueuedConnection);
}
