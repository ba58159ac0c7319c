#include <QtTest>

#include "DeviceCommands.h"
#include "LedBar.h"
#include "PowerSequence.h"
#include "RunRig.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "WindowControl.h"

namespace {
// The power meter's lamps, lit as '#'.
QString lamps(frmMain& main) {
    const LedBar& bar = windowControl<LedBar>(main, "PowerLED");
    QString shown;
    for (int lamp = 0; lamp < bar.LedCount(); ++lamp)
        shown += bar.Lamp(lamp) ? QLatin1Char('#') : QLatin1Char('.');
    return shown;
}

SSCommand& powerButton(frmMain& main) {
    return windowControl<SSCommand>(main, "PowerCmd");
}
}  // namespace

class tst_PowerSequence : public QObject {
    Q_OBJECT

private slots:
    void buttonSwitchesOnThenOff();
    void overlappingSequencesSendOneByte_data();
    void overlappingSequencesSendOneByte();
    void powerByteWaitsForTheCommandOnTheLine();
    void powerOffStopsARun();
    void systemPowerOffLeavesAnIdleRunnerAlone();
};

// The state switches at once, the lamps follow one every 100 ms, and the byte
// goes with the tenth tick.
void tst_PowerSequence::buttonSwitchesOnThenOff() {
    RunRig rig;
    frmMain& main = *rig.main;
    const qint64 start = rig.tick();
    powerButton(main).click();
    QVERIFY(main.PowerIsOn);
    QCOMPARE(powerButton(main).Caption(), QStringLiteral("Turn Power OFF"));
    QCOMPARE(powerButton(main).ForeColor(), 0xFFFFFFu);
    QVERIFY(!powerButton(main).isEnabled());
    QCOMPARE(lamps(main), QStringLiteral(".........."));
    const QStringList onSteps = {".........#", "........##", ".......###", "......####", ".....#####",
                                 "....######", "...#######", "..########", ".#########", "##########"};
    for (const QString& step : onSteps) {
        rig.clock.advance(100);
        QCOMPARE(lamps(main), step);
    }
    QCOMPARE(rig.line->bytes(), QList<int>{96});
    QCOMPARE(rig.line->sent().first().tick - start, 1000);
    QVERIFY(powerButton(main).isEnabled());
    QCOMPARE(main.power().LedCount(), -1);

    const qint64 off = rig.tick();
    powerButton(main).click();
    QVERIFY(!main.PowerIsOn);
    QCOMPARE(powerButton(main).Caption(), QStringLiteral("Turn Power ON"));
    QCOMPARE(powerButton(main).ForeColor(), 0x00FF00u);
    QVERIFY(!powerButton(main).isEnabled());
    QCOMPARE(lamps(main), QStringLiteral("##########"));
    const QStringList offSteps = {".#########", "..########", "...#######", "....######", ".....#####",
                                  "......####", ".......###", "........##", ".........#", ".........."};
    for (const QString& step : offSteps) {
        rig.clock.advance(100);
        QCOMPARE(lamps(main), step);
    }
    QCOMPARE(rig.line->bytes(), (QList<int>{96, 97}));
    QCOMPARE(rig.line->sent().last().tick - off, 1000);
    QVERIFY(powerButton(main).isEnabled());
    rig.clock.advance(5000);
    QCOMPARE(rig.line->bytes(), (QList<int>{96, 97}));
}

// The toolbar and the schedule can start a sequence while the other still runs:
// the one started last is the one that completes, and only its byte goes out.
void tst_PowerSequence::overlappingSequencesSendOneByte_data() {
    QTest::addColumn<bool>("poweredBefore");
    QTest::addColumn<QString>("calls");  // one letter per call, 300 ms apart: N on, F off
    QTest::addColumn<QList<int>>("bytes");
    QTest::addColumn<bool>("poweredAfter");
    QTest::newRow("off during on") << false << "NF" << QList<int>{97} << false;
    QTest::newRow("on during off") << true << "FN" << QList<int>{96} << true;
    QTest::newRow("on again during on") << false << "NN" << QList<int>{96} << true;
    QTest::newRow("back and forth") << false << "NFN" << QList<int>{96} << true;
}

void tst_PowerSequence::overlappingSequencesSendOneByte() {
    QFETCH(bool, poweredBefore);
    QFETCH(QString, calls);
    QFETCH(QList<int>, bytes);
    QFETCH(bool, poweredAfter);
    RunRig rig;
    frmMain& main = *rig.main;
    if (poweredBefore) rig.powerOn();
    qint64 last = 0;
    for (int i = 0; i < calls.size(); ++i) {
        if (i > 0) rig.clock.advance(300);
        last = rig.tick();
        if (calls[i] == QLatin1Char('N'))
            main.power().SystemPowerOn();
        else
            main.power().SystemPowerOff();
    }
    rig.clock.advance(3000);
    QCOMPARE(rig.line->bytes(), bytes);
    QCOMPARE(rig.line->sent().first().tick - last, 1000);
    QCOMPARE(main.PowerIsOn, poweredAfter);
    QCOMPARE(main.power().LedCount(), -1);
    QVERIFY(!windowControl<Timer>(main, "OnTimer").isEnabled());
    QVERIFY(!windowControl<Timer>(main, "OffTimer").isEnabled());
    QVERIFY(powerButton(main).isEnabled());
    QCOMPARE(lamps(main), poweredAfter ? QStringLiteral("##########") : QStringLiteral(".........."));
}

// A turnout command is in its pauses when the power byte falls due: the byte
// waits for the command's last byte and its pause, so the command station never
// sees it in the middle of a command.
void tst_PowerSequence::powerByteWaitsForTheCommandOnTheLine() {
    RunRig rig;
    frmMain& main = *rig.main;
    const qint64 start = rig.tick();
    main.power().SystemPowerOn();
    rig.at(800, [&] { main.commands().ToCurve(5); });
    rig.clock.advance(3000);
    QCOMPARE(rig.line->bytes(), (QList<int>{34, 5, 32, 96}));
    QVERIFY2(rig.line->sent().last().tick - start >= 1700, qPrintable(rig.line->trace(start)));
}

void tst_PowerSequence::powerOffStopsARun() {
    using namespace RunRigLines;
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5, turnoutStraight6, turnoutCurve5});
    qint64 clicked = 0;
    rig.at(2500, [&] {
        clicked = rig.tick();
        powerButton(main).click();
        QVERIFY(!main.RouteRunning);
        QCOMPARE(windowControl<SSCommand>(main, "cmdExecute").Caption(), QStringLiteral(" Execute"));
        QCOMPARE(windowControl<SSCommand>(main, "cmdExecute").ForeColor(), 0u);
        QVERIFY(!windowControl<Timer>(main, "RunButtonTimer").isEnabled());
        QCOMPARE(lamps(main), QStringLiteral("##########"));
    });
    windowControl<SSCommand>(main, "cmdExecute").click();
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(), QStringLiteral("Route Stopped!"));
    rig.clock.advance(2000);
    // The step under way when the power went off still sends its turnout command;
    // the next step never starts. The power-off byte comes a second after the
    // click, or later when the line is busy then.
    QCOMPARE(rig.line->bytes(), (QList<int>{34, 5, 32, 33, 6, 32, 97}));
    QVERIFY2(rig.line->sent().last().tick - clicked >= 1000, qPrintable(rig.line->trace(clicked)));
}

void tst_PowerSequence::systemPowerOffLeavesAnIdleRunnerAlone() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    windowControl<SSPanel>(main, "RoutePanel").setCaption(QStringLiteral("untouched"));
    main.power().SystemPowerOff();
    rig.clock.advance(1000);
    QCOMPARE(rig.line->bytes(), QList<int>{97});
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(), QStringLiteral("untouched"));
    QVERIFY(rig.boxes.shown().isEmpty());
}

QTEST_MAIN(tst_PowerSequence)
#include "tst_PowerSequence.moc"
