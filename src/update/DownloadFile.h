#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class TransferControl;

// What takes the downloaded bytes meant for the file at path: puts them in its place, or checks and keeps
// them until the other files of an install are in hand, leaving the old file as it was when it cannot;
// answers false with the reason in *problem.
using FilePlacement = std::function<bool(const QByteArray& bytes, const QString& path, QString* problem)>;

// The one message a failed download shows.
inline constexpr const char* kDownloadFailed =
    "An error has occured in the file transfer or write.  Please try again later.";

// The name a downloaded file takes in its folder: the text after the last "/" of url, where a program's
// name loses its ".exe" ("Solvanti.exe" becomes "Solvanti"), as the programs here carry none.
QString DownloadFileName(const QString& url);

// Fetches url with control and puts the bytes into folder under DownloadFileName(url). The
// file is replaced only once the whole download is in hand, by place (by default written beside the old
// file and renamed over it), so a failed or cut download leaves the old file byte for byte.
//
// Answers false at once, without a message and without calling done, while control is still busy with a
// transfer. Otherwise answers true and calls done from the event loop: true once the file is in place;
// false after any failure, when the information message kDownloadFailed has been shown once.
bool DownloadFile(TransferControl& control, const QString& url, const QString& folder,
                  std::function<void(bool written)> done, FilePlacement place = {});
