#pragma once

#include <QFont>
#include <QString>
#include <QVariantList>

#include "ComTypes.h"

// What a control's own code asks of the object that publishes it: whether the host is running or
// designing, the host's font, and the two ways of telling the host something: a changed design setting
// and an event.
class ControlServices {
public:
    // False while the host's window is being designed.
    virtual bool userMode() const = 0;
    virtual QFont ambientFont() const = 0;
    // The design setting kept under name changed.
    virtual void propertyChanged(const QString& name) = 0;
    // Calls every connected event sink; their failures stay with them.
    virtual void raiseEvent(comlite::DispId id, QVariantList args = {}) = 0;

protected:
    ~ControlServices() = default;
};
