// The update description comes from the update server: any bytes the server sends must read without a
// crash, and the version rule must answer for whatever version text they hold.
//
// Input: the description file as the server sent it.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "UpdateDescription.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = folder.filePath(QStringLiteral("SOLVUpdate.inf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) return 0;
    file.close();

    UpdateDescription description;
    description.version = QStringLiteral("keep");
    description.readFile(path);
    // A file without a Version line keeps the version read before.
    if (!bytes.contains("Version")) check(description.version == QLatin1String("keep"));

    const double number = VersionRule::leadingNumber(description.version);
    check(number >= 0);
    check(!VersionRule::isNewer(description.version, description.version));
    return 0;
}
