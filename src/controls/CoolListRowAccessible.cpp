#include "CoolListRowAccessible.h"

#include <QWidget>

#include "CoolList.h"
#include "CoolListSurface.h"

CoolListRowAccessible::CoolListRowAccessible(CoolList* list, int index) : list_(list), index_(index) {}

// A row stays valid while its list lives, also for a moment past the list's end: it must still name its
// list when the tools are told that it has gone.
bool CoolListRowAccessible::isValid() const {
    return !list_.isNull();
}

QObject* CoolListRowAccessible::object() const {
    return nullptr;
}

QWindow* CoolListRowAccessible::window() const {
    return list_ ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* CoolListRowAccessible::parent() const {
    return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
}

QAccessibleInterface* CoolListRowAccessible::child(int) const {
    return nullptr;
}

int CoolListRowAccessible::childCount() const {
    return 0;
}

int CoolListRowAccessible::indexOfChild(const QAccessibleInterface*) const {
    return -1;
}

QAccessibleInterface* CoolListRowAccessible::childAt(int, int) const {
    return nullptr;
}

QString CoolListRowAccessible::text(QAccessible::Text kind) const {
    if (kind != QAccessible::Name || !list_ || index_ >= list_->ListCount()) return QString();
    return list_->Items.at(index_).Text;
}

void CoolListRowAccessible::setText(QAccessible::Text, const QString&) {}

QRect CoolListRowAccessible::rect() const {
    if (!list_) return QRect();
    const int row = list_->rowOf(index_);
    if (row < 0 || index_ >= list_->ListCount()) return QRect();
    const PixelRect& r = list_->RowRects.at(row);
    return QRect(list_->iScr->mapToGlobal(QPoint(r.left, r.top)), QSize(r.width(), r.height()));
}

QAccessible::Role CoolListRowAccessible::role() const {
    return QAccessible::ListItem;
}

QAccessible::State CoolListRowAccessible::state() const {
    QAccessible::State state;
    if (!list_ || index_ >= list_->ListCount()) {
        state.invalid = true;
        return state;
    }
    state.selectable = true;
    // With single selection the current row is the selected one; the toggle modes keep a flag per row.
    state.selected =
        list_->SelectMode() == 0 ? index_ == list_->ListIndex() : list_->SelectedFlags.at(index_);
    state.focused = index_ == list_->ListIndex() && list_->hasFocus();
    state.disabled = !list_->isEnabled();
    state.offscreen = list_->rowOf(index_) < 0 || !list_->isVisible();
    state.invisible = !list_->isVisible();
    return state;
}
