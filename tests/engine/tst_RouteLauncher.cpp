// The route launcher's decisions without its window: each way of launching, in the order the main window
// and the scheduler see it, and the transition presets taken in turn.
#include <QSet>
#include <QtTest>

#include "RecordingMessageBox.h"
#include "RouteLauncher.h"
#include "SharedProcedures.h"
#include "TestProgramFolder.h"

namespace {

struct Recorder {
    QStringList calls;
    RouteLauncher::Target target() {
        return {[this](bool tray) { calls << QStringLiteral("tray mark %1").arg(tray ? "on" : "off"); },
                [this] { calls << QStringLiteral("minimise main window"); },
                [this] { calls << QStringLiteral("LaunchAutoFile"); },
                [this] { calls << QStringLiteral("StopAutoRouteExecution"); }};
    }
};

}  // namespace

class tst_RouteLauncher : public QObject {
    Q_OBJECT
private slots:
    void modes_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("storedTray");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("main window left open")
            << int(RouteLauncher::Mode::NoChange) << "untouched" << QStringList{"unload", "LaunchAutoFile"};
        QTest::newRow("to the system tray")
            << int(RouteLauncher::Mode::SystemTray) << "True"
            << QStringList{"tray mark on", "minimise main window", "unload", "LaunchAutoFile"};
        QTest::newRow("to the task bar")
            << int(RouteLauncher::Mode::TaskBar) << "False"
            << QStringList{"tray mark off", "minimise main window", "unload", "LaunchAutoFile"};
    }
    void modes() {
        QFETCH(int, mode);
        QFETCH(QString, storedTray);
        QFETCH(QStringList, calls);
        TestProgramFolder folder(false);
        // The stored tray option starts as the opposite of what the mode stores, so a write shows.
        folder.write(QStringLiteral("VelquinSV.ini"), storedTray == QLatin1String("True")
                                                          ? "[Solvanti]\r\nTRAY=False\r\n"
                                                          : "[Solvanti]\r\nTRAY=True\r\n");
        Recorder recorder;
        RouteLauncher launcher(recorder.target(), [&] { recorder.calls << QStringLiteral("unload"); });
        launcher.launch(RouteLauncher::Mode(mode));
        QCOMPARE(recorder.calls, calls);
        const bool tray = Globals::GetTrayOption();
        if (storedTray == QLatin1String("untouched"))
            QVERIFY(tray);
        else
            QCOMPARE(tray, storedTray == QLatin1String("True"));
    }

    // A tray option that cannot be stored is told; the mark shows what the file still holds, and the launch
    // goes on.
    void trayOptionThatCannotBeStored() {
        TestProgramFolder folder(false);
        // A folder in the INI file's place cannot be written as one.
        QVERIFY(QDir(folder.file(QString())).mkdir(QStringLiteral("VelquinSV.ini")));
        RecordingMessageBox boxes;
        Recorder recorder;
        RouteLauncher launcher(recorder.target(), [&] { recorder.calls << QStringLiteral("unload"); });
        launcher.launch(RouteLauncher::Mode::SystemTray);
        QCOMPARE(recorder.calls,
                 (QStringList{"tray mark off", "minimise main window", "unload", "LaunchAutoFile"}));
        QCOMPARE(boxes.shown().size(), 1);
        QVERIFY(boxes.shown().first().prompt.startsWith(
            QStringLiteral("The Minimize to System Tray option could not be stored in ")));
    }

    void exitStopsTheLaunch() {
        TestProgramFolder folder(false);
        Recorder recorder;
        RouteLauncher launcher(recorder.target(), [&] { recorder.calls << QStringLiteral("unload"); });
        launcher.cancel();
        QCOMPARE(recorder.calls, (QStringList{"StopAutoRouteExecution", "unload"}));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("VelquinSV.ini"))));
    }

    // Closing the launcher without a choice stops a launch that waits for one, once; after a choice, or
    // when no launch was handed over (the about window loads the launcher unseen), closing does nothing.
    void closingTheWindow() {
        TestProgramFolder folder(false);
        Recorder recorder;
        RouteLauncher launcher({}, [&] {
            recorder.calls << QStringLiteral("unload");
            launcher.closed();
        });
        launcher.closed();
        QVERIFY(recorder.calls.isEmpty());
        launcher.setTarget(recorder.target());
        launcher.closed();
        launcher.closed();
        QCOMPARE(recorder.calls, QStringList{"StopAutoRouteExecution"});
        recorder.calls.clear();
        launcher.setTarget(recorder.target());
        launcher.launch(RouteLauncher::Mode::NoChange);
        launcher.closed();
        QCOMPARE(recorder.calls, (QStringList{"unload", "LaunchAutoFile"}));
        recorder.calls.clear();
        launcher.setTarget(recorder.target());
        launcher.cancel();
        QCOMPARE(recorder.calls, (QStringList{"StopAutoRouteExecution", "unload"}));
    }

    void transitionsInTurn() {
        RouteLauncher launcher({}, {});
        QList<int> order;
        for (int i = 0; i < 15; ++i) order << launcher.nextTransition();
        QCOMPARE(order, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 1, 2}));
        // Thirteen presets, each a pattern of its own with frames and a delay.
        QSet<int> effects;
        for (int i = 0; i < RouteLauncher::kTransitions; ++i) {
            const RouteLauncher::Transition preset = RouteLauncher::transition(i);
            effects << preset.effect;
            QVERIFY(preset.steps > 1);
            QVERIFY(preset.frameDelay > 0);
        }
        QCOMPARE(effects.size(), RouteLauncher::kTransitions);
    }
};

QTEST_MAIN(tst_RouteLauncher)
#include "tst_RouteLauncher.moc"
