#pragma once

#include <QWidget>

#include "WindowInstance.h"

class FXImage;
class QLabel;
class SSCommand;

// The customer support window: how to reach the support team, with the support address as a button that
// opens a mail to it. It stays open after the mail is handed over.
class frmCustomerSupport : public QWidget {
    Q_OBJECT
public:
    explicit frmCustomerSupport(QWidget* parent = nullptr);
    ~frmCustomerSupport() override;

    static WindowInstance<frmCustomerSupport>& instance();

    static constexpr int kWidth = 500;
    static constexpr int kHeight = 300;

private:
    FXImage* FXImage2 = nullptr;
    QLabel* HeadingText = nullptr;
    QLabel* SupportText = nullptr;
    SSCommand* cmdContactSupport = nullptr;
    SSCommand* cmdDone = nullptr;
};
