/*
 * Passes each route operation straight on to the list control, which holds the only copy of the
 * steps. Nothing is cached or range-checked here, so indexes reach the list as given.
 */
#include "StepListRoute.h"

#include "CoolList.h"

int StepListRoute::count() const {
    return list_.ListCount();
}

QString StepListRoute::text(int index) const {
    return list_.ItemText(index);
}

int StepListRoute::icon(int index) const {
    return list_.ItemIcon(index);
}

int StepListRoute::selectedIcon(int index) const {
    return list_.ItemIconSelected(index);
}

void StepListRoute::append(const QString& text, int icon, int selectedIcon) {
    list_.AddItem(text, icon, selectedIcon);
}

void StepListRoute::insert(int index, const QString& text, int icon, int selectedIcon) {
    list_.InsertItem(index, text, icon, selectedIcon);
}

// Changes the item in place, in three separate calls, so the count and the other steps' indexes
// stay as they were.
void StepListRoute::replace(int index, const QString& text, int icon, int selectedIcon) {
    list_.setItemText(index, text);
    list_.setItemIcon(index, icon);
    list_.setItemIconSelected(index, selectedIcon);
}

void StepListRoute::remove(int index) {
    list_.RemoveItem(index);
}

int StepListRoute::current() const {
    return list_.ListIndex();
}

void StepListRoute::setCurrent(int index) {
    list_.setListIndex(index);
}
