#include "CoolListAccessible.h"

#include <algorithm>
#include <limits>

#include "CoolList.h"
#include "CoolListRowAccessible.h"

namespace {

constexpr int kNothingChanged = std::numeric_limits<int>::max();

QAccessibleInterface* coolListFactory(const QString&, QObject* object) {
    if (auto* list = qobject_cast<CoolList*>(object)) return new CoolListAccessible(list);
    return nullptr;
}

// The list's interface, only while a tool listens: nothing is made for a list no one reads.
CoolListAccessible* listeningInterface(CoolList* list) {
    if (!list || !QAccessible::isActive()) return nullptr;
    return dynamic_cast<CoolListAccessible*>(QAccessible::queryAccessibleInterface(list));
}

void notify(QAccessibleInterface* row, QAccessible::Event event) {
    QAccessibleEvent notice(row, event);
    QAccessible::updateAccessibility(&notice);
}

}  // namespace

CoolListAccessible::CoolListAccessible(QWidget* widget)
    : QAccessibleWidget(widget, QAccessible::List),
      announcedCount_(static_cast<CoolList*>(widget)->ListCount()),
      changedFrom_(kNothingChanged) {}

CoolListAccessible::~CoolListAccessible() {
    for (const QAccessible::Id id : std::as_const(rows_)) QAccessible::deleteAccessibleInterface(id);
}

void CoolListAccessible::install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(coolListFactory);
}

CoolList* CoolListAccessible::list() const {
    return static_cast<CoolList*>(widget());
}

QAccessibleInterface* CoolListAccessible::knownRow(int index) const {
    const auto found = rows_.constFind(index);
    return found == rows_.constEnd() ? nullptr : QAccessible::accessibleInterface(*found);
}

void CoolListAccessible::forgetRowsFrom(int index) {
    for (auto it = rows_.lowerBound(index); it != rows_.end(); it = rows_.erase(it))
        QAccessible::deleteAccessibleInterface(it.value());
}

int CoolListAccessible::childCount() const {
    return list()->ListCount();
}

QAccessibleInterface* CoolListAccessible::child(int index) const {
    if (index < 0 || index >= list()->ListCount()) return nullptr;
    if (QAccessibleInterface* row = knownRow(index)) return row;
    auto* row = new CoolListRowAccessible(list(), index);
    rows_.insert(index, QAccessible::registerAccessibleInterface(row));
    return row;
}

int CoolListAccessible::indexOfChild(const QAccessibleInterface* child) const {
    const auto* row = dynamic_cast<const CoolListRowAccessible*>(child);
    if (!row || row->list() != list() || row->index() >= list()->ListCount()) return -1;
    return row->index();
}

QAccessibleInterface* CoolListAccessible::focusChild() const {
    if (!list()->hasFocus()) return nullptr;
    return child(list()->ListIndex());
}

void CoolListAccessible::rowsChanged(CoolList* list, int first) {
    CoolListAccessible* self = listeningInterface(list);
    if (!self) return;
    // A row past the new end names no item; the notice of the change covers it.
    self->forgetRowsFrom(list->ListCount());
    self->changedFrom_ = std::min(self->changedFrom_, std::max(first, 0));
    if (self->announcing_) return;
    self->announcing_ = true;
    // Whatever else the caller changes before it returns to the event loop (a whole route, line by line)
    // goes into the same notice.
    QMetaObject::invokeMethod(
        list, [list] { announceRows(list); }, Qt::QueuedConnection);
}

void CoolListAccessible::announceRows(CoolList* list) {
    // The interface lives as long as the list; it is the one that asked for this call.
    auto* self = dynamic_cast<CoolListAccessible*>(QAccessible::queryAccessibleInterface(list));
    if (!self) return;
    const int count = list->ListCount();
    const int before = self->announcedCount_;
    const int from = self->changedFrom_;
    self->announcing_ = false;
    self->changedFrom_ = kNothingChanged;
    self->announcedCount_ = count;
    if (!QAccessible::isActive() || from >= std::max(before, count)) return;
    // Items added at the end or cut off the end leave the rows before them as they were; anything else
    // may have moved every row from the first change on, which the tools learn by reading the list again.
    QAccessibleTableModelChangeEvent notice(list, QAccessibleTableModelChangeEvent::ModelReset);
    if (from >= before) {
        notice.setModelChangeType(QAccessibleTableModelChangeEvent::RowsInserted);
        notice.setFirstRow(before);
        notice.setLastRow(count - 1);
    } else if (from >= count) {
        notice.setModelChangeType(QAccessibleTableModelChangeEvent::RowsRemoved);
        notice.setFirstRow(count);
        notice.setLastRow(before - 1);
    }
    QAccessible::updateAccessibility(&notice);
}

void CoolListAccessible::textChanged(CoolList* list, int index) {
    CoolListAccessible* self = listeningInterface(list);
    if (!self) return;
    if (QAccessibleInterface* row = self->knownRow(index)) notify(row, QAccessible::NameChanged);
}

void CoolListAccessible::currentChanged(CoolList* list, int previous, int current) {
    CoolListAccessible* self = listeningInterface(list);
    if (!self || previous == current) return;
    // One notice a move: the row that became current is now the one selected row. Only when no row is
    // current any more is the row left behind told that it lost the selection.
    if (QAccessibleInterface* row = self->child(current))
        notify(row, QAccessible::Selection);
    else if (QAccessibleInterface* left = self->knownRow(previous))
        notify(left, QAccessible::SelectionRemove);
}

void CoolListAccessible::selectionChanged(CoolList* list, int index) {
    CoolListAccessible* self = listeningInterface(list);
    if (!self) return;
    if (QAccessibleInterface* row = self->knownRow(index))
        notify(row, row->state().selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
}
