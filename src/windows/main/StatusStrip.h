#pragma once

#include <QString>

class SSPanel;

// The run notice and the information panel of the main window's status strip. Runs, the run panel's
// buttons and the window's set-up all write here, so the panels have this one writer.
class StatusStrip {
public:
    struct Panels {
        SSPanel* RunNotifyPanel;
        SSPanel* InfoPanel;
    };

    // The information panel starts with its title.
    explicit StatusStrip(Panels panels);

    QString info() const;
    void showInfo(const QString& caption);
    void showRunNotice(const QString& caption);
    // "Running..." raised in green, and "Idle" flat in red.
    void showRunning();
    void showIdle();

private:
    Panels panels_;
};
