// Resident memory of the program's side of the serial line while the command station floods it with bytes
// that nobody reads.
//
//     bench_readback [seconds=15] [megabytesPerSecond=4] [runs=3]
//
// Each run is a process of its own: the link opens its real serial port on a pseudo-terminal, whose far end
// (a thread of that process) writes at the given rate for the given time while the interface thread waits
// as a route's waits do (50 ms polls letting events run, a speed command now and then through the link's
// writer). Figures per run: resident memory after the port opened and at the end, the peak, the bytes
// written and the bytes the port still holds; then min, median and max over the runs.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "Clock.h"
#include "CommControl.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "MinMedianMax.h"
#include "OpenLine.h"
#include "PseudoTerminalPeer.h"
#include "RegistryStore.h"
#include "TestRegistry.h"

namespace {

// A line of /proc/self/status in megabytes ("VmRSS", "VmHWM").
double statusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key)) + 1).trimmed().split(' ')[0].toDouble() / 1024.0;
    return -1;
}

int runOnce(int seconds, double megabytesPerSecond) {
    TestRegistry registry;
    LinkOnPeer line(registry);
    if (!openLinkOnPeer(line)) return line.peer.isOpen() ? 1 : 0;
    PacerOnWriter writer(line.link);
    CommandStationLink& link = line.link;
    PseudoTerminalPeer& peer = line.peer;

    const double startMb = statusMegabytes("VmRSS:");
    std::atomic<bool> stop = false, finished = false;
    std::atomic<long long> flooded = 0;
    std::thread flood([&] {
        const QByteArray chunk(65536, '\x55');
        const double chunkMs = 1000.0 * chunk.size() / (megabytesPerSecond * 1024 * 1024);
        QElapsedTimer clock;
        clock.start();
        for (long long n = 0; !stop; ++n) {
            const qint64 due = qint64(n * chunkMs);
            if (clock.elapsed() < due) QThread::msleep(quint64(due - clock.elapsed()));
            if (!peer.send(chunk)) break;
            flooded += chunk.size();
        }
        finished = true;
    });
    const qint64 start = Clock::current().tickCount();
    for (qint64 poll = 1; poll * 50 < seconds * 1000LL; ++poll) {
        CommandPacer::current().waitUntil(start + poll * 50);
        if (poll % 20 == 0) CommandPacer::current().send({{4, 300}, {12, 0}});
    }
    stop = true;
    // The flood's last write may wait for the port to take its bytes: events run until it is over.
    QElapsedTimer ending;
    ending.start();
    while (!finished && ending.elapsed() < 10000) Clock::current().pause(10);
    const bool ended = finished;
    if (ended) flood.join();
    const double endMb = statusMegabytes("VmRSS:");
    auto* port = qobject_cast<CommControl*>(&link.port(0));
    const int held = port && port->PortOpen() ? port->InBufferCount() : -1;
    std::printf("%.1f %.1f %.1f %.1f %d %d\n", startMb, endMb, statusMegabytes("VmHWM:"),
                double(flooded.load()) / (1024 * 1024), held, ended ? 1 : 0);
    if (!ended) {
        // Held up for good: the process ends without waiting for the thread.
        std::fflush(stdout);
        std::_Exit(0);
    }
    link.release();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool once = args.size() > 1 && args[1] == QLatin1String("--once");
    const QStringList values = once ? args.mid(2) : args.mid(1);
    const int seconds = values.size() > 0 ? values[0].toInt() : 15;
    const double rate = values.size() > 1 ? values[1].toDouble() : 4.0;
    const int runs = values.size() > 2 ? values[2].toInt() : 3;
    if (once) return runOnce(seconds, rate);

    std::printf("a flood of %.1f MB/s for %d s into the open port, %d runs\n", rate, seconds, runs);
    std::vector<double> ends, growths, peaks;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(app.applicationFilePath(),
                    {QStringLiteral("--once"), QString::number(seconds), QString::number(rate)});
        if (!child.waitForFinished((seconds + 60) * 1000) || child.exitCode() != 0) {
            std::printf("run %d failed: %s\n", run + 1, child.readAllStandardOutput().constData());
            return 1;
        }
        const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 6) {
            std::printf("run %d: %s\n", run + 1, fields.join(' ').constData());
            continue;
        }
        const double startMb = fields[0].toDouble(), endMb = fields[1].toDouble(),
                     peakMb = fields[2].toDouble();
        std::printf(
            "  run %d: resident %.1f MB after opening, %.1f MB at the end (peak %.1f MB); %.0f MB sent, "
            "%s bytes held by the port%s\n",
            run + 1, startMb, endMb, peakMb, fields[3].toDouble(), fields[4].constData(),
            fields[5] == "1" ? "" : " (the far end was still held up at the end)");
        ends.push_back(endMb);
        growths.push_back(endMb - startMb);
        peaks.push_back(peakMb);
    }
    if (ends.empty()) return 1;
    const MinMedianMax end = minMedianMax(ends), growth = minMedianMax(growths), peak = minMedianMax(peaks);
    std::printf("resident at the end: min %.1f, median %.1f, max %.1f MB\n", end.min, end.median, end.max);
    std::printf("growth during the flood: min %+.1f, median %+.1f, max %+.1f MB\n", growth.min, growth.median,
                growth.max);
    std::printf("peak: min %.1f, median %.1f, max %.1f MB\n", peak.min, peak.median, peak.max);
    return 0;
}
