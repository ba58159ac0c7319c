#pragma once

#include <QString>

// The route as the step editor sees it: the ordered step lines with their two icons, and the current step.
// The step list's item store answers to it today; the editor needs nothing else of the list.
//
// Indexes count from 0. The item members take an index of an existing item (0 to count() - 1); the editor
// never asks about any other. The current index is -1 when no step is current; count() is accepted too and
// also means that no step is current (the step search leaves it there when it finds nothing).
class StepRoute {
public:
    virtual ~StepRoute() = default;

    virtual int count() const = 0;
    virtual QString text(int index) const = 0;
    virtual int icon(int index) const = 0;
    virtual int selectedIcon(int index) const = 0;

    // A new item at the end; the current index is left as it is.
    virtual void append(const QString& text, int icon, int selectedIcon) = 0;
    // A new item before index (0 to count()); the current step stays the same step, so a current index at
    // or after the place moves down one.
    virtual void insert(int index, const QString& text, int icon, int selectedIcon) = 0;
    // New text and icons for an existing item; the current index is left as it is.
    virtual void replace(int index, const QString& text, int icon, int selectedIcon) = 0;
    // Removes an existing item. Removing the current step leaves no step current; removing one above it
    // moves the current index up one.
    virtual void remove(int index) = 0;

    virtual int current() const = 0;
    // -1 to count(); the item at the index becomes the selected one.
    virtual void setCurrent(int index) = 0;

    // A step is current: the index names an existing item.
    bool hasCurrent() const {
        const int index = current();
        return index >= 0 && index < count();
    }
};
