#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private registry store file for one test, installed through SOLVANTI_REGISTRY for the fixture's
// lifetime. Its serial device map starts empty, so nothing a test does can reach a port of the machine
// (on the build machines the first serial port is the console); map the ports a test may use:
//     TestRegistry registry;
//     registry.mapPort(peer.devicePath(), 3);  // COM3
class TestRegistry {
public:
    explicit TestRegistry(bool emptyDeviceMap = true);
    ~TestRegistry();

    QString path() const { return path_; }
    // Enters a device in the serial device map as COM<number>.
    void mapPort(const QString& devicePath, int number);
    QByteArray read() const;
    void write(const QByteArray& text) const;

private:
    QTemporaryDir dir_;
    QString path_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};
