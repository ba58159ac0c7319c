// The command station link without any window: its byte path, the port's life and the settings it keeps,
// on a fake port for the decisions and on a pseudo-terminal for what reaches a real line.
#include <sys/stat.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QThread>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "CommControl.h"
#include "CommDevice.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "EndProgram.h"
#include "FakeCommDevice.h"
#include "Globals.h"
#include "MessageBox.h"
#include "PseudoTerminalPeer.h"
#include "Pump.h"
#include "RecordingMessageBox.h"
#include "RegistryStore.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "VirtualClock.h"

namespace {

// The pacer hands its commands to the link's writer thread for as long as this lives.
struct WriterInstalled {
    explicit WriterInstalled(CommandStationLink& link) {
        CommandPacer::current().reset();
        previous = CommandPacer::current().setWriter(&link.writer());
    }
    ~WriterInstalled() {
        CommandPacer::current().reset();
        CommandPacer::current().setWriter(previous);
    }
    ByteWriter* previous;
};

const QString kSetupKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);
const QString kNotOpenTitle = QStringLiteral("Velquin Intelligence - Communication Port is NOT Open");
const QString kNotOpenPrompt = QStringLiteral(
    "Communication Port Is Not Open. Please Open The Port to Connect to the\r\n"
    "Interface before activating digital devices.\r\n\r\n"
    " Use: 'Communication Setup' Menu for Port Setup!");

}  // namespace

class tst_CommandStationLink : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<TestRegistry> registry_;
    std::unique_ptr<RecordingMessageBox> boxes_;
    std::shared_ptr<FakeLine> line_;
    std::unique_ptr<CommandStationLink> link_;

    // A link on a fake port.
    CommandStationLink& fakeLink() {
        link_->setPortFactory(FakeCommDevice::factory(line_));
        return *link_;
    }

    // A link on the real port, with the peer as COM3, the port the registry names.
    CommandStationLink& linkOnPeer(PseudoTerminalPeer& peer) {
        registry_->mapPort(peer.devicePath(), 3);
        RegistryStore().setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("3"));
        return *link_;
    }

    void openOnPeer(CommandStationLink& link, PseudoTerminalPeer& peer) {
        link.ensureLoaded();
        QVERIFY(link.OpenPort(0));
        QVERIFY(link.port(0).PortOpen());
        QVERIFY(peer.waitForBytes(1, 2000));  // the power-off byte of every opening
        peer.clear();
    }

private slots:
    void init() {
        folder_ = std::make_unique<TestProgramFolder>();
        registry_ = std::make_unique<TestRegistry>();
        boxes_ = std::make_unique<RecordingMessageBox>();
        line_ = std::make_shared<FakeLine>();
        link_ = std::make_unique<CommandStationLink>();
        Globals::reset();
    }

    void cleanup() {
        link_.reset();
        line_.reset();
        boxes_.reset();
        registry_.reset();
        folder_.reset();
    }

    // ---- The byte path ----

    void closedPortBringsOneBoxPerByte_data() {
        QTest::addColumn<int>("operation");
        QTest::newRow("PowerOn") << 0;
        QTest::newRow("PowerOff") << 1;
        QTest::newRow("CommandSend") << 2;
    }
    void closedPortBringsOneBoxPerByte() {
        QFETCH(int, operation);
        CommandStationLink& link = fakeLink();
        if (operation == 0) link.PowerOn();
        if (operation == 1) link.PowerOff();
        if (operation == 2) link.CommandSend(7);
        QVERIFY(link.isLoaded());  // loaded for the byte
        QCOMPARE(boxes_->shown().size(), 1);
        const MessageBoxRequest& box = boxes_->last();
        QCOMPARE(box.title, kNotOpenTitle);
        QCOMPARE(box.prompt, kNotOpenPrompt);
        QCOMPARE(box.style & MsgBoxStyle::IconMask, int(MsgBoxStyle::Information));
        QCOMPARE(box.style & MsgBoxStyle::ButtonMask, int(MsgBoxStyle::OKOnly));
        QVERIFY(box.cursorFile.endsWith(QStringLiteral("AnimatedCursors/Comm.ani")));
        QCOMPARE(Globals::MsgResult, QStringLiteral("1"));
        QVERIFY(QApplication::topLevelWidgets().isEmpty());  // no window was needed
        QVERIFY(line_->written.isEmpty());
    }

    // A command on a closed port: each byte's box waits for the user's OK before the next byte is tried,
    // so the boxes come one at a time, in order, and the pause after each byte runs from the OK.
    void aClosedPortShowsOneBoxAtATime() {
        VirtualClock clock;
        CommandStationLink& link = fakeLink();
        CommandPacer& pacer = CommandPacer::current();
        pacer.reset();
        const CommandPacer::Sender previous =
            pacer.setSender([&link](int value) { link.CommandSend(value); });
        const qint64 start = clock.tickCount();
        int open = 0;
        int mostOpen = 0;
        QList<qint64> openedAt;
        boxes_->whileOpen([&](const MessageBoxRequest&) {
            mostOpen = std::max(mostOpen, ++open);
            openedAt.append(clock.tickCount() - start);
            Pump::pause(2000);  // the user takes two seconds to press OK
            --open;
        });
        pacer.send({{33, 300}, {5, 300}, {32, 300}});
        pacer.setSender(previous);
        QCOMPARE(mostOpen, 1);
        QCOMPARE(openedAt, (QList<qint64>{0, 2300, 4600}));
        QCOMPARE(clock.tickCount() - start, 6900);
        QVERIFY(line_->written.isEmpty());
    }

    void valuesThatAreNoByteAreRefused_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("open");
        QTest::newRow("-1 open") << -1 << true;
        QTest::newRow("256 open") << 256 << true;
        QTest::newRow("32767 open") << 32767 << true;
        QTest::newRow("256 closed") << 256 << false;
    }
    void valuesThatAreNoByteAreRefused() {
        QFETCH(int, value);
        QFETCH(bool, open);
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        if (open) QVERIFY(link.OpenPort(0));
        line_->written.clear();
        link.CommandSend(value);
        QVERIFY(line_->written.isEmpty());
        QVERIFY(boxes_->shown().isEmpty());
        QCOMPARE(link.port(0).PortOpen(), open);
    }

    // ---- Opening and closing ----

    void openingTellsAndThenSendsPowerOff() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QByteArray writtenWhenTold = "<not told>";
        connect(&link, &CommandStationLink::PortOpened, this, [&](int index) {
            QCOMPARE(index, 0);
            writtenWhenTold = line_->written;
        });
        QVERIFY(link.OpenPort(0));
        QCOMPARE(writtenWhenTold, QByteArray());  // the window shows the port open before the byte goes
        QCOMPARE(line_->written, QByteArray(1, char(97)));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void aPortThatCannotBeOpenedChangesNothing() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        line_->refuseOpen = true;
        QSignalSpy opened(&link, &CommandStationLink::PortOpened);
        QVERIFY(!link.OpenPort(0));
        QVERIFY(!link.port(0).PortOpen());
        QCOMPARE(opened.size(), 0);
        QVERIFY(line_->written.isEmpty());
        QVERIFY(boxes_->shown().isEmpty());
    }

    void thePortClosedByAnyRoadIsTold() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QSignalSpy closed(&link, &CommandStationLink::PortClosed);
        QVERIFY(link.OpenPort(0));
        QVERIFY(link.ClosePort(0));
        QCOMPARE(closed.size(), 1);
        QVERIFY(link.OpenPort(0));
        line_->device->vanish();
        QCOMPARE(closed.size(), 2);
        QVERIFY(!link.port(0).PortOpen());
    }

    void anOpenPortIsOpenAgainAfterAChange() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QVERIFY(link.OpenPort(0));
        QSignalSpy closed(&link, &CommandStationLink::PortClosed);
        QVERIFY(link.ApplySettings(0, QStringLiteral("9600,n,8,2"), QStringLiteral("4")));
        QVERIFY(link.SetHandshaking(0, 1));
        QVERIFY(link.SetInputMode(0, 1));
        QVERIFY(link.SetRThreshold(0, 2));
        QVERIFY(link.port(0).PortOpen());
        QCOMPARE(line_->openings, 5);  // closed around each change and opened again
        QCOMPARE(link.port(0).Settings(), QStringLiteral("9600,n,8,2"));
        QCOMPARE(link.port(0).CommPort(), 4);
        QCOMPARE(closed.size(), 0);
    }

    void aChangeThatFailsOnAnOpenPortLeavesItClosedAndSaysSo() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QVERIFY(link.OpenPort(0));
        QSignalSpy closed(&link, &CommandStationLink::PortClosed);
        QVERIFY(!link.ApplySettings(0, QStringLiteral("fast please"), QStringLiteral("1")));
        QVERIFY(!link.port(0).PortOpen());
        QCOMPARE(closed.size(), 1);
        // On a closed port a failed change closes nothing and says nothing.
        QVERIFY(!link.ApplySettings(0, QStringLiteral("fast please"), QStringLiteral("1")));
        QCOMPARE(closed.size(), 1);
        QVERIFY(boxes_->shown().isEmpty());
    }

    void releasingInTheMiddleOfAChangeEndsIt() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QVERIFY(link.OpenPort(0));
        line_->written.clear();
        // The change lets pending events run between closing and reopening the port; one of them
        // releases the link.
        QMetaObject::invokeMethod(
            this, [&link] { link.release(); }, Qt::QueuedConnection);
        QVERIFY(!link.ApplySettings(0, QStringLiteral("9600,n,8,2"), QStringLiteral("1")));
        QVERIFY(!link.isLoaded());
        QCOMPARE(line_->openings, 1);
        link.CommandSend(9);  // loads again, port closed
        QCOMPARE(boxes_->shown().size(), 1);
        QVERIFY(!link.port(0).PortOpen());
        QVERIFY(line_->written.isEmpty());
    }

    void releaseClosesWithoutAByteAndTheNextUseReadsTheSettingsBack() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QVERIFY(link.OpenPort(0));
        line_->written.clear();
        QVERIFY(link.SetHandshaking(0, 2));
        link.release();
        QVERIFY(!link.isLoaded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!line_->device);  // the port went with it
        QVERIFY(line_->written.isEmpty());
        QCOMPARE(link.SendBuffer, QString(QChar(97)));  // the byte path's text is kept

        RegistryStore().setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("9600,e,7,1"));
        link.CommandSend(3);
        QCOMPARE(boxes_->shown().size(), 1);  // loaded again with the port closed
        QCOMPARE(link.port(0).Settings(), QStringLiteral("9600,e,7,1"));
        QCOMPARE(link.port(0).Handshaking(), 0);  // what is not stored is the port's own again
    }

    // ---- Settings and the registry store ----

    void firstRunStoresThePortsOwnSettings() {
        fakeLink().ensureLoaded();
        QCOMPARE(RegistryStore().stringValue(kSetupKey, QStringLiteral("ASettings")),
                 QStringLiteral("2400,n,8,2"));
        QCOMPARE(RegistryStore().stringValue(kSetupKey, QStringLiteral("APort")), QStringLiteral("1"));
        QVERIFY(registry_->read().contains("\"ASettings\"=\"2400,n,8,2\"\n"));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void storedSettingsThePortRefusesAreReported() {
        RegistryStore store;
        store.setString(kSetupKey, QStringLiteral("ASettings"), QStringLiteral("fast please"));
        store.setString(kSetupKey, QStringLiteral("APort"), QStringLiteral("7"));
        link_->ensureLoaded();  // the real port
        QCOMPARE(boxes_->prompts(),
                 QStringList{"380 Invalid property value\r Error Generated By CommControl"});
        QCOMPARE(boxes_->last().title, QStringLiteral("System Error Trap !"));
        // The rest of the check is skipped: the port number stays unread.
        QCOMPARE(link_->port(0).CommPort(), 1);
        QCOMPARE(link_->port(0).Settings(), QStringLiteral("2400,n,8,2"));
    }

    // A registry file the store refuses (a pipe, a device, a line it cannot read) is named in the box,
    // with why, and stays as it is.
    void refusedRegistryFileIsNamed_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("pipe") << "pipe";
        QTest::newRow("device") << "device";
        QTest::newRow("damaged line") << "damaged";
    }
    void refusedRegistryFileIsNamed() {
        QFETCH(QString, kind);
        const QString path = registry_->path();
        QFile::remove(path);
        const QByteArray damaged = "[" + kSetupKey.toUtf8() +
                                   "]\n\"ASettings\"=\"9600,n,8,2\"\n\"APort\"=\"1\"\ngarbage\n"
                                   "[Hardware\\Devicemap\\SerialComm]\n";
        if (kind == u"pipe")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == u"device")
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            registry_->write(damaged);
        fakeLink().ensureLoaded();
        if (kind == u"damaged") {
            QVERIFY(boxes_->shown().isEmpty());  // what it holds is read
            QCOMPARE(link_->port(0).Settings(), QStringLiteral("9600,n,8,2"));
            link_->UpdateSettings(0);
            QCOMPARE(registry_->read(), damaged);
        }
        QCOMPARE(boxes_->shown().size(), 1);
        const QString prompt = boxes_->prompts().first();
        QVERIFY2(prompt.startsWith(QStringLiteral("1001 Could Not ")) && prompt.contains(u'"' + path + u'"'),
                 qPrintable(prompt));
    }

    void portsAreListedInTextOrder() {
        for (int number : {2, 10, 1})
            registry_->mapPort(QStringLiteral("/nonexistent/tty%1").arg(number), number);
        QCOMPARE(link_->EnumeratePorts(), (QStringList{"1", "10", "2"}));
    }

    // ---- A real line ----

    void eachValueIsOneByteOnTheLine_data() {
        QTest::addColumn<int>("value");
        // Line feed, carriage return and the flow-control characters are the ones a line left in its
        // text settings would swallow or change.
        for (int value : {0, 10, 13, 17, 19, 96, 97, 127, 128, 255})
            QTest::newRow(qPrintable(QString::number(value))) << value;
    }
    void eachValueIsOneByteOnTheLine() {
        QFETCH(int, value);
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        link.CommandSend(value);
        // Handed to the line at once: the wait lets no events run, so a byte left for the event loop
        // would never arrive.
        QVERIFY(peer.waitForBytes(1, 2000));
        QCOMPARE(peer.bytes(), QByteArray(1, char(value)));
        QVERIFY(!peer.waitForBytes(2, 50));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void powerBytes() {
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        link.PowerOn();
        link.PowerOff();
        QVERIFY(peer.waitForBytes(2, 2000));
        QCOMPARE(peer.bytes(), QByteArray("\x60\x61", 2));
    }

    void theRouteEnginesBytesReachTheLineWithNoWindow() {
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        CommandPacer& pacer = CommandPacer::current();
        pacer.reset();
        const CommandPacer::Sender previous =
            pacer.setSender([&link](int value) { link.CommandSend(value); });
        pacer.send({{34, 300}, {5, 0}});
        pacer.setSender(previous);
        QVERIFY(peer.waitForBytes(2, 2000));
        QCOMPARE(peer.bytes(), QByteArray("\x22\x05", 2));
        const QList<PseudoTerminalPeer::Arrival> arrivals = peer.arrivals();
        const double gap = arrivals[1].ms - arrivals[0].ms;
        QVERIFY2(gap >= 290 && gap <= 400, qPrintable(QString::number(gap)));
        QVERIFY(boxes_->shown().isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The writer thread keeps the pauses while the interface thread is held up in the middle of one, and a
    // command a handler sends meanwhile waits for the whole running command.
    void theWritersBytesKeepTheirTimeWhileTheInterfaceIsBusy() {
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        WriterInstalled writer(link);
        double nestedReturned = -1;
        QTimer::singleShot(100, [&] {
            QThread::msleep(250);  // the interface thread does nothing else until 350 ms
            CommandPacer::current().send({{10, 100}, {11, 0}});
            nestedReturned = peer.now();
        });
        const double start = peer.now();
        CommandPacer::current().send({{33, 300}, {5, 300}, {32, 200}});
        const double returned = peer.now();
        QVERIFY(peer.waitForBytes(5, 2000));
        QCOMPARE(peer.bytes(), QByteArray("\x21\x05\x20\x0a\x0b", 5));
        const QList<PseudoTerminalPeer::Arrival> at = peer.arrivals();
        // Held to the interface thread, the second byte could not have left before 350 ms. The margins are
        // for the peer's reader, which notes arrivals late on a busy machine.
        const QList<double> expected = {300, 300, 200, 100};
        for (int i = 0; i < expected.size(); ++i) {
            const double gap = at[i + 1].ms - at[i].ms;
            QVERIFY2(gap >= expected[i] - 10 && gap < expected[i] + 45,
                     qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
        }
        // Each caller waited for its own last byte and the pause after it (the reader may note it late).
        QVERIFY2(nestedReturned >= at[4].ms - 10, qPrintable(QString::number(nestedReturned - at[4].ms)));
        QVERIFY(returned >= nestedReturned);
        QVERIFY(returned - start >= 900);
        QVERIFY(!CommandPacer::current().hasQueuedBytes());
        QCOMPARE(link.SendBuffer, QString(QChar(11)));
        QVERIFY(boxes_->shown().isEmpty());
    }

    // A command station that talks back without end holds nothing up: the writer's bytes go out in order
    // with their pauses while the far end floods the port, and the port keeps only the newest it received.
    void theWritersBytesKeepTheirTimeWhileTheFarEndFloodsThePort() {
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        WriterInstalled writer(link);
        std::atomic<bool> stop = false, stopped = false;
        std::atomic<qint64> flooded = 0;
        std::thread flood([&] {
            const QByteArray chunk(65536, '\x55');
            while (!stop && peer.send(chunk)) flooded += chunk.size();
            stopped = true;
        });
        CommandPacer::current().send({{33, 300}, {5, 300}, {32, 200}});
        stop = true;
        // The flood's last write may wait for the port to take its bytes.
        const bool floodEnded = QTest::qWaitFor([&] { return stopped.load(); }, 10000);
        flood.join();
        QVERIFY(floodEnded);

        QVERIFY(peer.waitForBytes(3, 2000));
        QCOMPARE(peer.bytes(), QByteArray("\x21\x05\x20", 3));
        const QList<PseudoTerminalPeer::Arrival> at = peer.arrivals();
        for (int i = 0; i < 2; ++i) {
            const double gap = at[i + 1].ms - at[i].ms;
            QVERIFY2(gap >= 290 && gap < 345, qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
        }
        QVERIFY2(flooded >= qint64(1) << 20, qPrintable(QString::number(flooded)));
        auto* port = qobject_cast<CommControl*>(&link.port(0));
        QVERIFY(port);
        QVERIFY(port->InBufferCount() <= CommControl::kInBufferSize);
        QVERIFY(boxes_->shown().isEmpty());
    }

    // On a closed port every byte comes back to the interface thread for its box: one box at a time, the
    // next byte only after the box is closed and the pause has passed. Closing the port under the writer
    // sends the rest the same way, not to the device that was closed.
    void theWritersBytesOnAClosedPortBringTheirBoxesOneByOne() {
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        WriterInstalled writer(link);
        QTimer::singleShot(50, [&] { QVERIFY(link.ClosePort(0)); });
        int open = 0;
        int mostOpen = 0;
        QList<qint64> shownAt;
        QElapsedTimer clock;
        clock.start();
        boxes_->whileOpen([&](const MessageBoxRequest&) {
            mostOpen = std::max(mostOpen, ++open);
            shownAt.append(clock.elapsed());
            QTest::qWait(150);  // the user reads the box; another byte would show its box inside this one
            --open;
        });
        CommandPacer::current().send({{33, 100}, {5, 100}, {32, 0}});
        QCOMPARE(peer.bytes(), QByteArray("\x21", 1));
        QCOMPARE(boxes_->shown().size(), 2);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
        QCOMPARE(mostOpen, 1);
        QVERIFY2(shownAt[1] - shownAt[0] >= 150 + 100, qPrintable(QString::number(shownAt[1] - shownAt[0])));
    }

    // A reset (the program ending, a fresh start) lets a caller that waits for dropped bytes go at once.
    void resettingThePacerDropsTheWritersBytes() {
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        WriterInstalled writer(link);
        QTimer::singleShot(50, [] { CommandPacer::current().reset(); });
        QElapsedTimer elapsed;
        elapsed.start();
        CommandPacer::current().send({{33, 5000}, {5, 0}});
        QVERIFY2(elapsed.elapsed() < 2000, qPrintable(QString::number(elapsed.elapsed())));
        QVERIFY(!peer.waitForBytes(2, 300));
        QCOMPARE(peer.bytes(), QByteArray("\x21", 1));
        // The line starts afresh: the next command goes at once.
        peer.clear();
        CommandPacer::current().send({{7, 0}});
        QVERIFY(peer.waitForBytes(1, 2000));
        QCOMPARE(peer.bytes(), QByteArray("\x07", 1));
    }

    void endingTheProgramClosesThePortWithoutAByte() {
        PseudoTerminalPeer peer;
        if (!peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        CommandStationLink& link = linkOnPeer(peer);
        openOnPeer(link, peer);
        int endedWith = -1;
        EndProgram::setTerminator([&](int code) { endedWith = code; });
        endProgram();
        EndProgram::setTerminator({});
        QCOMPARE(endedWith, 0);
        QVERIFY(!link.port(0).PortOpen());
        QVERIFY(!peer.waitForBytes(1, 50));
    }
};

QTEST_MAIN(tst_CommandStationLink)
#include "tst_CommandStationLink.moc"
