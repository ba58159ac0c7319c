#pragma once

#include <QObject>
#include <QtGlobal>

// A window's control found by its object name, the way assistive tools find it, for the tests of controls
// that only their window's code holds. A name the window does not have ends the test run at once.
template <typename Control>
Control& windowControl(const QObject& window, const char* name) {
    Control* found = window.findChild<Control*>(QLatin1String(name));
    if (!found) qFatal("the window has no control named %s", name);
    return *found;
}
