#include <QtTest>
#include <algorithm>

#include "CommandPacer.h"
#include "PacerRecorder.h"
#include "Pump.h"
#include "ScriptedByteWriter.h"
#include "Timer.h"
#include "VirtualClock.h"

namespace {

constexpr qint64 kNsPerMs = 1000000;
using Sent = PacerRecorder::Sent;

// A three-byte command with the command station's usual 300 ms after each byte.
const QList<CommandByte> turnout = {{33, 300}, {5, 300}, {32, 300}};

// Fires once, `afterMs` from now, and runs `action` inside whatever wait is going on then.
struct OneShot {
    Timer timer;
    OneShot(int afterMs, std::function<void()> action) : timer(nullptr, afterMs) {
        QObject::connect(&timer, &Timer::Tick, [this, action] {
            timer.setEnabled(false);
            action();
        });
        timer.setEnabled(true);
    }
};

}  // namespace

class tst_CommandPacer : public QObject {
    Q_OBJECT
private slots:
    void oneCommandKeepsItsPausesAndReturnsAfterTheLast() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        CommandPacer::current().send(turnout);
        QCOMPARE(line.sent(), (QList<Sent>{{33, start}, {5, start + 300}, {32, start + 600}}));
        QCOMPARE(clock.tickCount(), start + 900);
        QVERIFY(!CommandPacer::current().hasQueuedBytes());
    }

    void commandsInARowKeepThePauseBetweenThem() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        CommandPacer::current().send({{20, 300}, {12, 250}});
        CommandPacer::current().send({{74, 300}, {3, 0}});
        CommandPacer::current().send({{0, 0}});
        QCOMPARE(line.bytes(), (QList<int>{20, 12, 74, 3, 0}));
        QCOMPARE(line.gaps(start), (QList<qint64>{0, 300, 250, 300, 0}));
    }

    // A stop button, timer or learn-and-play sends while a command is in one of its pauses: its bytes wait
    // for the whole running command, the running command's bytes stay on time, and each caller returns only
    // once its own bytes are out.
    void aCommandSentDuringAnotherCommandsPauseWaitsForIt() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        qint64 nestedReturned = -1;
        OneShot handler(100, [&] {
            CommandPacer::current().send({{10, 300}, {11, 0}});
            nestedReturned = clock.tickCount();
        });
        CommandPacer::current().send(turnout);
        QCOMPARE(line.trace(start), QStringLiteral("33@0 5@300 32@600 10@900 11@1200"));
        QCOMPARE(nestedReturned - start, 1200);
        QCOMPARE(clock.tickCount() - start, 1200);
    }

    // Handlers inside handlers: each nested sender waits behind everything queued before it.
    void nestedSendersKeepTheirOrder() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        OneShot first(100, [&] { CommandPacer::current().send({{1, 100}, {2, 100}}); });
        OneShot second(350, [&] { CommandPacer::current().send({{3, 100}}); });
        CommandPacer::current().send(turnout);
        QCOMPARE(line.trace(start), QStringLiteral("33@0 5@300 32@600 1@900 2@1000 3@1100"));
    }

    // A wait that is not the pacer's own (a message box of another window, say) still lets the running
    // command's bytes go out, a timer tick late at most.
    void bytesGoOnDuringSomebodyElsesWait() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        OneShot handler(50, [] { Pump::pause(2000); });
        CommandPacer::current().send(turnout);
        QCOMPARE(line.bytes(), (QList<int>{33, 5, 32}));
        const QList<qint64> gaps = line.gaps(start);
        for (int i = 1; i < gaps.size(); ++i) {
            QVERIFY2(gaps[i] >= 300 && gaps[i] <= 300 + Timer::kShortestInterval,
                     qPrintable(line.trace(start)));
        }
    }

    // The link's port-closed box lets events run while one byte is being handed over. Until the user's OK
    // nothing more goes out: not the command's next byte (the fallback timer), not a byte a nested wait
    // would send, not a command a timer hands over meanwhile (that caller cannot wait under the box and
    // returns at once). Then the bytes follow in order, each with its pause.
    void nothingGoesOutWhileAByteIsBeingHandedOver() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        int inside = 0;
        int deepest = 0;
        qint64 nestedSendTook = -1;
        qint64 nestedWaitTook = -1;
        line.onSend([&](int value) {
            deepest = std::max(deepest, ++inside);
            if (value == 33) {
                OneShot timerSends(10, [&] {
                    const qint64 from = clock.tickCount();
                    CommandPacer::current().send({{97, 0}});
                    nestedSendTook = clock.tickCount() - from;
                });
                OneShot timerWaits(20, [&] {
                    const qint64 from = clock.tickCount();
                    CommandPacer::current().waitUntil(from + 500);
                    nestedWaitTook = clock.tickCount() - from;
                });
                Pump::pause(1000);  // the user reads the box for a second
            }
            --inside;
        });
        CommandPacer::current().send(turnout);
        CommandPacer::current().waitUntil(clock.tickCount() + 1000);
        QCOMPARE(line.trace(start), QStringLiteral("33@0 5@1300 32@1600 97@1900"));
        QCOMPARE(deepest, 1);
        QCOMPARE(nestedSendTook, 0);
        QCOMPARE(nestedWaitTook, 500);
        QVERIFY(!CommandPacer::current().hasQueuedBytes());
    }

    void waitsTimeThemselvesFromTheirOwnStart() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        qint64 innerTook = -1;
        OneShot handler(200, [&] {
            const qint64 innerStart = clock.tickCount();
            CommandPacer::current().waitUntil(innerStart + 500);
            innerTook = clock.tickCount() - innerStart;
        });
        CommandPacer::current().waitUntil(start + 300);
        QCOMPARE(innerTook, 500);
        QCOMPARE(clock.tickCount() - start, 700);  // the outer wait could not end while the inner ran
    }

    // A plain wait nested in a command's pause keeps the command's bytes on time.
    void aWaitInsideACommandsPauseSendsItsBytes() {
        VirtualClock clock;
        PacerRecorder line;
        const qint64 start = clock.tickCount();
        OneShot handler(100, [&] { CommandPacer::current().waitUntil(clock.tickCount() + 5000); });
        CommandPacer::current().send(turnout);
        QCOMPARE(line.trace(start), QStringLiteral("33@0 5@300 32@600"));
    }

    // Each test case brings its own clock: the line's timing does not carry over to the next one, and the
    // fallback timer ticks on the new clock.
    void aNewClockStartsTheLineAfresh() {
        PacerRecorder line;
        {
            VirtualClock first;
            first.advance(50000);
            CommandPacer::current().send({{1, 5000}});
        }
        VirtualClock second;
        const qint64 start = second.tickCount();
        OneShot handler(50, [] { Pump::pause(1000); });
        CommandPacer::current().send({{2, 300}, {3, 0}});
        QCOMPARE(line.sent().mid(1), (QList<Sent>{{2, start}, {3, start + 300}}));
    }

    void aResetReleasesTheWaitingCaller() {
        VirtualClock clock;
        PacerRecorder line;
        OneShot handler(100, [] { CommandPacer::current().reset(); });
        CommandPacer::current().send(turnout);
        QCOMPARE(line.bytes(), QList<int>{33});
        QVERIFY(!CommandPacer::current().hasQueuedBytes());
    }

    // With the writer on the machine's clock the engine's time is the line's timeline: each command is
    // handed over with its moment on it (the end of the pause before it, plus the engine's wait in between),
    // so the writer, not this thread's wake-up, times every gap.
    void withTheWriterEachCommandIsHandedOverWithItsMomentOnTheLine() {
        ScriptedByteWriter writer;
        writer.endsAfterNs = 40 * kNsPerMs;
        CommandPacer& pacer = CommandPacer::current();
        pacer.send({{20, 300}, {12, 250}});
        QCOMPARE(writer.handed().size(), 1);
        QCOMPARE(writer.handed()[0].dueNs, 0);  // nothing before it: out as soon as the line is free
        // A ramp's next command follows the momentum pause at once.
        pacer.send({{21, 300}, {12, 250}});
        QCOMPARE(writer.handed()[1].dueNs, *writer.endsAt(1));
        // A wait between two steps.
        const qint64 end = *writer.endsAt(2);
        pacer.waitOnTimeline(pacer.timelineNs() + 100 * kNsPerMs);
        pacer.send({{5, 300}, {12, 0}});
        QCOMPARE(writer.handed()[2].dueNs, end + 100 * kNsPerMs);
        QCOMPARE(writer.handed()[2].bytes, (QList<CommandByte>{{5, 300}, {12, 0}}));
    }

    // A stop between a command's hand-over and its first byte keeps the whole command off the line; once
    // its first byte is out, the command goes out whole.
    void aCommandIsTakenBackOnlyBeforeItsFirstByte() {
        ScriptedByteWriter writer;
        bool stop = false;
        writer.onQueue = [&](quint64) {
            writer.hold();
            QTimer::singleShot(0, [&] { stop = true; });
        };
        CommandPacer::current().send({{20, 300}, {12, 0}}, [&] { return stop; });
        QCOMPARE(writer.withdrawn(), QList<quint64>{1});

        stop = false;
        writer.onQueue = [&](quint64 id) {
            writer.hold();
            QTimer::singleShot(0, [&, id] {
                writer.begin(id);
                stop = true;
                QTimer::singleShot(0, [&, id] { writer.letOut(id); });
            });
        };
        CommandPacer::current().send({{21, 300}, {12, 0}}, [&] { return stop; });
        QCOMPARE(writer.asked(), (QList<quint64>{1, 2}));
        QCOMPARE(writer.withdrawn(), QList<quint64>{1});
        QVERIFY(writer.endsAt(2));
    }
};

QTEST_MAIN(tst_CommandPacer)
#include "tst_CommandPacer.moc"
