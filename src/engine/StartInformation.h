#pragma once

#include <QByteArray>
#include <QString>

// The start information file "StartInfoReq.txt" in the program folder: whether the getting-started window
// opens at start-up. The getting-started window writes it when it closes; the main window's set-up and the
// getting-started window read it by the same rules.
//
// Reading: every line whose text without outer blanks is not empty is read as a Boolean ("True" and
// "False" in any letter case, or a number, 0 being False) into the caller's variable, so the last such line
// wins and blank lines change nothing. A line that is no Boolean stops the reading: the lines before it
// have set the variable, the rest are not read.
//
// Writing: the whole file is replaced by one line ended by CR LF: "True" for a checked box, "False" for a
// cleared one, nothing for a box in any other state.
namespace StartInformation {

QString path();

enum class ReadResult {
    Read,     // every line was read
    NoFile,   // missing or not readable as a plain file: the variable is untouched
    BadLine,  // a line is no Boolean: the lines before it were taken
};

// Reads the file into showStartInfo as described above.
ReadResult read(bool& showStartInfo);
// The same rules over the file's bytes.
ReadResult readBytes(const QByteArray& bytes, bool& showStartInfo);

// The record written for a check box value (0 clear, 1 checked, 2 greyed).
QByteArray record(int checkValue);
// Replaces the file with the record for checkValue, through the safe save; false with the reason in
// *problem when the file could not be written (the old file then stays as it was).
bool write(int checkValue, QString* problem = nullptr);

}  // namespace StartInformation
