#pragma once

#include <QAccessibleWidget>
#include <QMap>

class CoolList;

// What the step list tells assistive tools (and the end-to-end tests that read the route through them): a
// list whose children are its rows, one a item, each named by its text, the current row selected (in the
// toggle modes, the rows whose selected flag is set). Rows are known by their place in the list; when the
// items move, the rows' names change. The list installs the factory itself when the first one is made and
// reports its changes through the static calls below, which do nothing while no tool listens.
//
// A route of 32,767 steps is read one item at a time, so nothing here may cost anything per item: a row's
// interface is made only when a tool asks for that row (or it becomes the current one), and the rows that
// were added, removed or moved are told once, as one change of the list, when the list's window next
// returns to its event loop.
class CoolListAccessible : public QAccessibleWidget {
public:
    explicit CoolListAccessible(QWidget* widget);
    ~CoolListAccessible() override;

    // Installs the factory once; later calls do nothing.
    static void install();

    // Items were added, removed or moved: every item from `first` on may now be another one, and the count
    // may have changed.
    static void rowsChanged(CoolList* list, int first);
    // The text of one item changed, the items around it stayed where they were.
    static void textChanged(CoolList* list, int index);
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
    // The row's interface if one has been made; rows no tool has seen need no notice.
    QAccessibleInterface* knownRow(int index) const;
    void forgetRowsFrom(int index);
    // Tells the tools, in one notice, what the rows changed since they last heard.
    static void announceRows(CoolList* list);

    // In the order of the rows, so the rows past a new end go without a walk over the others.
    mutable QMap<int, QAccessible::Id> rows_;
    // The count the tools were last told of, and the first item that may have changed since (past both
    // counts while nothing has).
    int announcedCount_ = 0;
    int changedFrom_;
    bool announcing_ = false;
};
