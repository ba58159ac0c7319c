#pragma once

#include <QAccessibleWidget>
#include <QHash>

// What the panel widgets tell assistive tools (and the end-to-end tests that drive the program through
// them): buttons are push buttons with a Press action, check boxes and switches check boxes with Toggle,
// option buttons radio buttons, panels and labels static text named by their caption, instruments
// indicators whose value is their reading, and the toolbar a tool bar whose buttons are children of
// their own. Actions run queued, so a click that starts a long operation does not hold up the caller.
// The widgets install the factory themselves when the first of them is made.
class PanelAccessible : public QAccessibleWidget {
public:
    PanelAccessible(QWidget* widget, QAccessible::Role role);
    ~PanelAccessible() override;

    // Installs the factory once; later calls do nothing.
    static void install();

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    // Toolbar buttons by index, created when first asked for.
    mutable QHash<int, QAccessible::Id> buttons_;
};
