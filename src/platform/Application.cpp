/*
 * Delivers events inside RunGuarded; when a handler throws, the event is answered as not handled.
 */
#include "Application.h"

#include "RunTimeError.h"

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
    bool handled = false;
    RunGuarded([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
