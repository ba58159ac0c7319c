#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Puts a downloaded main program in the place of the installed one, and only a program that is what the
// server said it would be: its SHA-256 digest is the one the server's update description gives, and it is
// an executable for this machine. The new program is written beside the old one and made executable; the
// old one is kept as a backup beside it (backupPath), and only then is the new one renamed into place. On
// any failure the installed program, its backup and the installed-version file stay exactly as they were.
//
// The temporary files and second names an install makes are named after the program or the version file
// as QTemporaryFile names them (the file's name, a dot and six letters or digits); those an install cut
// short has left are removed by the next install.
namespace ProgramInstall {

QString backupPath(const QString& program);

// Whether bytes start as an executable of the same kind as the running program: the same object format,
// word size, byte order and processor.
bool isExecutableForThisMachine(const QByteArray& bytes);

// Whether bytes are the program the server described; answers false with the reason in *problem. An empty
// expectedSha256 describes nothing.
bool check(const QByteArray& bytes, const QString& expectedSha256, QString* problem);

// Installs the program alone; answers false with the reason in *problem when it was not installed. A
// program that is already in place is not installed again, so that its backup keeps the program it
// replaced.
bool install(const QByteArray& bytes, const QString& path, const QString& expectedSha256, QString* problem);

// An update is the program and the installed-version file that records it.
struct Update {
    QByteArray program;
    QString sha256;  // the program's digest, from the server's description
    QByteArray versionFile;
    QString version;  // the version the server's description gives
};

// Installs the program at programPath and the version file at versionPath, both or neither: everything is
// checked before anything is replaced (the program against its digest; the version file must be a
// description that reads as update.version), both new files are written before either is put in place, and
// the old backup is given up only once both are in place.
bool installUpdate(const Update& update, const QString& programPath, const QString& versionPath,
                   QString* problem);

// Asked before each change an install makes to the folder (a new file written, a second name made for an
// old one, a rename), with the change in words; when it answers false, that change fails as if the system
// had refused it. Tests make each change fail in turn with it; an empty check (the default) lets every
// change go ahead.
using ChangeCheck = std::function<bool(const QString& change)>;
void setChangeCheck(ChangeCheck check);

}  // namespace ProgramInstall
