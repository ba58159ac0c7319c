#pragma once

#include "RouteSteps.h"

class CoolList;

// The route as the step list holds and draws it: the list's items are the route's steps and its current
// item is the current step.
class StepListRoute : public RouteSteps {
public:
    explicit StepListRoute(CoolList& list) : list_(&list) {}

    int count() const override;
    QString text(int index) const override;
    void clear() override;
    void append(const QString& text, int icon, int iconSelected) override;
    int current() const override;
    void setCurrent(int index) override;

private:
    CoolList* list_;
};
