// Learn and play without a window: the step each sequence of actions records after its 3 s, the bytes
// sent, the messages, and the checks made again when a step is written.
#include <QtTest>
#include <cmath>

#include "DeviceCommands.h"
#include "Globals.h"
#include "LearnPlayRecorder.h"
#include "LearnPlayView.h"
#include "MainState.h"
#include "PacerRecorder.h"
#include "RecordingRunDisplay.h"
#include "StepEditorRig.h"
#include "TestProgramFolder.h"
#include "Timer.h"
#include "VirtualClock.h"

namespace {

// The window as the recorder sees it: the instruments' values and what they show.
struct FakeLearnPlayView : LearnPlayView {
    // Inputs: a test types into these, and the overrides below hand them back at the moment the
    // recorder asks. Changing one after a click is how a test edits a box within the 3 s.
    QString trainAddress, turnoutAddress, decoderAddress;
    // Works both ways: a test turns it, and setKnobValue writes it back. After the stop toggle,
    // the next knobValue therefore reads the value the recorder put there.
    double knob = 0;
    int direction = 0;
    // Both start at -1, which no speed shown in these tests equals, so a test can tell "never
    // shown" from a shown 0.
    int speedLabel = -1, speedMeter = -1;
    QString functionCaption, momentumCaption;
    std::uint32_t functionColour = 0, momentumColour = 0;
    bool functionPicture = false, momentumPicture = false;
    // One entry per output, index 0 for F1 up to index 3 for F4. showDecoderOutput indexes
    // straight into it, so an output outside 0 to 3 would be out of bounds.
    QList<bool> decoderBoxes{false, false, false, false};
    bool instrumentsVisible = true;
    QString learnCaption;
    int focusTrainAddressCalls = 0;
    QStringList sounds;
    int closes = 0;

    QString trainAddressText() const override { return trainAddress; }
    QString turnoutAddressText() const override { return turnoutAddress; }
    QString decoderAddressText() const override { return decoderAddress; }
    double knobValue() const override { return knob; }
    void setKnobValue(double value) override { knob = value; }
    int directionPosition() const override { return direction; }
    void showSpeedLabel(int speed) override { speedLabel = speed; }
    void showSpeedMeter(int speed) override { speedMeter = speed; }
    void showFunctionState(const QString& caption, std::uint32_t colour, bool on) override {
        functionCaption = caption;
        functionColour = colour;
        functionPicture = on;
    }
    void showDecoderOutput(int output, bool on) override { decoderBoxes[output] = on; }
    void showMomentumState(const QString& caption, std::uint32_t colour, bool on) override {
        momentumCaption = caption;
        momentumColour = colour;
        momentumPicture = on;
    }
    void setInstrumentsVisible(bool visible) override { instrumentsVisible = visible; }
    void setLearnCaption(const QString& caption) override { learnCaption = caption; }
    void focusTrainAddress() override { ++focusTrainAddressCalls; }
    void playSound(const QString& file) override { sounds << file; }
    void closeWindow() override { ++closes; }
};

// The recorder over a route in memory, the step editor's rules and the device commands, on virtual time
// with the line recorded. Power is on; no route runs.
struct Rig {
    TestProgramFolder folder{false};
    VirtualClock clock;
    StepEditorRig editing;
    RecordingRunDisplay display;
    // Built from editing and display, so both must stay declared above it: members are constructed
    // in declaration order.
    DeviceCommands commands{editing.state, editing.route, display};
    PacerRecorder line;
    FakeLearnPlayView view;
    // Parent of the three timers below, which are plain pointers here. Members are destroyed in
    // reverse order, so the recorder goes first and the timers it was given are deleted only
    // afterwards, with owner. Declaring owner after the recorder would turn that round.
    QObject owner;
    Timer* LearnTimer = new Timer(&owner, 3000);
    Timer* LearnToTimer = new Timer(&owner, 3000);
    Timer* DecTimer = new Timer(&owner, 3000);
    // The braces fix which timer serves which step: first the train's, then the turnout's, then
    // the decoder's. nothingHappensOnceTheWindowIsGone passes its own three in the same places.
    LearnPlayRecorder recorder{editing.editor, commands, view, {LearnTimer, LearnToTimer, DecTimer}};
    qint64 start = 0;

    // Leaves each test with recording on. Form_Load has to come before StartLearn_Click, because
    // it sets Globals::Learning back to 0 and would undo the click. Tests that want the power off
    // or a route running change the state after construction.
    Rig() {
        editing.state.PowerIsOn = true;
        editing.state.RouteRunning = false;
        recorder.Form_Load();
        recorder.StartLearn_Click();
        // Drops whatever boxes the set-up showed, so the tests can count from zero and expect
        // exact lists of prompts.
        editing.boxes.clear();
        // Taken once the set-up is over, so that a byte's tick minus start gives the delay since
        // the test's first action when that action follows at once.
        start = clock.tickCount();
    }
    QStringList lines() const { return editing.route.lines(); }
    QStringList prompts() const { return editing.boxes.prompts(); }
};

// Starts with a slash. trainStep removes it with mid(1) before asking the program folder for the
// file, which takes a relative path.
const QString kClick = QStringLiteral("/Media/Sounds/FXCLICK.wav");

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table, and its partner
// then runs once per row, so each QFETCH must match a column in name and type. Globals are shared
// by all the tests in the process: what Form_Load doesn't reset, such as the decoder outputs,
// carries over from one test or row to the next.
class tst_LearnPlayRecorder : public QObject {
    Q_OBJECT
private slots:
    void loadStartsWithRecordingOff() {
        Rig rig;
        // Each value set from here to speedMeter is the opposite of, or differs from, the one
        // checked after Form_Load. A check therefore can't pass just because the value was already
        // right: momentum has to go from ON to OFF, and the meter from 9 to 0.
        Globals::Learning = -1;
        Globals::TrainMomentum = QStringLiteral("ON");
        Globals::LocoFunctionOn = true;
        Globals::TurnoutPosition = QStringLiteral("Curve");
        rig.view.speedMeter = 9;
        rig.recorder.Form_Load();
        QCOMPARE(Globals::Learning, std::int16_t(0));
        QCOMPARE(Globals::TrainMomentum, QStringLiteral("OFF"));
        QVERIFY(!Globals::LocoFunctionOn);
        QCOMPARE(Globals::TurnoutPosition, QStringLiteral("Straight"));
        QCOMPARE(rig.recorder.FunctionState(), QStringLiteral("OFF"));
        QCOMPARE(rig.view.functionCaption, QStringLiteral("OFF"));
        QCOMPARE(rig.view.functionColour, LearnPlayRecorder::kOffColour);
        QCOMPARE(rig.view.momentumColour, LearnPlayRecorder::kOffColour);
        QCOMPARE(rig.view.speedMeter, 0);
        QVERIFY(!rig.view.instrumentsVisible);
        QCOMPARE(rig.view.learnCaption, QStringLiteral(" Start Learn"));
    }

    // The decoder outputs outlive a window: a new one shows in its F boxes the outputs the next decoder
    // step will record, and with no box touched records them.
    void loadShowsTheDecoderOutputsItWillRecord_data() {
        QTest::addColumn<QList<bool>>("outputs");
        QTest::addColumn<QString>("line");
        QTest::newRow("F1 and F3 left on")
            << QList<bool>{true, false, true, false} << "Function Decoder #;5;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF";
        QTest::newRow("F2 and F4 left on")
            << QList<bool>{false, true, false, true} << "Function Decoder #;5;F1-;OFF;F2-;ON;F3-;OFF;F4-;ON";
        QTest::newRow("all off") << QList<bool>{false, false, false, false}
                                 << "Function Decoder #;5;F1-;OFF;F2-;OFF;F3-;OFF;F4-;OFF";
    }
    void loadShowsTheDecoderOutputsItWillRecord() {
        QFETCH(QList<bool>, outputs);
        QFETCH(QString, line);
        Rig rig;
        // Written straight into the globals, without DecoderOutput_Click, to stand for outputs
        // left by an earlier window. The step must get them with no click on a box.
        Globals::DecoderF1 = outputs[0];
        Globals::DecoderF2 = outputs[1];
        Globals::DecoderF3 = outputs[2];
        Globals::DecoderF4 = outputs[3];
        // The boxes begin as the exact inverse of the outputs, so Form_Load has to draw all four.
        // With F1 and F3 on, for example, they start as off, on, off, on, and a box that wasn't
        // redrawn would fail the comparison.
        rig.view.decoderBoxes = QList<bool>{!outputs[0], !outputs[1], !outputs[2], !outputs[3]};
        rig.recorder.Form_Load();
        QCOMPARE(rig.view.decoderBoxes, outputs);
        // The second Form_Load switched recording off again, so it is started again before the
        // decoder step.
        rig.recorder.StartLearn_Click();
        rig.view.decoderAddress = QStringLiteral("5");
        rig.recorder.DecActivationCmd_Click();
        rig.clock.advance(3000);
        QCOMPARE(rig.lines(), QStringList{line});
    }

    // Start Learn shows the instruments; Stop Learn tells the user to save the new route and hides them.
    void startAndStopLearn() {
        Rig rig;
        QCOMPARE(Globals::Learning, std::int16_t(-1));
        QCOMPARE(rig.view.learnCaption, QStringLiteral(" Stop Learn"));
        QVERIFY(rig.view.instrumentsVisible);
        QCOMPARE(rig.view.focusTrainAddressCalls, 1);

        // The same button starts and stops. The rig's constructor made the first click, so this
        // one stops the recording.
        rig.recorder.StartLearn_Click();
        QCOMPARE(rig.editing.boxes.shown().size(), 1);
        const MessageBoxRequest& box = rig.editing.boxes.last();
        QCOMPARE(box.title, QStringLiteral("Velquin Intelligence - Auto Route File Need to be Save"));
        QCOMPARE(box.prompt,
                 QStringLiteral("Velquin Intelligence created a New Auto Route File!\r\n \r\n"
                                "Please SAVE the Route File using: Auto Route File Menu. Use the: "
                                "'Save As' Option.\r\n"));
        // Masks the style so that just its icon part is compared; any other bits may differ.
        // trainStep is stricter and compares the whole style.
        QCOMPARE(box.style & MsgBoxStyle::IconMask, int(MsgBoxStyle::Information));
        QVERIFY2(box.cursorFile.endsWith(QStringLiteral("/AnimatedCursors/del2.ani")),
                 qPrintable(box.cursorFile));
        QCOMPARE(Globals::MsgText, box.prompt);
        QCOMPARE(Globals::MsgResult, QStringLiteral("1"));
        QCOMPARE(Globals::Learning, std::int16_t(0));
        QCOMPARE(rig.view.learnCaption, QStringLiteral(" Start Learn"));
        QVERIFY(!rig.view.instrumentsVisible);
    }

    // The train step: the actions each sequence takes within 3 s, and the one line it records at the tick.
    void trainStep_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("actions");  // k<value> knob, s stop on, S stop off, f/F function on/off,
                                               // m/M momentum on/off, r reverse, w<ms> wait
        QTest::addColumn<QString>("line");     // empty: no step
        QTest::addColumn<QString>("message");  // empty: none
        QTest::newRow("knob 7 and reverse at 3")
            << "3"
            << "k7 w500 r"
            << "Train/Engine #;3;Direction;Reverse;Speed:;7;Function:;OFF;Momentum;OFF"
            << "";
        // The first knob turn arms the timer at 0 ms. The knob moves to 9 and the function goes on
        // at 2900 ms, and the step at 3000 ms holds 9 and ON. Later actions thus neither restart
        // the wait nor miss the step.
        QTest::newRow("the state at the tick, not at the first action")
            << "3"
            << "k4 w2900 k9 f"
            << "Train/Engine #;3;Direction;Forward;Speed:;9;Function:;ON;Momentum;OFF"
            << "";
        QTest::newRow("momentum alone records nothing") << "5"
                                                        << "m"
                                                        << ""
                                                        << "";
        // The step rounds the knob, so 2.7 is recorded as 3, whereas the speed label cuts it down:
        // knobAndStopToggle expects 6 for 6.8.
        QTest::newRow("momentum goes into the step")
            << "5"
            << "m k2.7"
            << "Train/Engine #;5;Direction;Forward;Speed:;3;Function:;OFF;Momentum;ON"
            << "";
        // The toggle puts the knob itself to 0, so the step, which takes the state at the tick,
        // records 0 and not the 6 set before it.
        QTest::newRow("the stop toggle records speed 0")
            << "12"
            << "k6 s"
            << "Train/Engine #;12;Direction;Forward;Speed:;0;Function:;OFF;Momentum;OFF"
            << "";
        QTest::newRow("a fractional address is rounded")
            << "79.6"
            << "k1"
            << "Train/Engine #;80;Direction;Forward;Speed:;1;Function:;OFF;Momentum;OFF"
            << "";
        QTest::newRow("not a number")
            << "abc"
            << "k1"
            << ""
            << "Please Enter Numerical Value for the Train/Engine's Digital Address!";
        QTest::newRow("empty") << ""
                               << "k1"
                               << ""
                               << "Please Enter Numerical Value for the Train/Engine's Digital Address!";
        // 80.4 would round to 80, which is allowed, yet it is refused: the range is checked on the
        // number as typed, before rounding. 79.6 above passes that check and is then recorded as
        // 80.
        QTest::newRow("above 80") << "80.4"
                                  << "k1"
                                  << ""
                                  << "Trains/Engine's Digital Address Range is between: 0 - 80 ";
        QTest::newRow("below 0") << "-1"
                                 << "k1"
                                 << ""
                                 << "Trains/Engine's Digital Address Range is between: 0 - 80 ";
    }
    void trainStep() {
        QFETCH(QString, address);
        QFETCH(QString, actions);
        QFETCH(QString, line);
        QFETCH(QString, message);
        Rig rig;
        rig.view.trainAddress = address;
        qint64 first = -1;
        for (const QString& action : actions.split(u' ', Qt::SkipEmptyParts)) {
            const QChar what = action[0];
            // Letters without a number, such as "r", give 0 here. That does no harm, since the
            // value is used for w and k alone.
            const double value = action.mid(1).toDouble();
            if (what == u'w') {
                rig.clock.advance(qint64(value));
                continue;
            }
            // Remembers the tick of the first action that arms the timer. Momentum on is left out
            // because it arms nothing; in the row with "m" alone, first stays -1 and the early
            // check below is skipped. Waits never get this far because of the continue above.
            if (first < 0 && what != u'm') first = rig.clock.tickCount();
            if (what == u'k') {
                rig.view.knob = value;
                rig.recorder.SpeedKnob_Click();
            } else if (what == u's' || what == u'S') {
                rig.recorder.StopToggle_Click(what == u's');
            } else if (what == u'f' || what == u'F') {
                rig.recorder.FunctionToggle_Click(what == u'f');
            } else if (what == u'm' || what == u'M') {
                rig.recorder.MomentumToggle_Click(what == u'm');
            } else if (what == u'r') {
                rig.view.direction = 1;
                rig.recorder.DirectionSelector_Click();
            }
        }
        // Nothing before the 3 s from the first action that arms the timer; the step at 3 s.
        if (first >= 0) {
            // Goes to 1 ms before the step is due, whatever waits the actions held. After "k4
            // w2900 k9 f" the clock is at first + 2900, so it moves 99 ms; after "k7 w500 r" it
            // moves 2499 ms.
            rig.clock.advance(first + 3000 - 1 - rig.clock.tickCount());
            QVERIFY(rig.lines().isEmpty());
            QVERIFY(rig.prompts().isEmpty());
        }
        // Goes far past the due tick, so a timer that kept running would add more lines or boxes
        // and break the exact comparisons below.
        rig.clock.advance(10000);
        QCOMPARE(rig.lines(), line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(rig.prompts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) QCOMPARE(rig.editing.boxes.last().style, int(MsgBoxStyle::Information));
        QVERIFY(!rig.LearnTimer->isEnabled());
        if (!line.isEmpty()) {
            QCOMPARE(rig.editing.route.icons(), QStringList{QStringLiteral("2/10")});
            QVERIFY(rig.editing.state.RouteEdited);
            QCOMPARE(rig.editing.view.editButtons(), QString());
            QCOMPARE(rig.view.sounds.size(), 1);
            // Compared as absolute paths, so a difference in how the two paths are written, such
            // as a relative form, doesn't matter.
            QCOMPARE(QFileInfo(rig.view.sounds.first()).absoluteFilePath(),
                     QFileInfo(rig.folder.file(kClick.mid(1))).absoluteFilePath());
        } else {
            QVERIFY(rig.view.sounds.isEmpty());
        }
        // No route runs: the speed change sends nothing.
        QVERIFY(rig.line.bytes().isEmpty());
    }

    // While a route runs, the recorded speed goes out as the speed command, after the reverse when the
    // direction changed.
    void trainStepSendsDuringARun() {
        Rig rig;
        rig.editing.state.RouteRunning = true;
        rig.view.trainAddress = QStringLiteral("3");
        rig.view.knob = 7;
        rig.recorder.SpeedKnob_Click();
        rig.view.direction = 1;
        rig.recorder.DirectionSelector_Click();
        rig.clock.advance(3000);
        // The step falls due at 3000 ms; the extra time lets the rest of the bytes leave the line.
        rig.clock.advance(5000);
        // Each command ends with the address 3: first 15, 3 for the reverse, then 7, 3 for speed
        // 7. The parentheres keep the macro from splitting its arguments at the commas inside the
        // braces.
        QCOMPARE(rig.line.bytes(), (QList<int>{15, 3, 7, 3}));
        QCOMPARE(rig.line.sent().first().tick - rig.start, 3000);
        QCOMPARE(Globals::CurrentSpeed, std::int16_t(7));
        QCOMPARE(rig.lines(), QStringList{QStringLiteral(
                                  "Train/Engine #;3;Direction;Reverse;Speed:;7;Function:;OFF;Momentum;OFF")});
        QCOMPARE(rig.recorder.TrainAddress(), std::int16_t(3));
    }

    // With the power off, the speed change says so; the step is recorded all the same.
    void trainStepWithThePowerOff() {
        Rig rig;
        // Set after the rig is built, as its constructor switches the power on.
        rig.editing.state.PowerIsOn = false;
        rig.view.trainAddress = QStringLiteral("3");
        rig.view.knob = 2;
        rig.recorder.SpeedKnob_Click();
        rig.clock.advance(3000);
        QCOMPARE(rig.lines().size(), 1);
        QCOMPARE(rig.editing.boxes.shown().size(), 1);
        QCOMPARE(rig.editing.boxes.last().title,
                 QStringLiteral("Velquin Intelligence - Speed Change Information"));
        QVERIFY(rig.line.bytes().isEmpty());
    }

    // The knob's speed is shown cut down; the stop toggle brings the knob to 0 and back to the last knob
    // speed.
    void knobAndStopToggle() {
        Rig rig;
        rig.view.knob = 6.8;
        rig.recorder.SpeedKnob_Click();
        QCOMPARE(rig.recorder.RememberedSpeed(), std::int16_t(6));
        QCOMPARE(rig.view.speedLabel, 6);
        QCOMPARE(rig.view.speedMeter, 6);
        rig.recorder.StopToggle_Click(true);
        QCOMPARE(rig.view.knob, 0.0);
        QCOMPARE(rig.view.speedMeter, 0);
        rig.recorder.StopToggle_Click(false);
        // The knob comes back as 6.0 and not 6.8, because what is remembered is the speed already
        // cut down to a whole number.
        QCOMPARE(rig.view.knob, 6.0);
        QCOMPARE(rig.view.speedMeter, 6);
        QCOMPARE(rig.view.speedLabel, 6);
    }

    void functionAndMomentumLooks() {
        Rig rig;
        rig.recorder.FunctionToggle_Click(true);
        QCOMPARE(rig.view.functionCaption, QStringLiteral("ON"));
        QCOMPARE(rig.view.functionColour, 0xFFC0C0u);
        QVERIFY(rig.view.functionPicture);
        QVERIFY(Globals::LocoFunctionOn);
        QVERIFY(rig.LearnTimer->isEnabled());
        rig.recorder.FunctionToggle_Click(false);
        QCOMPARE(rig.view.functionCaption, QStringLiteral("OFF"));
        QCOMPARE(rig.view.functionColour, 0x8080FFu);
        QVERIFY(!rig.view.functionPicture);
        QVERIFY(!Globals::LocoFunctionOn);

        // The function toggle above armed the timer. It is disarmed here so that the last check
        // shows the momentum toggle on its own doesn't arm it.
        rig.LearnTimer->setEnabled(false);
        rig.recorder.MomentumToggle_Click(true);
        QCOMPARE(rig.view.momentumCaption, QStringLiteral("ON"));
        QCOMPARE(rig.view.momentumColour, 0xFFC0C0u);
        QCOMPARE(Globals::TrainMomentum, QStringLiteral("ON"));
        QVERIFY(!rig.LearnTimer->isEnabled());
    }

    // The turnout buttons check the address; the step is written 3 s later with the box as it is then,
    // checked again.
    void turnoutStep_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("curve");
        // Null and empty differ: QString() means the box is left alone, while "" would mean the
        // user cleared it. The test asks isNull for that reason.
        QTest::addColumn<QString>("editedTo");  // null: left alone within the 3 s
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QStringList>("messages");
        const QString range = LearnPlayRecorder::TurnoutRange;
        const QString notNumeric = LearnPlayRecorder::TurnoutNotNumeric;
        QTest::newRow("curve at 12") << "12" << true << QString() << "Turnout #;12;Position-;Curve"
                                     << QList<int>{34, 12, 32} << QStringList();
        QTest::newRow("straight at 12") << "12" << false << QString() << "Turnout #;12;Position-;Straight"
                                        << QList<int>{33, 12, 32} << QStringList();
        // The address goes out as one byte, and 256 modulo 256 is 0. The recorded line keeps 256
        // as typed.
        QTest::newRow("256 goes as 0") << "256" << true << QString() << "Turnout #;256;Position-;Curve"
                                       << QList<int>{34, 0, 32} << QStringList();
        // The line records the text as typed, 12.5, while the byte sent is the whole number 12.
        QTest::newRow("a fraction keeps its point")
            << "12.5" << false << QString() << "Turnout #;12.5;Position-;Straight" << QList<int>{33, 12, 32}
            << QStringList();
        // In this row and the other rows with a bad address from the start, exactly one message is
        // expected although the test runs on past 3 s: a refused click must not leave a step armed
        // that would complain again at the tick.
        QTest::newRow("0") << "0" << true << QString() << "" << QList<int>{} << QStringList{range};
        QTest::newRow("257") << "257" << true << QString() << "" << QList<int>{} << QStringList{range};
        QTest::newRow("letters") << "abc" << true << QString() << "" << QList<int>{}
                                 << QStringList{notNumeric};
        QTest::newRow("0.5") << "0.5" << true << QString() << "" << QList<int>{} << QStringList{range};
        // Edits within the 3 s: the step takes the box as it is at the tick, and only a good address.
        QTest::newRow("edited to another good address")
            << "12" << true << "14"
            << "Turnout #;14;Position-;Curve" << QList<int>{34, 14, 32} << QStringList();
        // The click at 12 passes its check, so the single message here comes from the second check
        // at the tick. That check keeps 300 out of both the route and the line.
        QTest::newRow("edited beyond 256") << "12" << true << "300"
                                           << "" << QList<int>{} << QStringList{range};
        QTest::newRow("edited to 0") << "12" << false << "0"
                                     << "" << QList<int>{} << QStringList{range};
        QTest::newRow("edited to letters") << "12" << false << "x"
                                           << "" << QList<int>{} << QStringList{notNumeric};
    }
    void turnoutStep() {
        QFETCH(QString, address);
        QFETCH(bool, curve);
        QFETCH(QString, editedTo);
        QFETCH(QString, line);
        QFETCH(QList<int>, bytes);
        QFETCH(QStringList, messages);
        Rig rig;
        rig.view.turnoutAddress = address;
        curve ? rig.recorder.LearnCurve_Click() : rig.recorder.LearnStraight_Click();
        if (!editedTo.isNull()) {
            // The edit comes 1000 ms into the wait. Good addresses still send their first byte at
            // 3000 ms, so changing the box doesn't restart the timer.
            rig.clock.advance(1000);
            rig.view.turnoutAddress = editedTo;
        }
        rig.clock.advance(10000);
        QCOMPARE(rig.lines(), line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(rig.line.bytes(), bytes);
        // Asked just for rows that expect bytes, since first() needs a list that isn't empty.
        if (!bytes.isEmpty()) QCOMPARE(rig.line.sent().first().tick - rig.start, 3000);
        QCOMPARE(rig.prompts(), messages);
        QVERIFY(!rig.LearnToTimer->isEnabled());
        if (!line.isEmpty()) {
            QCOMPARE(rig.editing.route.icons(), QStringList{QStringLiteral("3/11")});
            QVERIFY(rig.editing.state.RouteEdited);
            QCOMPARE(rig.view.sounds.size(), 1);
        }
    }

    // Several turnout clicks within 3 s give one step, with the position of the last click.
    void turnoutClicksWithinTheDelayGiveOneStep() {
        Rig rig;
        rig.view.turnoutAddress = QStringLiteral("7");
        rig.recorder.LearnCurve_Click();
        rig.clock.advance(2000);
        rig.recorder.LearnStraight_Click();
        // 2000 + 999 is 2999 ms after the first click, and the next advance makes 3000. The delay
        // counts from the first click, and the second one changes the position without starting
        // the wait again.
        rig.clock.advance(999);
        QVERIFY(rig.lines().isEmpty());
        rig.clock.advance(1);
        QCOMPARE(rig.lines(), QStringList{QStringLiteral("Turnout #;7;Position-;Straight")});
        rig.clock.advance(5000);
        QCOMPARE(rig.lines().size(), 1);
        // A single command, and it is the one for straight: 33 leads it, where a curve has 34.
        QCOMPARE(rig.line.bytes(), (QList<int>{33, 7, 32}));
    }

    void decoderStep_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QList<bool>>("outputs");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QStringList>("messages");
        // The first byte is 64 plus 1, 2, 4 and 8 for F1 to F4 when on: F1 and F3 give 64 + 1 + 4
        // = 69, all four give 79, and F4 alone gives 72. The second byte is the address.
        QTest::newRow("F1 and F3 at 5")
            << "5" << QList<bool>{true, false, true, false}
            << "Function Decoder #;5;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF" << QList<int>{69, 5} << QStringList();
        QTest::newRow("all on at 255")
            << "255" << QList<bool>{true, true, true, true}
            << "Function Decoder #;255;F1-;ON;F2-;ON;F3-;ON;F4-;ON" << QList<int>{79, 255} << QStringList();
        // Unlike trains and turnouts, a decoder address that isn't a number is no error: the step
        // is recorded and sent for address 0, with no message.
        QTest::newRow("letters are address 0")
            << "x" << QList<bool>{false, false, false, true}
            << "Function Decoder #;0;F1-;OFF;F2-;OFF;F3-;OFF;F4-;ON" << QList<int>{72, 0} << QStringList();
        QTest::newRow("256 records and sends nothing")
            << "256" << QList<bool>{true, false, false, false} << "" << QList<int>{}
            << QStringList{LearnPlayRecorder::DecoderRange};
        // 99999 is more than a signed 16-bit number can hold. It must end in the same range
        // message as 256, not in an overflow.
        QTest::newRow("beyond 16 bits records and sends nothing")
            << "99999" << QList<bool>{true, false, false, false} << "" << QList<int>{}
            << QStringList{LearnPlayRecorder::DecoderRange};
        QTest::newRow("negative records and sends nothing")
            << "-3" << QList<bool>{true, false, false, false} << "" << QList<int>{}
            << QStringList{LearnPlayRecorder::DecoderRange};
    }
    void decoderStep() {
        QFETCH(QString, address);
        QFETCH(QList<bool>, outputs);
        QFETCH(QString, line);
        QFETCH(QList<int>, bytes);
        QFETCH(QStringList, messages);
        Rig rig;
        rig.view.decoderAddress = address;
        // Sets all four, the off ones too, because the outputs live in Globals and the previous
        // row's would otherwise show up in this step.
        for (int i = 0; i < 4; ++i) rig.recorder.DecoderOutput_Click(i, outputs[i]);
        QCOMPARE(Globals::DecoderF1, outputs[0]);
        QCOMPARE(Globals::DecoderF4, outputs[3]);
        rig.recorder.DecActivationCmd_Click();
        rig.clock.advance(2999);
        QVERIFY(rig.lines().isEmpty());
        rig.clock.advance(5000);
        QCOMPARE(rig.lines(), line.isEmpty() ? QStringList() : QStringList{line});
        QCOMPARE(rig.line.bytes(), bytes);
        QCOMPARE(rig.prompts(), messages);
        QVERIFY(!rig.DecTimer->isEnabled());
        if (!line.isEmpty()) {
            QCOMPARE(rig.editing.route.icons(), QStringList{QStringLiteral("4/12")});
            QCOMPARE(Globals::DecoderF1Text, RouteStepLine::switchWord(outputs[0]));
            QCOMPARE(Globals::DecoderF3Text, RouteStepLine::switchWord(outputs[2]));
        }
    }

    // Learned steps always go to the end, never indented, whatever mode the editor is in; only train steps
    // take the edit buttons away.
    void stepsAreAppendedWhateverTheEditorsMode() {
        Rig rig;
        // The leading :: reaches the free function trainStep that builds a line; inside this class
        // the plain name means the test slot.
        rig.editing.load({::trainStep(1), ::trainStep(2)});
        rig.editing.click(0);
        rig.editing.editor.InsertOption_Click();
        QVERIFY(rig.editing.editor.InsertMode());
        const QString buttons = rig.editing.view.editButtons();
        // Makes sure button 6 is offered before the train step, so that finding it disabled later
        // proves the train step took it away.
        QVERIFY(buttons.contains(u'6'));
        rig.view.turnoutAddress = QStringLiteral("9");
        rig.recorder.LearnCurve_Click();
        rig.clock.advance(3000);
        QCOMPARE(rig.lines().last(), QStringLiteral("Turnout #;9;Position-;Curve"));
        QCOMPARE(rig.lines().size(), 3);
        QCOMPARE(rig.editing.view.editButtons(), buttons);
        rig.view.trainAddress = QStringLiteral("4");
        // The direction hasn't moved from 0, yet the click alone arms the train timer and a step
        // is recorded.
        rig.recorder.DirectionSelector_Click();
        rig.clock.advance(3000);
        QCOMPARE(rig.lines().size(), 4);
        QVERIFY(!rig.editing.view.enabled.value(6));
        QVERIFY(!rig.editing.view.enabled.value(8));
        // Button 10 must be as it was before the train step, unlike 6 and 8, which must be off.
        QCOMPARE(rig.editing.view.enabled.value(10), buttons.contains(QStringLiteral("10")));
    }

    // Play tells the user how to run the route, then the window closes 5 s later without holding the
    // window up meanwhile; Exit closes at once.
    void playClosesFiveSecondsAfterTheAnswer() {
        Rig rig;
        qint64 answered = 0;
        // Keeps the box open for 2000 ms of virtual time. If the 5 s counted from the click, the
        // window would close 3000 ms after the answer and the check at 4999 ms would fail.
        rig.editing.boxes.whileOpen([&](const MessageBoxRequest&) { rig.clock.advance(2000); });
        rig.recorder.cmdPlay_Click();
        answered = rig.clock.tickCount();
        QCOMPARE(rig.editing.boxes.shown().size(), 1);
        const MessageBoxRequest& box = rig.editing.boxes.last();
        QCOMPARE(box.title,
                 QStringLiteral("Velquin Intelligence - Run your New Auto Route using the 'Run' Panel"));
        QCOMPARE(
            box.prompt,
            QStringLiteral("Velquin Intelligence has created a New Auto Route File!\r\n \r\n"
                           "Please Run the current Auto Route through the 'Run' panel \r\n"
                           "on the main window. Click on the: 'Run' button on the 'Setups' panel.\r\n \r\n"
                           "Velquin Intelligence will close the Learn and Play Window after this message."));
        QVERIFY2(box.cursorFile.endsWith(QStringLiteral("/AnimatedCursors/eyes.ani")),
                 qPrintable(box.cursorFile));
        QCOMPARE(Globals::MsgResult, QStringLiteral("1"));
        QCOMPARE(rig.view.closes, 0);
        rig.clock.advance(4999);
        QCOMPARE(rig.view.closes, 0);
        rig.clock.advance(1);
        QCOMPARE(rig.view.closes, 1);
        QCOMPARE(rig.clock.tickCount() - answered, 5000);
        rig.clock.advance(10000);
        QCOMPARE(rig.view.closes, 1);

        // The fake just counts the close and leaves the recorder alive, so Exit can be tried on
        // the same rig. The clock isn't moved, so the close must come within the call.
        rig.recorder.cmdDone_Click();
        QCOMPARE(rig.view.closes, 2);
    }

    // The recorder goes with its window: Play's wait and an armed step do nothing after Exit.
    void nothingHappensOnceTheWindowIsGone() {
        // Built by hand instead of with Rig, because the recorder has to be deleted in the middle
        // of the test while the view, the route and the line live on to be checked.
        TestProgramFolder folder(false);
        VirtualClock clock;
        StepEditorRig editing;
        RecordingRunDisplay display;
        DeviceCommands commands{editing.state, editing.route, display};
        PacerRecorder line;
        FakeLearnPlayView view;
        // The window: its step timers and the recorder are its children and go with it.
        auto* window = new QObject;
        Timer* timers[3] = {new Timer(window, 3000), new Timer(window, 3000), new Timer(window, 3000)};
        auto* recorder =
            new LearnPlayRecorder(editing.editor, commands, view, {timers[0], timers[1], timers[2]}, window);
        recorder->Form_Load();
        recorder->StartLearn_Click();
        // Starts the 5 s wait, and the turnout click below arms a step due at 3 s. Both are still
        // pending when the window is deleted.
        recorder->cmdPlay_Click();
        view.turnoutAddress = QStringLiteral("5");
        recorder->LearnCurve_Click();
        recorder->cmdDone_Click();
        delete window;
        clock.advance(10000);
        // The one close is Exit's. A second would mean that Play's wait had outlived the recorder,
        // since the clock has gone past its 5 s.
        QCOMPARE(view.closes, 1);
        QVERIFY(editing.route.lines().isEmpty());
        QVERIFY(line.bytes().isEmpty());
    }

    void decoderBoxLooks() {
        using Look = LearnPlayRecorder::CaptionLook;
        QCOMPARE(LearnPlayRecorder::decoderBoxLook(0, true), (Look{true, 0x0000FF}));
        QCOMPARE(LearnPlayRecorder::decoderBoxLook(3, true), (Look{true, 0x0000FF}));
        QCOMPARE(LearnPlayRecorder::decoderBoxLook(0, false), (Look{false, 0}));
        // The last output has its own colour when off, different from that of output 0, while the
        // two look the same when on.
        QCOMPARE(LearnPlayRecorder::decoderBoxLook(3, false), (Look{false, 0x80000012u}));
    }
};

// Supplies main for this test program. The class with Q_OBJECT is defined in a .cpp, so the moc
// output has to be included after it, or its meta-object code would be missing at link time.
QTEST_MAIN(tst_LearnPlayRecorder)
#include "tst_LearnPlayRecorder.moc"
