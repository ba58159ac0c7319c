// The command station link without any window: its byte path, the port's life and the settings it keeps,
// on a fake port for the decisions and on a pseudo-terminal for what reaches a real line.
#include <sys/stat.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "CommControl.h"
#include "CommDevice.h"
#include "CommandPacer.h"
#include "CommandStationLink.h"
#include "FakeCommDevice.h"
#include "Globals.h"
#include "LinkOnPeer.h"
#include "MessageBox.h"
#include "PseudoTerminalPeer.h"
#include "Pump.h"
#include "RecordingMessageBox.h"
#include "RegistryStore.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "VirtualClock.h"

namespace {

const QString kSetupKey = QString::fromLatin1(RegistryStore::kComPortSetupKey);
const QString kNotOpenTitle = QStringLiteral("Velquin Intelligence - Communication Port is NOT Open");

// Runs action once, on the interface thread, as soon as the first byte is on the line; poll, kept by the
// caller, looks every millisecond until then.
void onFirstByte(QTimer& poll, LinkOnPeer& line, std::function<void()> action) {
    QObject::connect(&poll, &QTimer::timeout, [&poll, &line, action = std::move(action)] {
        if (line.peer.bytes().isEmpty()) return;
        poll.stop();
        action();
    });
    poll.start(1);
}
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
        QTRY_COMPARE(boxes_->shown().size(), 1);
        QVERIFY(link.isLoaded());  // loaded for the byte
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
        CommandStationLink& link = fakeLink();
        PacerOnWriter writer(link);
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
        QCOMPARE(boxes_->shown().size(), 3);
        QCOMPARE(mostOpen, 1);
        for (int i = 1; i < shownAt.size(); ++i)
            QVERIFY2(shownAt[i] - shownAt[i - 1] >= 150 + 100,
                     qPrintable(QString::number(shownAt[i] - shownAt[i - 1])));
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
        if (open) {
            QVERIFY(link.OpenPort(0));
            QTRY_COMPARE(line_->written, QByteArray(1, char(97)));
            QTRY_VERIFY(!link.writer().hasQueuedBytes());
        }
        line_->written.clear();
        link.CommandSend(value);
        QVERIFY(!link.writer().hasQueuedBytes());  // refused before it could go anywhere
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
        QTRY_COMPARE(line_->written, QByteArray(1, char(97)));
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
        QSignalSpy lost(&link, &CommandStationLink::PortLost);
        QVERIFY(link.OpenPort(0));
        QVERIFY(link.ClosePort(0));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(lost.size(), 0);
        QVERIFY(link.OpenPort(0));
        line_->device->vanish();
        QCOMPARE(closed.size(), 2);
        QCOMPARE(lost.size(), 1);  // only a device that went away is a lost port
        QVERIFY(!link.port(0).PortOpen());
    }

    // The device gone under a byte: that byte is lost with the port, which says so through PortLost, not
    // as a port that was never opened; the next byte finds the port closed and brings its box.
    void aByteThatFindsThePortGoneBringsNoBox() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QVERIFY(link.OpenPort(0));
        QTRY_COMPARE(line_->written, QByteArray(1, char(97)));
        QSignalSpy lost(&link, &CommandStationLink::PortLost);
        line_->vanishOnWrite = true;
        link.CommandSend(5);
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(!link.port(0).PortOpen());
        link.CommandSend(6);
        QTRY_COMPARE(boxes_->shown().size(), 1);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
        QCOMPARE(lost.size(), 1);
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
        // The opening's power-off byte is out before the change closes the port; otherwise it would find
        // the port closed and bring its box.
        QTRY_COMPARE(line_->written, QByteArray(1, char(97)));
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
        QTRY_COMPARE(line_->written, QByteArray(1, char(97)));
        line_->written.clear();
        // The change lets pending events run between closing and reopening the port; one of them
        // releases the link.
        QMetaObject::invokeMethod(
            this, [&link] { link.release(); }, Qt::QueuedConnection);
        QVERIFY(!link.ApplySettings(0, QStringLiteral("9600,n,8,2"), QStringLiteral("1")));
        QVERIFY(!link.isLoaded());
        QCOMPARE(line_->openings, 1);
        link.CommandSend(9);  // loads again, port closed
        QTRY_COMPARE(boxes_->shown().size(), 1);
        QVERIFY(!link.port(0).PortOpen());
        QVERIFY(line_->written.isEmpty());
    }

    void releaseClosesWithoutAByteAndTheNextUseReadsTheSettingsBack() {
        CommandStationLink& link = fakeLink();
        link.ensureLoaded();
        QVERIFY(link.OpenPort(0));
        QTRY_COMPARE(line_->written, QByteArray(1, char(97)));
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
        QTRY_COMPARE(boxes_->shown().size(), 1);  // loaded again with the port closed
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
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        line.link.CommandSend(value);
        // Written by the writer's own thread: the wait lets no events run, so a byte left for the event
        // loop would never arrive.
        QVERIFY(line.peer.waitForBytes(1, 5000));
        QCOMPARE(line.peer.bytes(), QByteArray(1, char(value)));
        QVERIFY(!line.peer.waitForBytes(2, 50));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void powerBytes() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        line.link.PowerOn();
        line.link.PowerOff();
        QVERIFY(line.peer.waitForBytes(2, 5000));
        QCOMPARE(line.peer.bytes(), QByteArray("\x60\x61", 2));
        QTRY_COMPARE(line.link.SendBuffer, QString(QChar(97)));
    }

    // One road: a byte the link sends for the setup window in the middle of a paced command waits for the
    // whole command, pauses included, instead of landing between its address and its solenoid byte.
    void aByteSentDuringACommandWaitsForTheWholeCommand() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        PacerOnWriter writer(line.link);
        // As soon as the command's first byte is on the line, the power button is pressed.
        QTimer poll;
        onFirstByte(poll, line, [&] { line.link.PowerOff(); });
        CommandPacer::current().send({{33, 300}, {5, 300}, {32, 0}});
        QVERIFY(line.peer.waitForBytes(4, 5000));
        QCOMPARE(line.peer.bytes(), QByteArray("\x21\x05\x20\x61", 4));
        QVERIFY(!line.peer.waitForBytes(5, 50));
        QVERIFY(boxes_->shown().isEmpty());
    }

    void theRouteEnginesBytesReachTheLineWithNoWindow() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        PacerOnWriter writer(line.link);
        CommandPacer::current().send({{34, 300}, {5, 0}});
        QVERIFY(line.peer.waitForBytes(2, 5000));
        QCOMPARE(line.peer.bytes(), QByteArray("\x22\x05", 2));
        // The pause is the point here: kept, neither skipped nor doubled. The margins are for the peer's
        // reader, which notes an arrival late on a busy machine.
        const QList<PseudoTerminalPeer::Arrival> arrivals = line.peer.arrivals();
        const double gap = arrivals[1].ms - arrivals[0].ms;
        QVERIFY2(gap >= 200 && gap < 550, qPrintable(QString::number(gap)));
        QVERIFY(boxes_->shown().isEmpty());
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    // The writer thread keeps the pauses while the interface thread is held up in the middle of one, and a
    // command a handler sends meanwhile waits for the whole running command.
    void theWritersBytesKeepTheirTimeWhileTheInterfaceIsBusy() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        PseudoTerminalPeer& peer = line.peer;
        PacerOnWriter writer(line.link);
        bool reachedWhileBusy = false;
        double nestedReturned = -1;
        QTimer::singleShot(100, [&] {
            // The interface thread handles no events until the command's last byte is on the line: held
            // to this thread, its second and third bytes could never leave.
            reachedWhileBusy = peer.waitForBytes(3, 20000);
            CommandPacer::current().send({{10, 300}, {11, 200}});
            nestedReturned = peer.now();
        });
        CommandPacer::current().send({{33, 300}, {5, 300}, {32, 200}});
        const double returned = peer.now();
        QVERIFY(reachedWhileBusy);
        QVERIFY(peer.waitForBytes(5, 5000));
        QCOMPARE(peer.bytes(), QByteArray("\x21\x05\x20\x0a\x0b", 5));
        const QList<PseudoTerminalPeer::Arrival> at = peer.arrivals();
        // The pauses are the point here: kept, neither skipped nor doubled. The margins are for the peer's
        // reader, which notes arrivals late on a busy machine (a late arrival shortens the gap after it).
        const QList<double> expected = {300, 300, 200, 300};
        for (int i = 0; i < expected.size(); ++i) {
            const double gap = at[i + 1].ms - at[i].ms;
            QVERIFY2(gap >= expected[i] - 100 && gap < expected[i] + 250,
                     qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
        }
        // Each caller waited for its own last byte and the pause after it: the nested one returned after
        // the pause that follows its last byte, the outer one after the nested one.
        QVERIFY2(nestedReturned >= at[4].ms + 200 - 150,
                 qPrintable(QString::number(nestedReturned - at[4].ms)));
        QVERIFY(returned >= nestedReturned);
        QVERIFY(!CommandPacer::current().hasQueuedBytes());
        QTRY_COMPARE(line.link.SendBuffer, QString(QChar(11)));
        QVERIFY(boxes_->shown().isEmpty());
    }

    // A command station that talks back without end holds nothing up: the writer's bytes go out in order
    // with their pauses while the far end floods the port, and the port keeps only the newest it received.
    void theWritersBytesKeepTheirTimeWhileTheFarEndFloodsThePort() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        PseudoTerminalPeer& peer = line.peer;
        PacerOnWriter writer(line.link);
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

        QVERIFY(peer.waitForBytes(3, 5000));
        QCOMPARE(peer.bytes(), QByteArray("\x21\x05\x20", 3));
        const QList<PseudoTerminalPeer::Arrival> at = peer.arrivals();
        for (int i = 0; i < 2; ++i) {
            const double gap = at[i + 1].ms - at[i].ms;
            QVERIFY2(gap >= 200 && gap < 550, qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
        }
        QVERIFY2(flooded >= qint64(1) << 20, qPrintable(QString::number(flooded)));
        auto* port = qobject_cast<CommControl*>(&line.link.port(0));
        QVERIFY(port);
        QVERIFY(port->InBufferCount() <= CommControl::kInBufferSize);
        QVERIFY(boxes_->shown().isEmpty());
    }

    // Closing the port under the writer sends the rest of the command to the interface thread for its
    // boxes, not to the device that was closed.
    void closingThePortUnderTheWriterBringsABoxPerByteLeft() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        PacerOnWriter writer(line.link);
        // Closed as soon as the first byte is on the line, well inside its pause.
        QTimer poll;
        onFirstByte(poll, line, [&] { QVERIFY(line.link.ClosePort(0)); });
        CommandPacer::current().send({{33, 1000}, {5, 100}, {32, 0}});
        QCOMPARE(line.peer.bytes(), QByteArray("\x21", 1));
        QCOMPARE(boxes_->shown().size(), 2);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
    }

    // A reset (the program ending, a fresh start) lets a caller that waits for dropped bytes go at once.
    void resettingThePacerDropsTheWritersBytes() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        PacerOnWriter writer(line.link);
        // Reset as soon as the first byte is on the line, well inside its minute-long pause.
        QTimer poll;
        onFirstByte(poll, line, [&] { CommandPacer::current().reset(); });
        constexpr double kPauseMs = 60000;
        CommandPacer::current().send({{33, int(kPauseMs)}, {5, 0}});
        const double returned = line.peer.now();
        QCOMPARE(line.peer.bytes(), QByteArray("\x21", 1));
        // Kept to its pause, the caller would only be back a minute after the byte; half of that is left
        // to a busy machine.
        const double waited = returned - line.peer.arrivals().first().ms;
        QVERIFY2(waited < kPauseMs / 2, qPrintable(QString::number(waited)));
        QVERIFY(!line.peer.waitForBytes(2, 300));
        // The line starts afresh: the next command goes at once.
        line.peer.clear();
        CommandPacer::current().send({{7, 0}});
        QVERIFY(line.peer.waitForBytes(1, 5000));
        QCOMPARE(line.peer.bytes(), QByteArray("\x07", 1));
    }

    // The program's ending lets go of the link this way: the real port closes without a byte.
    void releasingTheRealPortSendsNothing() {
        LinkOnPeer line(*registry_);
        if (!line.peer.isOpen()) QSKIP("no pseudo-terminal on this machine");
        QVERIFY(line.open());
        line.link.release();
        QVERIFY(!line.link.isLoaded());
        QVERIFY(!line.peer.waitForBytes(1, 50));
    }
};

QTEST_MAIN(tst_CommandStationLink)
#include "tst_CommandStationLink.moc"
