#pragma once

#include <QWidget>

#include "WindowInstance.h"

class FXImage;
class QLabel;
class SSCheck;
class SSCommand;
class SSPanel;
class Timer;

// The getting-started window: a frameless quick-start window that stays on top, offers the quick-start
// help page and lets the user switch itself off for later starts. Dragging its face, headline or labels
// moves it. Closing it, by Exit or otherwise, writes the start information file from its check box; so does
// the end of the program while it is open.
class frmToGetYou : public QWidget {
    Q_OBJECT
public:
    explicit frmToGetYou(QWidget* parent = nullptr);
    ~frmToGetYou() override;

    static WindowInstance<frmToGetYou>& instance();

    // Writes the start information file from the check box.
    void SaveStartInfo();

    // Whether a directory lookup of path finds a plain file; False for an empty path or one that ends in a
    // folder separator. (Kept with the window; the program itself asks Globals::FileIsPresent.)
    static bool FileExists(const QString& path);
    // When the file was last changed, as a short date and a long time ("12/17/2026 8:05:09 PM"); an empty
    // text when there is no such file.
    static QString GetFileDate(const QString& path);

    static constexpr int kWidth = 460;
    static constexpr int kHeight = 300;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Reads the start information file into ShowStartInfo and sets the check box from it.
    void LoadStartInfo();
    void openQuickStartPage();
    void Timer1_Timer();
    // SaveStartInfo once, whichever of the window's close and the program's end comes first.
    void saveOnce();

    SSPanel* MainPanel = nullptr;
    SSPanel* HelpPanel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* StepsLabel = nullptr;
    SSCommand* cmdStart = nullptr;
    SSCheck* ShowCheck = nullptr;
    SSCommand* cmdExit = nullptr;
    Timer* Timer1 = nullptr;
    bool saved_ = false;
    int endHook_ = 0;
};
