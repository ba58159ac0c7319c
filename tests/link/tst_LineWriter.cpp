// The line writer's own timing, on a recording device: what the writer does after a byte is out must not
// move the next byte.
#include <QtTest>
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
                std::this_thread::sleep_for(std::chrono::milliseconds(150));
                std::lock_guard lock(mutex);
                noticed.append(value);
            },
            [](int) { QFAIL("an open device takes every byte directly"); }, &context);

        const quint64 command = writer.queue({{33, 100}, {5, 100}, {32, 0}});
        QTRY_VERIFY_WITH_TIMEOUT(writer.isDone(command), 3000);
        std::lock_guard lock(mutex);
        QCOMPARE(outAt.size(), 3);
        for (int i = 1; i < outAt.size(); ++i) {
            const double gap = double(outAt[i] - outAt[i - 1]) / 1e6;
            // Counted from after the notice, a gap would be 250 ms.
            QVERIFY2(gap >= 100 && gap < 200, qPrintable(QStringLiteral("gap %1: %2 ms").arg(i).arg(gap)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(noticed, (QList<int>{33, 5, 32}), 1000);
    }
};

QTEST_GUILESS_MAIN(tst_LineWriter)
#include "tst_LineWriter.moc"
