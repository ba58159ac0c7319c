/*
 * Forwards each route call to the step list control and keeps no copy, so bounds and an empty list
 * are the control's matter.
 */
#include "StepListRoute.h"

#include "CoolList.h"

int StepListRoute::count() const {
    return list_->ListCount();
}

QString StepListRoute::text(int index) const {
    return list_->ItemText(index);
}

void StepListRoute::clear() {
    list_->Clear();
}

void StepListRoute::append(const QString& text, int icon, int iconSelected) {
    list_->AddItem(text, icon, iconSelected);
}

int StepListRoute::current() const {
    return list_->ListIndex();
}

void StepListRoute::setCurrent(int index) {
    list_->setListIndex(index);
}
