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

// Answers false with the reason in *problem when the program was not installed. An empty expectedSha256
// installs nothing.
bool install(const QByteArray& bytes, const QString& path, const QString& expectedSha256, QString* problem);

}  // namespace ProgramInstall
