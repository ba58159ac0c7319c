#pragma once

#include <QAccessibleWidget>

class OwnerDrawnWidget;

// What the panel widgets tell assistive tools (and the end-to-end tests that drive the program through
// them): buttons are push buttons with a Press action, check boxes and switches check boxes with Toggle,
// option buttons radio buttons, panels and labels static text named by their caption, instruments
// indicators whose value is their reading, and the toolbar a tool bar whose buttons are children of
// their own. Each widget gives its own role, name, value, state and action (OwnerDrawnWidget's
// assistive members); this class only hands them on. Actions run queued, so a click that starts a long
// operation does not hold up the caller. The widgets install the factory themselves when the first of
// them is made.
class PanelAccessible : public QAccessibleWidget {
public:
    PanelAccessible(OwnerDrawnWidget* widget, QAccessible::Role role);

    // Installs the factory once; later calls do nothing.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

protected:
    OwnerDrawnWidget* owner() const;

private:
    static QAccessibleInterface* factory(const QString& className, QObject* object);
};
