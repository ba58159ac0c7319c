#pragma once

#include <QString>

// The route as the engine sees it: the step lines in order, each with the icons the step list draws
// beside it, and the current step. The main window's step list holds and draws it; the engine and the
// route files read and write it through this view only.
class RouteSteps {
public:
    virtual ~RouteSteps() = default;

    virtual int count() const = 0;
    virtual QString text(int index) const = 0;
    virtual void clear() = 0;
    virtual void append(const QString& text, int icon, int iconSelected) = 0;

    // The current step, -1 for none; count() is accepted and also means none.
    virtual int current() const = 0;
    virtual void setCurrent(int index) = 0;
};
