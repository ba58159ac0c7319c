#pragma once

#include <QString>
#include <QVariant>

#include "ComInterfaces.h"

// Reads and writes one control's design settings in the host's bag the way the controls expect: a value
// the bag does not hold reads as its default, and a value equal to its default is not written, so a bag
// holds only what differs from a new instance.
class PropertyBagAccess {
public:
    explicit PropertyBagAccess(comlite::IPropertyBag* bag) : bag_(bag) {}

    QVariant read(const QString& name, const QVariant& defaultValue) const;
    void write(const QString& name, const QVariant& value, const QVariant& defaultValue);

private:
    comlite::IPropertyBag* bag_;
};
