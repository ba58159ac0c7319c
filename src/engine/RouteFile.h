#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "MainState.h"

class BugReport;
class RouteSteps;

// Route files: plain text, one route step line a line, in the order of the route. They are read and
// written as Latin-1, so every byte of a file comes back as the character it stood for; lines are written
// with CR LF, and a line read ends at CR LF, a lone CR or a lone LF.
namespace RouteFile {

// The largest route file read: 32,767 lines of a kilobyte each, far beyond any route ever written.
constexpr qint64 kLargestFile = qint64(32) << 20;

// Replaces the steps of the route with the step lines of the current route file. A missing file is
// created empty first; a byte-order mark in front of the first line is skipped. Lines of the sixteen known
// kinds (RouteStepLine) are kept with their icons; every other line is dropped. NextStepIndex starts at 0
// and grows by one for every line read, kept or dropped; StepKind is left holding field 1 of the last line. A
// file that cannot be opened, is no plain file (a pipe, a device) or is larger than kLargestFile is reported
// in the bug report and not read at all: the route keeps its steps. The line count passing 32767 or a line
// too long to split also opens the bug report and ends the load; the steps appended before it stay. A file
// that is not empty but yields no step, or that holds a zero byte (UTF-16 text, a binary file), loads without
// a word but counts as read in part too. Answers whether the route now holds the whole file: after false,
// saving the route would write a shorter route over the file, so the file is kept in IncompleteRouteFile
// until a whole load or a save.
bool LoadItems(MainState& main, RouteSteps& stepList, BugReport& bugReport);

// Writes every step line of the route to the current route file, each followed by CR LF. The route is
// written beside the file and put in its place only once all of it is on the disk, so a failed save (a
// full disk included) leaves the old route as it was. On failure loop mode and RouteRunning are cleared,
// so a run that was about to start does not begin, the bug report opens and the answer is false.
// Saving over the file of IncompleteRouteFile asks first; a No leaves the file untouched and answers false
// as a failure does, without a bug report. A save that worked clears IncompleteRouteFile.
bool SaveData(MainState& main, RouteSteps& stepList, BugReport& bugReport);

// True when the file is a plain file that can be opened for reading; any failure answers False.
bool IsFileThere(const QString& fileName);

// The part of a path after its last "\" or "/"; a path ending in one answers its last folder name with
// that separator.
QString Getfilename(const QString& path);

// The run panel's open button: runs the main window's File Open command (which asks for a file and sets
// CurrentRouteFile), shows the file name part of CurrentRouteFile through showAutoFile, and then reads the
// route again, unless no route file has been chosen yet. fileOpen answers false when the user kept a route
// with unsaved edits at its question: reading the file again would throw those edits away, so the click
// ends there. Answers false when that read was incomplete (as LoadItems).
bool cmdOpenAutoFileClick(MainState& main, RouteSteps& stepList, BugReport& bugReport,
                          const std::function<bool()>& fileOpen,
                          const std::function<void(const QString&)>& showAutoFile);

// The lines of a route file's bytes, as the loader sees them (empty lines included, nothing after the
// last line end counted unless it holds characters).
QStringList splitLines(const QByteArray& bytes);
// The bytes a save writes for these lines.
QByteArray joinLines(const QStringList& lines);

}  // namespace RouteFile
