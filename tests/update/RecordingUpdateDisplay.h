/*
 * Stores what the update code sends to its display in plain fields, each call overwriting the last
 * value, so a test can read the final state without a window. Panel fields are pairs reached
 * through index(). Only the Done captions are also kept as a history.
 */
#pragma once

#include <QList>
#include <QStringList>

#include "UpdateDisplay.h"

// What the update window would show, kept as the window's controls would hold it, with the Done button's
// captions in the order they came.
struct RecordingUpdateDisplay : UpdateDisplay {
    QString text[2] = {QStringLiteral("Fernwick"), QStringLiteral("Update Information")};
    std::uint32_t colour[2] = {0, 0};
    int look[2] = {0, 0};
    int min = 0;
    int max = 100;
    int progress = 0;
    bool checkEnabled = true;
    bool running = false;
    QString status[2];
    QString done = QStringLiteral("Done");
    QStringList doneCaptions;

    // Any panel other than Main lands in slot 1, the information panel.
    static int index(Panel panel) { return panel == Panel::Main ? 0 : 1; }
    QString mainText() const { return text[0]; }
    QString infoText() const { return text[1]; }
    // What a failed check puts back, in one line to compare: panels, progress bar, check button, logo.
    QString window() const {
        // The texts go into one arg() call, which fills the places in a single pass, so a panel
        // text that itself contains "%4" stays as it is. That overload takes strings only, hence
        // QString::number.
        return QStringLiteral(
                   "main \"%1\" colour %2 look %3 | info \"%4\" colour %5 look %6 | progress %7 of %8..%9 | ")
                   .arg(text[0], QString::number(colour[0]), QString::number(look[0]), text[1],
                        QString::number(colour[1]), QString::number(look[1]), QString::number(progress),
                        QString::number(min), QString::number(max)) +
               (checkEnabled ? QStringLiteral("check enabled") : QStringLiteral("check disabled")) +
               (running ? QStringLiteral(", logo running") : QStringLiteral(", logo idle"));
    }

    void showPanelText(Panel panel, const QString& value) override { text[index(panel)] = value; }
    void showPanelColour(Panel panel, std::uint32_t value) override { colour[index(panel)] = value; }
    void showPanelLook(Panel panel, int value) override { look[index(panel)] = value; }
    void showProgressRange(int low, int high) override {
        min = low;
        max = high;
    }
    void showProgress(int value) override { progress = value; }
    void enableCheckButton(bool enabled) override { checkEnabled = enabled; }
    void showCheckRunning(bool value) override { running = value; }
    // Status panels count from 1: panel 1 goes to status[0] and panel 2 to status[1]; no other
    // number fits.
    void showStatus(int panel, const QString& value) override { status[panel - 1] = value; }
    void showDoneCaption(const QString& caption) override {
        // The caption the window starts with is not in the list, which holds only captions set by
        // a call.
        done = caption;
        doneCaptions.append(caption);
    }
};
