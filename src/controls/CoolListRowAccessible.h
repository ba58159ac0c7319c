#pragma once

#include <QAccessibleInterface>
#include <QPointer>

class CoolList;

// One row of the step list as assistive tools see it: a list item named by the item's text, selectable,
// selected while it is the current item (or flagged, in the toggle modes), off screen while scrolled out
// of view. It belongs to the list's interface, which creates and deletes it.
class CoolListRowAccessible : public QAccessibleInterface {
public:
    CoolListRowAccessible(CoolList* list, int index);

    int index() const { return index_; }
    const CoolList* list() const { return list_; }

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

private:
    QPointer<CoolList> list_;
    int index_;
};
