#include "RouteFileWorkflow.h"

#include <optional>

#include "FileDialog.h"
#include "MainState.h"
#include "MessageBox.h"
#include "ProgramFolder.h"
#include "RouteFile.h"
#include "RouteFileView.h"
#include "RouteSteps.h"
#include "SharedProcedures.h"

namespace {

const QString kRouteFilter = QStringLiteral("Text Files (*.txt)|*.txt| Data Files (*.dat)|*.dat");
const QString kSaveBeforeTitle =
    QStringLiteral("Velquin Solvanti - Save before Opening a New Auto Route File ?");
const QString kSystemInformation = QStringLiteral("Velquin Solvanti - System Information");
const QString kSavedTitle = QStringLiteral("Velquin Intelligence - Solvanti : System Information");

}  // namespace

RouteFileWorkflow::RouteFileWorkflow(MainState& state, RouteSteps& route, BugReport& bugReport,
                                     FileDialog& dialog, RouteFileView& view)
    : state_(state), route_(route), bugReport_(bugReport), dialog_(dialog), view_(view) {}

FileDialog& RouteFileWorkflow::routeDialog(const QString& title) {
    dialog_.title = title;
    dialog_.initialFolder = ProgramFolder::file(QStringLiteral("\\RouteFiles"));
    dialog_.filter = kRouteFilter;
    dialog_.filterIndex = 1;
    return dialog_;
}

void RouteFileWorkflow::showCurrentFileName() {
    view_.showRouteFileName(RouteFile::Getfilename(state_.CurrentRouteFile));
}

bool RouteFileWorkflow::SaveEditsFirst() {
    const int answer = askToSaveEdits();
    if (answer == MsgBoxAnswer::Cancel) return false;
    // The save has already said why it did not happen (the bug report, or a dialog the user cancelled).
    if (answer == MsgBoxAnswer::Yes) return !state_.RouteEdited;
    return true;
}

int RouteFileWorkflow::askToSaveEdits() {
    if (!state_.RouteEdited) return 0;
    const QString question = QStringLiteral("You Made some EDITS to your Current Route File !.") + u'\r' +
                             QStringLiteral("Do you want to Save it before Quiting ?") + u'\r';
    const int answer =
        MsgBox(question, MsgBoxStyle::YesNoCancel | MsgBoxStyle::Critical | MsgBoxStyle::DefaultButton2,
               kSaveBeforeTitle);
    // Files are only ever open inside the procedure that reads or writes them, so there are none left to
    // close here.
    if (answer == MsgBoxAnswer::Yes) {
        SaveRoute();
        view_.restorePointer();
        return MsgBoxAnswer::Yes;
    }
    if (answer == MsgBoxAnswer::No) {
        MsgBox(QStringLiteral("Current Route File was NOT Saved !"), MsgBoxStyle::Exclamation,
               kSystemInformation);
        view_.restorePointer();
        return MsgBoxAnswer::No;
    }
    MsgBox(QStringLiteral("Cancel !. Returning to Current Route File."), MsgBoxStyle::Exclamation,
           kSystemInformation);
    view_.restorePointer();
    return MsgBoxAnswer::Cancel;
}

void RouteFileWorkflow::NewRoute() {
    if (!SaveEditsFirst()) return;
    state_.CurrentRouteFile =
        routeDialog(QStringLiteral("Velquin Solvanti - Create New Auto Route Setup File")).showOpen();
    showCurrentFileName();
    if (state_.CurrentRouteFile.isEmpty() || !Globals::FileIsPresent(state_.CurrentRouteFile)) {
        // A new route: the file is written by the first save.
        state_.RouteEdited = true;
        route_.clear();
        view_.routeReplaced();
        return;
    }
    MsgBox(QStringLiteral("File is already Exists !. Switching to 'Open File'."), MsgBoxStyle::Exclamation,
           QStringLiteral("Velquin Solvanti - Information"));
    OpenRoute();
}

void RouteFileWorkflow::OpenRoute() {
    openRoute();
}

bool RouteFileWorkflow::openRoute() {
    if (!SaveEditsFirst()) return false;
    const QString chosen =
        routeDialog(QStringLiteral("Velquin Solvanti - Open Auto Route Setup File")).showOpen();
    if (chosen.isEmpty()) return true;
    state_.CurrentRouteFile = chosen;
    showCurrentFileName();
    RouteFile::LoadItems(state_, route_, bugReport_);
    view_.routeReplaced();
    return true;
}

void RouteFileWorkflow::writeRoute() {
    const bool saved = RouteFile::SaveData(state_, route_, bugReport_);
    view_.restorePointer();
    // A save that failed has already opened the bug report; it must not be confirmed as well, and the
    // edits are still unsaved. The file may hold the same lines from before, which proves nothing.
    if (!saved) return;
    MsgBox(QStringLiteral("Current Auto Setup File : ") + state_.CurrentRouteFile + u'\r' +
               QStringLiteral(" was saved successfully !"),
           MsgBoxStyle::Information, kSavedTitle);
    state_.RouteEdited = false;
}

void RouteFileWorkflow::SaveRoute() {
    if (state_.CurrentRouteFile.isEmpty()) {
        // The dialog answers the name it last held on a cancel, which may be another route's file: taken
        // as the choice, an unnamed route would be written over it. A cancel saves nothing.
        const std::optional<QString> chosen =
            routeDialog(QStringLiteral("Velquin Intelligence - Solvanti - Save New Route Setup File"))
                .chooseOpen();
        if (!chosen || chosen->isEmpty()) return;
        state_.CurrentRouteFile = *chosen;
    }
    writeRoute();
}

void RouteFileWorkflow::SaveRouteAs() {
    // The dialog answers its last name on a cancel: taken as the choice, that would write the list over
    // the current file and call it saved. A cancel is told apart and leaves the current file as it is.
    const std::optional<QString> chosen =
        routeDialog(QStringLiteral("Velquin Solvanti - Save As Auto Route Setup File")).chooseOpen();
    if (!chosen || chosen->isEmpty()) {
        MsgBox(QStringLiteral("No Auto Route File Name was Specify! Please provide File Name!"),
               MsgBoxStyle::Critical, QStringLiteral("Velquin Solvanti - Save As Auto Route was Canceled"));
        return;
    }
    state_.CurrentRouteFile = *chosen;
    writeRoute();
}

void RouteFileWorkflow::OpenAutoFile() {
    bool kept = false;
    RouteFile::cmdOpenAutoFileClick(
        state_, route_, bugReport_,
        [this, &kept] {
            kept = !openRoute();
            return !kept;
        },
        [this](const QString& name) { view_.showRouteFileName(name); });
    if (!kept) view_.routeReplaced();
}

bool RouteFileWorkflow::StartUnnamedRoute() {
    if (!SaveEditsFirst()) return false;
    // A new route without a name yet: its first Save asks for one, so the list is never written over the
    // file that was open before. Whether it counts as edited stays as the question left it.
    state_.CurrentRouteFile.clear();
    showCurrentFileName();
    route_.clear();
    view_.routeReplaced();
    return true;
}
