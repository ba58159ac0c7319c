#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

// The far end of a serial line, for tests that drive the real serial port: a pseudo-terminal whose device
// (devicePath(), /dev/pts/N) the program opens as its port. A reader thread records every byte that
// arrives with the moment it arrived, in milliseconds of the steady clock since the peer was made, so
// pauses between bytes can be measured while the program's own thread is busy or asleep.
//
//     PseudoTerminalPeer peer;
//     ... map peer.devicePath() as a COM port, open it, send ...
//     QVERIFY(peer.waitForBytes(2, 1000));
//     QCOMPARE(peer.bytes(), QByteArray("\x07\x03", 2));
//     peer.arrivals()[1].ms - peer.arrivals()[0].ms  // the pause between them
//
// vanish() drops the line as an unplugged device would; the port's next read or write fails.
class PseudoTerminalPeer {
public:
    struct Arrival {
        unsigned char byte;
        double ms;  // since the peer was made
    };

    PseudoTerminalPeer();
    ~PseudoTerminalPeer();
    PseudoTerminalPeer(const PseudoTerminalPeer&) = delete;
    PseudoTerminalPeer& operator=(const PseudoTerminalPeer&) = delete;

    // False when the machine gave no pseudo-terminal (the test should skip).
    bool isOpen() const { return master_ >= 0; }
    QString devicePath() const { return devicePath_; }

    QByteArray bytes() const;
    QList<Arrival> arrivals() const;
    void clear();
    // Milliseconds since the peer was made, on the clock the arrivals use.
    double now() const;

    // Waits (without handling events) until at least count bytes have arrived; false on timeout. The
    // reader wakes the waiter as each read arrives, so the wait ends with the byte, not at a poll.
    bool waitForBytes(int count, int timeoutMs) const;
    // Lets the calling thread's events run while waiting, for code under test that needs its event loop.
    bool waitForBytesProcessingEvents(int count, int timeoutMs) const;

    // Sends bytes to the program's side.
    bool send(const QByteArray& bytes);
    // The far end's own descriptor, for a writer in a process of its own (made by fork; an exec closes it).
    int farEnd() const { return master_; }
    // Closes the far end: the line is gone.
    void vanish();

private:
    void readLoop();

    int master_ = -1;
    int ownSlave_ = -1;  // keeps the line up while the program's side is closed
    int wake_[2] = {-1, -1};
    QString devicePath_;
    std::thread reader_;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    // Told under mutex_ each time bytes are added to arrivals_.
    mutable std::condition_variable arrived_;
    QList<Arrival> arrivals_;
    long long startNs_ = 0;
};
