#pragma once

#include <QByteArray>
#include <QString>

// Puts a downloaded main program in the place of the installed one, and only a program that is what the
// server said it would be: its SHA-256 digest is the one the server's update description gives, and it is
// an executable for this machine. The new program is written beside the old one and made executable; the
// old one is kept as a backup beside it (backupPath), and only then is the new one renamed into place. On
// any failure the installed program stays exactly as it was.
namespace ProgramInstall {

QString backupPath(const QString& program);

// Whether bytes start as an executable of the same kind as the running program: the same object format,
// word size, byte order and processor.
bool isExecutableForThisMachine(const QByteArray& bytes);

// Whether bytes are the program the server described; answers false with the reason in *problem. An empty
// expectedSha256 describes nothing.
bool check(const QByteArray& bytes, const QString& expectedSha256, QString* problem);

// What install did at path, so that putBack can undo it.
enum class Placement {
    Replaced,     // the old program is now the backup
    Added,        // there was no program
    AlreadyThere  // the program at path already was this one: it and its backup were left alone
};

// Answers false with the reason in *problem when the program was not installed. A program that is already
// in place is not installed again, so that its backup keeps the program it replaced.
bool install(const QByteArray& bytes, const QString& path, const QString& expectedSha256, QString* problem,
             Placement* placement = nullptr);

// Undoes a successful install: a replaced program comes back from its backup, an added one goes.
bool putBack(const QString& path, Placement placement, QString* problem);

// An update is the program and the installed-version file that records it.
struct Update {
    QByteArray program;
    QString sha256;  // the program's digest, from the server's description
    QByteArray versionFile;
    QString version;  // the version the server's description gives
};

// Installs the program at programPath and the version file at versionPath, both or neither: everything is
// checked before anything is replaced (the program against its digest; the version file must be a
// description that reads as update.version), and a version file that cannot be written puts the old
// program back.
bool installUpdate(const Update& update, const QString& programPath, const QString& versionPath,
                   QString* problem);

}  // namespace ProgramInstall
