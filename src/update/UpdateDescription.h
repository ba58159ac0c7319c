#pragma once

#include <QString>
#include <QStringView>

// The update description: the server's "SOLVUpdate.inf" and the installed-version file "CurrentVersion.inf"
// have this form. One entry a line, key "=" value; the key is the text before the first "=", the value the
// text up to the next "=" or the line end. Keys are compared exactly; lines with other keys are ignored,
// and a later line wins over an earlier one with the same key.
struct UpdateDescription {
    // A description holds three or four short lines; a file longer than this is not one, and the field
    // splitter takes lines up to this length.
    static constexpr qint64 kLargestFile = 32767;

    enum class FileState { Read, Missing, Unreadable };

    QString version;   // "Version"
    double size1 = 0;  // "Filesize1", whole part "." fraction; kept, never decided on
    QString size2;     // "Filesize2"; kept, never decided on
    QString sha256;    // "SHA256", the hex digest of the main program's executable on the server

    // Sets the fields whose keys the file holds and leaves the others as they are. A file that is not there
    // (Missing) or that is there but cannot be read (Unreadable: not a plain file, no permission, too long;
    // *problem says why) changes nothing. A pipe under the name is refused without waiting for a writer.
    FileState readFile(const QString& path, QString* problem = nullptr);
    void read(const QByteArray& content);
};

namespace VersionRule {

// The longest start of the text that reads as a decimal number with at most one decimal point ("4.00.0001"
// reads as 4); 0 when the text does not start with one.
double leadingNumber(QStringView text);

// A newer version exists when the installed version's leading number is smaller than the server's.
bool isNewer(QStringView installed, QStringView server);

}  // namespace VersionRule
