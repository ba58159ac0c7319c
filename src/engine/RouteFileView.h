#pragma once

#include <QString>

// What the route file commands show on the window that carries them out: the current route file's name,
// the step editor told that the route was replaced as a whole, and the ordinary pointer back.
class RouteFileView {
public:
    virtual ~RouteFileView() = default;

    // The current route file's name without its folder (empty while none is chosen).
    virtual void showRouteFileName(const QString& name) = 0;
    // The route's steps were read, emptied or replaced as a whole: no step is left in edit.
    virtual void routeReplaced() = 0;
    // Whatever busy pointer a long command put up gives way to the ordinary arrow.
    virtual void restorePointer() = 0;
};
