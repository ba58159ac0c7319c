#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// What one showing of the colour dialog asks for.
struct ColorDialogRequest {
    QString title;
    // &HBBGGRR; the dialog opens on it when the flags carry ColorDialog::kStartOnColor.
    std::uint32_t colour = 0;
    unsigned flags = 0;
};

// The colour dialog on screen, replaceable in tests.
class ColorDialogService {
public:
    virtual ~ColorDialogService() = default;
    // The chosen colour (&HBBGGRR), or nothing when the user cancelled.
    virtual std::optional<std::uint32_t> choose(const ColorDialogRequest& request) = 0;

    static ColorDialogService& current();
    // nullptr puts the on-screen dialog back.
    static void setCurrent(ColorDialogService* service);
};

// A window's colour dialog: title, colour and flags are set before it is shown, and the colour holds the
// user's choice afterwards.
class ColorDialog {
public:
    // Open on Color instead of on black.
    static constexpr unsigned kStartOnColor = 0x1;

    QString DialogTitle;
    std::uint32_t Color = 0;
    unsigned Flags = 0;

    // Answers false when the user cancelled; Color is then left as it was.
    bool ShowColor();
};

class QtColorDialogService : public ColorDialogService {
public:
    std::optional<std::uint32_t> choose(const ColorDialogRequest& request) override;
};
