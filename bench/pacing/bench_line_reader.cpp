// The far end of the serial line for bench_program.py, in a process of its own at the highest priority it
// can get: it makes a pseudo-terminal for the program and prints its device path, notes the arrival of
// every byte on the monotonic clock, and meanwhile runs the reference writer: a plain thread that sleeps to
// absolute nanosecond deadlines and writes to a pseudo-terminal of its own, read by the same loop.
//
//     bench_line_reader <reference pauses> <pause ms>
//
// It stops at end of input and prints one line per byte: "program|reference <byte> <ns>".
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

long long nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000000000LL + t.tv_nsec;
}

// The program's writer thread asks for this same priority; the reference gets no more than it.
constexpr int kWriterPriority = 40;

const char* raise(int priority) {
    sched_param param{};
    param.sched_priority = priority;
    if (pthread_setschedparam(pthread_self(), SCHED_FIFO, &param) == 0) return "SCHED_FIFO";
    setpriority(PRIO_PROCESS, 0, -20);
    return "nice";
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

}  // namespace

int main(int argc, char** argv) {
    const int referencePauses = argc > 1 ? atoi(argv[1]) : 500;
    const long long pauseNs = (argc > 2 ? atoll(argv[2]) : 300) * 1000000LL;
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
    std::printf("device %s %s\n", programPath, policy);
    std::fflush(stdout);

    std::thread writer([&] {
        raise(kWriterPriority);
        long long due = nowNs() + 1000000000LL;
        for (int i = 0; i <= referencePauses; ++i) {
            timespec t{time_t(due / 1000000000LL), long(due % 1000000000LL)};
            while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) == EINTR) {
            }
            const unsigned char byte = static_cast<unsigned char>(i % 80);
            if (write(referenceSlave, &byte, 1) != 1) break;
            due = nowNs() + pauseNs;  // the pause runs from the moment the byte is out, as in the program
        }
    });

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
    for (const Arrival& a : arrivals)
        std::printf("%s %d %lld\n", a.line == 0 ? "program" : "reference", a.byte, a.ns);
    close(keep);
    return 0;
}
