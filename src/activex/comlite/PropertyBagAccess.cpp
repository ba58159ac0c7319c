/*
 * Puts defaults between a control and the host's bag, and copes with having no bag at all.
 */
#include "PropertyBagAccess.h"

using namespace comlite;

QVariant PropertyBagAccess::read(const QString& name, const QVariant& defaultValue) const {
    QVariant value;
    // A missing bag, a failed read and an invalid value all give the default.
    if (bag_ && succeeded(bag_->Read(name, &value)) && value.isValid()) return value;
    return defaultValue;
}

void PropertyBagAccess::write(const QString& name, const QVariant& value, const QVariant& defaultValue) {
    if (!bag_ || value == defaultValue) return;
    bag_->Write(name, value);
}
