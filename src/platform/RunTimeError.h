#pragma once

#include <exception>

#include "ControlError.h"

// An error that reaches an event handler's edge has no caller left to take it: the user is told in a box
// and the program goes on.
// A control's error keeps its number in the box, whichever way it was caught.
void ReportRunTimeError(const ControlError& error);
void ReportRunTimeError(const std::exception& error);

// Runs an event handler under that rule.
template <typename Handler>
void RunGuarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ReportRunTimeError(error);
    }
}
