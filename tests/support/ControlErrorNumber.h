#pragma once

#include <functional>

#include "ControlError.h"

// The number of the run-time error an action raises, 0 when it raises none: the controls report their
// errors to callers by number, and that number is what the tests compare.
inline int errorNumberOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ControlError& error) {
        return error.number();
    }
    return 0;
}
