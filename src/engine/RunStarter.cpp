/*
 * Turns clicks on the two run buttons into starting and stopping a route run, with RouteRunning
 * deciding which of the two a click means. A start keeps the button's idle look, prepares the
 * shared state and then calls the runner; what follows that call is the tidying up after the run.
 * A stop click comes while the start click is still inside the runner, so the two communicate
 * through StopRequested and RouteRunning. The idle look kept at the start is restored if the run
 * never began and dropped if it did.
 */
#include "RunStarter.h"

#include "DeviceCommands.h"
#include "Globals.h"
#include "MainState.h"
#include "MessageBox.h"
#include "RouteRunner.h"
#include "RouteSteps.h"
#include "RunButtonsDisplay.h"
#include "RunDisplay.h"

namespace {
const QString kRouteIsEmpty = QStringLiteral("Route is Empty!");
const QString kInformationTitle = QStringLiteral("Velquin Solvanti - Information");
}  // namespace

RunStarter::RunStarter(MainState& state, RouteSteps& route, RunDisplay& display, RunButtonsDisplay& buttons,
                       DeviceCommands& commands, RouteRunner& runner, std::function<void()> stopSchedule)
    : state_(state),
      route_(route),
      display_(display),
      buttons_(buttons),
      commands_(commands),
      runner_(runner),
      stopSchedule_(std::move(stopSchedule)) {}

void RunStarter::stopBlinking() {
    buttons_.blinkRunButton(false);
    state_.RunBlinkPhase = false;
}

void RunStarter::restore() {
    // RouteRunning was set before the runner was called; left true, the next click would be taken
    // as a stop instead of a start.
    state_.RouteRunning = false;
    stopBlinking();
    buttons_.restoreIdleLook();
}

void RunStarter::ExecuteClick() {
    if (state_.CurrentRouteFile.isEmpty()) {
        MsgBox(QStringLiteral("Please Open or Create a New Auto File first !"), MsgBoxStyle::Exclamation,
               QStringLiteral("Velquin Solvanti - Friendly Reminder"));
        // The click ends here even when a file was chosen, so starting the run takes another
        // click.
        state_.CurrentRouteFile = buttons_.askForRouteFile();
        return;
    }
    if (route_.count() == 0) {
        MsgBox(kRouteIsEmpty, MsgBoxStyle::Critical, kInformationTitle);
        return;
    }
    display_.enableLoop();
    if (!state_.RouteRunning) {
        buttons_.keepIdleLook();
        display_.showInfo(QStringLiteral("Preparing Route, Please Wait..."));
        buttons_.showExecutePreparing();
        commands_.MSDelay(100);
        buttons_.showExecuteRunning();
        state_.NextStepIndex = 0;
        route_.setCurrent(0);
        buttons_.showExecuteAsStopButton();
        state_.RunBlinkPhase = true;
        buttons_.blinkRunButton(true);
        if (buttons_.loopChecked()) state_.LoopMode = true;
        // A stop of the previous run leaves the flag set; a new run that inherited it would cut its first
        // pauses and waits short.
        state_.StopRequested = false;
        // The power is sampled before the run because it may change while the run lasts; read
        // afterwards, a run that did begin could pass for a refused one.
        const bool refused = !state_.PowerIsOn;
        state_.RouteRunning = true;
        // A run whose file could not be saved never began: no stop handler gives the button its look back.
        const bool saved = runner_.RunRoute();
        if (refused || !saved) {
            restore();
        } else {
            // No stop click has changed the button in this case, so its stopped look is set here.
            if (runner_.EndedByError()) {
                stopBlinking();
                buttons_.showExecuteStopped();
            }
            buttons_.dropIdleLook();
        }
    } else {
        state_.StopRequested = true;
        stopBlinking();
        buttons_.showExecuteStopped();
        state_.RouteRunning = false;
        // The runner is called again with RouteRunning now false, which is how a stop differs from
        // a start; clearing the flag after the call would make it look like a start.
        runner_.RunRoute();
        // The callback may be empty, and calling an empty std::function throws.
        if (stopSchedule_) stopSchedule_();
    }
}

void RunStarter::ResumeClick() {
    if (route_.count() == 0) {
        MsgBox(kRouteIsEmpty, MsgBoxStyle::Critical, kInformationTitle);
        return;
    }
    if (buttons_.loopChecked()) state_.LoopMode = true;
    if (!state_.RouteRunning) {
        buttons_.keepIdleLook();
        display_.showInfo(QStringLiteral("Resuming Route, Please Wait..."));
        commands_.MSDelay(100);
        state_.NextStepIndex = 0;
        buttons_.showResumeAsStopButton();
        state_.RunBlinkPhase = true;
        buttons_.blinkRunButton(true);
        buttons_.showResumeRunning();
        state_.StopRequested = false;
        const bool refused = !state_.PowerIsOn;
        state_.RouteRunning = true;
        runner_.ResumeRoute();
        if (refused) {
            restore();
        } else {
            if (runner_.EndedByError()) {
                stopBlinking();
                buttons_.showResumeStopped();
            }
            buttons_.dropIdleLook();
        }
    } else {
        stopBlinking();
        buttons_.showResumeStopped();
        // Like Execute's stop: a run that is in a wait ends it at the next poll instead of sitting it out.
        state_.StopRequested = true;
        state_.RouteRunning = false;
        runner_.ResumeRoute();
    }
}
