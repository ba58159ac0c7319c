/*
 * Hands out queued paths and cancellations oldest first, noting each request before looking at the
 * queue, so cancelled ones count too.
 */
#include "FakeFileDialog.h"

FakeFileDialog::FakeFileDialog() {
    FileDialogService::setCurrent(this);
}

FakeFileDialog::~FakeFileDialog() {
    if (&FileDialogService::current() == this) FileDialogService::setCurrent(nullptr);
}

std::optional<QString> FakeFileDialog::choose(const FileDialogRequest& request) {
    requests_.append(request);
    if (script_.isEmpty()) return std::nullopt;
    return script_.takeFirst();
}
