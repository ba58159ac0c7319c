#pragma once

#include <QString>

class BugReport;
class FileDialog;
class RouteFileView;
class RouteSteps;
struct MainState;

// Creating, opening and saving route files, and the question asked before a route with unsaved edits is
// replaced: the File menu's New, Open, Save and Save As, the run panel's open button and the Learn/Play
// tab all go through here, so they ask the same question and leave the same state. The current file and
// whether the route was edited are MainState's; the files are read and written by RouteFile, which sends
// what it cannot do to the bug report. Every route file command shows the one route file dialog, in its
// open form, on the route folder.
class RouteFileWorkflow {
public:
    RouteFileWorkflow(MainState& state, RouteSteps& route, BugReport& bugReport, FileDialog& dialog,
                      RouteFileView& view);

    // Asked first by every command that replaces the route, and before the program ends from a window,
    // only while the route has unsaved edits: Yes saves (as Save), No goes on without saving, Cancel keeps
    // the route; each answer is confirmed in a box. A Yes whose save did not happen (its dialog cancelled,
    // the file not written) keeps the route too, so the edits are not lost. Answers whether the route may
    // go.
    bool SaveEditsFirst();

    // New: after the question, a name from the dialog. A name that names no file makes a new, still
    // unsaved route (the list emptied, edited); the file is written by the first Save. An existing file
    // switches to Open.
    void NewRoute();
    // Open: after the question, the chosen file is read into the route; a cancelled dialog changes
    // nothing.
    void OpenRoute();
    // Save: writes the route to the current file, asking for a name first when there is none yet; a
    // cancelled dialog saves nothing and says nothing, whatever name it held from before. The edits count as
    // saved only when the write worked.
    void SaveRoute();
    // Save As: writes the route under a new name, which becomes the current file; a cancelled dialog
    // says so and leaves the current file as it is.
    void SaveRouteAs();
    // The run panel's open button: Open, then the current route file read again (also when the dialog
    // was cancelled), unless no route file has been chosen yet or the route was kept at the question.
    void OpenAutoFile();
    // Learn and play starts a new route: after the question, an empty route with no file name, so its
    // first Save asks for one. Answers false when the user cancelled.
    bool StartUnnamedRoute();

private:
    // Open; answers false when the route was kept at the question.
    bool openRoute();
    // The question and its confirmation; answers the button chosen (Yes, No or Cancel), or 0 when the route
    // has no unsaved edits and nothing was asked.
    int askToSaveEdits();
    FileDialog& routeDialog(const QString& title);
    void showCurrentFileName();
    // Writes the route to the current file and says so; the edits count as saved only when it worked.
    void writeRoute();

    MainState& state_;
    RouteSteps& route_;
    BugReport& bugReport_;
    FileDialog& dialog_;
    RouteFileView& view_;
};
