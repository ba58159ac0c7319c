#pragma once

#include <QWidget>

#include "WindowInstance.h"

class FXImage;
class QLabel;
class SSCommand;

// The contact window: who makes the program and how to reach them (the support address and the maker's web
// site come from the installation's settings).
class frmContact : public QWidget {
    Q_OBJECT
public:
    explicit frmContact(QWidget* parent = nullptr);
    ~frmContact() override;

    static WindowInstance<frmContact>& instance();

    static constexpr int kWidth = 480;
    static constexpr int kHeight = 280;

private:
    FXImage* FXImage2 = nullptr;
    QLabel* HeadingText = nullptr;
    QLabel* ContactText = nullptr;
    SSCommand* cmdDone = nullptr;
};
