/*
 * Reads the settings and start information files into the shared Globals and passes units and tray
 * option on to the display callbacks. Reading must come before the apply methods, which take their
 * values from Globals.
 */
#include "StartupSettings.h"

#include "BugReport.h"
#include "Globals.h"
#include "SettingsFile.h"
#include "SharedProcedures.h"
#include "StartInformation.h"

StartupSettings::StartupSettings(BugReport& bugReport, Display display)
    : bugReport_(bugReport), display_(std::move(display)) {}

void StartupSettings::LoadSetups() {
    const SettingsFile::Reading reading = SettingsFile::Read();
    if (!reading.ok()) {
        bugReport_.show(reading.problem);
        return;
    }
    applyUnits();
    applyRunMode();
    // Checked last, so a bad momentum factor is reported after the units and run mode have been
    // shown.
    if (!reading.momentumFactor) {
        bugReport_.show(reading.momentumProblem);
        return;
    }
    Globals::MomentumFactor = *reading.momentumFactor;
}

void StartupSettings::applyUnits() {
    display_.showUnits(Globals::EnglishUnits);
}

void StartupSettings::applyRunMode() {
    const std::optional<bool> tray = SettingsFile::trayOptionFor(Globals::RunMode);
    if (!tray) return;
    Globals::SetTrayOption(*tray);
    display_.showTrayOption(*tray);
}

bool StartupSettings::CheckStartInfo() {
    // A missing or unreadable file (a pipe, a device, far too large), or a line that is no Boolean, opens
    // nothing.
    return StartInformation::read(Globals::ShowStartInfo) == StartInformation::ReadResult::Read &&
           Globals::ShowStartInfo;
}
