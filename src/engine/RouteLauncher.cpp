#include "RouteLauncher.h"

#include "SharedProcedures.h"

namespace {

// One preset per reveal pattern of the effect picture (its effects 1 to 13), with frame counts and delays
// that suit each pattern: wipes are quick, the patterned reveals take more frames to read.
constexpr RouteLauncher::Transition kPresets[RouteLauncher::kTransitions] = {
    {1, 20, 30},   // wipe from the left
    {2, 20, 30},   // wipe from the right
    {3, 16, 35},   // wipe from the top
    {4, 16, 35},   // wipe from the bottom
    {5, 18, 30},   // opening from the middle, left and right
    {6, 18, 30},   // opening from the middle, up and down
    {7, 20, 30},   // a box growing from the centre
    {8, 20, 30},   // a box closing in from the edges
    {9, 12, 50},   // horizontal blinds
    {10, 12, 50},  // vertical blinds
    {11, 16, 40},  // checkerboard
    {12, 24, 30},  // dissolve
    {13, 24, 25},  // diagonal sweep
};

}  // namespace

RouteLauncher::RouteLauncher(Target target, std::function<void()> unload)
    : target_(std::move(target)), unload_(std::move(unload)) {}

void RouteLauncher::launch(Mode mode) {
    pending_ = false;
    if (mode != Mode::NoChange) {
        // The mark shows what the minimised main window will do: what the file holds, also when the new
        // option could not be written there.
        if (!Globals::SetTrayOption(mode == Mode::SystemTray)) Globals::ReportTrayOptionNotStored();
        if (target_.showTrayOption) target_.showTrayOption(Globals::GetTrayOption());
        if (target_.minimiseMainWindow) target_.minimiseMainWindow();
    }
    // The launcher may be this object's owner: what runs after the unload is taken first.
    const std::function<void()> launchAutoFile = target_.LaunchAutoFile;
    if (unload_) unload_();
    if (launchAutoFile) launchAutoFile();
}

void RouteLauncher::cancel() {
    pending_ = false;
    if (target_.StopAutoRouteExecution) target_.StopAutoRouteExecution();
    if (unload_) unload_();
}

void RouteLauncher::closed() {
    if (!pending_) return;
    pending_ = false;
    if (target_.StopAutoRouteExecution) target_.StopAutoRouteExecution();
}

RouteLauncher::Transition RouteLauncher::transition(int index) {
    if (index < 0 || index >= kTransitions) index = 0;
    return kPresets[index];
}

int RouteLauncher::nextTransition() {
    transitionIndex_ = transitionIndex_ >= kTransitions - 1 ? 0 : transitionIndex_ + 1;
    return transitionIndex_;
}
