/*
 * Plays the far side of a serial line through a pseudo-terminal and timestamps what arrives on it.
 * The constructor opens the pair and starts a reader thread, which appends to arrivals_ under
 * mutex_ and then wakes the waiting methods. Queries copy the data under the same mutex, so the
 * test's thread can call them while bytes come in. Shutting down sets stopping_, writes a byte to
 * the wake pipe and joins the thread before any descriptor is closed.
 */
#include "PseudoTerminalPeer.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>
#include <QCoreApplication>
#include <algorithm>
#include <chrono>

namespace {

long long steadyNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// No echo, no line editing, no character translation: bytes cross the line as they are.
void makeRaw(int fd) {
    termios state{};
    if (::tcgetattr(fd, &state) != 0) return;
    ::cfmakeraw(&state);
    ::tcsetattr(fd, TCSANOW, &state);
}

}  // namespace

PseudoTerminalPeer::PseudoTerminalPeer() : startNs_(steadyNs()) {
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0) return;
    char name[128] = {};
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0 || ::ptsname_r(master_, name, sizeof name) != 0) {
        ::close(master_);
        // With -1 here isOpen() answers false and send() refuses; no reader thread has been
        // started yet.
        master_ = -1;
        return;
    }
    devicePath_ = QString::fromLocal8Bit(name);
    makeRaw(master_);
    ownSlave_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ownSlave_ >= 0) makeRaw(ownSlave_);
    // Without the pipe the reader still ends: poll ignores a negative descriptor, and its 200 ms
    // timeout brings the loop back to stopping_.
    if (::pipe2(wake_, O_CLOEXEC) != 0) wake_[0] = wake_[1] = -1;
    // Started last, because the loop uses master_ and wake_ from its first pass.
    reader_ = std::thread([this] { readLoop(); });
}

PseudoTerminalPeer::~PseudoTerminalPeer() {
    stopping_ = true;
    if (wake_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
    }
    // Joined before the closing below, so that the reader cannot poll a descriptor number that has
    // been closed and perhaps reused.
    if (reader_.joinable()) reader_.join();
    for (int fd : {master_, ownSlave_, wake_[0], wake_[1]})
        if (fd >= 0) ::close(fd);
}

void PseudoTerminalPeer::readLoop() {
    unsigned char buffer[256];
    while (!stopping_) {
        pollfd fds[2] = {{master_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
        if (::poll(fds, 2, 200) <= 0) continue;
        if (fds[1].revents) break;
        if (!(fds[0].revents & POLLIN)) {
            // Nobody holds the far side any more: wait rather than spin.
            ::usleep(1000);
            continue;
        }
        const ssize_t count = ::read(master_, buffer, sizeof buffer);
        // Taken once per read, so bytes that come in one read share a time: 5,250,000 ns after the
        // start gives 5.25 for each of them.
        const double at = double(steadyNs() - startNs_) / 1e6;
        if (count <= 0) continue;
        {
            std::lock_guard lock(mutex_);
            for (ssize_t k = 0; k < count; ++k) arrivals_.append({buffer[k], at});
        }
        arrived_.notify_all();
    }
}

QByteArray PseudoTerminalPeer::bytes() const {
    std::lock_guard lock(mutex_);
    QByteArray out;
    for (const Arrival& arrival : arrivals_) out.append(char(arrival.byte));
    return out;
}

QList<PseudoTerminalPeer::Arrival> PseudoTerminalPeer::arrivals() const {
    std::lock_guard lock(mutex_);
    return arrivals_;
}

void PseudoTerminalPeer::clear() {
    std::lock_guard lock(mutex_);
    arrivals_.clear();
}

double PseudoTerminalPeer::now() const {
    return double(steadyNs() - startNs_) / 1e6;
}

bool PseudoTerminalPeer::waitForBytes(int count, int timeoutMs) const {
    std::unique_lock lock(mutex_);
    // The count covers everything since the last clear(), so bytes that are already there end the
    // wait at once.
    return arrived_.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                             [&] { return arrivals_.size() >= count; });
}

bool PseudoTerminalPeer::waitForBytesProcessingEvents(int count, int timeoutMs) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        // Runs before the mutex is taken, so handlers may call bytes() or clear() without a
        // deadlock. Even a timeout of 0 gets one round of events and one check.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::unique_lock lock(mutex_);
        if (arrivals_.size() >= count) return true;
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) return false;
        // Back to the events after a short while: what the code under test waits for may be one of them.
        arrived_.wait_until(lock, std::min(deadline, now + std::chrono::milliseconds(1)),
                            [&] { return arrivals_.size() >= count; });
    }
}

bool PseudoTerminalPeer::send(const QByteArray& bytes) {
    if (master_ < 0) return false;
    // A write that takes only part of the bytes counts as a failure.
    return ::write(master_, bytes.constData(), size_t(bytes.size())) == bytes.size();
}

void PseudoTerminalPeer::vanish() {
    stopping_ = true;
    if (wake_[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] const auto written = ::write(wake_[1], &byte, 1);
    }
    if (reader_.joinable()) reader_.join();
    // The -1 keeps the destructor from closing these again; the wake pipe stays open until then.
    // Recorded arrivals remain readable.
    for (int* fd : {&master_, &ownSlave_}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}
