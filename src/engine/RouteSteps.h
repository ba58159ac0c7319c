#pragma once

#include <QString>

// The route as the engine sees it: the step lines in order, each with the icons the step list draws
// beside it, and the current step. The main window's step list holds and draws it; the engine and the
// route files read and write it through this view only.
//
// The item members take the index of an existing step (0 to count() - 1); callers ask about no other.
class RouteSteps {
public:
    virtual ~RouteSteps() = default;

    virtual int count() const = 0;
    virtual QString text(int index) const = 0;
    virtual int icon(int index) const = 0;
    virtual int iconSelected(int index) const = 0;
    virtual void clear() = 0;
    virtual void append(const QString& text, int icon, int iconSelected) = 0;
    // A new step before index (0 to count()); the current step stays the same step, so a current index at
    // or after the place moves down one.
    virtual void insert(int index, const QString& text, int icon, int iconSelected) = 0;
    // New text and icons for a step; the current index is left as it is.
    virtual void replace(int index, const QString& text, int icon, int iconSelected) = 0;
    // Removing the current step leaves none current; removing one above it moves the current index up one.
    virtual void remove(int index) = 0;

    // The current step, -1 for none; count() is accepted and also means none.
    virtual int current() const = 0;
    virtual void setCurrent(int index) = 0;

    // A step is current: the current index names an existing step.
    bool hasCurrent() const {
        const int index = current();
        return index >= 0 && index < count();
    }
};
