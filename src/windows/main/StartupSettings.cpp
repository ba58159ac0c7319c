#include "StartupSettings.h"

#include <QFile>

#include "Basic.h"
#include "BugReport.h"
#include "ControlError.h"
#include "FileReader.h"
#include "Globals.h"
#include "ParseStrings.h"
#include "ProgramFolder.h"
#include "RouteFile.h"
#include "SharedProcedures.h"
#include "StartInformation.h"

namespace {
QString settingsProblem(const QString& path, const QString& detail) {
    return QStringLiteral("The settings file \"%1\" could not be read: %2").arg(path, detail);
}
}  // namespace

StartupSettings::StartupSettings(BugReport& bugReport, Display display)
    : bugReport_(bugReport), display_(std::move(display)) {}

void StartupSettings::LoadSetups() {
    using namespace Globals;
    SetupFile = ProgramFolder::file(QStringLiteral("solvsetup.txt"));
    try {
        if (!RouteFile::IsFileThere(SetupFile)) {
            // Only a file that is really missing is created: one that exists but cannot be read keeps
            // its settings and is reported below when the read fails.
            QFile create(SetupFile);
            if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !create.exists())
                throw ControlError(75, settingsProblem(SetupFile, create.errorString()));
        }
        // A pipe or a device under the file's name would hang start-up, and a huge file fill the memory.
        const FileReader::Content content = FileReader::readAll(SetupFile, FileReader::kLargestSettingsFile);
        if (!content.ok()) throw ControlError(75, settingsProblem(SetupFile, content.problem));
        const QByteArray& bytes = content.bytes;

        QString momentumText;
        int lineNumber = 0;
        for (const QString& line : RouteFile::splitLines(bytes)) {
            ++lineNumber;
            const auto booleanField = [&](int n) {
                const QString field = ParseString(line, n, QStringLiteral(";"));
                try {
                    return Basic::CBool(field);
                } catch (const ControlError& error) {
                    throw ControlError(
                        error.number(),
                        QStringLiteral("The settings file \"%1\" holds \"%2\" in field %3 of line %4, where "
                                       "True or False belongs.")
                            .arg(SetupFile, field)
                            .arg(n)
                            .arg(lineNumber));
                }
            };
            SoundOn = booleanField(1);
            FunctionKind = ParseString(line, 2, QStringLiteral(";"));
            EnglishUnits = booleanField(3);
            momentumText = ParseString(line, 4, QStringLiteral(";"));
            RunMode = ParseString(line, 5, QStringLiteral(";"));
            SchedulePowerControl = booleanField(6);
        }

        display_.showUnits(EnglishUnits);
        applyRunMode();
        try {
            MomentumFactor = Basic::CLng(Basic::Val(momentumText));
        } catch (const ControlError& error) {
            throw ControlError(error.number(),
                               QStringLiteral("The momentum factor \"%1\" in the settings file "
                                              "\"%2\" is too large.")
                                   .arg(momentumText, SetupFile));
        }
    } catch (const ControlError& error) {
        bugReport_.show(error.description());
    }
}

void StartupSettings::applyRunMode() {
    const QString& mode = Globals::RunMode;
    if (mode == QLatin1String("Tray")) {
        Globals::SetTrayOption(true);
        display_.showTrayOption(true);
    } else if (mode == QLatin1String("TaskBar") || mode == QLatin1String("Interactive")) {
        Globals::SetTrayOption(false);
        display_.showTrayOption(false);
    }
}

bool StartupSettings::CheckStartInfo() {
    // A missing or unreadable file (a pipe, a device, far too large), or a line that is no Boolean, opens
    // nothing.
    return StartInformation::read(Globals::ShowStartInfo) == StartInformation::ReadResult::Read &&
           Globals::ShowStartInfo;
}
