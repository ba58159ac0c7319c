#pragma once

#include <QString>
#include <cstdint>

// What the update window shows, as the update check decides it. The window puts it on its controls.
class UpdateDisplay {
public:
    enum class Panel { Main, Info };  // the headline and the result line
    // What the panels show before the first check.
    static constexpr const char* kMainCaption = "Fernwick";
    static constexpr const char* kInfoCaption = "Update Information";

    virtual ~UpdateDisplay() = default;

    virtual void showPanelText(Panel panel, const QString& text) = 0;
    // A &HBBGGRR colour.
    virtual void showPanelColour(Panel panel, std::uint32_t colour) = 0;
    // 0 plain, 3 the three-dimensional text look of a shown result.
    virtual void showPanelLook(Panel panel, int look) = 0;
    virtual void showProgressRange(int min, int max) = 0;
    virtual void showProgress(int value) = 0;
    virtual void enableCheckButton(bool enabled) = 0;
    // The update logo shows a running check.
    virtual void showCheckRunning(bool running) = 0;
    // Status bar panel 1 (status) or 2 (download time).
    virtual void showStatus(int panel, const QString& text) = 0;
    virtual void showDoneCaption(const QString& caption) = 0;
};
