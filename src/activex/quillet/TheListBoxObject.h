#pragma once

#include "ControlBase.h"

class TheListBox;

// TheListBox as hosts see it: its members by name and number, its events, its design settings.
class TheListBoxObject : public ControlBase {
public:
    static const QUuid kClassId;
    static const QUuid kDefaultInterface;
    static const QUuid kEventInterface;

    TheListBoxObject();

protected:
    ~TheListBoxObject() override;
    void initProperties() override;
    void readProperties(const PropertyBagAccess& bag) override;
    void writeProperties(PropertyBagAccess& bag) override;

private:
    void publishMembers();

    TheListBox* list_;
};
