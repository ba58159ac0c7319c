/*
 * Answers which device stands behind a COM number, from the map kept in the registry store or,
 * without one there, from the ports Qt finds. A lookup by number reads the map through ports(), so
 * it may itself cause the map to be built and stored. Once stored, the map is no longer compared
 * with the machine.
 */
#include "SerialDeviceMap.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

QList<RegistryStore::Value> SerialDeviceMap::ports(RegistryStore& store) {
    const QString key = QString::fromLatin1(RegistryStore::kSerialCommKey);
    if (const auto stored = store.values(key)) return *stored;
    const QList<RegistryStore::Value> machine = machinePorts();
    store.addKeyIfAbsent(key, machine);  // a store that cannot be written still answers the machine's ports
    return machine;
}

QString SerialDeviceMap::devicePathForPort(RegistryStore& store, int number) {
    const QString wanted = QStringLiteral("COM%1").arg(number);
    for (const RegistryStore::Value& value : ports(store))
        if (value.type == RegistryStore::ValueType::String &&
            value.text.compare(wanted, Qt::CaseInsensitive) == 0)
            return value.name;
    return QString();
}

QList<RegistryStore::Value> SerialDeviceMap::machinePorts() {
    QList<std::pair<int, RegistryStore::Value>> found;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        const int number = comNumberForDevice(info.portName());
        if (number == 0) continue;
        RegistryStore::Value value;
        value.name = info.systemLocation();
        value.text = QStringLiteral("COM%1").arg(number);
        found.append({number, value});
    }
    // Sorted by number, because as text COM10 would come before COM2.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<RegistryStore::Value> ports;
    for (const auto& entry : found) ports.append(entry.second);
    return ports;
}

int SerialDeviceMap::comNumberForDevice(const QString& deviceName) {
    // Takes a bare name or a full path with at most three digits, so toInt cannot overflow:
    // /dev/ttyUSB2 gives 2 + 33 = 35, and ttyS1000 gives 0.
    static const QRegularExpression pattern(QStringLiteral("^(?:.*/)?tty(S|USB|ACM)(\\d{1,3})$"));
    const QRegularExpressionMatch match = pattern.match(deviceName);
    if (!match.hasMatch()) return 0;
    const int k = match.captured(2).toInt();
    const QString kind = match.captured(1);
    if (kind == QLatin1String("S")) return k + 1;
    if (kind == QLatin1String("USB")) return k + 33;
    return k + 65;
}
