// What the main window shows of the track power: the button, the power meter's lamps and the run button.
// The sequence's rules (bytes, their times, overlapping sequences, a run stopped) are the engine's and are
// tested there.
#include <QtTest>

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
    void powerOffStopsARun();
};

// The button names the next switch and waits while the lamps come on one every 100 ms, or go out.
void tst_PowerSequence::buttonSwitchesOnThenOff() {
    RunRig rig;
    frmMain& main = *rig.main;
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
    QVERIFY(powerButton(main).isEnabled());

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
    QVERIFY(powerButton(main).isEnabled());
    QVERIFY(!windowControl<Timer>(main, "OnTimer").isEnabled());
    QVERIFY(!windowControl<Timer>(main, "OffTimer").isEnabled());
}

// The power button in the middle of a run: the run button goes back to rest at once and the route panel
// says the route stopped.
void tst_PowerSequence::powerOffStopsARun() {
    using namespace RunRigLines;
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5, turnoutStraight6, turnoutCurve5});
    bool clicked = false;
    rig.at(2500, [&] {
        clicked = true;
        powerButton(main).click();
        QVERIFY(!main.RouteRunning);
        QCOMPARE(windowControl<SSCommand>(main, "cmdExecute").Caption(), QStringLiteral(" Execute"));
        QCOMPARE(windowControl<SSCommand>(main, "cmdExecute").ForeColor(), 0u);
        QVERIFY(!windowControl<Timer>(main, "RunButtonTimer").isEnabled());
        QCOMPARE(lamps(main), QStringLiteral("##########"));
    });
    windowControl<SSCommand>(main, "cmdExecute").click();
    QVERIFY(clicked);
    QCOMPARE(windowControl<SSPanel>(main, "RoutePanel").Caption(), QStringLiteral("Route Stopped!"));
    rig.clock.advance(2000);
    QCOMPARE(lamps(main), QStringLiteral(".........."));
    QCOMPARE(powerButton(main).Caption(), QStringLiteral("Turn Power ON"));
}

QTEST_MAIN(tst_PowerSequence)
#include "tst_PowerSequence.moc"
