#include "StartupSettings.h"

#include "Basic.h"
#include "BugReport.h"
#include "ControlError.h"
#include "FileReader.h"
#include "Globals.h"
#include "ProgramFolder.h"
#include "RouteFile.h"
#include "SettingsFile.h"
#include "SharedProcedures.h"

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
    // As with a missing file, one that cannot be read (a pipe, a device, far too large) opens nothing.
    const FileReader::Content content = FileReader::readAll(
        ProgramFolder::file(QStringLiteral("StartInfoReq.txt")), FileReader::kLargestSettingsFile);
    if (!content.ok()) return false;
    for (const QString& line : RouteFile::splitLines(content.bytes)) {
        if (line.trimmed().isEmpty()) continue;
        try {
            Globals::ShowStartInfo = Basic::CBool(line);
        } catch (const ControlError&) {
            // A line that is no Boolean ends the reading; what was read before it stays.
            return false;
        }
    }
    return Globals::ShowStartInfo;
}
