#include "PanelAccessible.h"

#include "AGauge.h"
#include "Basic.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "Knob.h"
#include "LedBar.h"
#include "LedDisplay.h"
#include "Odometer.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "Selector.h"
#include "StatusBar.h"
#include "Toggle.h"
#include "Toolbar.h"
#include "ToolbarButtonAccessible.h"

#include <QPointer>

namespace {

QAccessibleInterface* panelFactory(const QString&, QObject* object) {
    QWidget* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    // Most specific classes first: several derive from one another's bases.
    if (qobject_cast<SSCommand*>(widget) || qobject_cast<SSRibbon*>(widget))
        return new PanelAccessible(widget, QAccessible::Button);
    if (qobject_cast<SSCheck*>(widget)) return new PanelAccessible(widget, QAccessible::CheckBox);
    if (qobject_cast<SSOption*>(widget)) return new PanelAccessible(widget, QAccessible::RadioButton);
    if (auto* toggle = qobject_cast<Toggle*>(widget))
        return new PanelAccessible(
            widget, toggle->Look() == Toggle::kLamp ? QAccessible::Indicator : QAccessible::CheckBox);
    if (qobject_cast<SSFrame*>(widget)) return new PanelAccessible(widget, QAccessible::Grouping);
    if (qobject_cast<FXLabel*>(widget)) return new PanelAccessible(widget, QAccessible::StaticText);
    if (qobject_cast<SSPanel*>(widget)) return new PanelAccessible(widget, QAccessible::Pane);
    if (qobject_cast<FXImage*>(widget)) return new PanelAccessible(widget, QAccessible::Graphic);
    if (qobject_cast<AGauge*>(widget) || qobject_cast<Odometer*>(widget) || qobject_cast<LedBar*>(widget) ||
        qobject_cast<LedDisplay*>(widget))
        return new PanelAccessible(widget, QAccessible::Indicator);
    if (qobject_cast<Knob*>(widget)) return new PanelAccessible(widget, QAccessible::Dial);
    if (qobject_cast<Selector*>(widget)) return new PanelAccessible(widget, QAccessible::Dial);
    if (qobject_cast<Toolbar*>(widget)) return new PanelAccessible(widget, QAccessible::ToolBar);
    if (qobject_cast<StatusBar*>(widget)) return new PanelAccessible(widget, QAccessible::StatusBar);
    return nullptr;
}

// The action of a control, or nothing for those that only show.
QString actionOf(QWidget* widget) {
    if (qobject_cast<SSCommand*>(widget) || qobject_cast<SSRibbon*>(widget) ||
        qobject_cast<SSOption*>(widget) || qobject_cast<Selector*>(widget))
        return QAccessibleActionInterface::pressAction();
    if (qobject_cast<SSCheck*>(widget)) return QAccessibleActionInterface::toggleAction();
    if (auto* toggle = qobject_cast<Toggle*>(widget); toggle && toggle->Look() != Toggle::kLamp)
        return QAccessibleActionInterface::toggleAction();
    return QString();
}

}  // namespace

PanelAccessible::PanelAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

PanelAccessible::~PanelAccessible() {
    for (QAccessible::Id id : std::as_const(buttons_)) QAccessible::deleteAccessibleInterface(id);
}

void PanelAccessible::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(panelFactory);
}

QString PanelAccessible::text(QAccessible::Text kind) const {
    QWidget* w = widget();
    if (kind == QAccessible::Name) {
        if (auto* control = qobject_cast<ThreeDControl*>(w); control && !control->Caption().isEmpty())
            return control->Caption();
        if (auto* toggle = qobject_cast<Toggle*>(w); toggle && !toggle->Caption().isEmpty())
            return toggle->Caption();
        if (auto* status = qobject_cast<StatusBar*>(w); status && status->PanelCount() > 0)
            return status->PanelText(1);
        const QString name = QAccessibleWidget::text(kind);
        return name.isEmpty() ? w->objectName() : name;
    }
    if (kind == QAccessible::Value) {
        if (auto* gauge = qobject_cast<AGauge*>(w)) {
            QStringList parts;
            for (int i = 0; i < gauge->NeedleCount(); ++i) parts << Basic::Str(gauge->NeedleValue(i));
            if (!gauge->Caption().isEmpty()) parts << gauge->Caption();
            return parts.join(QLatin1Char(' '));
        }
        if (auto* odometer = qobject_cast<Odometer*>(w)) return odometer->WheelText();
        if (auto* bar = qobject_cast<LedBar*>(w)) {
            QString lamps;
            for (int i = 0; i < bar->LedCount(); ++i)
                lamps += bar->Lamp(i) ? QLatin1Char('1') : QLatin1Char('0');
            return lamps;
        }
        if (auto* display = qobject_cast<LedDisplay*>(w)) return display->Text();
        if (auto* knob = qobject_cast<Knob*>(w)) return Basic::Str(knob->Value());
        if (auto* selector = qobject_cast<Selector*>(w)) return selector->Captions().at(selector->Position());
        if (auto* label = qobject_cast<FXLabel*>(w)) return label->ShownText();
        if (auto* toggle = qobject_cast<Toggle*>(w))
            return toggle->Value() ? QStringLiteral("On") : QStringLiteral("Off");
    }
    return QAccessibleWidget::text(kind);
}

QAccessible::State PanelAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    QWidget* w = widget();
    if (auto* check = qobject_cast<SSCheck*>(w)) {
        state.checkable = true;
        state.checked = check->Value() == 1;
        state.checkStateMixed = check->Value() == 2;
    } else if (auto* option = qobject_cast<SSOption*>(w)) {
        state.checkable = true;
        state.checked = option->Value();
    } else if (auto* ribbon = qobject_cast<SSRibbon*>(w)) {
        state.checkable = !ribbon->AutoRelease();
        state.checked = ribbon->Value();
    } else if (auto* toggle = qobject_cast<Toggle*>(w)) {
        state.checkable = true;
        state.checked = toggle->Value();
    } else if (auto* command = qobject_cast<SSCommand*>(w)) {
        state.pressed = command->IsDown();
    }
    return state;
}

QStringList PanelAccessible::actionNames() const {
    const QString action = actionOf(widget());
    if (action.isEmpty() || !widget()->isEnabled()) return QAccessibleWidget::actionNames();
    return QStringList{action} + QAccessibleWidget::actionNames();
}

void PanelAccessible::doAction(const QString& actionName) {
    QWidget* w = widget();
    if (actionName.isEmpty() || actionName != actionOf(w)) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // Every control with an action has a click slot.
    QMetaObject::invokeMethod(w, "click", Qt::QueuedConnection);
}

int PanelAccessible::childCount() const {
    const int widgets = QAccessibleWidget::childCount();
    if (auto* toolbar = qobject_cast<Toolbar*>(widget())) return widgets + toolbar->ButtonCount();
    return widgets;
}

QAccessibleInterface* PanelAccessible::child(int index) const {
    const int widgets = QAccessibleWidget::childCount();
    if (index < widgets) return QAccessibleWidget::child(index);
    auto* toolbar = qobject_cast<Toolbar*>(widget());
    const int button = index - widgets + 1;
    if (!toolbar || button > toolbar->ButtonCount()) return nullptr;
    auto found = buttons_.constFind(button);
    if (found != buttons_.constEnd()) return QAccessible::accessibleInterface(*found);
    QAccessibleInterface* made = new ToolbarButtonAccessible(toolbar, button);
    buttons_.insert(button, QAccessible::registerAccessibleInterface(made));
    return made;
}

int PanelAccessible::indexOfChild(const QAccessibleInterface* child) const {
    for (auto it = buttons_.constBegin(); it != buttons_.constEnd(); ++it) {
        if (QAccessible::accessibleInterface(*it) == child)
            return QAccessibleWidget::childCount() + it.key() - 1;
    }
    return QAccessibleWidget::indexOfChild(child);
}
