#pragma once

#include "UpdateDisplay.h"

// Passes everything on to the window and remembers what the window's panels, progress bar, check button
// and logo show, so that a check that fails can put back what the window showed before it. The status bar
// and the Done caption are passed on only: the status timer and the blinking redraw them themselves.
class RememberingDisplay : public UpdateDisplay {
public:
    struct State {
        QString text[2];
        std::uint32_t colour[2] = {0, 0};
        int look[2] = {0, 0};
        int min = 0;
        int max = 100;
        int progress = 0;
        bool checkEnabled = true;
        bool running = false;
    };

    // The window as it is designed, with the progress bar's maximum progressMax.
    RememberingDisplay(UpdateDisplay& window, int progressMax);

    const State& state() const { return state_; }
    // Shows state again, all of it.
    void restore(const State& state);

    void showPanelText(Panel panel, const QString& text) override;
    void showPanelColour(Panel panel, std::uint32_t colour) override;
    void showPanelLook(Panel panel, int look) override;
    void showProgressRange(int min, int max) override;
    void showProgress(int value) override;
    void enableCheckButton(bool enabled) override;
    void showCheckRunning(bool running) override;
    void showStatus(int panel, const QString& text) override;
    void showDoneCaption(const QString& caption) override;

private:
    static int index(Panel panel) { return panel == Panel::Main ? 0 : 1; }

    UpdateDisplay& window_;
    State state_;
};
