#pragma once

#include <QImage>
#include <QWidget>

#include "WindowInstance.h"

class QLabel;
class Timer;

// The splash shown while the main program closes for an update: four seconds after it loads, it starts the
// update program from the program folder and ends the main program, so that the update program can replace
// it. When the update program cannot be started, it says so and gives the user the main window back.
class frmSplashShutDown : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShowMs = 4000;
    static constexpr const char* kCannotStart =
        "Solvanti Fernwick could not be started. Please make sure that Fernwick is in the program folder:";

    explicit frmSplashShutDown(QWidget* parent = nullptr);

    static WindowInstance<frmSplashShutDown>& instance();
    // The update program, started from the program folder.
    static QString updateProgram();
    static QImage picture();

private:
    void Timer1_Timer();

    QLabel* FXImage2 = nullptr;
    Timer* Timer1 = nullptr;
};
