/*
 * Checks that one holder at a time gets the lock, and that it comes free on release or when the
 * holder's process dies. Two objects in one process compete first. For a death, the test starts
 * its own executable with a switch that main() sends to holdLock(), waits for its "held", and
 * kills it. The rest covers started programs, an unusable folder and the default path.
 */
#include <unistd.h>
#include <QtTest>
#include <csignal>
#include <cstdio>

#include "InstanceLock.h"

// Run as "--hold <path>" the test holds the lock in a process of its own until it is killed.
static int holdLock(const char* path) {
    InstanceLock lock(QString::fromLocal8Bit(path));
    // Leaves without printing "held", so the parent's wait for output fails.
    if (lock.tryAcquire() != InstanceLock::State::Held) return 2;
    std::puts("held");
    // The output is a pipe and thus buffered; the process never ends by itself, so without the
    // flush the parent would see nothing.
    std::fflush(stdout);
    for (;;) ::pause();
}

class tst_InstanceLock : public QObject {
    Q_OBJECT
private slots:
    void oneHolderAtATime() {
        QTemporaryDir dir;
        // The folders config/Solvanti do not exist yet; taking the lock has to create them.
        const QString path = dir.filePath("config/Solvanti/Solvanti.lock");
        InstanceLock first(path), second(path);
        QCOMPARE(first.tryAcquire(), InstanceLock::State::Held);
        QCOMPARE(second.tryAcquire(), InstanceLock::State::Taken);
        QVERIFY(!second.isHeld());
        first.release();
        QCOMPARE(second.tryAcquire(), InstanceLock::State::Held);
    }

    void killedHolderFreesTheLock() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Solvanti.lock");
        QProcess holder;
        holder.start(QCoreApplication::applicationFilePath(), {"--hold", path});
        QVERIFY(holder.waitForReadyRead(10000));
        QCOMPARE(holder.readLine().trimmed(), QByteArray("held"));

        InstanceLock lock(path);
        QCOMPARE(lock.tryAcquire(), InstanceLock::State::Taken);
        ::kill(pid_t(holder.processId()), SIGKILL);
        // The process must be gone before the second try. SIGKILL runs no destructor, so nothing
        // in the holder released the lock.
        QVERIFY(holder.waitForFinished(10000));
        QCOMPARE(lock.tryAcquire(), InstanceLock::State::Held);
    }

    // The child outlives the release: had it inherited the open lock file, the lock could still
    // count as held.
    void startedProgramsDoNotInheritTheLock() {
        QTemporaryDir dir;
        const QString path = dir.filePath("Solvanti.lock");
        InstanceLock lock(path);
        QCOMPARE(lock.tryAcquire(), InstanceLock::State::Held);
        QProcess child;
        child.start("sleep", {"30"});
        QVERIFY(child.waitForStarted());
        lock.release();
        InstanceLock next(path);
        const InstanceLock::State state = next.tryAcquire();
        // The child is ended before the comparison, so that a failure does not leave it running.
        child.kill();
        child.waitForFinished();
        QCOMPARE(state, InstanceLock::State::Held);
    }

    void unusableFolderTellsNothing() {
        QTemporaryDir dir;
        QFile plain(dir.filePath("plain"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        InstanceLock lock(dir.filePath("plain/Solvanti/Solvanti.lock"));
        // Unavailable is kept apart from Taken: a folder that cannot be made does not mean another
        // instance runs.
        QCOMPARE(lock.tryAcquire(), InstanceLock::State::Unavailable);
    }

    void defaultPathFollowsTheConfigurationFolder() {
        QTemporaryDir dir;
        const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        const QString path = InstanceLock::defaultPath();
        qputenv("XDG_CONFIG_HOME", previous);
        QCOMPARE(path, dir.path() + "/Solvanti/Solvanti.lock");
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--hold") == 0) return holdLock(argv[2]);
    QCoreApplication app(argc, argv);
    tst_InstanceLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_InstanceLock.moc"
