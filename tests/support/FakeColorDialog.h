#pragma once

#include <QList>
#include <cstdint>
#include <optional>

#include "ColorDialog.h"

// Test colour dialog: records every request instead of showing a dialog and answers from a script; with
// the script empty the user cancels. Installs itself for its lifetime.
class FakeColorDialog : public ColorDialogService {
public:
    FakeColorDialog();
    ~FakeColorDialog() override;

    std::optional<std::uint32_t> choose(const ColorDialogRequest& request) override;

    void chooseNext(std::uint32_t colour) { script_.append(colour); }
    void cancelNext() { script_.append(std::nullopt); }

    const QList<ColorDialogRequest>& requests() const { return requests_; }

private:
    QList<ColorDialogRequest> requests_;
    QList<std::optional<std::uint32_t>> script_;
};
