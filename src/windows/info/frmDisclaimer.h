#pragma once

#include <QWidget>

#include "WindowInstance.h"

class FXImage;
class QLabel;
class SSCommand;

// The disclaimer: accepting it shows the main window; refusing it ends the program after saying so.
class frmDisclaimer : public QWidget {
    Q_OBJECT
public:
    explicit frmDisclaimer(QWidget* parent = nullptr);
    ~frmDisclaimer() override;

    static WindowInstance<frmDisclaimer>& instance();

    static constexpr int kWidth = 520;
    static constexpr int kHeight = 380;

private:
    void cmdAccept_Click();
    void cmdExit_Click();

    FXImage* FXImage2 = nullptr;
    QLabel* HeadingText = nullptr;
    QLabel* DisclaimerText = nullptr;
    SSCommand* cmdAccept = nullptr;
    SSCommand* cmdExit = nullptr;
};
