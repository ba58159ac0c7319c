#pragma once

#include <QDialog>
#include <functional>

// For tests of a dialog that the code under test runs modally: its exec() returns only once the dialog
// closes, so the test acts on it from the event loop that the dialog runs. A dialog that does not come, or
// that is still open kDialogDeadlineMs after the test acted on it, fails the test; one left open is rejected,
// so that the code under test returns and the test goes on to its end instead of waiting for ever.
inline constexpr int kDialogDeadlineMs = 10000;

// The visible modal dialog of this class (or of a class derived from it), if there is one.
QDialog* findVisibleModal(const QMetaObject& type);

// Runs action once on the first visible modal dialog that find answers (nullptr: none yet), then sees that
// the dialog closes. what names the dialog in the failure messages. The wait belongs to the test function
// that asks for it: a dialog that has not come when that function ends fails the test as well.
void whenModalDialogShows(const char* what, std::function<QDialog*()> find,
                          std::function<void(QDialog*)> action);

// Fails the running test function for each wait of it still open: a dialog that never came, or one it
// acted on that is still open. Every test program that waits for dialogs calls it in cleanup(): the waits
// look on a timer of the event loop, and after a program's last function no event loop runs, so without
// this such a function would pass.
void verifyDialogWaitsAreOver();

// The same for the first visible modal dialog of one class.
template <class Dialog>
void whenDialogShows(std::function<void(Dialog*)> action) {
    whenModalDialogShows(
        Dialog::staticMetaObject.className(), [] { return findVisibleModal(Dialog::staticMetaObject); },
        [action](QDialog* dialog) { action(static_cast<Dialog*>(dialog)); });
}
