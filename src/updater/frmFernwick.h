#pragma once

#include <QWidget>

#include "UpdateDisplay.h"
#include "UpdateProgram.h"

class CoolProgressBar;
class MorphButton;
class QLabel;
class QStatusBar;
class UpdateCheck;
class UpdatePanel;

// The update window of both programs: the main program's, which closes the main program for the update,
// and the update program's own, which installs it. What sets them apart comes in as an UpdateProgram; what
// the window shows is decided by its UpdateCheck, and the window only puts it on its controls.
class frmFernwick : public QWidget, private UpdateDisplay {
    Q_OBJECT
public:
    static constexpr const char* kCaption = " Velquin Intelligence - Solvanti Fernwick";

    explicit frmFernwick(UpdateProgram program, QWidget* parent = nullptr);
    ~frmFernwick() override;

    UpdateCheck& check() { return *check_; }

private:
    void cmdDone_Click();

    void showPanelText(Panel panel, const QString& text) override;
    void showPanelColour(Panel panel, std::uint32_t colour) override;
    void showPanelLook(Panel panel, int look) override;
    void showProgressRange(int min, int max) override;
    void showProgress(int value) override;
    void enableCheckButton(bool enabled) override;
    void showCheckRunning(bool running) override;
    void showStatus(int panel, const QString& text) override;
    void showDoneCaption(const QString& caption) override;

    UpdatePanel* panel(Panel which) const;

    UpdatePanel* MainPanel = nullptr;
    UpdatePanel* InfoPanel = nullptr;
    MorphButton* UpdateLogo = nullptr;
    CoolProgressBar* ProgressBar1 = nullptr;
    MorphButton* cmdUpdateCheck = nullptr;
    MorphButton* cmdDone = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* statusPanels_[2] = {};
    UpdateCheck* check_ = nullptr;
};
