#pragma once

#include <QList>
#include <QString>
#include <optional>

#include "FileDialog.h"

// Test file dialog: records every request instead of showing a dialog and answers from a script; with the
// script empty the user cancels. Installs itself for its lifetime.
class FakeFileDialog : public FileDialogService {
public:
    FakeFileDialog();
    ~FakeFileDialog() override;

    std::optional<QString> choose(const FileDialogRequest& request) override;

    void chooseNext(const QString& path) { script_.append(path); }
    void cancelNext() { script_.append(std::nullopt); }

    const QList<FileDialogRequest>& requests() const { return requests_; }
    const FileDialogRequest& last() const { return requests_.last(); }

private:
    QList<FileDialogRequest> requests_;
    QList<std::optional<QString>> script_;
};
