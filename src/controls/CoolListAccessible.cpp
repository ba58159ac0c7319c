#include "CoolListAccessible.h"

#include <algorithm>

#include "CoolList.h"
#include "CoolListRowAccessible.h"

namespace {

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
      announcedCount_(static_cast<CoolList*>(widget)->ListCount()) {}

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
    for (auto it = rows_.begin(); it != rows_.end();) {
        if (it.key() < index) {
            ++it;
            continue;
        }
        QAccessible::deleteAccessibleInterface(it.value());
        it = rows_.erase(it);
    }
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

void CoolListAccessible::rowsChanged(CoolList* list, int first, int last) {
    CoolListAccessible* self = listeningInterface(list);
    if (!self) return;
    const int count = list->ListCount();
    // Rows past the new end go first, while they can still say whose they were.
    for (int index = count; index < self->announcedCount_; ++index)
        if (QAccessibleInterface* row = self->knownRow(index)) notify(row, QAccessible::ObjectDestroyed);
    self->forgetRowsFrom(count);
    const int lastKnown = std::min(count, self->announcedCount_) - 1;
    for (int index = std::max(first, 0); index <= std::min(last, lastKnown); ++index)
        if (QAccessibleInterface* row = self->knownRow(index)) notify(row, QAccessible::NameChanged);
    for (int index = self->announcedCount_; index < count; ++index)
        notify(self->child(index), QAccessible::ObjectCreated);
    self->announcedCount_ = count;
}

void CoolListAccessible::currentChanged(CoolList* list, int previous, int current) {
    CoolListAccessible* self = listeningInterface(list);
    if (!self || previous == current) return;
    if (QAccessibleInterface* row = self->knownRow(previous)) notify(row, QAccessible::SelectionRemove);
    if (QAccessibleInterface* row = self->child(current)) notify(row, QAccessible::Selection);
}

void CoolListAccessible::selectionChanged(CoolList* list, int index) {
    CoolListAccessible* self = listeningInterface(list);
    if (!self) return;
    if (QAccessibleInterface* row = self->knownRow(index))
        notify(row, row->state().selected ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
}
