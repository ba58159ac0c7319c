// A control's settings file and the host's command line come from the user: any bytes must read without
// a crash, and settings that read must write and read back as the same names and values.
//
// Input: a command line up to the first NUL byte, then the settings file.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <cstdlib>

#include "BagFile.h"
#include "ControlError.h"
#include "HostCommand.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype end = input.indexOf('\0');
    try {
        HostCommand::parse(QString::fromUtf8(end < 0 ? input : input.left(end)));
    } catch (const ControlError&) {
        // A value no type holds (Overflow): the host logs it as the command's error.
    }
    const auto bag = BagFile::parse(end < 0 ? QByteArray() : input.mid(end + 1));
    if (!bag) return 0;
    const auto again = BagFile::parse(BagFile::serialise(*bag));
    check(again.has_value() && again->names() == bag->names());
    for (const QString& name : bag->names()) check(again->ReadProperty(name) == bag->ReadProperty(name));
    return 0;
}
