#pragma once

#include <QList>
#include <QString>

#include "RegistryStore.h"

// The serial device map "Hardware\Devicemap\SerialComm" of the registry store: one value per port, the
// device path as the name, "COM<n>" as the data. Where the key is absent it is filled from the machine's
// serial ports: ttyS<k> is COM<k+1>, ttyUSB<k> COM<k+33>, ttyACM<k> COM<k+65>.
class SerialDeviceMap {
public:
    // The map, filled from the machine's ports where the key is absent (and stored, when the store can be
    // written).
    static QList<RegistryStore::Value> ports(RegistryStore& store);
    // The device path the map gives for COM<number>; empty when none.
    static QString devicePathForPort(RegistryStore& store, int number);

    // The machine's serial ports as device map values.
    static QList<RegistryStore::Value> machinePorts();
    // The COM number of a device name (ttyS0 is 1, ttyUSB0 is 33, ttyACM0 is 65); 0 for other devices.
    static int comNumberForDevice(const QString& deviceName);
};
