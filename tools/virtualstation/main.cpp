// The virtual command station: opens a pseudo-terminal, offers its device side as a COM port in the
// registry store's serial device map, and prints each command that arrives with the time it arrived.
//
//     solvanti_virtual_station [--register] [--port N] [--if-unconfigured]
//
//   --register          enter the station in the serial device map as COM<N> and, when no port is set up
//                       yet, make COM<N> the port the communication setup window opens
//   --port N            the COM number to use (default 200)
//   --if-unconfigured   do nothing when a port other than the station's is set up already
//
// The entry in the device map is taken out again when the station ends (Ctrl+C, or the end of the shell
// script that started it).
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>
#include <atomic>
#include <csignal>
#include <cstdio>

#include "RegistryStore.h"
#include "SerialDeviceMap.h"
#include "StationDecoder.h"

namespace {

std::atomic<bool> stopping{false};

void stop(int) {
    stopping = true;
}

void makeRaw(int fd) {
    termios state{};
    if (::tcgetattr(fd, &state) != 0) return;
    ::cfmakeraw(&state);
    ::tcsetattr(fd, TCSANOW, &state);
}

QString now() {
    return QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

void say(const QString& line) {
    std::fprintf(stdout, "%s\n", qPrintable(line));
    std::fflush(stdout);
}

const QString kSetupKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);
const QString kDeviceMap = QString::fromLatin1(RegistryStore::kSerialCommKey);

// The port the communication setup window will use, when one is set up.
std::optional<int> configuredPort(const RegistryStore& store) {
    const auto text = store.stringValue(kSetupKey, QStringLiteral("APort"));
    if (!text) return std::nullopt;
    bool ok = false;
    const int number = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

bool enter(RegistryStore& store, const QString& device, int number) {
    SerialDeviceMap::ports(store);  // the machine's own ports stay listed beside the station
    const QString name = QStringLiteral("COM%1").arg(number);
    if (const auto values = store.values(kDeviceMap))
        for (const RegistryStore::Value& value : *values)
            if (value.text.compare(name, Qt::CaseInsensitive) == 0) store.deleteValue(kDeviceMap, value.name);
    if (!store.setString(kDeviceMap, device, name)) return false;
    if (!configuredPort(store)) store.setString(kSetupKey, QStringLiteral("APort"), QString::number(number));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool registering = arguments.contains(QStringLiteral("--register"));
    const bool onlyUnconfigured = arguments.contains(QStringLiteral("--if-unconfigured"));
    int number = 200;
    if (const qsizetype at = arguments.indexOf(QStringLiteral("--port")); at >= 0) {
        bool ok = false;
        number = arguments.value(at + 1).toInt(&ok);
        if (!ok || number < 1 || number > 32767) {
            std::fprintf(stderr, "--port needs a COM number from 1 to 32767\n");
            return 2;
        }
    }
    if (arguments.contains(QStringLiteral("--help"))) {
        std::fprintf(stdout, "usage: %s [--register] [--port N] [--if-unconfigured]\n", argv[0]);
        return 0;
    }

    RegistryStore store;
    if (onlyUnconfigured) {
        const std::optional<int> configured = configuredPort(store);
        if (configured && *configured != number) {
            say(QStringLiteral(
                    "Virtual command station not started: COM%1 is set up as the command station's port.")
                    .arg(*configured));
            return 0;
        }
    }

    const int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    char name[128] = {};
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 ||
        ::ptsname_r(master, name, sizeof name) != 0) {
        std::perror("virtual command station: no pseudo-terminal");
        return 1;
    }
    const QString device = QString::fromLocal8Bit(name);
    makeRaw(master);
    // Holding the device side open keeps the line up while the program has its port closed.
    const int ownSlave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ownSlave >= 0) makeRaw(ownSlave);

    if (registering && !enter(store, device, number)) {
        std::fprintf(stderr, "virtual command station: cannot write the registry store %s\n",
                     qPrintable(store.filePath()));
        return 1;
    }

    struct sigaction action {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);

    say(QStringLiteral("Virtual command station on %1%2.")
            .arg(device, registering ? QStringLiteral(" as COM%1").arg(number) : QString()));
    if (registering)
        say(QStringLiteral("Open it in Solvanti's communication setup window (port %1, Open Port); "
                           "every command it receives is shown here.")
                .arg(number));

    StationDecoder decoder;
    qint64 firstByteAt = 0;
    unsigned char buffer[256];
    while (!stopping) {
        pollfd watch{master, POLLIN, 0};
        const int ready = ::poll(&watch, 1, 250);
        if (ready <= 0) continue;
        if (!(watch.revents & POLLIN)) {
            ::usleep(10000);
            continue;
        }
        const ssize_t count = ::read(master, buffer, sizeof buffer);
        const qint64 at = QDateTime::currentMSecsSinceEpoch();
        for (ssize_t k = 0; k < count; ++k) {
            if (!decoder.waitingForAddress()) firstByteAt = at;
            const auto command = decoder.feed(buffer[k]);
            if (!command) continue;
            QStringList bytes;
            for (char byte : command->bytes) bytes.append(QString::number(quint8(byte)));
            QString line = now() + QStringLiteral("  ") + command->text + QStringLiteral("  [") +
                           bytes.join(u' ') + u']';
            if (command->bytes.size() > 1) line += QStringLiteral(" %1 ms apart").arg(at - firstByteAt);
            say(line);
        }
    }

    if (registering) store.deleteValue(kDeviceMap, device);
    say(QStringLiteral("Virtual command station stopped."));
    if (ownSlave >= 0) ::close(ownSlave);
    ::close(master);
    return 0;
}
