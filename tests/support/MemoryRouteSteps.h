#pragma once

#include <QList>

#include "RouteSteps.h"

// A route held in memory, for the engine's tests: the steps with their icons and the current step.
class MemoryRouteSteps : public RouteSteps {
public:
    struct Step {
        QString text;
        int icon = 0;
        int iconSelected = 0;
        bool operator==(const Step&) const = default;
    };

    int count() const override { return int(steps.size()); }
    QString text(int index) const override { return steps.value(index).text; }
    void clear() override { steps.clear(); }
    void append(const QString& text, int icon, int iconSelected) override {
        steps.append({text, icon, iconSelected});
    }
    int current() const override { return currentIndex; }
    void setCurrent(int index) override { currentIndex = index; }

    QList<Step> steps;
    int currentIndex = -1;
};
