/*
 * Turns a window's dialog settings into a request, hands it to the current service and keeps the
 * answer. Open and save, with or without a reported cancel, all pass through the private choose(),
 * which changes the remembered name only when something was chosen. The service pointer is shared
 * by the whole program, so a replacement has to be installed before the showing it is meant to
 * answer.
 */
#include "FileDialog.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Not owned and not deleted here: whoever installs a service keeps it alive until another one, or
// nullptr, takes its place.
FileDialogService* installedService = nullptr;
}

FileDialogService& FileDialogService::current() {
    static QtFileDialogService dialogs;
    return installedService ? *installedService : dialogs;
}

void FileDialogService::setCurrent(FileDialogService* service) {
    installedService = service;
}

QStringList qtNameFilters(const QString& filter) {
    QStringList result;
    const QStringList parts = filter.split(u'|');
    static const QRegularExpression trailingBrackets(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Walks the parts in pairs; a last description without a pattern is dropped, and an empty
    // filter splits into one empty part and so gives no entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt reads the patterns from the brackets at the end of an entry, so a description that already
        // shows them must not show them twice.
        QString description = parts[i];
        description.remove(trailingBrackets);
        description = description.trimmed();
        QString patterns = parts[i + 1].trimmed();
        // Qt separates patterns by blanks: "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
        patterns.replace(u';', u' ');
        result.append(description.isEmpty() ? patterns
                                            : description + QStringLiteral(" (") + patterns + u')');
    }
    return result;
}

QString FileDialog::showOpen() {
    return show(FileDialogRequest::Kind::Open);
}

QString FileDialog::showSave() {
    return show(FileDialogRequest::Kind::Save);
}

std::optional<QString> FileDialog::chooseOpen() {
    return choose(FileDialogRequest::Kind::Open);
}

std::optional<QString> FileDialog::choose(FileDialogRequest::Kind kind) {
    FileDialogRequest request{kind, title, initialFolder, filter, filterIndex, fileName_};
    const std::optional<QString> chosen = FileDialogService::current().choose(request);
    if (chosen) fileName_ = *chosen;
    return chosen;
}

QString FileDialog::show(FileDialogRequest::Kind kind) {
    choose(kind);
    return fileName_;
}

std::optional<QString> QtFileDialogService::choose(const FileDialogRequest& request) {
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    const bool open = request.kind == FileDialogRequest::Kind::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // The index counts from 1 and is held within the list: with two filters, 0 selects the
        // first and 5 the second.
        dialog.selectNameFilter(filters.value(qBound(1, request.filterIndex, int(filters.size())) - 1));
    }
    const QFileInfo previous(request.fileName);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    else if (!request.fileName.isEmpty())
        dialog.setDirectory(previous.absolutePath());
    if (!request.fileName.isEmpty()) dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return chosen.first();
}
