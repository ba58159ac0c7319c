/*
 * Sits in front of a window and records in state_ the values sent through it before forwarding
 * each one. A caller copies state() before a run of changes and passes the copy to restore to undo
 * them.
 */
#include "RememberingDisplay.h"

// Only the record is filled here and nothing is sent, so the window must already show these
// values.
RememberingDisplay::RememberingDisplay(UpdateDisplay& window, int progressMax) : window_(window) {
    state_.text[0] = QString::fromLatin1(kMainCaption);
    state_.text[1] = QString::fromLatin1(kInfoCaption);
    state_.max = progressMax;
}

// Goes through this object's own show methods, so the record follows the window back. The argument
// should be a copy taken earlier: state() refers to the live record, which has already taken on
// every later change.
void RememberingDisplay::restore(const State& state) {
    for (Panel panel : {Panel::Main, Panel::Info}) {
        showPanelColour(panel, state.colour[index(panel)]);
        showPanelLook(panel, state.look[index(panel)]);
        showPanelText(panel, state.text[index(panel)]);
    }
    // The range first: a value outside the range in force would not be taken.
    showProgressRange(state.min, state.max);
    showProgress(state.progress);
    enableCheckButton(state.checkEnabled);
    showCheckRunning(state.running);
}

void RememberingDisplay::showPanelText(Panel panel, const QString& text) {
    state_.text[index(panel)] = text;
    window_.showPanelText(panel, text);
}

void RememberingDisplay::showPanelColour(Panel panel, std::uint32_t colour) {
    state_.colour[index(panel)] = colour;
    window_.showPanelColour(panel, colour);
}

void RememberingDisplay::showPanelLook(Panel panel, int look) {
    state_.look[index(panel)] = look;
    window_.showPanelLook(panel, look);
}

void RememberingDisplay::showProgressRange(int min, int max) {
    state_.min = min;
    state_.max = max;
    window_.showProgressRange(min, max);
}

void RememberingDisplay::showProgress(int value) {
    state_.progress = value;
    window_.showProgress(value);
}

void RememberingDisplay::enableCheckButton(bool enabled) {
    state_.checkEnabled = enabled;
    window_.enableCheckButton(enabled);
}

void RememberingDisplay::showCheckRunning(bool running) {
    state_.running = running;
    window_.showCheckRunning(running);
}

// Not recorded, so restore leaves the status text as it stands.
void RememberingDisplay::showStatus(int panel, const QString& text) {
    window_.showStatus(panel, text);
}

void RememberingDisplay::showDoneCaption(const QString& caption) {
    window_.showDoneCaption(caption);
}
