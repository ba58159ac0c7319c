// How much processor time the program's waits burn, and how close they end to their deadline. A route
// spends most of its life waiting, so a wait must sleep, not spin.
#include <sys/resource.h>

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "Clock.h"
#include "Pump.h"
#include "Timer.h"

namespace {

double cpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec * 1e3 + usage.ru_utime.tv_usec / 1e3 + usage.ru_stime.tv_sec * 1e3 +
           usage.ru_stime.tv_usec / 1e3;
}

template <typename Wait>
void measure(const char* name, int ms, Wait wait) {
    Clock& clock = Clock::current();
    const double cpuBefore = cpuMs();
    const qint64 start = clock.tickCount();
    wait();
    const qint64 elapsed = clock.tickCount() - start;
    const double cpu = cpuMs() - cpuBefore;
    std::printf("%-34s wall %6lld ms (asked %5d)   cpu %7.2f ms   (%.2f%% of one core)\n", name,
                static_cast<long long>(elapsed), ms, cpu, 100.0 * cpu / double(elapsed ? elapsed : 1));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // A window timer ticking at the shortest interval, as the panel clock does during a run.
    Timer busy(nullptr, 1);
    int ticks = 0;
    QObject::connect(&busy, &Timer::Tick, [&] { ++ticks; });

    measure("pause 2000 ms, no timers", 2000, [] { Pump::pause(2000); });
    measure("pauseUntil +2000 ms, 50 ms slices", 2000,
            [] { Pump::pauseUntil(Clock::current().tickCount() + 2000); });
    busy.setEnabled(true);
    measure("pause 2000 ms, 15 ms timer running", 2000, [] { Pump::pause(2000); });
    measure("waitUntil never true, 2000 ms", 2000, [] { Pump::waitUntil([] { return false; }, 2000); });
    busy.setEnabled(false);
    std::printf("timer ticks during its 4000 ms: %d (about %d expected)\n", ticks,
                4000 / Timer::kShortestInterval);

    // Deadline accuracy of short waits, as used between the bytes of one command.
    qint64 worstLate = 0;
    for (int i = 0; i < 50; ++i) {
        const qint64 start = Clock::current().tickCount();
        Pump::pause(300);
        worstLate = std::max(worstLate, Clock::current().tickCount() - start - 300);
    }
    std::printf("50 pauses of 300 ms: latest end %lld ms after the deadline\n",
                static_cast<long long>(worstLate));
    return 0;
}
