#include "SettingsFile.h"

#include <QFile>

#include "Basic.h"
#include "ControlError.h"
#include "FileReader.h"
#include "Globals.h"
#include "ParseStrings.h"
#include "ProgramFolder.h"
#include "RouteFile.h"
#include "SafeSave.h"
#include "SharedProcedures.h"

namespace {

const QString kSeparator = QStringLiteral(";");

QString unreadable(const QString& path, const QString& detail) {
    return QStringLiteral("The settings file \"%1\" could not be read: %2").arg(path, detail);
}

// A Boolean field as the settings have always been read; nothing for any other text, the empty one too.
std::optional<bool> booleanOf(const QString& field) {
    try {
        return Basic::CBool(field);
    } catch (const ControlError&) {
        return std::nullopt;
    }
}

}  // namespace

SettingsFile::SetupRecord SettingsFile::SetupRecord::fromGlobals() {
    return {Globals::SoundOn,        Globals::FunctionKind, Globals::EnglishUnits,
            Globals::MomentumFactor, Globals::RunMode,      Globals::SchedulePowerControl};
}

QString SettingsFile::SetupRecord::line() const {
    return QStringList{Basic::BoolText(SoundOn),        FunctionKind, Basic::BoolText(EnglishUnits),
                       QString::number(MomentumFactor), RunMode,      Basic::BoolText(SchedulePowerControl)}
        .join(kSeparator);
}

QString SettingsFile::path() {
    return ProgramFolder::file(QStringLiteral("solvsetup.txt"));
}

SettingsFile::Reading SettingsFile::Read() {
    using namespace Globals;
    SetupFile = path();
    Reading reading;
    if (!Globals::CanOpenFile(SetupFile) && !QFile::exists(SetupFile)) {
        QFile create(SetupFile);
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !create.exists()) {
            reading.problem = unreadable(SetupFile, create.errorString());
            return reading;
        }
    }
    // A pipe or a device under the file's name would hang start-up, and a huge file fill the memory.
    const FileReader::Content content = FileReader::readAll(SetupFile, FileReader::kLargestSettingsFile);
    if (!content.ok()) {
        reading.problem = unreadable(SetupFile, content.problem);
        return reading;
    }

    QString momentumText;
    int lineNumber = 0;
    try {
        for (const QString& line : RouteFile::splitLines(content.bytes)) {
            ++lineNumber;
            // Takes a Boolean field into its setting; false, with the problem noted, when it holds none.
            const auto takeBoolean = [&](int n, bool& setting) {
                const QString field = ParseString(line, n, kSeparator);
                const std::optional<bool> value = booleanOf(field);
                if (!value) {
                    // One pass over the placeholders, so a "%" in the file's text or name stays as it is.
                    reading.problem =
                        QStringLiteral(
                            "The settings file \"%1\" holds \"%2\" in field %3 of line %4, "
                            "where True or False belongs.")
                            .arg(SetupFile, field, QString::number(n), QString::number(lineNumber));
                    return false;
                }
                setting = *value;
                return true;
            };
            if (!takeBoolean(1, SoundOn)) return reading;
            FunctionKind = ParseString(line, 2, kSeparator);
            if (!takeBoolean(3, EnglishUnits)) return reading;
            momentumText = ParseString(line, 4, kSeparator);
            RunMode = ParseString(line, 5, kSeparator);
            if (!takeBoolean(6, SchedulePowerControl)) return reading;
        }
    } catch (const ControlError& error) {
        // A line too long for the field splitter is as unreadable as any other bad record; left to the
        // caller it would end the program at every start.
        reading.problem =
            unreadable(SetupFile, QStringLiteral("line %1 is too long to split into its fields (%2)")
                                      .arg(QString::number(lineNumber), error.description()));
        return reading;
    }

    reading.momentumFactor = momentumFactor(momentumText);
    if (!reading.momentumFactor)
        reading.momentumProblem =
            QStringLiteral("The momentum factor \"%1\" in the settings file \"%2\" is too large.")
                .arg(momentumText, SetupFile);
    return reading;
}

bool SettingsFile::Write(const SetupRecord& record, QString* problem) {
    Globals::SetupFile = path();
    return SafeSave::write(Globals::SetupFile, (record.line() + QStringLiteral("\r\n")).toLatin1(), problem);
}

std::optional<std::int32_t> SettingsFile::momentumFactor(const QString& text) {
    try {
        return Basic::CLng(Basic::Val(text));
    } catch (const ControlError&) {
        return std::nullopt;
    }
}

std::optional<bool> SettingsFile::trayOptionFor(const QString& runMode) {
    if (runMode == QLatin1String("Tray")) return true;
    if (runMode == QLatin1String("TaskBar") || runMode == QLatin1String("Interactive")) return false;
    return std::nullopt;
}
