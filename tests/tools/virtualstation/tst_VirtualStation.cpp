// The virtual command station program as the start script runs it: it maps itself in the registry store,
// the serial port control opens it by its COM number, and what the program sends is printed decoded.
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "CommControl.h"
#include "RegistryStore.h"
#include "SerialDeviceMap.h"
#include "TestRegistry.h"

namespace {

const QString kSetupKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);
const QString kDeviceMap = QString::fromLatin1(RegistryStore::kSerialCommKey);

// Reads the station's output until a line matches (or the time is up, which only a busy machine comes
// near); answers all lines read.
QStringList readUntil(QProcess& station, const QString& pattern, int ms = 20000) {
    static QStringList lines;
    lines.clear();
    QElapsedTimer timer;
    timer.start();
    const QRegularExpression wanted(pattern);
    QString pending;
    while (timer.elapsed() < ms) {
        station.waitForReadyRead(50);
        pending += QString::fromUtf8(station.readAllStandardOutput());
        while (pending.contains(u'\n')) {
            const qsizetype end = pending.indexOf(u'\n');
            lines.append(pending.left(end));
            pending.remove(0, end + 1);
            if (wanted.match(lines.last()).hasMatch()) return lines;
        }
        if (station.state() == QProcess::NotRunning && pending.isEmpty()) break;
    }
    return lines;
}

}  // namespace

class tst_VirtualStation : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestRegistry> registry_;

private slots:
    void init() { registry_ = std::make_unique<TestRegistry>(); }
    void cleanup() { registry_.reset(); }

    void commandsArriveDecodedAndTheMapIsTidiedAtTheEnd() {
        QProcess station;
        station.start(QStringLiteral(VIRTUAL_STATION), {"--register", "--if-unconfigured", "--port", "77"});
        QVERIFY(station.waitForStarted());
        const QStringList banner = readUntil(station, QStringLiteral("^Open it"));
        QVERIFY2(!banner.isEmpty() && banner.last().startsWith(QStringLiteral("Open it")),
                 qPrintable(banner.join('\n')));

        RegistryStore store;
        QCOMPARE(store.stringValue(kSetupKey, QStringLiteral("APort")),
                 std::optional<QString>(QStringLiteral("77")));
        const QString device = SerialDeviceMap::devicePathForPort(store, 77);
        QVERIFY(device.startsWith(QStringLiteral("/dev/pts/")));

        CommControl port;
        port.setCommPort(77);
        port.setPortOpen(true);
        port.Output(QByteArray("\x61\x07", 2));
        // The rest of the speed command once the station has read its first byte: the two bytes are
        // written apart, and the station says by how much.
        const QStringList first = readUntil(station, QStringLiteral("track power off"));
        QCOMPARE(first.size(), 1);
        port.Output(QByteArray("\x03\x21\x00\x20", 4));
        const QStringList lines = first + readUntil(station, QStringLiteral("solenoids off"));
        QCOMPARE(lines.size(), 4);
        const QRegularExpression timed(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d  "));
        for (const QString& line : lines) QVERIFY2(timed.match(line).hasMatch(), qPrintable(line));
        QVERIFY(lines[0].endsWith(QStringLiteral("track power off  [97]")));
        QVERIFY(lines[1].contains(QStringLiteral("train 3: speed 7, function off  [7 3]")));
        QVERIFY2(QRegularExpression(QStringLiteral("\\d+ ms apart$")).match(lines[1]).hasMatch(),
                 qPrintable(lines[1]));
        QVERIFY(lines[2].contains(QStringLiteral("turnout 256: straight  [33 0]")));
        QVERIFY(lines[3].contains(QStringLiteral("turnout solenoids off  [32]")));

        port.setPortOpen(false);
        station.terminate();
        QVERIFY(station.waitForFinished(20000));
        QCOMPARE(station.exitCode(), 0);
        QCOMPARE(SerialDeviceMap::devicePathForPort(store, 77), QString());
        // The port stays chosen, so the next start finds it unconfigured again.
        QCOMPARE(RegistryStore().stringValue(kSetupKey, QStringLiteral("APort")),
                 std::optional<QString>(QStringLiteral("77")));
    }

    void aPortSetUpByTheUserKeepsTheStationAway() {
        RegistryStore().setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("3"));
        QProcess station;
        station.start(QStringLiteral(VIRTUAL_STATION), {"--register", "--if-unconfigured"});
        QVERIFY(station.waitForFinished(20000));
        QCOMPARE(station.exitCode(), 0);
        QVERIFY(QString::fromUtf8(station.readAllStandardOutput()).contains(QStringLiteral("not started")));
        QCOMPARE(RegistryStore().values(kDeviceMap)->size(), 0);
    }
};

QTEST_MAIN(tst_VirtualStation)
#include "tst_VirtualStation.moc"
