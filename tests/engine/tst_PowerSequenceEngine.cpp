#include <QtTest>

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
        QTest::newRow("off during on") << "NF" << QList<int>{97} << false;
        QTest::newRow("on again during on") << "NN" << QList<int>{96} << true;
        QTest::newRow("back and forth") << "NFN" << QList<int>{96} << true;
    }
    void overlappingSequencesSendOneByte() {
        QFETCH(QString, calls);
        QFETCH(QList<int>, bytes);
        QFETCH(bool, poweredAfter);
        PowerRig w;
        for (int i = 0; i < calls.size(); ++i) {
            if (i > 0) w.clock.advance(300);
            calls[i] == QLatin1Char('N') ? w.sequence.SystemPowerOn() : w.sequence.SystemPowerOff();
        }
        w.clock.advance(3000);
        QCOMPARE(w.line.bytes(), bytes);
        QCOMPARE(w.state.PowerIsOn, poweredAfter);
        QCOMPARE(w.sequence.LedCount(), -1);
        QVERIFY(!w.onTimer.isEnabled() && !w.offTimer.isEnabled());
        QCOMPARE(w.power.lamps, poweredAfter ? QStringLiteral("##########") : QStringLiteral(".........."));
    }
};

QTEST_MAIN(tst_PowerSequenceEngine)
#include "tst_PowerSequenceEngine.moc"
