#pragma once

#include "ControlBase.h"

class zovProgressBar;

// zovProgressBar as hosts see it: its members by name and number, its events, its design settings.
class zovProgressBarObject : public ControlBase {
public:
    static const QUuid kClassId;
    static const QUuid kDefaultInterface;
    static const QUuid kEventInterface;

    zovProgressBarObject();

protected:
    ~zovProgressBarObject() override;
    void initProperties() override;
    void readProperties(const PropertyBagAccess& bag) override;
    void writeProperties(PropertyBagAccess& bag) override;
    void ambientPropertyChanged(comlite::DispId id) override;

private:
    void publishMembers();

    zovProgressBar* bar_;
};
