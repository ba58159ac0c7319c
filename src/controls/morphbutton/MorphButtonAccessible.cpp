/*
 * Connects the button to Qt's accessibility layer. Once installed, the factory returns an
 * interface for a MorphButton and nullptr for any other object. Role, name and state are read from
 * the live button at each query, so no copy can go stale. A press travels back through the
 * button's event loop into PressFromAssistiveTool.
 */
#include "MorphButtonAccessible.h"

#include <QPointer>

#include "MorphButton.h"

namespace {

QAccessibleInterface* morphButtonFactory(const QString&, QObject* object) {
    if (auto* button = qobject_cast<MorphButton*>(object)) return new MorphButtonAccessible(button);
    return nullptr;
}

MorphButton* buttonOf(QWidget* widget) {
    // Unchecked cast: it relies on the factory's qobject_cast, so the interface must not be
    // constructed for another kind of widget.
    return static_cast<MorphButton*>(widget);
}

// The caption as it reads: "&&" is one ampersand, a single "&" only marks the access key.
QString shownCaption(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skipping the mark takes the next character literally: "&Save" reads "Save", "A && B"
        // reads "A & B". A lone "&" at the very end is kept.
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

}  // namespace

MorphButtonAccessible::MorphButtonAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::Button) {}

void MorphButtonAccessible::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(morphButtonFactory);
}

QAccessible::Role MorphButtonAccessible::role() const {
    return buttonOf(widget())->CheckBoxBehaviour() ? QAccessible::CheckBox : QAccessible::Button;
}

QString MorphButtonAccessible::text(QAccessible::Text kind) const {
    if (kind == QAccessible::Name) {
        const QString caption = shownCaption(buttonOf(widget())->Caption());
        // A picture-only button falls back to its accessible name, then its object name.
        if (!caption.isEmpty()) return caption;
        const QString name = QAccessibleWidget::text(kind);
        return name.isEmpty() ? widget()->objectName() : name;
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State MorphButtonAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const MorphButton* button = buttonOf(widget());
    state.pressed = button->LastState() == MorphButton::kPressed;
    if (button->CheckBoxBehaviour()) {
        state.checkable = true;
        state.checked = button->Value();
    }
    return state;
}

QStringList MorphButtonAccessible::actionNames() const {
    if (!widget()->isEnabled()) return QAccessibleWidget::actionNames();
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void MorphButtonAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // The button may be deleted before the queued call runs, so the lambda checks this guarded
    // pointer.
    QPointer<MorphButton> button = buttonOf(widget());
    QMetaObject::invokeMethod(
        button,
        [button] {
            if (button) button->PressFromAssistiveTool();
        },
        Qt::QueuedConnection);
}
