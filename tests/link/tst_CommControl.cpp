// The serial port control on a real port: the device side of a pseudo-terminal.
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "CommControl.h"
#include "ControlError.h"
#include "ControlErrorNumber.h"
#include "PseudoTerminalPeer.h"
#include "TestRegistry.h"

namespace {}  // namespace

// Each test gets a new control, a new pseudo-terminal and a registry that maps port number 5 to
// it. What the control sends is read at the peer, and what the peer sends arrives at the control
// while the test lets events run.
class tst_CommControl : public QObject {
    Q_OBJECT

private:
    // The port is declared last so that it is also destroyed first, the same order cleanup() uses:
    // it goes before the terminal it may still have open.
    std::unique_ptr<TestRegistry> registry_;
    std::unique_ptr<PseudoTerminalPeer> peer_;
    std::unique_ptr<CommControl> port_;

    // The number has to be set before opening, since an open port refuses a new one. A failed
    // check returns from this helper only, and the calling test goes on.
    void openOnPeer() {
        port_->setCommPort(5);
        port_->setPortOpen(true);
        QVERIFY(port_->PortOpen());
    }

private slots:
    void init() {
        registry_ = std::make_unique<TestRegistry>();
        peer_ = std::make_unique<PseudoTerminalPeer>();
        if (!peer_->isOpen()) QSKIP("no pseudo-terminal on this machine");
        // The mapping must be in place before a test opens port 5; without it, opening fails with
        // InvalidPortNumber, as openingErrors() shows for port 6.
        registry_->mapPort(peer_->devicePath(), 5);
        port_ = std::make_unique<CommControl>();
    }
    void cleanup() {
        port_.reset();
        peer_.reset();
        registry_.reset();
    }

    void startsClosedWithTheDefaults() {
        QVERIFY(!port_->PortOpen());
        QCOMPARE(port_->CommPort(), 1);
        QCOMPARE(port_->Settings(), QStringLiteral("2400,n,8,2"));
        QCOMPARE(port_->Handshaking(), 0);
        QCOMPARE(port_->InputMode(), 0);
        QCOMPARE(port_->RThreshold(), 0);
    }

    void everythingThatNeedsTheLineFailsOnAClosedPort_data() {
        QTest::addColumn<std::function<void(CommControl&)>>("operation");
        using Op = std::function<void(CommControl&)>;
        // Each lambda is wrapped in Op because a data column accepts only its exact type, and a
        // bare lambda has a type of its own.
        QTest::newRow("Output text") << Op([](CommControl& p) { p.Output(QStringLiteral("a")); });
        QTest::newRow("Output bytes") << Op([](CommControl& p) { p.Output(QByteArray(1, '\0')); });
        QTest::newRow("Input") << Op([](CommControl& p) { p.Input(); });
        QTest::newRow("InBufferCount") << Op([](CommControl& p) { p.InBufferCount(); });
        QTest::newRow("clear InBufferCount") << Op([](CommControl& p) { p.setInBufferCount(0); });
        QTest::newRow("OutBufferCount") << Op([](CommControl& p) { p.OutBufferCount(); });
        QTest::newRow("CDHolding") << Op([](CommControl& p) { p.CDHolding(); });
        QTest::newRow("CTSHolding") << Op([](CommControl& p) { p.CTSHolding(); });
        QTest::newRow("DSRHolding") << Op([](CommControl& p) { p.DSRHolding(); });
    }
    void everythingThatNeedsTheLineFailsOnAClosedPort() {
        QFETCH(std::function<void(CommControl&)>, operation);
        // errorNumberOf() turns the raised error into its number, with 0 standing for no error, so
        // a call that quietly succeeds fails the comparison too.
        QCOMPARE(errorNumberOf([&] { operation(*port_); }), int(CommControl::PortNotOpen));
        // The same after the port was open once and closed.
        openOnPeer();
        port_->setPortOpen(false);
        QCOMPARE(errorNumberOf([&] { operation(*port_); }), int(CommControl::PortNotOpen));
        // The refused output calls must not have left anything for the line either, so the peer
        // waits briefly and must see no byte.
        QVERIFY(!peer_->waitForBytes(1, 30));
    }

    // The text is baud, parity letter, data bits and stop bits, exactly four fields. An accepted
    // text is stored in a normal form, without blanks and with the letter in lower case, so "
    // 115200 , o , 8 , 1 " reads back as "115200,o,8,1".
    void settingsTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored");  // empty: refused with 380
        QTest::newRow("default") << "2400,n,8,2"
                                 << "2400,n,8,2";
        QTest::newRow("upper-case parity") << "9600,E,7,1"
                                           << "9600,e,7,1";
        QTest::newRow("blanks") << " 115200 , o , 8 , 1 "
                                << "115200,o,8,1";
        QTest::newRow("one and a half") << "110,m,5,1.5"
                                        << "110,m,5,1.5";
        QTest::newRow("four data bits") << "300,s,4,2"
                                        << "300,s,4,2";
        QTest::newRow("no baud") << ",n,8,2"
                                 << "";
        QTest::newRow("zero baud") << "0,n,8,2"
                                   << "";
        QTest::newRow("parity word") << "2400,none,8,2"
                                     << "";
        QTest::newRow("nine data bits") << "2400,n,9,2"
                                        << "";
        QTest::newRow("three stop bits") << "2400,n,8,3"
                                         << "";
        QTest::newRow("three fields") << "2400,n,8"
                                      << "";
        QTest::newRow("five fields") << "2400,n,8,2,1"
                                     << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void settingsTexts() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        const int error = errorNumberOf([&] { port_->setSettings(text); });
        if (stored.isEmpty()) {
            QCOMPARE(error, int(CommControl::InvalidPropertyValue));
            // A refused text changes nothing: the new control still has its default settings, with
            // no field taken over from the bad text.
            QCOMPARE(port_->Settings(), QStringLiteral("2400,n,8,2"));
        } else {
            QCOMPARE(error, 0);
            QCOMPARE(port_->Settings(), stored);
        }
    }

    // Works through the errors on one control in turn, which also shows that a failed attempt
    // leaves it usable: after port 6 cannot be opened, the same control opens port 5.
    void openingErrors() {
        port_->setCommPort(6);  // nothing mapped
        QCOMPARE(errorNumberOf([&] { port_->setPortOpen(true); }), int(CommControl::InvalidPortNumber));
        // Number 0 is refused as it is set, while 6 was accepted and failed only on opening. The
        // property therefore still reads 6 afterwards.
        QCOMPARE(errorNumberOf([&] { port_->setCommPort(0); }), int(CommControl::InvalidPortNumber));
        QCOMPARE(port_->CommPort(), 6);
        openOnPeer();
        QCOMPARE(errorNumberOf([&] { port_->setPortOpen(true); }), int(CommControl::PortAlreadyOpen));
        QCOMPARE(errorNumberOf([&] { port_->setCommPort(2); }), int(CommControl::PortAlreadyOpen));
        // A second control cannot take a port that is in use.
        CommControl other;
        other.setCommPort(5);
        // Setting the number on the second control succeeds, because it is not open itself; the
        // clash comes out only when it tries to open the device.
        QCOMPARE(errorNumberOf([&] { other.setPortOpen(true); }), int(CommControl::HardwareNotAvailable));
        QVERIFY(!other.PortOpen());
    }

    void theSystemConsoleIsNoPort() {
        QVERIFY(!CommControl::isSystemConsole(peer_->devicePath()));
        QFile active(QStringLiteral("/sys/class/tty/console/active"));
        if (!active.open(QIODevice::ReadOnly)) QSKIP("this machine does not name its console");
        // The kernel lists its consoles on one line and the last one is what /dev/console stands
        // for, so "tty0 ttyS0" gives "ttyS0". simplified() removes the newline at the end, which
        // would otherwise become part of the name.
        const QString console = QString::fromLocal8Bit(active.readAll()).simplified().section(u' ', -1);
        const QString device = QStringLiteral("/dev/") + console;
        if (!QFileInfo::exists(device)) QSKIP("the console has no device file here");
        QVERIFY(CommControl::isSystemConsole(device));
        // Nor under another name.
        QTemporaryDir dir;
        const QString link = dir.filePath(QStringLiteral("ttyUSB9"));
        // The link has a name like that of an ordinary serial adapter, so a check that compared
        // names without following links would miss the console.
        QVERIFY(QFile::link(device, link));
        QVERIFY(CommControl::isSystemConsole(link));
    }

    void outputPutsExactlyTheBytesOnTheLine() {
        openOnPeer();
        QByteArray all;
        // All 256 values are sent because a terminal line can treat some of them specially, such
        // as newline, carriage return and the flow control characters. Getting them back unchanged
        // shows that none is translated or swallowed.
        for (int value = 0; value < 256; ++value) all.append(char(value));
        port_->Output(all);
        QVERIFY(peer_->waitForBytes(256, 2000));
        QCOMPARE(peer_->bytes(), all);
        // The first 256 bytes have to go, or they would satisfy the next wait at once and spoil
        // the comparison.
        peer_->clear();
        // Text goes out as one byte per character: code 255 becomes the byte 0xFF and 0x20AC is
        // replaced by '?', so two characters give exactly two bytes.
        port_->Output(QString(QChar(255)) + QChar(0x20AC));  // a code above 255 has no byte
        QVERIFY(peer_->waitForBytes(2, 2000));
        QCOMPARE(peer_->bytes(), QByteArray("\xff?"));
    }

    void modemLinesTheDeviceLacksAreNotFatal() {
        openOnPeer();
        port_->setDTREnable(true);
        port_->setRTSEnable(true);
        port_->setBreak(true);
        port_->setBreak(false);
        // With this handshaking the output could wait for CTS, which reads as off here. The two
        // bytes sent below must arrive all the same.
        port_->setHandshaking(CommControl::RtsCtsXOnXOff);
        // The property keeps the value it was given even though the device has no such line to
        // raise.
        QVERIFY(port_->DTREnable());
        QVERIFY(!port_->CTSHolding());
        QVERIFY(!port_->CDHolding());
        QVERIFY(port_->PortOpen());
        port_->Output(QByteArray("\x21\x05", 2));
        QVERIFY(peer_->waitForBytes(2, 2000));
        QCOMPARE(peer_->bytes(), QByteArray("\x21\x05", 2));
    }

    void settingsOnAnOpenPortTakeEffectOrAreRefused() {
        openOnPeer();
        port_->setSettings(QStringLiteral("9600,m,8,1"));
        QCOMPARE(port_->Settings(), QStringLiteral("9600,m,8,1"));
        QVERIFY(port_->PortOpen());
        // A pseudo-terminal carries only eight-bit frames.
        QCOMPARE(errorNumberOf([&] { port_->setSettings(QStringLiteral("9600,m,7,1")); }),
                 int(CommControl::CommStateRefused));
        // After the refusal the control still reports the settings accepted last, not the refused
        // ones, and the port stays open and can send.
        QCOMPARE(port_->Settings(), QStringLiteral("9600,m,8,1"));
        QVERIFY(port_->PortOpen());
        port_->Output(QByteArray(1, 'x'));
        QVERIFY(peer_->waitForBytes(1, 2000));
    }

    void receivingRaisesTheReceiveEventAtTheThreshold() {
        openOnPeer();
        QSignalSpy events(port_.get(), &CommControl::OnComm);
        peer_->send("ab");
        QVERIFY(QTest::qWaitFor([&] { return port_->InBufferCount() == 2; }));
        QCOMPARE(events.size(), 0);  // threshold 0: no receive events
        // Setting the count to 0 throws away the two bytes received so far. Otherwise they would
        // count towards the threshold of 3 and the event would come too early.
        port_->setInBufferCount(0);
        QCOMPARE(port_->InBufferCount(), 0);

        port_->setRThreshold(3);
        peer_->send("AB");
        // Waiting for both bytes first makes the next check meaningful: the event is missing
        // because 2 is below 3, not because nothing has arrived yet.
        QVERIFY(QTest::qWaitFor([&] { return port_->InBufferCount() == 2; }));
        QCOMPARE(events.size(), 0);
        peer_->send("C");
        QVERIFY(QTest::qWaitFor([&] { return events.size() > 0; }));
        QCOMPARE(port_->CommEvent(), int(CommControl::EvReceive));
        // A length of 2 takes the two oldest bytes and leaves the third; a length of 0 takes
        // everything there is. Reading an empty buffer returns an empty array and raises no error.
        port_->setInputLen(2);
        QCOMPARE(port_->Input(), QByteArray("AB"));
        port_->setInputLen(0);
        QCOMPARE(port_->Input(), QByteArray("C"));
        QCOMPARE(port_->Input(), QByteArray());
    }

    // A command station that talks without end: the port keeps only the newest bytes, in the order they
    // came, and the far end is never held up.
    void aFloodOfReceivedBytesKeepsOnlyTheNewest() {
        openOnPeer();
        // Four MiB, far more than the port keeps. The fixed seed gives the same bytes on each run,
        // and random content makes a lost, repeated or swapped stretch show, which a short
        // repeating pattern could hide.
        QByteArray flood(4 << 20, Qt::Uninitialized);
        QRandomGenerator random(15);
        random.fillRange(reinterpret_cast<quint32*>(flood.data()), flood.size() / 4);
        std::atomic<bool> sent = false, sentWhole = true;
        // The sender needs its own thread: a write blocks once the line is full, and it is this
        // thread that has to run the events which empty it.
        std::thread sender([&] {
            // The data goes out in 64 pieces of 65536 bytes. A piece that fails is remembered in
            // sentWhole, and sent is set last, so the loop below ends only after the final piece.
            for (qsizetype at = 0; at < flood.size(); at += 65536)
                if (!peer_->send(flood.mid(at, 65536))) sentWhole = false;
            sent = true;
        });
        int largest = 0;
        QDeadlineTimer deadline(60000);
        while (!sent && !deadline.hasExpired()) {
            // Events as fast as the bytes come, as the program's waits let them run.
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            largest = std::max(largest, port_->InBufferCount());
        }
        // The join comes before the checks because each of them may return from the test, and
        // destroying a std::thread that is still joinable ends the program.
        sender.join();
        QVERIFY(sent);
        QVERIFY(sentWhole);
        QVERIFY2(largest <= CommControl::kInBufferSize, qPrintable(QString::number(largest)));

        // What is left is the end of the flood, whole: the newest bytes kept, then the last ones still on
        // their way.
        QByteArray kept;
        // Input() empties the buffer on each round and the pieces are collected until the last 16
        // bytes of the flood are at the end; some may still have been on the line when the sender
        // finished.
        QVERIFY(QTest::qWaitFor([&] {
            kept += port_->Input();
            return kept.endsWith(flood.right(16));
        }));
        // At least one full buffer must be left, since the port was full when the flood ended. Two
        // or more would mean that it had held on to more than the newest bytes.
        QVERIFY2(kept.size() >= CommControl::kInBufferSize && kept.size() < 2 * CommControl::kInBufferSize,
                 qPrintable(QString::number(kept.size())));
        // Comparing with the tail of the same length proves that there is no gap and no wrong
        // order anywhere in what was kept.
        QVERIFY(kept == flood.right(kept.size()));
    }

    // The end-of-file character is told as it arrives; bytes dropped because nobody read them are told
    // once, and again only after someone has read.
    void theEndOfFileCharacterAndAnOverflowAreTold() {
        openOnPeer();
        QList<int> events;
        // CommEvent() is read inside the handler because it tells the current event only; reading
        // it later would miss those in between.
        connect(port_.get(), &CommControl::OnComm, this, [&] { events.append(port_->CommEvent()); });
        peer_->send(QByteArray("ab\x1a", 3));
        QVERIFY(QTest::qWaitFor([&] { return events.contains(CommDevice::EvEOF); }));
        QCOMPARE(events.count(CommDevice::EvEOF), 1);
        // 4096 bytes more than the buffer holds, so bytes must be dropped when nobody reads.
        const QByteArray lots(CommControl::kInBufferSize + 4096, 'x');
        // The far end writes from a thread of its own: the line holds less than it sends.
        const auto flood = [&] {
            std::atomic<bool> sent = false;
            std::thread far([&] {
                peer_->send(lots);
                sent = true;
            });
            const bool whole = QTest::qWaitFor([&] { return sent.load(); }, 10000);
            // The thread is joined before the result is checked, because a failed QVERIFY returns
            // from the lambda and the thread must not be destroyed while joinable.
            far.join();
            QVERIFY(whole);
            // The sender being done does not mean that all has arrived, so the buffer has to be
            // seen full before the events are counted.
            QVERIFY(QTest::qWaitFor([&] { return port_->InBufferCount() == CommControl::kInBufferSize; }));
        };
        flood();
        QCOMPARE(events.count(CommDevice::EvRxOver), 1);
        // Nobody has read since the first overflow, so this one is dropped without another event.
        // The Input() that follows makes the next overflow count again, which takes the number
        // from 1 to 2.
        flood();
        QCOMPARE(events.count(CommDevice::EvRxOver), 1);
        port_->Input();
        flood();
        QCOMPARE(events.count(CommDevice::EvRxOver), 2);
        QCOMPARE(events.count(CommDevice::EvEOF), 1);
    }

    // A reader keeps every byte: the far end is held back while they pile up, and what is read is all
    // that was sent, in order.
    void aReaderLosesNothing() {
        openOnPeer();
        // Switches from dropping the oldest bytes to holding the sender back, the opposite of what
        // the flood test checks.
        port_->setKeepReceived(true);
        QList<int> events;
        connect(port_.get(), &CommControl::OnComm, this, [&] { events.append(port_->CommEvent()); });
        QByteArray sent(4 * CommControl::kInBufferSize, Qt::Uninitialized);
        // The letters A to W repeat every 23 bytes, a length that shares no factor with the usual
        // block sizes. A lost block of 4096 bytes would shift the letters by 4096 % 23 = 2 and
        // show in the comparison.
        for (qsizetype i = 0; i < sent.size(); ++i) sent[i] = char('A' + i % 23);
        std::atomic<bool> done = false;
        // This write cannot finish until the loop below reads, since the data is four times what
        // the port holds; sent on the test's own thread it would wait forever.
        std::thread far([&] {
            peer_->send(sent);
            done = true;
        });
        // Nobody reads for a while: the port holds at most its buffer, the rest waits on the line.
        QVERIFY(QTest::qWaitFor([&] { return port_->InBufferCount() >= CommControl::kInBufferSize; }, 10000));
        QVERIFY(port_->InBufferCount() <= CommControl::kInBufferSize);
        QByteArray read;
        QDeadlineTimer deadline(30000);
        // Each read makes room, and the events handled in the next round bring in more. The
        // deadline ends the loop if bytes are missing, so the size check below can report it.
        while (read.size() < sent.size() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            read += port_->Input();
        }
        far.join();
        QVERIFY(done);
        QCOMPARE(read.size(), sent.size());
        QVERIFY(read == sent);
        QVERIFY(!events.contains(CommDevice::EvRxOver));
    }

    // The kernel's counters of a real serial device tell the events a pseudo-terminal never has.
    void countersTellTheLineEvents() {
        using Counters = CommControl::LineCounters;
        Counters before;
        Counters now = before;
        QCOMPARE(CommControl::counterEvents(before, now), QList<int>{});
        // The events come out in an order of their own, CTS first, and not in the order the fields
        // are set here. A full driver buffer counts as EvRxOver, a hardware overrun as EvOverrun.
        now.ring = 1;
        now.breaks = 2;
        now.frame = 1;
        now.overrun = 1;
        now.bufferOverrun = 1;
        now.parity = 1;
        // The line is back where it was, so comparing its state would show nothing; only the
        // counter tells. A rise by 2 still gives a single event, as it does for the breaks above.
        now.cts = 2;  // up and down again between two looks
        // The list is in parentheses because the preprocessor would otherwise split it at its
        // commas into several macro arguments.
        QCOMPARE(CommControl::counterEvents(before, now),
                 (QList<int>{CommDevice::EvCTS, CommDevice::EvRing, CommDevice::EvBreak, CommDevice::EvFrame,
                             CommDevice::EvOverrun, CommDevice::EvRxOver, CommDevice::EvRxParity}));
        // A line change the lines' states told already is not told twice.
        now = before;
        now.cd = 1;
        now.dsr = 1;
        // The third argument names the events already raised, so of the two changes only DSR is
        // left.
        QCOMPARE(CommControl::counterEvents(before, now, {CommDevice::EvCD}), QList<int>{CommDevice::EvDSR});
    }

    void aVanishedDeviceLeavesThePortClosed() {
        openOnPeer();
        QSignalSpy lost(port_.get(), &CommControl::PortLost);
        peer_->vanish();
        // The loss is noticed while events run. The port is closed by then, and the failed write
        // further down must not signal the loss a second time.
        QVERIFY(QTest::qWaitFor([&] { return lost.size() == 1; }));
        QVERIFY(!port_->PortOpen());
        QCOMPARE(errorNumberOf([&] { port_->Output(QByteArray(1, 'a')); }), int(CommControl::PortNotOpen));
        QCOMPARE(lost.size(), 1);
    }

    void aWriteToAVanishedDeviceFailsAsClosed() {
        openOnPeer();
        QSignalSpy lost(port_.get(), &CommControl::PortLost);
        peer_->vanish();  // and no events handled before the write
        // Here the write itself is the first to meet the missing device. It has to close the port,
        // signal the loss and raise the same error as on a closed port, all within the call, since
        // no events run before the checks.
        QCOMPARE(errorNumberOf([&] { port_->Output(QByteArray(1, 'a')); }), int(CommControl::PortNotOpen));
        QVERIFY(!port_->PortOpen());
        QCOMPARE(lost.size(), 1);
    }
};

// Provides the application object whose event loop the waits in these tests run; bytes received
// and a lost device are noticed through it.
QTEST_MAIN(tst_CommControl)
#include "tst_CommControl.moc"
