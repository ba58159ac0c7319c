#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// The settings file "solvsetup.txt" in the program folder: one record a line, six fields joined by ";"
// with no blanks (sound on, function kind, English units, momentum factor, run mode, power control of
// scheduled runs), written as one line ended by CR LF, for example "True;Lights;True;50;Tray;False".
// Booleans stand as "True" or "False"; a reader also takes them in any letter case, or as a number (0 is
// False). The function kind and the run mode stand as held, empty when none was ever chosen. Every line is
// read in turn, so the last line wins. The start-up reader and the general setup window both read and
// write through here.
class SettingsFile {
public:
    // One record: the six settings in the order they stand in a line.
    struct SetupRecord {
        bool SoundOn = false;
        QString FunctionKind;
        bool EnglishUnits = false;
        std::int32_t MomentumFactor = 0;
        QString RunMode;
        bool SchedulePowerControl = false;

        // The shared settings as they stand now.
        static SetupRecord fromGlobals();
        // The line as the file holds it, without its line end.
        QString line() const;
    };

    // What a read found.
    struct Reading {
        // Why the read stopped (naming the file, and the line and field at fault), or empty when every line
        // was read.
        QString problem;
        // The momentum factor of the last line read (0 when the file has no line), or nothing when its
        // number does not fit 32 bits; then momentumProblem says so.
        std::optional<std::int32_t> momentumFactor;
        QString momentumProblem;

        bool ok() const { return problem.isEmpty(); }
    };

    // The file's full path; every read and write sets the shared SetupFile to it again.
    static QString path();

    // Creates the file empty when it is missing (one that exists but cannot be read is never touched),
    // then reads every line into the shared settings: fields 1, 3 and 6 as Booleans, 2 and 5 as they
    // stand. The momentum factor (field 4's leading number rounded half to even) is not assigned: each
    // reader applies it at its own moment. A file that cannot be read, a pipe or a file far larger than
    // any record, a Boolean field that is empty or holds other text, or a line too long for the field
    // splitter stops the read there, with the problem naming the file; the fields taken before keep their
    // new values. Nothing escapes as an error, and the file is never changed.
    static Reading Read();

    // Replaces the file with the record's line and CR LF. The old file stays whole when the new one
    // cannot be written; false, with the reason in *problem.
    static bool Write(const SetupRecord& record, QString* problem = nullptr);

    // The momentum factor a text stands for: its leading number, rounded half to even (an empty or
    // non-numeric text gives 0); nothing when that does not fit 32 bits.
    static std::optional<std::int32_t> momentumFactor(const QString& text);

    // The tray option a run mode asks for: on for "Tray", off for "TaskBar" and "Interactive", nothing
    // for any other text.
    static std::optional<bool> trayOptionFor(const QString& runMode);
};
