// The far end of the serial line for bench_program.py, in a process of its own at the highest priority it
// can get: it makes a pseudo-terminal for the program and prints its device path, notes the arrival of
// every byte on the monotonic clock, and meanwhile runs the reference writer: a plain thread that sleeps to
// absolute nanosecond deadlines and writes to a pseudo-terminal of its own, read by the same loop. The
// reference writes what the program's route writes, with the same pauses: ramps of speed commands (a speed
// byte, 300 ms, the address, the momentum factor), each ramp a step, with the step pause after its last
// command.
//
//     bench_line_reader <ramps> <momentum ms> <step pause ms> <address> <speed steps a ramp> [<priority>]
//     [watch]
//
// Given a priority, the reference runs at SCHED_FIFO of that priority, whatever the limits say.
//
// Given "watch", a thread on each processor sleeps to a deadline every 2 ms at the highest real-time
// priority but the reader's, and notes every wake-up more than 0.3 ms late: a moment the machine itself
// (the host of a virtual machine, a long interrupt) held that processor, when any byte on its way comes late
// whoever wrote it.
//
// It stops at end of input and prints one line per byte, "program|reference <byte> <ns>", then, watching,
// one per late wake-up, "stall <processor> <due ns> <woken ns>".
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

constexpr long long kNsPerMs = 1000000;
constexpr long long kCommandPauseMs = 300;

const char* raise(int priority) {
    sched_param param{};
    param.sched_priority = priority;
    if (priority > 0 && pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) return "SCHED_FIFO";
    setpriority(PRIO_PROCESS, 0, -20);
    return "nice";
}

// What the program's writer thread asks for: the highest SCHED_FIFO priority RLIMIT_RTPRIO allows, none at
// 0. The reference gets no more than it.
int limitPriority() {
    rlimit limit{};
    if (getrlimit(RLIMIT_RTPRIO, &limit) != 0) return 0;
    const int highest = sched_get_priority_max(SCHED_FIFO);
    if (limit.rlim_cur == RLIM_INFINITY) return highest;
    return limit.rlim_cur < rlim_t(highest) ? int(limit.rlim_cur) : highest;
}

void writeReference(int fd, int priority, int ramps, int speedSteps, long long momentumMs,
                    long long stepPauseMs, int address) {
    // The thread was made by the reader at its priority: it takes the writer's instead.
    sched_param param{};
    param.sched_priority = priority;
    if (param.sched_priority > 0) {
        pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    } else {
        pthread_setschedparam(pthread_self(), SCHED_OTHER, &param);
        setpriority(PRIO_PROCESS, 0, 0);
    }
    long long due = nowNs() + 1000000000LL;
    const auto put = [&](int value, long long pauseMs) {
        timespec t{time_t(due / 1000000000LL), long(due % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
        }
        const unsigned char byte = static_cast<unsigned char>(value);
        const bool ok = write(fd, &byte, 1) == 1;
        due = nowNs() +
              pauseMs * kNsPerMs;  // the pause runs from the moment the byte is out, as in the program
        return ok;
    };
    for (int ramp = 0; ramp < ramps; ++ramp) {
        for (int step = 1; step <= speedSteps; ++step) {
            const int speed = ramp % 2 == 0 ? step : speedSteps - step;
            const bool last = step == speedSteps;
            if (!put(speed, kCommandPauseMs) || !put(address, momentumMs + (last ? stepPauseMs : 0))) return;
        }
    }
}

// A pseudo-terminal in raw mode: master for reading, the slave's path for the writer.
int openLine(char* path, size_t size) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
    if (ptsname_r(master, path, size) != 0) return -1;
    termios raw{};
    tcgetattr(master, &raw);
    cfmakeraw(&raw);
    tcsetattr(master, TCSANOW, &raw);
    return master;
}

struct Arrival {
    int line;
    unsigned char byte;
    long long ns;
};

constexpr long long kWatchPeriodNs = 2000000;
constexpr long long kStallNs = 300000;

struct Stall {
    int processor;
    long long dueNs;
    long long wokenNs;
};

// Sleeps to a deadline every period on one processor and notes the wake-ups that came late. Its own work
// is a few microseconds a period, so a late wake-up is time the processor was not the system's to give.
void watchProcessor(int processor, const std::atomic<bool>& running, std::vector<Stall>& stalls) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(processor, &set);
    if (pthread_setaffinity_np(pthread_self(), sizeof set, &set) != 0) return;
    sched_param param{};
    param.sched_priority = sched_get_priority_max(SCHED_FIFO) - 1;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &param);
    long long due = nowNs();
    while (running.load(std::memory_order_relaxed)) {
        due += kWatchPeriodNs;
        const timespec t{time_t(due / 1000000000LL), long(due % 1000000000LL)};
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
        }
        const long long woken = nowNs();
        if (woken - due > kStallNs) stalls.push_back({processor, due, woken});
        if (woken - due > kWatchPeriodNs) due = woken;  // a long stall: the next period starts afresh
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int ramps = argc > 1 ? atoi(argv[1]) : 10;
    const long long momentumMs = argc > 2 ? atoll(argv[2]) : 200;
    const long long stepPauseMs = argc > 3 ? atoll(argv[3]) : 1050;
    const int address = argc > 4 ? atoi(argv[4]) : 40;
    const int speedSteps = argc > 5 ? atoi(argv[5]) : 14;
    int writerPriority = limitPriority();
    bool watch = false;
    for (int k = 6; k < argc; ++k) {
        if (std::strcmp(argv[k], "watch") == 0)
            watch = true;
        else
            writerPriority = atoi(argv[k]);
    }
    const char* policy = raise(sched_get_priority_max(SCHED_FIFO));

    char programPath[128], referencePath[128];
    const int program = openLine(programPath, sizeof programPath);
    const int reference = openLine(referencePath, sizeof referencePath);
    if (program < 0 || reference < 0) {
        std::printf("error no pseudo-terminal\n");
        return 1;
    }
    // Keeps the program's line up while the program's side is closed.
    const int keep = open(programPath, O_RDWR | O_NOCTTY);
    const int referenceSlave = open(referencePath, O_RDWR | O_NOCTTY);
    termios raw{};
    tcgetattr(referenceSlave, &raw);
    cfmakeraw(&raw);
    tcsetattr(referenceSlave, TCSANOW, &raw);
    std::printf("device %s %s writer-priority %d\n", programPath, policy, writerPriority);
    std::fflush(stdout);

    std::thread writer([&] {
        writeReference(referenceSlave, writerPriority, ramps, speedSteps, momentumMs, stepPauseMs, address);
    });

    std::atomic<bool> watching{watch};
    const int processors = watch ? int(std::thread::hardware_concurrency()) : 0;
    std::vector<std::vector<Stall>> stalls(processors);
    std::vector<std::thread> watchers;
    for (int k = 0; k < processors; ++k)
        watchers.emplace_back([&, k] { watchProcessor(k, watching, stalls[k]); });

    std::vector<Arrival> arrivals;
    arrivals.reserve(100000);
    pollfd fds[3] = {{program, POLLIN, 0}, {reference, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    bool running = true;
    while (running) {
        if (poll(fds, 3, -1) < 0 && errno != EINTR) break;
        const long long at = nowNs();
        for (int k = 0; k < 2; ++k) {
            if (!(fds[k].revents & POLLIN)) continue;
            unsigned char buffer[256];
            const ssize_t n = read(fds[k].fd, buffer, sizeof buffer);
            for (ssize_t i = 0; i < n; ++i) arrivals.push_back({k, buffer[i], at});
        }
        if (fds[2].revents & (POLLIN | POLLHUP)) {
            char c;
            if (read(STDIN_FILENO, &c, 1) <= 0) running = false;
        }
    }
    writer.join();
    watching = false;
    for (std::thread& watcher : watchers) watcher.join();
    for (const Arrival& a : arrivals)
        std::printf("%s %d %lld\n", a.line == 0 ? "program" : "reference", a.byte, a.ns);
    for (const std::vector<Stall>& onOne : stalls)
        for (const Stall& stall : onOne)
            std::printf("stall %d %lld %lld\n", stall.processor, stall.dueNs, stall.wokenNs);
    close(keep);
    return 0;
}
