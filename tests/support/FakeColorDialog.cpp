/*
 * Answers colour requests in the order the answers were queued, and on destruction steps down only
 * if still the current service.
 */
#include "FakeColorDialog.h"

FakeColorDialog::FakeColorDialog() {
    ColorDialogService::setCurrent(this);
}

FakeColorDialog::~FakeColorDialog() {
    if (&ColorDialogService::current() == this) ColorDialogService::setCurrent(nullptr);
}

std::optional<std::uint32_t> FakeColorDialog::choose(const ColorDialogRequest& request) {
    requests_.append(request);
    if (script_.isEmpty()) return std::nullopt;
    return script_.takeFirst();
}
