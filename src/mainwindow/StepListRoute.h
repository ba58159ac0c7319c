/*
 * Lets code written against StepRoute read and edit the steps held in a CoolList, by forwarding
 * each call to it.
 */
#pragma once

#include "StepRoute.h"

class CoolList;

// The step list's items as the route the step editor works on.
class StepListRoute : public StepRoute {
public:
    explicit StepListRoute(CoolList& list) : list_(list) {}

    int count() const override;
    QString text(int index) const override;
    int icon(int index) const override;
    int selectedIcon(int index) const override;
    void append(const QString& text, int icon, int selectedIcon) override;
    void insert(int index, const QString& text, int icon, int selectedIcon) override;
    void replace(int index, const QString& text, int icon, int selectedIcon) override;
    void remove(int index) override;
    int current() const override;
    void setCurrent(int index) override;

private:
    // Held by reference and not owned: the list must outlive this object, and changes made here
    // show in it directly.
    CoolList& list_;
};
