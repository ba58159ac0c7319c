/*
 * Drives the editor of a route's step list without any window and checks the lines, icons,
 * buttons, panels and message boxes that result. A test builds a StepEditorRig, loads step lines
 * into its route, acts through the editor's handlers or the rig's click and edit helpers, then
 * reads back what the rig's view, boxes, shell and state recorded. An accepted entry becomes a
 * text line that is appended, inserted or written over the step being edited, depending on the
 * editor's mode. The entry state in Globals outlives a single rig, so the tests rely on it
 * starting from its initial values each time. Slots ending in _data supply the rows for the slot
 * of the same name.
 */
#include <QtTest>

#include "StepEditorRig.h"

using StepEntry::DecoderInputs;
using StepEntry::RemarkInputs;
using StepEntry::SensorInputs;
using StepEntry::TrainInputs;
using StepEntry::TurnoutInputs;
using StepEntry::WaitInputs;

namespace {

// The entry that produces kTrainLine: address 12, speed 7, and two false flags that come out as
// the two OFF words. Change the two constants together, because several tests feed in one and
// expect the other.
const TrainInputs kTrain{"12", "7", "Forward", false, false};
// A step line alternates labels and values between semicolons. The labels must match to the
// character, since the editor also recognises a step by the text before the first semicolon.
const QString kTrainLine = "Train/Engine #;12;Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF";

// The numbers count from one while the list counts from zero, so index 4 holds turnoutStep(5).
// Neighbouring steps are of different kinds, which makes a replacement at the wrong place show up
// in both text and icons.
QStringList eightSteps() {
    return {trainStep(1),   turnoutStep(2), waitStep(3),         trainStep(4),
            turnoutStep(5), waitStep(6),    remarkStep("seven"), trainStep(8)};
}

}  // namespace

// Qt Test finds the private slots through the meta-object and runs them by itself, so a new test
// needs no registration. A slot whose name ends in _data is not a test; it runs first and fills
// the table.
class tst_StepListEditor : public QObject {
    Q_OBJECT
private slots:
    // Every check of the panels: the box says why, and nothing else happens.
    void refusals_data() {
        // An empty message marks a row whose entry must be accepted; its title is then not looked
        // at. The column names have to equal the variable names in QFETCH, and entry holds just
        // the text fields, in the order the panel's handler takes them.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QStringList>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");

        // The texts are compared whole, so the trailing spaces in some of them count.
        const QString speed = "Please Enter Numerical Value for the Train/Engine's Speed!";
        const QString address = "Trains/Engine's Digital Address Range is between: 0 - 80 ";
        const QString turnout = "Turnout Digital Address Range is between: 1 - 256 ";
        const QString sensorText = "Please Enter Numerical Value for Sensor #!";
        const QString sensorRange = "Sensors Range is between: 0 - 496 ";
        // Sensor refusals carry this longer title, while the other panels use the short one.
        const QString information = "Velquin Solvanti - Information";
        const QString speedRange = "Train/Engine's Speed Range is between: 0 - 14 ";
        const QString decoder =
            "Function Decoder Digital Address is too large! Please Enter a smaller Address ";
        const QString wait = "Waiting Time is too large! Please Enter a smaller Waiting Time ";
        const QString remark =
            "The Remark holds Characters that an Auto Route File cannot store: %1. Please "
            "remove them and press Set again!";
        // Beyond what a number holds: a decimal past the largest double, an octal number past 32 bits.
        const QString huge = "1e400";
        // Eleven octal digits of three bits each give 33 bits, one more than a 32-bit number can
        // hold.
        const QString hugeOctal = "&O77777777777";

        // train: address, speed
        QTest::newRow("speed of letters, bad address too")
            << "train" << QStringList{"81", "5x"} << speed << "Solvanti";
        // Empty text is not a number, so an empty speed gets the same message as letters do. An
        // address is treated differently: letters there count as 0.
        QTest::newRow("empty speed") << "train" << QStringList{"3", ""} << speed << "Solvanti";
        QTest::newRow("address 81") << "train" << QStringList{"81", "3"} << address << "Solvanti";
        QTest::newRow("address -1") << "train" << QStringList{"-1", "3"} << address << "Solvanti";
        // The range is tested on the number as typed, before any rounding. Rounded first, 80.4
        // would become 80 and -0.4 would become 0, and both would slip through.
        QTest::newRow("address 80.4") << "train" << QStringList{"80.4", "3"} << address << "Solvanti";
        QTest::newRow("address -0.4") << "train" << QStringList{"-0.4", "3"} << address << "Solvanti";
        // A fraction as such is no reason to refuse: 79.6 lies between 0 and 80.
        QTest::newRow("address 79.6") << "train" << QStringList{"79.6", "3"} << ""
                                      << "";
        // Letters in the address read as 0, which is inside 0 to 80, so the step is accepted. The
        // same row shows that blanks around the speed do not stop it from being a number.
        QTest::newRow("address of letters is 0") << "train" << QStringList{"ab", " 3 "} << ""
                                                 << "";
        // A speed the command station does not know would be skipped by every run.
        QTest::newRow("speed 15") << "train" << QStringList{"3", "15"} << speedRange << "Solvanti";
        // Both fields are out of range, yet just the speed is reported: the speed is checked
        // first, and the first failure ends the entry with a single box.
        QTest::newRow("speed 200, bad address too")
            << "train" << QStringList{"81", "200"} << speedRange << "Solvanti";
        QTest::newRow("speed -5") << "train" << QStringList{"3", "-5"} << speedRange << "Solvanti";
        // As with the address, the fraction is not rounded away: 14.4 is above 14 and is refused.
        QTest::newRow("speed 14.4") << "train" << QStringList{"3", "14.4"} << speedRange << "Solvanti";
        QTest::newRow("speed beyond 16 bits")
            << "train" << QStringList{"3", "70000"} << speedRange << "Solvanti";
        // A number too big to hold still counts as numeric, so the user gets the range message and
        // not the one asking for a numerical value.
        QTest::newRow("speed beyond any number")
            << "train" << QStringList{"3", hugeOctal} << speedRange << "Solvanti";
        QTest::newRow("speed 14") << "train" << QStringList{"3", "14"} << ""
                                  << "";
        QTest::newRow("speed 0") << "train" << QStringList{"3", "0"} << ""
                                 << "";
        // The overflow of a decimal is reported as an address out of range, just like 81, and must
        // not end the entry silently.
        QTest::newRow("address beyond any number")
            << "train" << QStringList{huge, "3"} << address << "Solvanti";
        // turnout: address
        QTest::newRow("turnout 0") << "turnout" << QStringList{"0"} << turnout << "Solvanti";
        QTest::newRow("turnout 257") << "turnout" << QStringList{"257"} << turnout << "Solvanti";
        // Letters read as 0 here too, but turnouts start at 1, so the same reading that passes for
        // a train address is refused for a turnout.
        QTest::newRow("turnout of letters") << "turnout" << QStringList{"north"} << turnout << "Solvanti";
        QTest::newRow("turnout 1") << "turnout" << QStringList{"1"} << ""
                                   << "";
        QTest::newRow("turnout 256") << "turnout" << QStringList{"256"} << ""
                                     << "";
        QTest::newRow("turnout beyond any number") << "turnout" << QStringList{huge} << turnout << "Solvanti";
        // decoder: address; wait: time. Neither has a range, but each must be a number.
        QTest::newRow("decoder beyond any number") << "decoder" << QStringList{huge} << decoder << "Solvanti";
        QTest::newRow("decoder octal beyond 32 bits")
            << "decoder" << QStringList{hugeOctal} << decoder << "Solvanti";
        // 70000 does not fit in 16 bits, so this row fails if the address is ever narrowed to a
        // short integer on the way into the line.
        QTest::newRow("decoder 70000") << "decoder" << QStringList{"70000"} << ""
                                       << "";
        // An overflow below zero gets the same "too large" message as one above it.
        QTest::newRow("wait beyond any number") << "wait" << QStringList{"-" + huge} << wait << "Solvanti";
        // 1e300 is huge but still below the largest double, about 1.8e308, so it counts as a
        // readable number and passes.
        QTest::newRow("wait 1e300") << "wait" << QStringList{"1e300"} << ""
                                    << "";
        // remark: text. A route file stores Latin-1 only.
        QTest::newRow("remark with a euro sign")
            << "remark" << QStringList{"Z\u00fcrich \u20ac"} << remark.arg("\u20ac (U+20AC)") << "Solvanti";
        // The check mark occurs twice and is listed once, in order of first appearance. U+200B has
        // no visible shape, so just its code is given. The locomotive lies beyond U+FFFF and takes
        // two QChars, which must be reported as one character and not as two halves.
        QTest::newRow("remark: each character once, unseen ones by their code")
            << "remark" << QStringList{"\u2713 a\u200bb \u2713 \U0001F682"}
            << remark.arg("\u2713 (U+2713), U+200B, \U0001F682 (U+1F682)") << "Solvanti";
        // U+00FF is the last character of Latin-1, so this row pins the upper edge of what is
        // accepted.
        QTest::newRow("remark of Latin-1 only") << "remark" << QStringList{"caf\u00e9 \u00a7 \u00ff"} << ""
                                                << "";
        // sensor: number
        QTest::newRow("sensor empty") << "sensor" << QStringList{""} << sensorText << information;
        QTest::newRow("sensor of letters") << "sensor" << QStringList{"s1"} << sensorText << information;
        QTest::newRow("sensor 497") << "sensor" << QStringList{"497"} << sensorRange << information;
        QTest::newRow("sensor -1") << "sensor" << QStringList{"-1"} << sensorRange << information;
        QTest::newRow("sensor 496") << "sensor" << QStringList{"496"} << ""
                                    << "";
        // Tests the lower edge and the surrounding blanks at once; the blanks must not turn the
        // entry into text.
        QTest::newRow("sensor 0") << "sensor" << QStringList{" 0 "} << ""
                                  << "";
        QTest::newRow("sensor beyond any number")
            << "sensor" << QStringList{hugeOctal} << sensorRange << information;
    }
    // Runs one entry through its panel's handler and tells acceptance from refusal by the step
    // count: the route starts with one step, so 2 means added and 1 means refused. A refusal must
    // also leave buttons, flags and globals untouched.
    void refusals() {
        QFETCH(QString, panel);
        QFETCH(QStringList, entry);
        QFETCH(QString, message);
        QFETCH(QString, title);

        StepEditorRig rig;
        rig.load({remarkStep("one")});
        // Enabling the buttons beforehand makes a stray update visible. A step that is added
        // leaves just button 10 enabled, so finding all three afterwards proves that this part did
        // not run.
        rig.view.enabled = {{6, true}, {8, true}, {10, true}};
        // The remaining values differ from the initial globals on purpose: Reverse against an
        // empty direction, Curve against Straight, true against false. A handler that stored them
        // before checking the entry would be caught below.
        if (panel == "train") rig.editor.TrainAdd({entry[0], entry[1], "Reverse", true, true});
        if (panel == "turnout") rig.editor.TurnoutAdd({entry[0], "Curve"});
        if (panel == "sensor") rig.editor.SensorSetupCmd({entry[0], "Wait"});
        if (panel == "decoder") rig.editor.FunctionsAdd({entry[0], {true, false, false, true}});
        if (panel == "wait") rig.editor.cmdWaitAdd({entry[0], "Minutes"});
        if (panel == "remark") rig.editor.RemarkAdd({entry[0]});

        // Accepted rows stop here, because the checks further down describe an untouched editor
        // and an added step does change that state.
        if (message.isEmpty()) {
            QVERIFY(rig.boxes.shown().isEmpty());
            QCOMPARE(rig.route.count(), 2);
            return;
        }
        QCOMPARE(rig.boxes.shown().size(), 1);
        QCOMPARE(rig.boxes.last().prompt, message);
        QCOMPARE(rig.boxes.last().style, 64);  // information icon, OK
        QCOMPARE(rig.boxes.last().title, title);
        QCOMPARE(rig.route.count(), 1);
        QCOMPARE(rig.view.editButtons(), QString("6 8 10"));
        QVERIFY(!rig.state.RouteEdited);
        // A refused sensor number must not open a block, or the steps added next would be indented
        // under a start line that does not exist.
        QVERIFY(!rig.editor.InSensorBlock());
        // These are the initial values. Earlier rows that were accepted have stored Reverse in the
        // same globals, so this holds only if they are put back between rows.
        QCOMPARE(Globals::TrainDirection, QString());
        QCOMPARE(Globals::TurnoutPosition, QString("Straight"));
        QVERIFY(!Globals::LocoFunctionOn);
    }

    // Appending: the new last step becomes the current one from the second step on, NextStepIndex points
    // past it, and every step carries the icons of its kind.
    void appendSequence() {
        // Adds one step of each kind to an empty route, so the whole list, its icons and the entry
        // state can be checked against one known sequence.
        StepEditorRig rig;
        rig.view.enabled = {{6, true}, {8, true}, {10, true}};
        rig.editor.TrainAdd({"80", "7", "Forward", false, false});
        // The first step of an empty list is added without being selected, so there is still no
        // current step.
        QCOMPARE(rig.route.current(), -1);
        QCOMPARE(rig.view.editButtons(), QString("10"));
        QVERIFY(rig.state.RouteEdited);

        rig.editor.TurnoutAdd({"25", "Curve"});
        QCOMPARE(rig.route.current(), 1);
        // One past the current step: the turnout sits at index 1, so the next step belongs at 2.
        QCOMPARE(int(rig.state.NextStepIndex), 2);
        rig.editor.FunctionsAdd({"3", {true, false, false, true}});
        rig.editor.cmdWaitAdd({"2.5", "Minutes"});
        rig.editor.RemarkAdd({"end"});
        rig.editor.SensorSetupCmd({"17", "Wait"});
        QCOMPARE(
            rig.route.lines(),
            QStringList({"Train/Engine #;80;Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF",
                         "Turnout #;25;Position-;Curve", "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;OFF;F4-;ON",
                         "Wait Time-;2.5;Units-Minutes", "#;end", "Start Sensor #;17; Setup : Mode-;Wait"}));
        // Each entry joins the two icon numbers of a step. In these pairs the second is the first
        // plus 8, for example 2/10 for a train and 7/15 for a wait. The same pairs are expected in
        // the other tests of this class.
        QCOMPARE(rig.route.icons(), QStringList({"2/10", "3/11", "4/12", "7/15", "8/16", "5/13"}));
        QCOMPARE(rig.route.current(), 5);
        QCOMPARE(int(rig.state.NextStepIndex), 6);
        // The entry state follows what was built.
        QCOMPARE(int(rig.editor.LastTrainAddress()), 80);
        QCOMPARE(int(Globals::CurrentSpeed), 7);
        QCOMPARE(Globals::TurnoutPosition, QString("Curve"));
        // The four words are joined in output order, so ON, OFF, OFF, ON matches the flags true,
        // false, false, true given to the decoder above.
        QCOMPARE(
            Globals::DecoderF1Text + Globals::DecoderF2Text + Globals::DecoderF3Text + Globals::DecoderF4Text,
            QString("ONOFFOFFON"));
        QCOMPARE(rig.editor.WaitUnits(), QString("Minutes"));
    }

    // Insert mode puts each new step at the selected place; several in a row stack up in reverse order.
    void insertSequence() {
        // Five trains are loaded and index 3 is selected, so the first insert lands in front of
        // train 4 and pushes it to index 4.
        StepEditorRig rig;
        rig.load({trainStep(1), trainStep(2), trainStep(3), trainStep(4), trainStep(5)});
        rig.editor.InsertOption_Click();
        rig.click(3);
        rig.editor.cmdWaitAdd({"9", "Seconds"});
        QCOMPARE(rig.route.text(3), QString("Wait Time-;9;Units-Seconds"));
        QCOMPARE(rig.route.icons().at(3), QString("7/15"));
        QCOMPARE(rig.route.text(4), trainStep(4));
        QCOMPARE(rig.route.current(), 3);
        // After an insert this stays on the new step and does not move past it as it does when
        // appending. The next insert therefore uses index 3 again, which is why the later step
        // ends up above the earlier one.
        QCOMPARE(int(rig.state.NextStepIndex), 3);

        rig.editor.RemarkAdd({"second"});
        QCOMPARE(rig.route.lines().mid(3, 3),
                 QStringList({"#;second", "Wait Time-;9;Units-Seconds", trainStep(4)}));
        // Five loaded steps plus two inserts. The last step, train 5, is now at index 6, which is
        // the one clicked next.
        QCOMPARE(rig.route.count(), 7);

        // With the last step selected the new one goes above it; back in append mode it goes to the end.
        rig.click(6);
        rig.editor.RemarkAdd({"before last"});
        // The insert takes index 6 and moves train 5 to 7, so the last step remains the last.
        QCOMPARE(rig.route.lines().mid(6), QStringList({"#;before last", trainStep(5)}));
        rig.editor.AppendOption_Click();
        rig.editor.RemarkAdd({"last"});
        QCOMPARE(rig.route.lines().last(), QString("#;last"));
        // Nine steps now, so the appended one is at index 8. The place selected for inserting has
        // no effect once append mode is back.
        QCOMPARE(rig.route.current(), 8);
    }

    // Inserting into an empty list, and at a place past the end (steps were removed since the click).
    void insertAtTheEdges() {
        // Insert mode is turned on with no step ever clicked, so the place to insert must come out
        // valid even for an empty list.
        StepEditorRig rig;
        rig.editor.InsertOption_Click();
        rig.editor.RemarkAdd({"only"});
        QCOMPARE(rig.route.lines(), QStringList({"#;only"}));

        rig.load({trainStep(1), trainStep(2), trainStep(3)});
        // Index 2 is remembered as the place to insert. Removing two steps leaves one, so that
        // place lies beyond the end and must be pulled back to index 1, directly after the
        // remaining step.
        rig.click(2);
        // The higher index goes first; removing index 1 first would leave nothing at index 2 to
        // remove.
        rig.route.remove(2);
        rig.route.remove(1);
        rig.editor.RemarkAdd({"tail"});
        QCOMPARE(rig.route.lines(), QStringList({trainStep(1), "#;tail"}));
        QCOMPARE(rig.route.current(), 1);
    }

    // Editing step 5 of 8: its panel is loaded, and the next Set replaces it in place.
    void editReplacesInPlace() {
        // Loads a turnout step for editing and sets a train over it, so the replacement has to
        // change the kind and the icons as well as the text.
        StepEditorRig rig;
        rig.load(eightSteps());
        rig.edit(4);
        QVERIFY(rig.editor.EditMode());
        // While a step is being edited just the cancel button stays enabled, so another step
        // cannot be edited or deleted from the toolbar meanwhile.
        QCOMPARE(rig.view.editButtons(), QString("8"));
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Turnouts});
        QCOMPARE(rig.view.turnout->address, QString("5"));

        rig.editor.TrainAdd(kTrain);
        // Replacing must not change the count. The wait step still at index 5 further down shows
        // that nothing after the edited step moved.
        QCOMPARE(rig.route.count(), 8);
        QCOMPARE(rig.route.text(4), kTrainLine);
        QCOMPARE(rig.route.icons().at(4), QString("2/10"));
        QCOMPARE(rig.route.text(5), waitStep(6));
        QCOMPARE(rig.route.current(), 4);
        // Edit mode lasts for one Set. If it stayed on, the next new step would overwrite this
        // one.
        QVERIFY(!rig.editor.EditMode());
        QCOMPARE(rig.view.editButtons(), QString());
        QVERIFY(rig.state.RouteEdited);

        // Replacing the last step keeps it last; edit mode wins over insert mode.
        rig.editor.InsertOption_Click();
        // With both modes on, the count stays at 8; an insert would have made it 9.
        rig.edit(7);
        rig.editor.RemarkAdd({"new end"});
        QCOMPARE(rig.route.count(), 8);
        QCOMPARE(rig.route.lines().last(), QString("#;new end"));
        QCOMPARE(rig.route.current(), 7);
    }

    // A step written back keeps the indent it had, whether or not a sensor block is being set up: a step
    // of a block stays in it, a plain step stays out of one. The Set button may be of another kind than the
    // step (a timing step loads nothing). A new step added after it follows the block as usual.
    void editKeepsTheStepsIndent_data() {
        // Builds every combination of six steps, indented or plain, with a block open or closed:
        // 24 rows. What is written must follow the step's own indent and not the state of the
        // block.
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("panel");  // the Set button pressed
        QTest::addColumn<bool>("blockOpen");
        QTest::addColumn<QString>("written");
        const QString train = kTrainLine;
        const QString turnout = "Turnout #;9;Position-;Curve";
        const QString decoder = "Function Decoder #;5;F1-;ON;F2-;OFF;F3-;ON;F4-;OFF";
        const QString wait = "Wait Time-;2;Units-Seconds";
        const QString remark = "#;new words";
        // Step and written hold the lines without indent; the loops below add it to both. The name
        // is a plain C string because addRow formats it with %s, which cannot take a QString.
        struct Row {
            const char* name;
            QString step;
            const char* panel;
            QString written;
        };
        const Row rows[] = {
            {"train", trainStep(1), "train", train},
            {"turnout", turnoutStep(2), "turnout", turnout},
            {"decoder", "Function Decoder #;3;F1-;OFF;F2-;OFF;F3-;OFF;F4-;OFF", "decoder", decoder},
            {"wait", waitStep(4), "wait", wait},
            {"remark", remarkStep("old words"), "remark", remark},
            {"timing step, train set", "Train/Engine # ;3;Time;10:00", "train", train},
        };
        // Traced for the wait row, indented, block closed: the step is loaded with four leading
        // blanks, and "Wait Time-;2;Units-Seconds" must come back with the same four, although a
        // new step at that moment would get none.
        for (const Row& row : rows) {
            for (const bool indented : {true, false}) {
                for (const bool blockOpen : {false, true}) {
                    QTest::addRow("%s, %s step, block %s", row.name, indented ? "indented" : "plain",
                                  blockOpen ? "open" : "closed")
                        << (indented ? "    " : "") + row.step << QString::fromLatin1(row.panel) << blockOpen
                        << (indented ? "    " : "") + row.written;
                }
            }
        }
    }
    void editKeepsTheStepsIndent() {
        QFETCH(QString, step);
        QFETCH(QString, panel);
        QFETCH(bool, blockOpen);
        QFETCH(QString, written);
        StepEditorRig rig;
        // The step under test sits at index 1 between two others, so neither the first nor the
        // last position can hide a write to the wrong place.
        rig.load({trainStep(7), step, remarkStep("last")});
        // Opening the block appends its start line as the fourth step. Index 1 still points at the
        // step under test.
        if (blockOpen) {
            rig.editor.SensorSetupCmd({"4", "Wait"});
            QCOMPARE(rig.route.count(), 4);
        }
        rig.edit(1);
        QVERIFY(rig.editor.EditMode());
        // Editing an ordinary step neither opens nor closes a block; that is left to sensor steps.
        // The same is checked again after the Set.
        QCOMPARE(rig.editor.InSensorBlock(), blockOpen);
        if (panel == QLatin1String("train")) rig.editor.TrainAdd(kTrain);
        if (panel == QLatin1String("turnout")) rig.editor.TurnoutAdd({"9", "Curve"});
        if (panel == QLatin1String("decoder")) rig.editor.FunctionsAdd({"5", {true, false, true, false}});
        if (panel == QLatin1String("wait")) rig.editor.cmdWaitAdd({"2", "Seconds"});
        if (panel == QLatin1String("remark")) rig.editor.RemarkAdd({"new words"});
        QVERIFY(!rig.editor.EditMode());
        QCOMPARE(rig.route.text(1), written);
        QCOMPARE(rig.editor.InSensorBlock(), blockOpen);

        // Edit mode is over, so this step is new and is appended. Its indent comes from the block,
        // which shows that the kept indent of the edited step did not leak into the next one.
        rig.editor.RemarkAdd({"added"});
        QCOMPARE(rig.route.lines().last(), QString(blockOpen ? "    #;added" : "#;added"));
    }

    // EditStep loads each kind back into its panel; options and boxes take the line's words, and a word
    // the panel does not know leaves its control alone.
    void editStepLoadsEachKind() {
        // Edits seven prepared lines one after another in the same rig. The order matters: panels
        // and globals left by one edit are what the later checks build on.
        StepEditorRig rig;
        rig.load({"    Train/Engine #;12;Direction;Reverse;Speed:;7;Function:;ON;Momentum;ON",
                  "Turnout #;25;Position-;Curve", "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;maybe;F4-;ON",
                  "    Wait Time-;2.5;Units-Minutes", "Start Sensor #;17; Setup : Mode-;Triggered",
                  "    #;a;b", "Train/Engine #;12;Direction;Sideways;Speed:;7;Function:;on;Momentum;"});

        rig.edit(0);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Trains});
        QCOMPARE(rig.view.train->address, QString("12"));
        QCOMPARE(rig.view.train->speed, QString("7"));
        // An optional without a value means that the control was not touched, which is different
        // from having been set to false or to an empty word.
        QCOMPARE(rig.view.train->direction, std::optional<QString>("Reverse"));
        QCOMPARE(rig.view.train->function, std::optional<bool>(true));
        QCOMPARE(rig.view.train->momentum, std::optional<bool>(true));
        QCOMPARE(Globals::TrainDirection, QString("Reverse"));
        QVERIFY(Globals::LocoFunctionOn);
        QCOMPARE(rig.view.functionPicture, std::optional<bool>(true));
        QCOMPARE(Globals::TrainMomentum, QString("ON"));
        // The kind is the text before the first semicolon, with the leading blanks of a step
        // inside a block still on it. Code comparing it has to allow for them.
        QCOMPARE(rig.state.StepKind, QString("    Train/Engine #"));
        QCOMPARE(rig.view.hintResets, 1);

        rig.edit(1);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Turnouts});
        QCOMPARE(rig.view.turnout->position, std::optional<QString>("Curve"));
        QCOMPARE(Globals::TurnoutPosition, QString("Curve"));

        rig.edit(2);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Functions});
        QCOMPARE(rig.view.decoder->address, QString("3"));
        // The third word is "maybe", neither ON nor OFF, so that box gets no value. The global for
        // output 3 keeps what it had, which is false here.
        const std::array<std::optional<bool>, 4> outputs{true, false, std::nullopt, true};
        QVERIFY(rig.view.decoder->outputs == outputs);
        QVERIFY(Globals::DecoderF1 && !Globals::DecoderF2 && !Globals::DecoderF3 && Globals::DecoderF4);

        rig.edit(3);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Wait});
        QCOMPARE(rig.view.wait->time, QString("2.5"));
        QCOMPARE(rig.view.wait->units, std::optional<QString>("Minutes"));

        rig.edit(4);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Sensors});
        QCOMPARE(rig.view.sensor->number, QString("17"));
        QCOMPARE(rig.editor.SensorMode(), QString("Triggered"));
        QCOMPARE(rig.view.sensorHintResets, 1);

        // A step panel opens over the sensors panel, which only a sensor step or a tab puts away.
        rig.edit(5);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>({EditorPanel::Sensors, EditorPanel::Remark}));
        // The line is "#;a;b", and the panel receives the field between the first and the second
        // semicolon.
        QCOMPARE(rig.view.remark, QString("a"));

        rig.edit(6);
        // Sideways is no known direction, "on" is not "ON" because case counts, and the momentum
        // word is empty. All three controls are left alone.
        QCOMPARE(rig.view.train->direction, std::nullopt);
        QCOMPARE(rig.view.train->function, std::nullopt);
        QCOMPARE(rig.view.train->momentum, std::nullopt);
        // Still the value from the first edit: an unknown word does not overwrite the entry state
        // either.
        QCOMPARE(Globals::TrainDirection, QString("Reverse"));
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    // A train step edited from inside a block opens its panel over the sensors panel, which stays.
    void editFromInsideABlockKeepsTheSensorsPanel() {
        // The sensors panel is made visible by hand, as it would be while a block is set up. The
        // trains panel comes first in the result although it opened later, so the list does not
        // follow the order of opening.
        StepEditorRig rig;
        rig.load({trainStep(1)});
        rig.view.visible = {{EditorPanel::Sensors, true}};
        rig.edit(0);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>({EditorPanel::Trains, EditorPanel::Sensors}));
    }

    // Lines that have no panel to load. The flag tells the known timing step, which is passed over
    // quietly, from lines that bring up a message box.
    void editStepOfOtherLines_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("identified");
        // The timing tag has a blank between # and the semicolon, and that blank is all that sets
        // its kind apart from an ordinary train step.
        QTest::newRow("timing") << "Train/Engine # ;3;Time;10:00;Date;Daily;Speed;4;F;ON;M;OFF" << true;
        QTest::newRow("indented timing") << "    Train/Engine # ;3;Time;10:00" << true;
        QTest::newRow("initializing") << "Initializing Train/Engine #;3" << false;
        // Sensor lines are recognised without an indent only; the same text behind four blanks
        // counts as unknown.
        QTest::newRow("indented sensor") << "    Start Sensor #;17; Setup : Mode-;Wait" << false;
        QTest::newRow("train tag in small letters") << "train/engine #;3" << false;
        QTest::newRow("empty") << "" << false;
    }
    // Either way the cover is shown and no step panel opens, so the message box is the one visible
    // difference between the two groups of rows.
    void editStepOfOtherLines() {
        QFETCH(QString, line);
        QFETCH(bool, identified);
        StepEditorRig rig;
        rig.load({line});
        rig.edit(0);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Cover});
        QCOMPARE(rig.view.hintResets, 0);
        if (identified) {
            QVERIFY(rig.boxes.shown().isEmpty());
        } else {
            QCOMPARE(rig.boxes.prompts(), QStringList{"Command Not Identified"});
            QCOMPARE(rig.boxes.last().style, 16);  // critical icon, OK
            QCOMPARE(rig.boxes.last().title, QString("Velquin Solvanti - Friendly Reminder"));
        }
        // Whatever the line, the next Set replaces it with the panel's kind, keeping the line's indent.
        rig.editor.TrainAdd(kTrain);
        // Edit mode was on even though nothing was loaded, so the train overwrites the line. An
        // empty line has no indent and yields a plain step.
        QCOMPARE(rig.route.lines(), QStringList{(line.startsWith("    ") ? "    " : "") + kTrainLine});
    }

    // Moving carries the line with both its icons and follows it; the ends do nothing.
    void moves_data() {
        // Button 2 moves the current step up and button 4 moves it down. The order column spells
        // the route by original step number: "213" means that steps 1 and 2 have changed places.
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("order");  // step numbers of the three-step route afterwards
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("edited");
        QTest::newRow("up") << 1 << 2 << "213" << 0 << true;
        QTest::newRow("down") << 1 << 4 << "132" << 2 << true;
        QTest::newRow("first up") << 0 << 2 << "123" << 0 << false;
        QTest::newRow("last down") << 2 << 4 << "123" << 2 << false;
        // With no current step, or one past the end, there is nothing to move; the index must come
        // back as it was and not be corrected.
        QTest::newRow("none current, up") << -1 << 2 << "123" << -1 << false;
        QTest::newRow("none current, down") << -1 << 4 << "123" << -1 << false;
        QTest::newRow("past the end, up") << 3 << 2 << "123" << 3 << false;
    }
    void moves() {
        QFETCH(int, current);
        QFETCH(int, button);
        QFETCH(QString, order);
        QFETCH(int, index);
        QFETCH(bool, edited);
        StepEditorRig rig;
        const QStringList steps = {trainStep(1), turnoutStep(2), waitStep(3)};
        rig.load(steps);
        // The index is set directly and not by a click, so positions that a click could not select
        // can be tried as well.
        rig.route.currentIndex = current;
        rig.editor.Toolbar2_ButtonClick(button);
        QStringList expected, icons;
        const QStringList allIcons = {"2/10", "3/11", "7/15"};
        // Turns the digits into expected lines and icons: "213" picks indexes 1, 0 and 2 from the
        // original route. Taking both from the same digit checks that icons travel with their
        // line.
        for (QChar c : order) {
            expected << steps.at(c.digitValue() - 1);
            icons << allIcons.at(c.digitValue() - 1);
        }
        QCOMPARE(rig.route.lines(), expected);
        QCOMPARE(rig.route.icons(), icons);
        QCOMPARE(rig.route.current(), index);
        // A move that did nothing must not mark the route as edited.
        QCOMPARE(rig.state.RouteEdited, edited);
    }

    void removeAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QStringList>("left");
        // 6 and 7 are the message box results for Yes and No.
        QTest::newRow("yes") << 6 << QStringList{trainStep(1), waitStep(3)};
        QTest::newRow("no") << 7 << QStringList{trainStep(1), turnoutStep(2), waitStep(3)};
    }
    // Checks both answers to the question. The step may go only after Yes, and a No is confirmed
    // by a second box.
    void removeAsksFirst() {
        QFETCH(int, answer);
        QFETCH(QStringList, left);
        StepEditorRig rig;
        rig.load({trainStep(1), turnoutStep(2), waitStep(3)});
        rig.click(1);
        // The answer has to be queued before the button is pressed, because the question is asked
        // and answered within that one call.
        rig.boxes.answerNext(answer);
        rig.editor.Toolbar2_ButtonClick(10);

        // Taken from the front of the list, since after a No the last box is the confirmation and
        // not the question.
        const MessageBoxRequest question = rig.boxes.shown().first();
        QCOMPARE(question.prompt, "Are you sure that you want to remove this Command? --> " + turnoutStep(2));
        QCOMPARE(question.style, 4 | 32);  // Yes/No, question icon
        QCOMPARE(question.title, QString("Velquin Intelligence - Deleting Command"));
        QCOMPARE(rig.route.lines(), left);
        QCOMPARE(rig.view.editButtons(), QString("10"));
        // Removing does not move the place of the next insert.
        QCOMPARE(int(rig.editor.SelectedStepIndex()), 1);
        if (answer == 6) {
            QCOMPARE(rig.boxes.shown().size(), 1);
            // After a removal no step is current, so the step that moved up into the gap is not
            // selected by accident.
            QCOMPARE(rig.route.current(), -1);
            QVERIFY(rig.state.RouteEdited);
        } else {
            QCOMPARE(rig.boxes.shown().size(), 2);
            QCOMPARE(rig.boxes.last().prompt, QString("Command was not deleted!"));
            QCOMPARE(rig.boxes.last().style, 64);
            QCOMPARE(rig.boxes.last().title, QString("Velquin Intelligence - Information"));
            QVERIFY(!rig.state.RouteEdited);
        }
    }

    // The block: opened and closed by the one button, the steps between indented, and an edited sensor
    // step setting the block to what its line says.
    void sensorBlock() {
        // Follows one block through its life: opened, filled, closed, then both of its sensor
        // lines edited. The same button writes a start or an end line, and which one depends on
        // whether a block is open at that moment.
        StepEditorRig rig;
        rig.view.enabled = {{6, true}, {8, true}, {10, true}};
        rig.editor.SensorSetupCmd({"496", "Triggered"});
        QVERIFY(rig.editor.InSensorBlock());
        QVERIFY(rig.view.blockShown);
        QCOMPARE(rig.view.sensorCaption, QString("End Setup"));
        QCOMPARE(rig.view.sensorColour, 255u);
        QCOMPARE(rig.view.editButtons(), QString("10"));

        rig.editor.TrainAdd(kTrain);
        // The empty mode leaves Triggered in force, so the end line repeats the mode of the start
        // line.
        rig.editor.SensorSetupCmd({"496", ""});  // no option selected: the block's mode stays
        QVERIFY(!rig.editor.InSensorBlock());
        QVERIFY(!rig.view.blockShown);
        QCOMPARE(rig.view.sensorCaption, QString("Start Setup"));
        QCOMPARE(rig.view.sensorColour, 65280u);
        rig.editor.RemarkAdd({"after"});
        QCOMPARE(rig.route.lines(),
                 QStringList({"Start Sensor #;496; Setup : Mode-;Triggered", "    " + kTrainLine,
                              "End Sensor #;496; Setup : Mode-;Triggered", "#;after"}));
        // Start and end lines share one pair of icons, and the indented train has the same pair as
        // a plain one.
        QCOMPARE(rig.route.icons(), QStringList({"5/13", "2/10", "5/13", "8/16"}));

        // Editing the end step opens the block again; its button writes the end line in place and closes it.
        rig.edit(2);
        QVERIFY(rig.editor.InSensorBlock());
        QCOMPARE(rig.view.sensorCaption, QString("End Setup"));
        QVERIFY(!rig.view.blockShown);  // the tabs and exit buttons are left as they were
        // Number and mode differ from the block's own, which shows that an edited end line takes
        // what is entered now. The start line at index 0 is not changed along with it.
        rig.editor.SensorSetupCmd({"12", "Wait"});
        QCOMPARE(rig.route.text(2), QString("End Sensor #;12; Setup : Mode-;Wait"));
        QCOMPARE(rig.route.count(), 4);
        QVERIFY(!rig.editor.InSensorBlock());

        // Editing the start step: the start line goes in place and the block stays open until closed.
        rig.edit(0);
        // Loading a start line sets the block to closed, which makes the button write a start line
        // again and reopen the block.
        QVERIFY(!rig.editor.InSensorBlock());
        rig.editor.SensorSetupCmd({"3", "Wait"});
        QCOMPARE(rig.route.text(0), QString("Start Sensor #;3; Setup : Mode-;Wait"));
        QVERIFY(rig.editor.InSensorBlock());
        QVERIFY(rig.view.blockShown);
        // Edit mode ended with the previous press, so this end line is appended after "after" as
        // the fifth step and does not replace anything.
        rig.editor.SensorSetupCmd({"3", "Wait"});
        QCOMPARE(rig.route.lines().last(), QString("End Sensor #;3; Setup : Mode-;Wait"));
        QVERIFY(!rig.editor.InSensorBlock());
    }

    // Selecting, blinking, cancelling, the help page and the search.
    void toolbar() {
        // Walks through one session at the toolbar; each part starts from the state the previous
        // one left.
        StepEditorRig rig;
        rig.load({trainStep(1), waitStep(2)});
        rig.click(1);
        QCOMPARE(rig.editor.SelectedStepText(), waitStep(2));
        QCOMPARE(rig.state.StepKind, QString("Wait Time-"));
        QCOMPARE(rig.view.editButtons(), QString("6 8 10"));
        QVERIFY(rig.view.editTimer);
        // Each tick swaps the picture of button 6 between 9 and 6. The third tick leaves it on 9,
        // so the press that follows has to put 6 back itself as well as stop the timer.
        rig.editor.EditTimer_Timer();
        QCOMPARE(rig.view.images[6], 9);
        rig.editor.EditTimer_Timer();
        QCOMPARE(rig.view.images[6], 6);
        rig.editor.EditTimer_Timer();

        rig.editor.Toolbar2_ButtonClick(6);
        QCOMPARE(rig.view.images[6], 6);
        QVERIFY(!rig.view.editTimer);
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>{EditorPanel::Wait});

        // Cancelling brings back the cover and puts the step panel away, but a sensors panel that
        // was open must stay.
        rig.view.visible[EditorPanel::Sensors] = true;
        rig.editor.Toolbar2_ButtonClick(8);
        QVERIFY(!rig.editor.EditMode());
        QCOMPARE(rig.view.editButtons(), QString());
        QCOMPARE(rig.view.shownPanels(), QList<EditorPanel>({EditorPanel::Sensors, EditorPanel::Cover}));
        // Three steps instead of two: after a cancel the entry is added and does not replace the
        // step that was being edited.
        rig.editor.RemarkAdd({"appended"});
        QCOMPARE(rig.route.count(), 3);

        rig.editor.Toolbar2_ButtonClick(14);
        QCOMPARE(rig.shell.opened().size(), 1);
        QVERIFY(rig.shell.opened().first().endsWith("/Docs/AutoRouteEditor.HTM"));
        rig.editor.Toolbar2_ButtonClick(12);
        QCOMPARE(rig.view.searches, 1);
        // The numbers without a function must be ignored quietly: no step changes and no box
        // appears.
        for (int unused : {0, 1, 3, 5, 7, 9, 11, 13, 15}) rig.editor.Toolbar2_ButtonClick(unused);
        QCOMPARE(rig.route.count(), 3);
        QVERIFY(rig.boxes.shown().isEmpty());

        // A help page that cannot be shown says so and where it is.
        rig.shell.setSucceeds(false);
        rig.editor.Toolbar2_ButtonClick(14);
        QCOMPARE(rig.boxes.shown().size(), 1);
        QVERIFY(rig.boxes.last().prompt.contains("/Docs/AutoRouteEditor.HTM"));
    }

    // Editing a step with a field too long to read ends the click without a word; edit mode, begun before,
    // stays on.
    void editOfAStepThatCannotBeReadEndsTheClick() {
        // The remark alone is 40000 characters long. The click has to end without an error box,
        // leaving the remark panel empty and just the cancel button enabled.
        StepEditorRig rig;
        rig.load({QStringLiteral("#;") + QString(40000, u'x'), trainStep(1)});
        rig.edit(0);
        QVERIFY(rig.editor.EditMode());
        QCOMPARE(rig.view.editButtons(), QString("8"));
        QCOMPARE(rig.view.remark, QString());
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    // A click during a run, or one that leaves no step current, selects nothing.
    void clicksThatSelectNothing_data() {
        // With one step loaded, index 1 is the first position past the end, and -1 stands for no
        // current step.
        QTest::addColumn<bool>("running");
        QTest::addColumn<int>("index");
        QTest::newRow("during a run") << true << 0;
        QTest::newRow("no step current") << false << -1;
        QTest::newRow("current past the last step") << false << 1;
    }
    void clicksThatSelectNothing() {
        QFETCH(bool, running);
        QFETCH(int, index);
        StepEditorRig rig;
        rig.load({trainStep(1)});
        // Has to be set before the click, since the click handler is what looks at it.
        rig.state.RouteRunning = running;
        rig.click(index);
        QCOMPARE(rig.view.editButtons(), QString());
        QVERIFY(!rig.view.editTimer);
        QVERIFY(rig.editor.SelectedStepText().isEmpty());
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    // In optionLook the key true stands for the insert option and false for the append option.
    // Selecting one must also reset the look of the other, or both would appear chosen.
    void modeOptions() {
        StepEditorRig rig;
        rig.editor.InsertOption_Click();
        QVERIFY(rig.editor.InsertMode());
        QCOMPARE(rig.view.optionLook[true], qMakePair(255u, true));
        QCOMPARE(rig.view.optionLook[false], qMakePair(0xC00000u, false));
        QCOMPARE(rig.view.stepMode, QString("Insert Mode"));
        QCOMPARE(rig.view.stepModeColour, 0xFFFF00u);
        QCOMPARE(rig.view.stepModeStyle, 3);
        QVERIFY(rig.view.modeTimer);
        // One tick returns the label to style 0 and stops the timer, so the emphasis shows once
        // for each change of mode.
        rig.editor.ModeTimer_Timer();
        QCOMPARE(rig.view.stepModeStyle, 0);
        QVERIFY(!rig.view.modeTimer);

        rig.editor.AppendOption_Click();
        QVERIFY(!rig.editor.InsertMode());
        QCOMPARE(rig.view.optionLook[false], qMakePair(255u, true));
        QCOMPARE(rig.view.optionLook[true], qMakePair(0xC00000u, false));
        QCOMPARE(rig.view.stepMode, QString("Append Mode"));
        QCOMPARE(rig.view.stepModeStyle, 3);
    }

    // Each click must reach both the shared entry state and the picture in the panel, and
    // switching off has to undo switching on.
    void panelControls() {
        StepEditorRig rig;
        rig.editor.FunctionCheck_Click(true);
        QVERIFY(Globals::LocoFunctionOn);
        QCOMPARE(rig.view.functionPicture, std::optional<bool>(true));
        rig.editor.FunctionCheck_Click(false);
        QVERIFY(!Globals::LocoFunctionOn);
        QCOMPARE(rig.view.functionPicture, std::optional<bool>(false));
        // Outputs are counted from zero here while the globals count from one, so index 2 belongs
        // to DecoderF3.
        rig.editor.DecoderOutput_Click(2, true);
        QVERIFY(Globals::DecoderF3);
        QCOMPARE(rig.view.decoderPictures.value(2), true);
        rig.editor.chkMomentumTrains_Click(true);
        QCOMPARE(Globals::TrainMomentum, QString("ON"));
        // The line button fills the remark with 94 dashes and leaves the focus where it was; the
        // clear button empties the remark and moves the focus there for typing.
        rig.editor.CmdLine_Click();
        QCOMPARE(rig.view.remark, QString(94, u'-'));
        QVERIFY(!rig.view.remarkFocus);
        rig.editor.CmdClearRemark_Click();
        QCOMPARE(rig.view.remark, QString());
        QVERIFY(rig.view.remarkFocus);
    }

    // Edit mode left over with no step to replace: the step is added as usual, and no list error.
    void editModeWithoutAStep_data() {
        // Four ways for the edited step to vanish while edit mode is on. The entry made next must
        // be appended, since writing to the old index would fail or hit a different step.
        QTest::addColumn<QString>("how");
        QTest::newRow("step deleted") << "deleted";
        QTest::newRow("list emptied") << "emptied";
        QTest::newRow("list reloaded") << "reloaded";
        QTest::newRow("current past the end") << "past";
    }
    void editModeWithoutAStep() {
        QFETCH(QString, how);
        StepEditorRig rig;
        rig.load({trainStep(1), trainStep(2)});
        rig.edit(1);
        QVERIFY(rig.editor.EditMode());
        if (how == "deleted") {
            rig.click(1);  // the delete button comes back with the click; edit mode stays on
            rig.boxes.answerNext(6);
            rig.editor.Toolbar2_ButtonClick(10);
        } else if (how == "emptied") {
            // The list is emptied without the editor being told, so edit mode is still on when the
            // remark is added.
            rig.load({});
        } else if (how == "reloaded") {
            rig.load({waitStep(5)});
            // RouteReplaced tells the editor that the route is a different one. It ends edit mode
            // at once and disables the toolbar's edit buttons.
            rig.editor.RouteReplaced();
            QVERIFY(!rig.editor.EditMode());
            QCOMPARE(rig.view.editButtons(), QString());
        } else {
            // The route holds two steps, so index 2 is just past the last one.
            rig.route.currentIndex = 2;
        }
        rig.editor.RemarkAdd({"added"});
        QVERIFY(!rig.editor.EditMode());
        QCOMPARE(rig.route.lines().last(), QString("#;added"));
        // The deletion asks its question, which is the one box allowed; in the other cases none is
        // expected.
        QVERIFY(rig.boxes.shown().size() <= 1);
        // A later edit works as ever.
        rig.edit(0);
        rig.editor.RemarkAdd({"replaced"});
        QCOMPARE(rig.route.text(0), QString("#;replaced"));
    }

    // The step says what the panel shows, whatever a run or learning left in the shared entry state.
    void aStepSaysWhatThePanelShows() {
        // The globals are first set to the opposite of what the panels then enter, so a line built
        // from them and not from the handler's arguments would show the wrong words.
        StepEditorRig rig;
        Globals::TrainDirection = "Forward";
        Globals::LocoFunctionOn = true;
        Globals::TrainMomentum = "ON";
        Globals::TurnoutPosition = "Curve";
        Globals::DecoderF2 = true;
        rig.editor.TrainAdd({"5", "3", "Reverse", false, false});
        rig.editor.TurnoutAdd({"9", "Straight"});
        rig.editor.FunctionsAdd({"4", {false, false, false, false}});
        QCOMPARE(rig.route.lines(),
                 QStringList({"Train/Engine #;5;Direction;Reverse;Speed:;3;Function:;OFF;Momentum;OFF",
                              "Turnout #;9;Position-;Straight",
                              "Function Decoder #;4;F1-;OFF;F2-;OFF;F3-;OFF;F4-;OFF"}));
        // The handlers also write the panel's values back, so the leftovers are gone from the
        // shared state after the step is added.
        QCOMPARE(Globals::TrainDirection, QString("Reverse"));
        QVERIFY(!Globals::LocoFunctionOn);
        QCOMPARE(rig.editor.LocoFunctionText(), QString("OFF"));
        QVERIFY(!Globals::DecoderF2);
    }
};

// Starts the tests with a QCoreApplication and no GUI, so nothing they use may create a widget.
// The include after it is needed because a class with Q_OBJECT is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(tst_StepListEditor)
#include "tst_StepListEditor.moc"
