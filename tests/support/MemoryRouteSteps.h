#pragma once

#include <QList>

#include "ControlError.h"
#include "RouteSteps.h"

// A route held in memory, for the engine's tests: the steps with their icons and the current step. The
// members that change or read one step answer an index that names no step as the step list does, with
// its error, so a caller that goes past the steps is caught.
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
    int icon(int index) const override { return step(index).icon; }
    int iconSelected(int index) const override { return step(index).iconSelected; }
    void clear() override { steps.clear(); }
    void append(const QString& text, int icon, int iconSelected) override {
        steps.append({text, icon, iconSelected});
    }
    void insert(int index, const QString& text, int icon, int iconSelected) override {
        if (index != count()) step(index);
        steps.insert(index, {text, icon, iconSelected});
        if (currentIndex >= index) ++currentIndex;
    }
    void replace(int index, const QString& text, int icon, int iconSelected) override {
        step(index);
        steps[index] = {text, icon, iconSelected};
    }
    void remove(int index) override {
        step(index);
        steps.removeAt(index);
        if (index == currentIndex)
            currentIndex = -1;
        else if (index < currentIndex)
            --currentIndex;
    }
    int current() const override { return currentIndex; }
    void setCurrent(int index) override { currentIndex = index; }

    const Step& step(int index) const {
        if (index < 0) throw ControlError::subscriptOutOfRange();
        if (index >= count()) throw ControlError::invalidArrayIndex();
        return steps.at(index);
    }

    QList<Step> steps;
    int currentIndex = -1;
};
