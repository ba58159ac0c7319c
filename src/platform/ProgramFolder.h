#pragma once

#include <QString>

// The folder of the running program, where every file the programs use is found. SOLVANTI_PROGRAM_DIR
// overrides it (tests give each run a private copy).
namespace ProgramFolder {

QString path();
// path() joined with a relative name ("Docs/CONTENTS.HTM", "\AnimatedCursors\GLOBE.ani"); backslashes
// become slashes, and where the exact name is missing a name that differs only in letter case is used.
QString file(const QString& relative);
// Finds an existing path, trying names that differ only in letter case component by component; the
// path unchanged when nothing matches.
QString resolveCase(const QString& path);

}  // namespace ProgramFolder
