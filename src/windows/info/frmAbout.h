#pragma once

#include <QWidget>
#include <array>

#include "WindowInstance.h"

class FXImage;
class FXLabel;
class MorphButton;
class QLabel;
class SSPanel;

// The about window: the product, its version and the legal line, centred on the route launcher window
// (whose geometry it reads, which loads the launcher without showing it). Its picture appears once the
// window is active.
class frmAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);
    ~frmAbout() override;

    static WindowInstance<frmAbout>& instance();

    static constexpr int kWidth = 470;
    static constexpr int kHeight = 350;

protected:
    void changeEvent(QEvent* event) override;

private:
    void Form_Activate();

    FXImage* fxAbout1 = nullptr;
    FXLabel* fxlblComments = nullptr;
    FXLabel* FXLabel4 = nullptr;
    SSPanel* SSPanel1 = nullptr;
    SSPanel* SSPanel2 = nullptr;
    std::array<QLabel*, 5> Label{};
    MorphButton* cmdOK = nullptr;
};
