/*
 * Covers handing addresses to the desktop's opener and starting programs. Small shell scripts play
 * the opener and the program; they write what they received into files in a temporary folder, and
 * the tests poll those files because the scripts run as separate processes. DesktopShell does the
 * real work, while the last test puts a RecordingShell in its place and checks that the real one
 * is back afterwards.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "RecordingShell.h"
#include "Shell.h"

namespace {
// A file that is not there yet reads as empty, so callers can poll before the script has created
// it.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An executable shell script in dir.
QString script(const QTemporaryDir& dir, const QString& name, const QString& body) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return QString();
    file.write(("#!/bin/sh\n" + body).toUtf8());
    // Closing writes out the buffered text and must come before the script is run: Linux refuses
    // to execute a file that is still open for writing.
    file.close();
    file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    return path;
}
}  // namespace

class tst_Shell : public QObject {
    Q_OBJECT
private slots:
    void urlFor_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("web page") << "http://example.org/solv/"
                                  << "http://example.org/solv/";
        // Blanks are encoded, but the "?" and "=" that separate the subject from the address stay
        // as they are.
        QTest::newRow("mail link keeps its subject")
            << "mailto:support@solvanti.example?subject=Velquin Intelligence Solvanti - Bug Report"
            << "mailto:support@solvanti.example?subject=Velquin%20Intelligence%20Solvanti%20-%20Bug%20Report";
        QTest::newRow("local file") << "/opt/Solvanti/Docs/CONTENTS.HTM"
                                    << "file:///opt/Solvanti/Docs/CONTENTS.HTM";
        QTest::newRow("backslashes are folders") << "/opt/Solvanti\\Docs\\CONTENTS.HTM"
                                                 << "file:///opt/Solvanti/Docs/CONTENTS.HTM";
        QTest::newRow("blank in a path") << "/opt/My Routes/a.htm"
                                         << "file:///opt/My%20Routes/a.htm";
    }
    void urlFor() {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        QCOMPARE(Shell::urlFor(target), expected);
    }

    void missingDocumentIsAFailure() {
        QTemporaryDir dir;
        DesktopShell shell;
        QVERIFY(!shell.open(dir.filePath("Docs/NOPE.HTM")));
        QVERIFY(!shell.open(QString()));
    }

    // The opener is handed the address and watched: the caller hears of it when it ends without opening
    // what it was given (an error status, or killed), and when it ends having opened it.
    void theOpenersEndIsWatched_data() {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<int>("failures");
        QTest::newRow("opened") << "exit 0" << 0;
        QTest::newRow("no browser") << "exit 3" << 1;
        // The script kills itself, so it ends by a signal and has no exit status to judge by.
        QTest::newRow("killed") << "kill -9 $$" << 1;
    }
    void theOpenersEndIsWatched() {
        QFETCH(QString, ending);
        QFETCH(int, failures);
        QTemporaryDir dir;
        const QString mark = dir.filePath("handed");
        // The script notes its process number, its argument count and the address, then ends as
        // the row says. Both texts go into one arg() call, so a "%" in the first is not taken for
        // the second's place.
        DesktopShell shell(
            script(dir, "opener", QStringLiteral("echo \"$$ $#:$1\" > '%1'\n%2\n").arg(mark, ending)));
        int told = 0;
        int opened = 0;
        QVERIFY(shell.open(
            "http://example.org/page?a=b c", [&told] { ++told; }, [&opened] { ++opened; }));
        // The shell creates the file before echo fills it, so the line break marks a complete
        // note.
        QTRY_VERIFY(readAll(mark).endsWith('\n'));
        const QList<QByteArray> handed = readAll(mark).trimmed().split(' ');
        // "1:" shows that the address arrived as a single argument, with its blank encoded.
        QCOMPARE(handed.value(1), QByteArray("1:http://example.org/page?a=b%20c"));
        // The opener is reaped, and its end reported, in the same step.
        QTRY_VERIFY(!QFileInfo::exists("/proc/" + handed.value(0)));
        QCOMPARE(told, failures);
        // Exactly one of the two callbacks runs, once, whichever way the opener ends.
        QCOMPARE(opened, 1 - failures);
    }

    // With no opener at all the answer comes at once, and nothing later.
    void noOpenerIsAFailureAtOnce() {
        QTemporaryDir dir;
        int told = 0;
        // One opener is a full path with no file behind it, the other a bare name to be looked up
        // on the path.
        for (const QString& opener :
             {dir.filePath("xdg-open"), QStringLiteral("no-such-opener-on-the-path")}) {
            DesktopShell shell(opener);
            QVERIFY(!shell.open("http://example.org/", [&told] { ++told; }));
        }
        QCoreApplication::processEvents();
        QCOMPARE(told, 0);
    }

    void programIsStartedWithoutArgumentsAndNotAwaited() {
        QTemporaryDir dir;
        const QString program = dir.filePath("clock");
        const QString mark = dir.filePath("started");
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // Writes its argument count and working folder, then stays running until the test lets it go (or
        // half a minute has passed), and says when it ends.
        const QString release = dir.filePath("release");
        const QString ended = dir.filePath("ended");
        // Both runs append to the same files, so two identical lines prove two starts. The wait
        // loop is bounded at 600 rounds of 0.05 seconds, 30 seconds in all, so no script outlives
        // a failed test for long.
        script.write(
            QStringLiteral("#!/bin/sh\necho \"$# $(pwd)\" >> '%1'\n"
                           "n=0; while [ ! -e '%2' ] && [ $n -lt 600 ]; do sleep 0.05; n=$((n+1)); done\n"
                           "echo ended >> '%3'\n")
                .arg(mark, release, ended)
                .toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);

        DesktopShell shell;
        QVERIFY(shell.startProgram(program));
        QVERIFY(shell.startProgram(program));
        // Neither call waited for the program to end: none can have ended before it is let go.
        QVERIFY(!QFile::exists(ended));
        // Creating this file releases both scripts, so it has to come after the check that neither
        // has ended.
        QVERIFY(QFile(release).open(QIODevice::WriteOnly));
        // Expects no arguments and the program's own folder as working folder. The path is made
        // canonical because pwd may answer with links resolved.
        const QByteArray expected = "0 " + QFileInfo(dir.path()).canonicalFilePath().toUtf8() + "\n";
        QTRY_COMPARE_WITH_TIMEOUT(readAll(mark), expected + expected, 20000);
        // Also keeps the temporary folder in place until both scripts have written their last
        // line.
        QTRY_COMPARE_WITH_TIMEOUT(readAll(ended), QByteArray("ended\nended\n"), 20000);
    }

    void programThatCannotStartIsAFailure() {
        QTemporaryDir dir;
        DesktopShell shell;
        QVERIFY(!shell.startProgram(dir.filePath("Vantor")));
        QFile plain(dir.filePath("notes"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // The file exists but has no execute permission; the folder after it cannot be run either.
        QVERIFY(!shell.startProgram(plain.fileName()));
        QVERIFY(!shell.startProgram(dir.path()));
    }

    void recordingShellStandsInWhileItLives() {
        {
            RecordingShell fake;
            QCOMPARE(&Shell::current(), &fake);
            fake.setSucceeds(false);
            QVERIFY(!Shell::current().open("http://example.org"));
            QVERIFY(!Shell::current().startProgram("/x/Vantor"));
            // Calls are recorded even when the fake is told to report failure.
            QCOMPARE(fake.opened(), QStringList{"http://example.org"});
            QCOMPARE(fake.started(), QStringList{"/x/Vantor"});
        }
        QVERIFY(dynamic_cast<DesktopShell*>(&Shell::current()));
    }
};

QTEST_MAIN(tst_Shell)
#include "tst_Shell.moc"
