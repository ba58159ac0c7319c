/*
 * Checks how the program is ended: hooks run in the order they were added, questions may stop an
 * end that comes from a window, and a terminator receives the exit code. Hooks, questions and
 * terminator are shared by the whole process, so both in-process functions take theirs out again.
 * They set a terminator that records the code, which lets the test live past endProgram(). The
 * real end is tried in a child process: the test starts its own executable again with a switch
 * that main() looks for first.
 */
#include <QtTest>
#include <cstdio>

#include "EndProgram.h"
#include "Pump.h"

// Run as "--end-inside-wait" the test ends the program from a timer while a handler is inside a long wait
// that lets events run; every step reports on standard output.
static int endInsideWait(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    EndProgram::addHook([] { std::puts("port closed"); });
    QTimer::singleShot(0, [] {
        std::puts("waiting");
        Pump::pause(20000);
        std::puts("wait over");
    });
    // Fires while the first timer's handler is still inside its pause, so the end comes from a
    // nested event loop.
    QTimer::singleShot(100, [] { endProgram(); });
    app.exec();
    std::puts("event loop left");
    // Reached only if the event loop returns; 3 then differs from the 0 that the parent expects.
    return 3;
}

class tst_EndProgram : public QObject {
    Q_OBJECT
private slots:
    void hooksRunInOrderThenTheProgramEnds() {
        QStringList steps;
        const int first = EndProgram::addHook([&] { steps << "first"; });
        const int removed = EndProgram::addHook([&] { steps << "removed"; });
        const int failing = EndProgram::addHook([&] {
            steps << "failing";
            throw std::runtime_error("port gone");
        });
        const int reentering = EndProgram::addHook([&] {
            steps << "reentering";
            // A nested call must neither run the hooks again nor end early: the expected list has
            // each hook once and a single "ended 0", after "last".
            endProgram();
        });
        const int last = EndProgram::addHook([&] { steps << "last"; });
        EndProgram::removeHook(removed);
        EndProgram::setTerminator([&](int code) { steps << QString("ended %1").arg(code); });

        endProgram();

        // Cleared before the comparison, because a failing QCOMPARE leaves the function at once
        // and the lambdas refer to the local steps.
        EndProgram::setTerminator({});
        for (int id : {first, failing, reentering, last}) EndProgram::removeHook(id);
        QCOMPARE(steps, (QStringList{"first", "failing", "reentering", "last", "ended 0"}));
    }

    // An end from a window asks every question in turn; the first that keeps the program stops the end
    // before any hook runs. A question taken away is not asked; endProgram() itself asks nothing.
    void windowEndsAskFirst() {
        QStringList steps;
        bool keep = true;
        const int hook = EndProgram::addHook([&] { steps << "hook"; });
        const int first = EndProgram::addQuestion([&] {
            steps << "first";
            return true;
        });
        const int removed = EndProgram::addQuestion([&] {
            steps << "removed";
            return false;
        });
        const int keeping = EndProgram::addQuestion([&] {
            steps << "keeping";
            return !keep;
        });
        const int last = EndProgram::addQuestion([&] {
            steps << "last";
            return true;
        });
        EndProgram::removeQuestion(removed);
        EndProgram::setTerminator([&](int code) { steps << QString("ended %1").arg(code); });

        QVERIFY(!endProgramFromWindow());
        QCOMPARE(steps, (QStringList{"first", "keeping"}));
        steps.clear();
        // keep is still true here, yet the hook runs.
        endProgram();
        QCOMPARE(steps, (QStringList{"hook", "ended 0"}));
        steps.clear();
        keep = false;
        QVERIFY(endProgramFromWindow());
        QCOMPARE(steps, (QStringList{"first", "keeping", "last", "hook", "ended 0"}));

        EndProgram::setTerminator({});
        EndProgram::removeHook(hook);
        for (int id : {first, keeping, last}) EndProgram::removeQuestion(id);
    }

    // The child's output is a pipe, which the C library buffers in full, so the text arrives only
    // if the end flushes it. The missing "wait over" and "event loop left" show that neither the
    // pause nor exec() returned.
    void endsTheProcessFromInsideAWait() {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {"--end-inside-wait"});
        QVERIFY(child.waitForFinished(60000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        QCOMPARE(child.readAllStandardOutput(), QByteArray("waiting\nport closed\n"));
    }
};

int main(int argc, char* argv[]) {
    // Must come before qExec, which would take the switch for an option of its own.
    if (argc == 2 && qstrcmp(argv[1], "--end-inside-wait") == 0) return endInsideWait(argc, argv);
    QCoreApplication app(argc, argv);
    tst_EndProgram test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_EndProgram.moc"
