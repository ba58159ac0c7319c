#include "StepListRoute.h"

#include "CoolList.h"

int StepListRoute::count() const {
    return list_->ListCount();
}

QString StepListRoute::text(int index) const {
    return list_->ItemText(index);
}

int StepListRoute::icon(int index) const {
    return list_->ItemIcon(index);
}

int StepListRoute::iconSelected(int index) const {
    return list_->ItemIconSelected(index);
}

void StepListRoute::clear() {
    list_->Clear();
}

void StepListRoute::append(const QString& text, int icon, int iconSelected) {
    list_->AddItem(text, icon, iconSelected);
}

void StepListRoute::insert(int index, const QString& text, int icon, int iconSelected) {
    list_->InsertItem(index, text, icon, iconSelected);
}

void StepListRoute::replace(int index, const QString& text, int icon, int iconSelected) {
    list_->setItemText(index, text);
    list_->setItemIcon(index, icon);
    list_->setItemIconSelected(index, iconSelected);
}

void StepListRoute::remove(int index) {
    list_->RemoveItem(index);
}

int StepListRoute::current() const {
    return list_->ListIndex();
}

void StepListRoute::setCurrent(int index) {
    list_->setListIndex(index);
}
