#pragma once

#include <QImage>
#include <QWidget>

#include "WindowInstance.h"

class QLabel;
class Timer;

// The splash window shown at start-up; after five seconds its one-shot timer replaces it with the main
// window.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(QWidget* parent = nullptr);

    // The program's one splash window.
    static WindowInstance<frmSplash>& instance();

    // The splash picture, drawn for this program.
    static QImage splashPicture();

    Timer* UnloadTimer = nullptr;
    QLabel* FXImage2 = nullptr;

private:
    void UnloadTimer_Timer();
};
