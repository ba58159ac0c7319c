#pragma once

#include <QString>
#include <functional>

class MessageBoxDialog;

// For tests of the real message box: the box runs modally, so the test acts on it from the event loop.
// Runs action once a box is on screen; the test fails when none shows, or when the box is still open a few
// seconds after the action (it is then closed, so that the test goes on; see OnScreenDialog.h).
void whenBoxShows(std::function<void(MessageBoxDialog*)> action);
// Clicks the box's button with this caption ("&Yes", "OK"); the test fails when there is none.
void clickButton(MessageBoxDialog* box, const QString& caption);
