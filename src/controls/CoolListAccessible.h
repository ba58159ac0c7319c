#pragma once

#include <QAccessibleWidget>
#include <QHash>
#include <limits>

class CoolList;

// What the step list tells assistive tools (and the end-to-end tests that read the route through them): a
// list whose children are its rows, one a item, each named by its text, the current row selected (in the
// toggle modes, the rows whose selected flag is set). Rows are known by their place in the list; when the
// items move, the rows' names change. The list installs the factory itself when the first one is made and
// reports its changes through the static calls below, which do nothing while no tool listens.
class CoolListAccessible : public QAccessibleWidget {
public:
    explicit CoolListAccessible(QWidget* widget);
    ~CoolListAccessible() override;

    // Installs the factory once; later calls do nothing.
    static void install();

    // The items from `first` to `last` may have new texts, and the count may have changed.
    static void rowsChanged(CoolList* list, int first, int last = std::numeric_limits<int>::max());
    // The current item moved from `previous` to `current` (either may be -1 or past the last item).
    static void currentChanged(CoolList* list, int previous, int current);
    // The selected flag of one item changed (toggle selection modes).
    static void selectionChanged(CoolList* list, int index);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

private:
    CoolList* list() const;
    // The row's interface if a tool has asked for it; rows no tool has seen need no notice.
    QAccessibleInterface* knownRow(int index) const;
    void forgetRowsFrom(int index);

    mutable QHash<int, QAccessible::Id> rows_;
    // The count the tools were last told of.
    int announcedCount_ = 0;
};
