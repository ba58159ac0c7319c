#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What one showing of a file dialog asks for.
struct FileDialogRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString initialFolder;
    // Pairs of description and pattern joined by "|", for example "Text Files (*.txt)|*.txt".
    QString filter;
    int filterIndex = 1;  // counted from 1
    QString fileName;     // the name the dialog opens with
};

// The dialog on screen, replaceable in tests.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    // The chosen path, or nothing when the user cancelled.
    virtual std::optional<QString> choose(const FileDialogRequest& request) = 0;

    static FileDialogService& current();
    // nullptr puts the on-screen dialog back.
    static void setCurrent(FileDialogService* service);
};

// "Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat" in the form Qt's dialog shows: one entry per pair,
// the description trimmed and followed by its patterns in brackets ("Text Files (*.txt)").
QStringList qtNameFilters(const QString& filter);

// A window's file dialog. It remembers its file name from one showing to the next, so a dialog the user
// cancels answers the name it was opened with (empty before the first choice). Names of files that do not
// exist yet are accepted by both forms, since the route commands create their file through the open form.
class FileDialog {
public:
    QString title;
    QString initialFolder;
    QString filter;
    int filterIndex = 1;

    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // Each answers the file name the dialog holds when it closes.
    QString showOpen();
    QString showSave();
    // The open form for a caller that must tell a cancel from a choice: the chosen name, or nothing when
    // the user cancels (the dialog keeps the name it held).
    std::optional<QString> chooseOpen();

private:
    std::optional<QString> choose(FileDialogRequest::Kind kind);
    QString show(FileDialogRequest::Kind kind);
    QString fileName_;
};

class QtFileDialogService : public FileDialogService {
public:
    std::optional<QString> choose(const FileDialogRequest& request) override;
};
