#pragma once

#include <QAccessibleInterface>
#include <QHash>
#include <QPointer>

#include "PanelAccessible.h"

class Toolbar;

// The toolbar as assistive tools see it: a tool bar whose buttons follow its child widgets as children
// of their own.
class ToolbarAccessible : public PanelAccessible {
public:
    explicit ToolbarAccessible(Toolbar* toolbar);
    ~ToolbarAccessible() override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;

private:
    Toolbar* toolbar() const;

    // Buttons by index, created when first asked for.
    mutable QHash<int, QAccessible::Id> buttons_;
};

// One toolbar button as assistive tools see it: a push button (or a separator) named by its tool tip,
// described as "<toolbar>_<index>" so tests can find it, with a Press action that clicks it.
class ToolbarButtonAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ToolbarButtonAccessible(Toolbar* toolbar, int index);

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation match = QAccessible::AllRelations) const override;
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QPointer<Toolbar> toolbar_;
    int index_;
};
