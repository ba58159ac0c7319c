/*
 * Loads and stores the one Boolean that decides whether the getting-started window opens. Fetching
 * the file is kept apart from interpreting its bytes, so the line rules also work on bytes that
 * come from elsewhere.
 */
#include "StartInformation.h"

#include "Basic.h"
#include "ControlError.h"
#include "FileReader.h"
#include "ProgramFolder.h"
#include "RouteFile.h"
#include "SafeSave.h"

namespace StartInformation {

QString path() {
    return ProgramFolder::file(QStringLiteral("StartInfoReq.txt"));
}

ReadResult read(bool& showStartInfo) {
    // A pipe or a device under the file's name, or a huge file, is taken as no file at all.
    const FileReader::Content content = FileReader::readAll(path(), FileReader::kLargestSettingsFile);
    if (!content.ok()) return ReadResult::NoFile;
    return readBytes(content.bytes, showStartInfo);
}

ReadResult readBytes(const QByteArray& bytes, bool& showStartInfo) {
    for (const QString& line : RouteFile::splitLines(bytes)) {
        if (line.trimmed().isEmpty()) continue;
        try {
            // CBool throws before the assignment takes place, so a line "True" followed by "maybe"
            // gives BadLine with the variable left true.
            showStartInfo = Basic::CBool(line);
        } catch (const ControlError&) {
            return ReadResult::BadLine;
        }
    }
    return ReadResult::Read;
}

QByteArray record(int checkValue) {
    switch (checkValue) {
        case 0:
            return QByteArrayLiteral("False\r\n");
        case 1:
            return QByteArrayLiteral("True\r\n");
        default:
            // Reading skips this blank line, so the caller's variable then keeps the value it had.
            return QByteArrayLiteral("\r\n");
    }
}

bool write(int checkValue, QString* problem) {
    return SafeSave::write(path(), record(checkValue), problem);
}

}  // namespace StartInformation
