// The line writer's own timing, on a recording device: what the writer does after a byte is out must not
// move the next byte.
#include <QtTest>
#include <atomic>
#include <mutex>
#include <thread>

#include "CommandPacer.h"
#include "LineWriter.h"

class tst_LineWriter : public QObject {
    Q_OBJECT

private slots:
    // Telling the interface about a byte (a posted event that can wait on a lock or a page) happens during
    // the byte's pause, not before it starts.
    void aSlowNoticeOfAByteDoesNotLengthenItsPause() {
        std::mutex mutex;
        QList<qint64> outAt;
        QList<int> noticed;
        QObject context;
        LineWriter writer(
            [&](int) {
                std::lock_guard lock(mutex);
                outAt.append(LineWriter::monotonicNs());
                return true;
            },
            [&](int value) {
                // Shorter than the pause: counted from the notice's end, the pause would grow by it.
                std::this_thread::sleep_for(std::chrono::milliseconds(250));
                std::lock_guard lock(mutex);
                noticed.append(value);
            },
            [](int) { QFAIL("an open device takes every byte directly"); }, &context);

        const quint64 command = writer.queue({{33, 300}, {5, 300}, {32, 0}});
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(command), 10000);
        std::lock_guard lock(mutex);
        QCOMPARE(outAt.size(), 3);
        for (int i = 1; i < outAt.size(); ++i) {
            const double gap = double(outAt[i] - outAt[i - 1]) / 1e6;
            // Counted from after the notice, a gap would be 550 ms; the margin is for a busy machine's late
            // wake-up (the writer never writes early).
            QVERIFY2(gap >= 299 && gap < 500, qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(noticed, (QList<int>{33, 5, 32}), 10000);
    }

    // A byte the device could not take goes to the interface thread; dropped before it got there (a lost
    // port ending a run), it is put nowhere, and the next command goes as ever.
    void aByteDroppedBeforeItsHandOverRanIsPutNowhere() {
        std::atomic<bool> tried = false;
        QList<int> handed;
        QObject context;
        LineWriter writer(
            [&](int) {
                tried = true;
                return false;
            },
            {}, [&](int value) { handed.append(value); }, &context);
        const quint64 command = writer.queue({{1, 0}, {2, 0}});
        // No events run until the drop: the hand-over cannot have run yet.
        QDeadlineTimer deadline(10000);
        while (!tried && !deadline.hasExpired()) std::this_thread::yield();
        QVERIFY(tried);
        writer.drop();
        QVERIFY(writer.isDone(command));
        const quint64 next = writer.queue({{3, 0}});
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(next), 10000);
        QCOMPARE(handed, QList<int>{3});
    }
};

QTEST_GUILESS_MAIN(tst_LineWriter)
#include "tst_LineWriter.moc"
