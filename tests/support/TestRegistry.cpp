/*
 * Gives a test its own registry text file by pointing SOLVANTI_REGISTRY into a temporary folder,
 * and restores the variable at the end. mapPort() appends to the file while write() replaces it
 * whole, device map included, so write() has to come before the ports are mapped.
 */
#include "TestRegistry.h"

#include <QFile>

namespace {
const char* kVariable = "SOLVANTI_REGISTRY";
// The store merges a key that appears twice, so entries can simply be added at the end.
const QByteArray kDeviceMapHeader = "\n[Hardware\\Devicemap\\SerialComm]\n";
}  // namespace

TestRegistry::TestRegistry(bool emptyDeviceMap) : path_(dir_.filePath(QStringLiteral("registry.txt"))) {
    hadPrevious_ = qEnvironmentVariableIsSet(kVariable);
    previous_ = qgetenv(kVariable);
    qputenv(kVariable, path_.toLocal8Bit());
    if (emptyDeviceMap) write(kDeviceMapHeader);
}

TestRegistry::~TestRegistry() {
    if (hadPrevious_)
        qputenv(kVariable, previous_);
    else
        qunsetenv(kVariable);
}

void TestRegistry::mapPort(const QString& devicePath, int number) {
    QFile file(path_);
    if (!file.open(QIODevice::Append)) qFatal("cannot write the test registry %s", qPrintable(path_));
    QByteArray name = devicePath.toUtf8();
    // Backslashes are doubled first; the other way round, the backslash just put before a quote
    // would be doubled too.
    name.replace('\\', "\\\\").replace('"', "\\\"");
    // Port 3 on /dev/pts/4 becomes the line "/dev/pts/4"="COM3", under a header of its own.
    file.write(kDeviceMapHeader + '"' + name + "\"=\"COM" + QByteArray::number(number) + "\"\n");
}

QByteArray TestRegistry::read() const {
    QFile file(path_);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestRegistry::write(const QByteArray& text) const {
    QFile file(path_);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the test registry %s", qPrintable(path_));
    file.write(text);
}
