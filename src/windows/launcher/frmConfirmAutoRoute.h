#pragma once

#include <QWidget>
#include <memory>

#include "RouteLauncher.h"
#include "WindowInstance.h"

class FXImage;
class FXLabel;
class SSCommand;

// The "Auto-Route Launcher": asks how the main window should behave while the scheduled route is launched
// (left open, minimised to the tray or to the task bar) and hands over to the scheduler, or stops the
// launch on Exit or when it is closed without a choice. Its granite picture fills the window and plays a
// transition when the welcome text is clicked. Loading it checks that its pictures are in the program folder;
// without them the program ends.
class frmConfirmAutoRoute : public QWidget {
    Q_OBJECT
public:
    explicit frmConfirmAutoRoute(QWidget* parent = nullptr);
    ~frmConfirmAutoRoute() override;

    static WindowInstance<frmConfirmAutoRoute>& instance();

    // Whom the choices reach: the main window and its scheduler.
    void setTarget(RouteLauncher::Target target);
    // Shows or hides the welcome text.
    void CmdsVisible(bool visible);

    const RouteLauncher& launcher() const { return *launcher_; }

    static constexpr int kWidth = 560;
    static constexpr int kHeight = 420;
    static constexpr const char* kPicture = "/Media/Images/GRANITE.BMP";
    static constexpr const char* kFirePicture = "/Media/Images/FXFIRE1.BMP";

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // The pictures are there; otherwise the message is shown and the program ends.
    bool picturesPresent();
    void FXImage1_Click();
    void FXLabel1_Click();
    void startNextTransition();

    FXImage* FXImage1 = nullptr;
    FXLabel* FXLabel1 = nullptr;
    FXLabel* cmdNoChange = nullptr;
    FXLabel* cmdSystemTray = nullptr;
    FXLabel* cmdTaskBar = nullptr;
    SSCommand* cmdCancel = nullptr;
    std::unique_ptr<RouteLauncher> launcher_;
};
