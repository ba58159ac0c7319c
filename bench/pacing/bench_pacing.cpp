// How close the pauses between command bytes come to their length on the real serial line, and how much
// processor time a route of waits costs, beside a plain busy-wait loop measured in the same run.
//
//     bench_pacing [pauses=200] [waitSeconds=60] [busySeconds=10]
//
// Figures: the pause error on the line; the processor time of the engine's waits alone (50 ms polls with a
// command now and then); the same for a whole route of waits run by the main window's runner with the
// window shown (its clocks and dashboard timers tick meanwhile); and a busy-wait loop for comparison.
//
// The bytes go the program's own way (pacer, the link's writer thread, the serial port) to a pseudo-terminal
// whose far end notes the arrival time of each byte in a thread of this process, at normal priority: its
// own delays count as pause error. bench_program.py measures the running program with the reader in a
// process of its own, beside a reference writer.
#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Clock.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "CoolList.h"
#include "DeviceCommands.h"
#include "Globals.h"
#include "OpenLine.h"
#include "PseudoTerminalPeer.h"
#include "RegistryStore.h"
#include "SSCommand.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "frmMain.h"

namespace {

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

struct Cost {
    double wallMs;
    double cpuMs;
    double percent() const { return 100.0 * cpuMs / (wallMs > 0 ? wallMs : 1); }
};

template <typename Work>
Cost measure(Work work) {
    QElapsedTimer wall;
    const double cpu = cpuMs();
    wall.start();
    work();
    return {double(wall.nsecsElapsed()) / 1e6, cpuMs() - cpu};
}

double percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t k = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[k];
}

int argument(int argc, char** argv, int index, int fallback) {
    return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int pauses = argument(argc, argv, 1, 200);
    const int waitSeconds = argument(argc, argv, 2, 60);
    const int busySeconds = argument(argc, argv, 3, 10);

    TestProgramFolder folder;
    TestRegistry registry;
    LinkOnPeer line(registry);
    if (!openLinkOnPeer(line)) return line.peer.isOpen() ? 1 : 0;
    // As the program's set-up does: the pacer writes through the link's writer.
    PacerOnWriter writer(line.link);
    CommandStationLink& link = line.link;
    PseudoTerminalPeer& peer = line.peer;

    // ---- Pause error: one long command of 300 ms pauses.
    QList<CommandByte> command;
    for (int i = 0; i <= pauses; ++i) command.append({i % 80, DeviceCommands::kBytePauseMs});
    const Cost paced = measure([&] { CommandPacer::current().send(command); });
    peer.waitForBytes(pauses + 1, 2000);
    const QList<PseudoTerminalPeer::Arrival> arrivals = peer.arrivals();
    std::vector<double> errors, absolute;
    for (qsizetype i = 1; i < arrivals.size(); ++i) {
        const double error = arrivals[i].ms - arrivals[i - 1].ms - DeviceCommands::kBytePauseMs;
        errors.push_back(error);
        absolute.push_back(std::abs(error));
    }
    std::printf("%d pauses of 300 ms on the serial line (%lld bytes arrived)\n", pauses,
                static_cast<long long>(arrivals.size()));
    std::printf(
        "  pause error: median %+.3f ms, 95th percentile |%.3f| ms, worst |%.3f| ms (shortest %+.3f)\n",
        percentile(errors, 0.5), percentile(absolute, 0.95), percentile(absolute, 1.0),
        errors.empty() ? 0.0 : *std::min_element(errors.begin(), errors.end()));
    std::printf("  processor while pacing: %.1f ms over %.0f ms (%.3f%% of one core)\n", paced.cpuMs,
                paced.wallMs, paced.percent());

    // ---- The engine's waits alone: the one-second step pauses and wait steps poll every 50 ms; a speed
    // command goes out every ten seconds.
    const Cost waits = measure([&] {
        const qint64 start = Clock::current().tickCount();
        for (qint64 poll = 1; poll * 50 < waitSeconds * 1000LL; ++poll) {
            CommandPacer::current().waitUntil(start + poll * 50);
            if (poll % 200 == 0)
                CommandPacer::current().send(DeviceCommands::speedCommand(4, 12, false, 200));
        }
    });
    std::printf("waits alone: %d s of 50 ms polls, a speed command every 10 s\n", waitSeconds);
    std::printf("  %.1f ms of processor over %.0f ms (%.3f%% of one core)\n", waits.cpuMs, waits.wallMs,
                waits.percent());

    // ---- A route of waits run by the route runner in the main window, started with its Execute button,
    // with a train step between the waits so the serial line carries commands too.
    frmMain main;
    main.PowerIsOn = true;
    Globals::SoundOn = false;
    Globals::MomentumFactor = 200;
    CoolList& steps = *main.findChild<CoolList*>(QStringLiteral("StepList"));
    steps.Clear();
    const int waitsOf10s = std::max(1, (waitSeconds - 2) / 14);
    for (int i = 0; i < waitsOf10s; ++i) {
        steps.AddItem(QStringLiteral("Train/Engine #;12;Direction;Forward;Speed:;%1;Function:;OFF;"
                                     "Momentum;ON")
                          .arg(i % 2 ? 3 : 6),
                      2, 10);
        steps.AddItem(QStringLiteral("Wait Time-;10;Units-Seconds"), 7, 15);
    }
    main.CurrentRouteFile = folder.file(QStringLiteral("bench waits.txt"));
    main.show();
    peer.clear();
    SSCommand& execute = *main.findChild<SSCommand*>(QStringLiteral("cmdExecute"));
    const Cost route = measure([&] { execute.click(); });
    std::printf("route of %d train steps and %d waits of 10 s, window shown, port open\n", waitsOf10s,
                waitsOf10s);
    std::printf("  %.1f ms of processor over %.0f ms (%.3f%% of one core), %lld bytes sent\n", route.cpuMs,
                route.wallMs, route.percent(), static_cast<long long>(peer.arrivals().size()));

    // ---- The same kind of wait as a plain busy loop: test the tick and handle events, again and again.
    const Cost busy = measure([&] {
        const qint64 end = Clock::current().tickCount() + busySeconds * 1000LL;
        while (Clock::current().tickCount() < end) QCoreApplication::processEvents();
    });
    std::printf("busy-wait loop (tick test and event handling) for %d s\n", busySeconds);
    std::printf("  %.1f ms of processor over %.0f ms (%.1f%% of one core)\n", busy.cpuMs, busy.wallMs,
                busy.percent());

    main.hide();
    link.ClosePort(0);
    return 0;
}
