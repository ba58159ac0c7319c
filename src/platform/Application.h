#pragma once

#include <QApplication>

// The programs' application object. An error that escapes an event handler into the event loop is caught
// here, shown in a box, and the program goes on instead of ending with the user's route half run.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};
