#include <QtTest>

#include "ControlError.h"
#include "EngineRig.h"
#include "PowerDisplay.h"
#include "PowerSequence.h"

namespace {

// The power meter's ten lamps as "#" and ".", and the button as the sequence leaves it.
struct RecordingPowerDisplay : PowerDisplay {
    QString lamps = QStringLiteral("..........");
    bool buttonEnabled = true;
    QString button;
    int executeAtRest = 0;

    void showPowerSwitching(bool powerOn) override {
        button = powerOn ? QStringLiteral("off next") : QStringLiteral("on next");
        buttonEnabled = false;
    }
    void enablePowerButton() override { buttonEnabled = true; }
    void setPowerLamp(int lamp, bool lit) override {
        lamps[lamp] = lit ? QLatin1Char('#') : QLatin1Char('.');
    }
    void showExecuteAtRest() override { ++executeAtRest; }
};

struct PowerRig : EngineRig {
    RecordingPowerDisplay power;
    Timer onTimer{nullptr, 100};
    Timer offTimer{nullptr, 100};
    PowerSequence sequence{state, power, runner, onTimer, offTimer};
    PowerRig() { state.PowerIsOn = false; }
};

}  // namespace

// The track power's state machine without a window: the state switches at once, the lamps follow one
// every 100 ms, and only the sequence that completes sends its byte.
class tst_PowerSequenceEngine : public QObject {
    Q_OBJECT
private slots:
    void onThenOff() {
        PowerRig w;
        w.sequence.PowerCmd_Click();
        QVERIFY(w.state.PowerIsOn);
        QCOMPARE(w.power.button, QStringLiteral("off next"));
        QVERIFY(!w.power.buttonEnabled);
        QStringList lamps;
        for (int i = 0; i < 10; ++i) {
            w.clock.advance(100);
            lamps << w.power.lamps;
        }
        QCOMPARE(lamps.first(), QStringLiteral(".........#"));
        QCOMPARE(lamps.last(), QStringLiteral("##########"));
        QCOMPARE(w.line.trace(w.start), QStringLiteral("96@1000"));
        QVERIFY(w.power.buttonEnabled);
        QCOMPARE(w.sequence.LedCount(), -1);

        // Off also ends a run: the flag is cleared and the run button goes back to rest. Switching off is no
        // attempt to run, so no power box comes with it.
        w.state.RouteRunning = true;
        w.line.clear();
        const qint64 off = w.clock.tickCount();
        w.sequence.PowerCmd_Click();
        QVERIFY(!w.state.PowerIsOn);
        QVERIFY(!w.state.RouteRunning);
        QCOMPARE(w.power.executeAtRest, 1);
        QVERIFY2(w.boxes.shown().isEmpty(), qPrintable(w.boxes.prompts().join(u'|')));
        QCOMPARE(w.power.lamps, QStringLiteral("##########"));
        w.clock.advance(1000);
        QCOMPARE(w.power.lamps, QStringLiteral(".........."));
        QCOMPARE(w.line.trace(off), QStringLiteral("97@1000"));
        w.clock.advance(5000);
        QCOMPARE(w.line.bytes(), QList<int>{97});
    }

    // The everyday case: power off with no run going.
    void switchingOffWhenIdleShowsNoBox() {
        PowerRig w;
        w.state.PowerIsOn = true;
        w.state.RouteRunning = false;
        w.sequence.PowerCmd_Click();
        w.clock.advance(1000);
        QVERIFY(!w.state.PowerIsOn);
        QVERIFY2(w.boxes.shown().isEmpty(), qPrintable(w.boxes.prompts().join(u'|')));
        QCOMPARE(w.line.bytes(), QList<int>{97});
    }

    void overlappingSequencesSendOneByte_data() {
        QTest::addColumn<QString>("calls");  // one letter per call, 300 ms apart: N on, F off
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<bool>("poweredAfter");
        QTest::addColumn<bool>("poweredBefore");
        QTest::newRow("off during on") << "NF" << QList<int>{97} << false << false;
        QTest::newRow("on during off") << "FN" << QList<int>{96} << true << true;
        QTest::newRow("on again during on") << "NN" << QList<int>{96} << true << false;
        QTest::newRow("back and forth") << "NFN" << QList<int>{96} << true << false;
    }
    void overlappingSequencesSendOneByte() {
        QFETCH(QString, calls);
        QFETCH(QList<int>, bytes);
        QFETCH(bool, poweredAfter);
        QFETCH(bool, poweredBefore);
        PowerRig w;
        if (poweredBefore) {
            w.sequence.SystemPowerOn();
            w.clock.advance(1000);
            w.line.clear();
        }
        qint64 last = 0;
        for (int i = 0; i < calls.size(); ++i) {
            if (i > 0) w.clock.advance(300);
            last = w.clock.tickCount();
            calls[i] == QLatin1Char('N') ? w.sequence.SystemPowerOn() : w.sequence.SystemPowerOff();
        }
        w.clock.advance(3000);
        QCOMPARE(w.line.bytes(), bytes);
        // The byte goes with the tenth tick of the sequence started last.
        QCOMPARE(w.line.sent().first().tick - last, 1000);
        QVERIFY(w.power.buttonEnabled);
        QCOMPARE(w.state.PowerIsOn, poweredAfter);
        QCOMPARE(w.sequence.LedCount(), -1);
        QVERIFY(!w.onTimer.isEnabled() && !w.offTimer.isEnabled());
        QCOMPARE(w.power.lamps, poweredAfter ? QStringLiteral("##########") : QStringLiteral(".........."));
    }

    // A turnout command is in its pauses when the power byte falls due: the byte waits for the command's
    // last byte and its pause, so the command station never sees it in the middle of a command.
    void powerByteWaitsForTheCommandOnTheLine() {
        PowerRig w;
        w.sequence.SystemPowerOn();
        OneShot turnout(800, [&] { w.commands.ToCurve(5); });
        w.clock.advance(3000);
        QCOMPARE(w.line.bytes(), (QList<int>{34, 5, 32, 96}));
        QVERIFY2(w.line.sent().last().tick - w.start >= 1700, qPrintable(w.line.trace(w.start)));
    }

    // Power off in the middle of a run: the step under way still sends its turnout command, the next step
    // never starts, and the power-off byte comes a second after the click, or later when the line is busy.
    void powerOffStopsARun() {
        PowerRig w;
        w.state.PowerIsOn = true;
        const QString curve5 = QStringLiteral("Turnout #;5;Position-;Curve");
        const QString straight6 = QStringLiteral("Turnout #;6;Position-;Straight");
        qint64 clicked = 0;
        OneShot click(2500, [&] {
            clicked = w.clock.tickCount();
            w.sequence.PowerCmd_Click();
            QVERIFY(!w.state.RouteRunning);
            QCOMPARE(w.power.executeAtRest, 1);
            QCOMPARE(w.power.lamps, QStringLiteral("##########"));
        });
        w.run({curve5, straight6, curve5});
        QCOMPARE(w.display.routeCaption, QStringLiteral("Route Stopped!"));
        w.clock.advance(2000);
        QCOMPARE(w.line.bytes(), (QList<int>{34, 5, 32, 33, 6, 32, 97}));
        QVERIFY2(w.line.sent().last().tick - clicked >= 1000, qPrintable(w.line.trace(clicked)));
    }

    // Switching off with no run going leaves what the run shows alone.
    void systemPowerOffLeavesAnIdleRunnerAlone() {
        PowerRig w;
        w.state.PowerIsOn = true;
        w.state.RouteRunning = false;
        w.display.routeCaption = QStringLiteral("untouched");
        w.sequence.SystemPowerOff();
        w.clock.advance(1000);
        QCOMPARE(w.line.bytes(), QList<int>{97});
        QCOMPARE(w.display.routeCaption, QStringLiteral("untouched"));
        QVERIFY(w.display.calls.isEmpty());
        QVERIFY(w.boxes.shown().isEmpty());
    }

    // An error inside a lamp tick is reported in a box at the tick; the next sequence still runs.
    void errorInATickIsReportedAtTheTick() {
        struct FailingDisplay : RecordingPowerDisplay {
            int failAtLamp = 7;
            void setPowerLamp(int lamp, bool lit) override {
                if (lamp == failAtLamp) {
                    failAtLamp = -1;
                    throw ControlError::overflow();
                }
                RecordingPowerDisplay::setPowerLamp(lamp, lit);
            }
        };
        EngineRig rig;
        rig.state.PowerIsOn = false;
        FailingDisplay display;
        Timer onTimer{nullptr, 100};
        Timer offTimer{nullptr, 100};
        PowerSequence sequence{rig.state, display, rig.runner, onTimer, offTimer};
        sequence.SystemPowerOn();
        rig.clock.advance(2000);
        QCOMPARE(rig.boxes.shown().size(), 1);
        QVERIFY2(rig.boxes.prompts().first().contains(QStringLiteral("Overflow")),
                 qPrintable(rig.boxes.prompts().join(u'|')));
        // The tick that failed lost its lamp, the others came, and the byte went out.
        QCOMPARE(display.lamps, QStringLiteral("#######.##"));
        QCOMPARE(rig.line.bytes(), QList<int>{96});
    }
};

QTEST_MAIN(tst_PowerSequenceEngine)
#include "tst_PowerSequenceEngine.moc"
