#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "CreditsModule.h"
#include "WindowInstance.h"

class FXImage;
class QLabel;
class Timer;

// The credits window: the laser show of CreditsModule on a starry background, with the emitter picture
// that travels up while a picture is painted and down while it slides. It starts the show when it loads
// and shows itself; closing it ends the program, also in the middle of a picture.
class frmCredits : public QWidget {
    Q_OBJECT
public:
    explicit frmCredits(QWidget* parent = nullptr);
    ~frmCredits() override;

    static WindowInstance<frmCredits>& instance();

    // The show, for tests that step it.
    const CreditsModule& laserShow() const { return *show_; }

    static constexpr int kWidth = 540;
    static constexpr int kHeight = 440;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<FXImage*, CreditsModule::kPictures> Picture1{};
    QLabel* Picture2 = nullptr;
    QLabel* Picture3 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* CaptionLabel = nullptr;
    Timer* Timer1 = nullptr;
    Timer* ColumnTimer = nullptr;
    std::unique_ptr<CreditsModule> show_;
};
