// The line writer's own timing, on a recording device: what the writer does after a byte is out must not
// move the next byte.
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <QtTest>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "CommandPacer.h"
#include "LineWriter.h"

namespace {
constexpr qint64 kNsPerMs = 1000000;
}  // namespace

class tst_LineWriter : public QObject {
    Q_OBJECT

private slots:
    // Telling the interface about a byte (a posted event that can wait on a lock or a page) happens during
    // the byte's pause, not before it starts: a notice held up until that pause is over does not move the
    // next byte, which follows at once.
    void aSlowNoticeOfAByteDoesNotLengthenItsPause() {
        std::mutex mutex;
        std::condition_variable released;
        bool release = false;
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
                std::unique_lock lock(mutex);
                if (value == 33) released.wait(lock, [&] { return release; });
                noticed.append(value);
            },
            [](int) { QFAIL("an open device takes every byte directly"); }, &context);

        const quint64 command = writer.queue({{33, 300}, {5, 300}, {32, 0}});
        const auto pauseOver = [&] {
            std::lock_guard lock(mutex);
            return !outAt.isEmpty() && LineWriter::monotonicNs() >= outAt.first() + 300 * kNsPerMs;
        };
        QTRY_VERIFY_WITH_TIMEOUT(pauseOver(), 10000);
        qint64 releasedAt;
        {
            std::lock_guard lock(mutex);
            release = true;
            releasedAt = LineWriter::monotonicNs();
        }
        released.notify_all();
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(command), 10000);
        std::lock_guard lock(mutex);
        QCOMPARE(outAt.size(), 3);
        QCOMPARE(noticed, (QList<int>{33, 5, 32}));
        // Counted from the notice's end, the pause would only begin at the release. The margin is for a
        // busy machine's late wake-up.
        const double afterRelease = double(outAt[1] - releasedAt) / 1e6;
        QVERIFY2(afterRelease < 150, qPrintable(QStringLiteral("%1 ms after the release").arg(afterRelease)));
        for (int i = 1; i < outAt.size(); ++i)
            QVERIFY2(outAt[i] - outAt[i - 1] >= 300 * kNsPerMs, "a byte went out before its pause was over");
    }

    // A command handed over ahead of its moment goes out no earlier than that moment, and the writer tells
    // when the pause after its last byte ends. Until its first byte is out it can be taken back, and then
    // none of it goes out; once a byte is out, it goes out whole.
    void aCommandWaitsForItsMomentAndCanBeTakenBackUntilItBegins() {
        std::mutex mutex;
        QList<int> written;
        QList<qint64> outAt;
        QObject context;
        LineWriter writer(
            [&](int value) {
                std::lock_guard lock(mutex);
                written.append(value);
                outAt.append(LineWriter::monotonicNs());
                return true;
            },
            {}, [](int) { QFAIL("an open device takes every byte directly"); }, &context);
        const auto count = [&] {
            std::lock_guard lock(mutex);
            return written.size();
        };

        const qint64 due = writer.clockNs() + 200 * kNsPerMs;
        const quint64 timed = writer.queue({{20, 0}, {12, 150}}, due);
        QVERIFY(!writer.endsAt(timed));
        QTRY_VERIFY_WITH_TIMEOUT(writer.endsAt(timed).has_value(), 10000);
        {
            std::lock_guard lock(mutex);
            QCOMPARE(written, (QList<int>{20, 12}));
            QVERIFY(outAt[0] >= due);
            const qint64 pauseAfterLast = *writer.endsAt(timed) - outAt[1];
            QVERIFY2(pauseAfterLast >= 150 * kNsPerMs && pauseAfterLast < 200 * kNsPerMs,
                     qPrintable(QString::number(double(pauseAfterLast) / 1e6)));
        }
        QVERIFY(!writer.withdraw(timed));

        const quint64 later = writer.queue({{21, 0}, {12, 0}}, writer.clockNs() + 60 * kNsPerMs * 1000);
        QVERIFY(writer.withdraw(later));
        const quint64 next = writer.queue({{5, 300}, {12, 0}});
        QTRY_COMPARE_WITH_TIMEOUT(count(), 3, 10000);
        QVERIFY(!writer.withdraw(next));
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(next), 10000);
        std::lock_guard lock(mutex);
        QCOMPARE(written, (QList<int>{20, 12, 5, 12}));
    }

    // The next command's byte, due as the command before it ends, goes out before that command is told
    // done: telling wakes the interface thread, which could take the writer's processor at the byte's moment.
    void aByteDueAsACommandEndsGoesOutBeforeTheCommandIsToldDone() {
        std::atomic<quint64> first = 0;
        std::atomic<int> firstDoneAtSecond = -1;
        QObject context;
        LineWriter* self = nullptr;
        LineWriter writer(
            [&](int value) {
                if (value == 8) firstDoneAtSecond = self->isDone(first) ? 1 : 0;
                return true;
            },
            {}, [](int) { QFAIL("an open device takes every byte directly"); }, &context);
        self = &writer;
        first = writer.queue({{7, 300}});
        const quint64 second = writer.queue({{8, 0}});
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(second), 10000);
        QCOMPARE(firstDoneAtSecond.load(), 0);
        QVERIFY(writer.isDone(first));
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

    // The writer's thread takes the highest real-time priority the process's RLIMIT_RTPRIO allows, and
    // none when that is 0; then it asks for the shortest time slice, so that its wake-ups run first.
    void theWriterTakesTheHighestPriorityTheLimitAllows_data() {
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("policy");
        QTest::addColumn<int>("priority");
        QTest::newRow("no real-time priority allowed") << 0 << int(SCHED_OTHER) << 0;
        QTest::newRow("up to 3") << 3 << int(SCHED_FIFO) << 3;
    }
    void theWriterTakesTheHighestPriorityTheLimitAllows() {
        QFETCH(int, limit);
        QFETCH(int, policy);
        QFETCH(int, priority);
        rlimit saved{};
        QVERIFY(getrlimit(RLIMIT_RTPRIO, &saved) == 0);
        rlimit wanted = saved;
        wanted.rlim_cur = rlim_t(limit);
        if (wanted.rlim_max != RLIM_INFINITY && wanted.rlim_max < wanted.rlim_cur)
            wanted.rlim_max = wanted.rlim_cur;
        if (setrlimit(RLIMIT_RTPRIO, &wanted) != 0) QSKIP("this process may not set its real-time limit so");
        struct Restore {
            rlimit limit;
            ~Restore() { setrlimit(RLIMIT_RTPRIO, &limit); }
        } restore{saved};

        std::atomic<int> seenPolicy = -1, seenPriority = -1;
        std::atomic<quint64> seenSlice = 0;
        QObject context;
        LineWriter writer(
            [&](int) {
                sched_param param{};
                int threadPolicy = 0;
                pthread_getschedparam(pthread_self(), &threadPolicy, &param);
                seenPolicy = threadPolicy;
                seenPriority = param.sched_priority;
                seenSlice = LineWriter::timeSliceNs();
                return true;
            },
            {}, [](int) { QFAIL("an open device takes every byte directly"); }, &context);
        const quint64 command = writer.queue({{1, 0}});
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(command), 10000);
        if (policy == SCHED_FIFO && seenPolicy == SCHED_OTHER)
            QSKIP("the system refuses real-time priority within the limit (a container without the right)");
        QCOMPARE(int(seenPolicy), policy);
        QCOMPARE(int(seenPriority), priority);
        // A kernel before 6.12 tells no slice of a normal thread, and gives none.
        if (policy == SCHED_OTHER && seenSlice != 0) QCOMPARE(quint64(seenSlice), quint64(100000));
    }
};

QTEST_GUILESS_MAIN(tst_LineWriter)
#include "tst_LineWriter.moc"
