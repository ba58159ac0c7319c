/*
 * Lets the user pick a colour through a replaceable service, by default a modal Qt dialog over the
 * active window.
 */
#include "ColorDialog.h"

#include <QApplication>
#include <QColorDialog>

#include "Basic.h"

namespace {
// Not owned: an installed service must outlive its use here or be reset first.
ColorDialogService* installedService = nullptr;
}

ColorDialogService& ColorDialogService::current() {
    static QtColorDialogService dialogs;
    return installedService ? *installedService : dialogs;
}

void ColorDialogService::setCurrent(ColorDialogService* service) {
    installedService = service;
}

bool ColorDialog::ShowColor() {
    const std::optional<std::uint32_t> chosen =
        ColorDialogService::current().choose({DialogTitle, Color, Flags});
    if (!chosen) return false;
    Color = *chosen;
    return true;
}

std::optional<std::uint32_t> QtColorDialogService::choose(const ColorDialogRequest& request) {
    const QColor start =
        request.flags & ColorDialog::kStartOnColor ? Basic::ToQColor(request.colour) : QColor(Qt::black);
    QColorDialog dialog(start, QApplication::activeWindow());
    dialog.setWindowTitle(request.title);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // A system colour the dialog opened on comes back as plain &HBBGGRR, even if accepted
    // unchanged.
    return Basic::FromQColor(dialog.selectedColor());
}
