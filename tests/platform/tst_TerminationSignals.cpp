#include <QtTest>
#include <csignal>
#include <cstdio>

#include "EndProgram.h"
#include "Pump.h"
#include "TerminationSignals.h"

// Run as "--end-hook <where>" the test is a small program with an end hook (and a question that would keep
// it from ending from a window) that waits to be stopped: in its event loop ("idle") or inside a wait that
// lets events run ("waiting"). It says "ready" once the handler is in place.
static int programWithEndHook(int argc, char* argv[]) {
    // Started from a shell in the background, Ctrl+C would be ignored from the start; this program stands
    // for one started in a terminal.
    std::signal(SIGINT, SIG_DFL);
    QCoreApplication app(argc, argv);
    TerminationSignals::install();
    EndProgram::addHook([] { std::puts("hook ran"); });
    // What a window's end would ask is never asked at a signal.
    EndProgram::addQuestion([] {
        std::puts("asked");
        return false;
    });
    const bool waiting = qstrcmp(argv[2], "waiting") == 0;
    QTimer::singleShot(0, [waiting] {
        std::puts("ready");
        std::fflush(stdout);
        if (waiting) {
            Pump::pause(60000);
            std::puts("wait over");
        }
    });
    app.exec();
    std::puts("event loop left");
    return 3;
}

class tst_TerminationSignals : public QObject {
    Q_OBJECT
private slots:
    void endsTheProgramThroughItsHooks_data() {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QString>("where");
        QTest::newRow("SIGTERM, idle") << int(SIGTERM) << "idle";
        QTest::newRow("SIGTERM, inside a wait") << int(SIGTERM) << "waiting";
        QTest::newRow("SIGINT, idle") << int(SIGINT) << "idle";
        QTest::newRow("SIGINT, inside a wait") << int(SIGINT) << "waiting";
    }
    void endsTheProgramThroughItsHooks() {
        QFETCH(int, signalNumber);
        QFETCH(QString, where);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--end-hook", where});
        QVERIFY(child.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return child.canReadLine(); }, 30000));
        QCOMPARE(child.readLine(), QByteArray("ready\n"));

        QCOMPARE(::kill(pid_t(child.processId()), signalNumber), 0);
        QVERIFY(child.waitForFinished(30000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("hook ran\n"));
    }
};

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], "--end-hook") == 0) return programWithEndHook(argc, argv);
    QCoreApplication app(argc, argv);
    tst_TerminationSignals test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_TerminationSignals.moc"
