// Resident memory of the communication setup window while the far end of the line talks without end and
// the monitor reads every byte (Receive Threshold 1): the received data list keeps its newest lines only,
// so the memory must level off however long the flood lasts, and Clear must give the list's memory back.
//
//     bench_monitor_flood [seconds=60] [runs=3]
//
// Each run is a process of its own: the program's window over the link's real serial port on a
// pseudo-terminal, whose far end is a process of its own (forked) that writes as fast as the line takes
// bytes for the given time. Figures per run, from /proc/self/status: resident memory (VmRSS) before the
// flood, its peak while the flood runs (sampled every 200 ms, and VmHWM, the process's own peak), at the
// end once the monitor has read the rest, and after Clear; the rows in the list and the bytes written.
// Then min, median and max over the runs.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <vector>

#include "CommandStationLink.h"
#include "MinMedianMax.h"
#include "OpenLine.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "WindowControl.h"
#include "frmCom.h"

namespace {

// A line of /proc/self/status in megabytes ("VmRSS:", "VmHWM:").
double statusMegabytes(const char* key) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qsizetype(qstrlen(key))).trimmed().split(' ')[0].toDouble() / 1024.0;
    return -1;
}

long long monotonicNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Lets the window's events run for the given time.
void runEvents(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// The far end: a process of its own that writes to the line as fast as it takes bytes, until the time is
// up, then reports how many it wrote through the pipe. The parent has threads: only calls that are safe
// after a fork are made here.
pid_t startWriter(int line, int seconds, int report) {
    static char chunk[4096];
    // Letters only: no end-of-file character, no zero byte.
    for (size_t i = 0; i < sizeof chunk; ++i) chunk[i] = char('A' + i % 26);
    const pid_t writer = ::fork();
    if (writer != 0) return writer;
    long long written = 0;
    const long long end = monotonicNs() + seconds * 1000000000LL;
    while (monotonicNs() < end) {
        pollfd out{line, POLLOUT, 0};
        if (::poll(&out, 1, 100) <= 0) continue;
        const ssize_t count = ::write(line, chunk, sizeof chunk);
        if (count > 0)
            written += count;
        else if (count < 0 && errno != EINTR && errno != EAGAIN)
            break;
    }
    [[maybe_unused]] const auto told = ::write(report, &written, sizeof written);
    ::_exit(0);
}

int runOnce(int seconds) {
    TestProgramFolder folder(false);
    TestRegistry registry;
    LinkOnPeer line(registry);
    if (!openLinkOnPeer(line)) return line.peer.isOpen() ? 1 : 0;
    auto window = std::make_unique<frmCom>(line.link);
    window->show();
    auto& list = windowControl<QListWidget>(*window, "lstData_0");
    // Receive Threshold 1, the user's way.
    windowControl<QCheckBox>(*window, "chkRThreshold_0").click();
    auto& threshold = windowControl<QLineEdit>(*window, "txtRThreshold_0");
    threshold.selectAll();
    QTest::keyClicks(&threshold, QStringLiteral("1"));
    windowControl<QPushButton>(*window, "cmdApplyRThresh_0").click();
    if (line.link.port(0).RThreshold() != 1) {
        std::printf("the receive threshold was not set: nothing measured\n");
        return 1;
    }
    runEvents(1000);
    const double before = statusMegabytes("VmRSS:");

    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return 1;
    const pid_t writer = startWriter(line.peer.farEnd(), seconds, report[1]);
    if (writer < 0) return 1;
    ::close(report[1]);
    double peak = before;
    bool ended = false;
    {
        QEventLoop loop;
        QTimer sample;
        const long long giveUp = monotonicNs() + (seconds + 30) * 1000000000LL;
        QObject::connect(&sample, &QTimer::timeout, [&] {
            peak = std::max(peak, statusMegabytes("VmRSS:"));
            int status = 0;
            if (::waitpid(writer, &status, WNOHANG) == writer) {
                ended = true;
                loop.quit();
            } else if (monotonicNs() > giveUp) {
                loop.quit();
            }
        });
        sample.start(200);
        loop.exec();
    }
    if (!ended) {
        // Held up for good: the writer is ended, and the run counts as failed.
        ::kill(writer, SIGKILL);
        ::waitpid(writer, nullptr, 0);
        std::printf("the far end was still held up %d s after its time\n", 30);
        return 1;
    }
    long long written = 0;
    if (::read(report[0], &written, sizeof written) != sizeof written) written = -1;
    ::close(report[0]);
    // The monitor reads what the line still holds.
    runEvents(1000);
    const double end = statusMegabytes("VmRSS:");
    const int rows = list.count();
    windowControl<QPushButton>(*window, "cmdClear_0").click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    runEvents(500);
    const double cleared = statusMegabytes("VmRSS:");
    std::printf("%.1f %.1f %.1f %.1f %.1f %d %lld %d\n", before, peak, statusMegabytes("VmHWM:"), end,
                cleared, rows, written, list.count());
    window->close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool once = argc > 1 && qstrcmp(argv[1], "--once") == 0;
    if (once) {
        QApplication app(argc, argv);
        return runOnce(argc > 2 ? std::max(1, std::atoi(argv[2])) : 60);
    }
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    std::printf("the far end writes as fast as it can for %d s, Receive Threshold 1, %d runs\n", seconds,
                runs);
    // before, peak sampled, VmHWM, end, after Clear (MB)
    std::vector<double> columns[5];
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(app.applicationFilePath(), {QStringLiteral("--once"), QString::number(seconds)});
        const bool finished = child.waitForFinished((seconds + 60) * 1000);
        const QByteArray out = child.readAllStandardOutput().trimmed();
        const QList<QByteArray> fields = out.split(' ');
        if (!finished || child.exitCode() != 0 || fields.size() != 8) {
            std::printf("run %d failed: %s\n", run + 1, out.constData());
            return 1;
        }
        for (int i = 0; i < 5; ++i) columns[i].push_back(fields[i].toDouble());
        std::printf(
            "  run %d: resident %.1f MB before, peak %.1f MB (VmHWM %.1f MB), %.1f MB at the end with %s "
            "rows, "
            "%.1f MB after Clear with %s rows; %.1f MB written\n",
            run + 1, fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble(), fields[3].toDouble(),
            fields[5].constData(), fields[4].toDouble(), fields[7].constData(),
            fields[6].toDouble() / (1024 * 1024));
    }
    const char* names[5] = {"before the flood", "peak during it", "VmHWM", "at the end", "after Clear"};
    for (int i = 0; i < 5; ++i) {
        const MinMedianMax f = minMedianMax(columns[i]);
        std::printf("resident %s: min %.1f, median %.1f, max %.1f MB\n", names[i], f.min, f.median, f.max);
    }
    return 0;
}
