/*
 * Checks the mapping between serial devices and COM numbers, which works on a registry store
 * passed in by the caller. Asking for the ports of a store without a device map takes them from
 * the machine and writes them to the store; a map already there is used as it stands. Port lookups
 * then search that map.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "RegistryStore.h"
#include "SerialDeviceMap.h"

class tst_SerialDeviceMap : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString file(const QString& name) const { return dir_.filePath(name); }

private slots:
    // A name needs a known prefix and a number: ttyS3 gives 3 + 1 = 4, while a bare ttyS gives 0,
    // meaning none.
    void comNumbersOfDevices_data() {
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("number");
        QTest::newRow("ttyS0") << "ttyS0" << 1;
        QTest::newRow("ttyS3 path") << "/dev/ttyS3" << 4;
        QTest::newRow("ttyUSB0") << "ttyUSB0" << 33;
        QTest::newRow("ttyUSB2") << "/dev/ttyUSB2" << 35;
        QTest::newRow("ttyACM0") << "ttyACM0" << 65;
        QTest::newRow("ttyACM1") << "ttyACM1" << 66;
        QTest::newRow("pts") << "/dev/pts/3" << 0;
        QTest::newRow("tty0") << "tty0" << 0;
        QTest::newRow("ttyS without number") << "ttyS" << 0;
    }
    void comNumbersOfDevices() {
        QFETCH(QString, device);
        QFETCH(int, number);
        QCOMPARE(SerialDeviceMap::comNumberForDevice(device), number);
    }

    void deviceMapIsFilledFromTheMachineOnlyWhereAbsent() {
        RegistryStore store(file(QStringLiteral("devices.txt")));
        // Read from the machine without the store, as the measure for what the first call to ports
        // should fill in.
        const QList<RegistryStore::Value> machine = SerialDeviceMap::machinePorts();
        const QList<RegistryStore::Value> filled = SerialDeviceMap::ports(store);
        QCOMPARE(filled.size(), machine.size());
        QVERIFY(store.keyExists(QString::fromLatin1(RegistryStore::kSerialCommKey)));  // and stored
        for (const RegistryStore::Value& value : filled)
            QVERIFY(value.text.startsWith(QStringLiteral("COM")));

        // A map that is there is the map, whatever the machine has.
        RegistryStore other(file(QStringLiteral("mapped.txt")));
        // The key exists but holds nothing, which must not be taken for a missing map.
        QVERIFY(other.createKey(QString::fromLatin1(RegistryStore::kSerialCommKey)));
        QVERIFY(SerialDeviceMap::ports(other).isEmpty());
        QVERIFY(other.setString(QString::fromLatin1(RegistryStore::kSerialCommKey),
                                QStringLiteral("/dev/pts/7"), QStringLiteral("COM200")));
        QCOMPARE(SerialDeviceMap::devicePathForPort(other, 200), QStringLiteral("/dev/pts/7"));
        // COM1 is not in this map, so the path is empty even if the machine has such a port.
        QCOMPARE(SerialDeviceMap::devicePathForPort(other, 1), QString());
    }
};

QTEST_MAIN(tst_SerialDeviceMap)
#include "tst_SerialDeviceMap.moc"
