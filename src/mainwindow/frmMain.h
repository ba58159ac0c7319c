#pragma once

#include <QMainWindow>

// The main window: the step editor, the step list that holds the route, and the dashboard.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
};
