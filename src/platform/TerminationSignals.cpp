#include "TerminationSignals.h"

#include <fcntl.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>

#include "EndProgram.h"

namespace {

int wakePipe[2] = {-1, -1};
volatile std::sig_atomic_t pending = 0;

void onSignal(int number) {
    if (pending) {
        // Still not handled: the program is not letting events run, so do not wait for it.
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    pending = 1;
    const int savedErrno = errno;
    const char byte = char(number);
    [[maybe_unused]] const ssize_t written = ::write(wakePipe[1], &byte, 1);
    errno = savedErrno;
}

}  // namespace

namespace TerminationSignals {

void install() {
    if (wakePipe[0] >= 0) return;
    if (::pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) != 0) return;

    auto* notifier = new QSocketNotifier(wakePipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char bytes[16];
        while (::read(wakePipe[0], bytes, sizeof bytes) > 0) {
        }
        endProgram();
        // Only a test's replacement ending comes back here; the next signal is handled afresh.
        pending = 0;
    });

    struct sigaction action {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGINT}) {
        // A program started in the background with Ctrl+C ignored keeps ignoring it.
        struct sigaction previous {};
        sigaction(number, nullptr, &previous);
        if (previous.sa_handler == SIG_IGN) continue;
        sigaction(number, &action, nullptr);
    }
}

}  // namespace TerminationSignals
