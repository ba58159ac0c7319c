/*
 * Checks the exact text line that StepEntry makes from the inputs of each kind of panel. A table
 * row names a kind and lists its fields as strings; build() turns these into the matching panel
 * call, and lines() compares the result with the expected line. Two further tests cover a speed
 * out of range and the dividing line. Nothing here touches files or shared state, so rows can be
 * added in any order.
 */
#include <QtTest>

#include "ControlError.h"
#include "StepEntry.h"

using namespace StepEntry;

namespace {

// A row's panel input as the fields of one panel; "kind" picks the panel.
QString build(const QString& kind, const QStringList& f, bool indented) {
    // Fields 0 to 4 must be in the row, since indexing past the end of a QStringList is not
    // allowed. The previous direction may be left out: value(5) then gives an empty string.
    if (kind == "train")
        return trainLine(trainValues({f[0], f[1], f[2], f[3] == "1", f[4] == "1"}, f.value(5)), indented);
    // chosen() takes the selected position and the previous one, and falls back to the previous
    // one when nothing is selected.
    if (kind == "turnout") return turnoutLine({f[0], f[1]}, chosen(f[1], f.value(2)), indented);
    if (kind == "decoder") {
        DecoderInputs in{f[0], {}};
        // The second field needs at least four characters, one for each output in order: "1001"
        // switches on F1 and F4.
        for (int i = 0; i < 4; ++i) in.outputs[i] = f[1][i] == u'1';
        return decoderLine(in, indented);
    }
    if (kind == "wait") return waitLine({f[0], f[1]}, chosen(f[1], f.value(2)), indented);
    // The mode is passed straight on, without chosen(), so a sensor row has no previous value to
    // fall back to.
    if (kind == "sensor") return sensorLine({f[0], f[1]}, f[1], indented);
    if (kind == "remark") return remarkLine({f[0]}, indented);
    // A misspelt kind ends here with an empty line, which fails the comparison because each row
    // expects some text.
    return QString();
}

}  // namespace

class tst_StepEntry : public QObject {
    Q_OBJECT
private slots:
    // Panel inputs to the exact line, for every kind, with and without a sensor block open. For the
    // sensor kind the flag is whether a block is open: it picks the start or the end line, never an indent.
    void lines_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("indented");
        QTest::addColumn<QString>("line");

        // train: address, speed, selected direction, function, momentum [, previous direction]
        QTest::newRow("train") << "train" << QStringList{"80", "7", "Forward", "0", "0"} << false
                               << "Train/Engine #;80;Direction;Forward;Speed:;7;Function:;OFF;Momentum;OFF";
        QTest::newRow("train in a block, reverse, function and momentum on")
            << "train" << QStringList{"12", "7", "Reverse", "1", "1"} << true
            << "    Train/Engine #;12;Direction;Reverse;Speed:;7;Function:;ON;Momentum;ON";
        // Both halves go to the even neighbour: 7.5 becomes 8, but 6.5 becomes 6, where rounding
        // half up would give 7.
        QTest::newRow("train numbers round half to even")
            << "train" << QStringList{"7.5", "6.5", "Forward", "0", "0"} << false
            << "Train/Engine #;8;Direction;Forward;Speed:;6;Function:;OFF;Momentum;OFF";
        // Letters count as 0. Blanks are dropped even between digits, so " 1 2.6 " is read as 12.6
        // and then rounded to 13.
        QTest::newRow("train address of letters, speed with blanks and a fraction")
            << "train" << QStringList{"abc", " 1 2.6 ", "Forward", "0", "1"} << false
            << "Train/Engine #;0;Direction;Forward;Speed:;13;Function:;OFF;Momentum;ON";
        QTest::newRow("train with no direction selected keeps the previous one")
            << "train" << QStringList{"3", "0", "", "0", "0", "Reverse"} << false
            << "Train/Engine #;3;Direction;Reverse;Speed:;0;Function:;OFF;Momentum;OFF";

        // turnout: address, selected position [, previous position]
        QTest::newRow("turnout") << "turnout" << QStringList{"25", "Curve"} << false
                                 << "Turnout #;25;Position-;Curve";
        // Unlike a train's numbers, a turnout address is not rounded to a whole number: 12.50 only
        // loses its trailing zero.
        QTest::newRow("turnout number text") << "turnout" << QStringList{"12.50", "Straight"} << true
                                             << "    Turnout #;12.5;Position-;Straight";
        QTest::newRow("turnout blanks inside the number")
            << "turnout" << QStringList{" 1 2", "Curve"} << false << "Turnout #;12;Position-;Curve";
        // The number is written from its value and not as typed, so 007 loses its zeros. The empty
        // selection takes Curve from the third field.
        QTest::newRow("turnout with no position selected")
            << "turnout" << QStringList{"007", "", "Curve"} << false << "Turnout #;7;Position-;Curve";

        // decoder: address, F1 to F4 as 0/1
        QTest::newRow("decoder") << "decoder" << QStringList{"3", "1001"} << false
                                 << "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;OFF;F4-;ON";
        QTest::newRow("decoder in a block, letters as address")
            << "decoder" << QStringList{"xy", "0110"} << true
            << "    Function Decoder #;0;F1-;OFF;F2-;ON;F3-;ON;F4-;OFF";

        // wait: time, selected units [, previous units]
        QTest::newRow("wait") << "wait" << QStringList{"2.5", "Minutes"} << false
                              << "Wait Time-;2.5;Units-Minutes";
        QTest::newRow("wait of letters")
            << "wait" << QStringList{"soon", "Seconds"} << false << "Wait Time-;0;Units-Seconds";
        QTest::newRow("wait with an exponent, in a block")
            << "wait" << QStringList{"1e3", "Seconds"} << true << "    Wait Time-;1000;Units-Seconds";
        QTest::newRow("wait with no unit selected keeps the previous one")
            << "wait" << QStringList{"5", "", "Minutes"} << false << "Wait Time-;5;Units-Minutes";

        // sensor: number, mode; the flag says a block is open
        QTest::newRow("start sensor")
            << "sensor" << QStringList{"17", "Wait"} << false << "Start Sensor #;17; Setup : Mode-;Wait";
        // The flag is true here, yet the line has no leading blanks: the end line closes the block
        // and so stands at the outer level.
        QTest::newRow("end sensor is never indented") << "sensor" << QStringList{"496", "Triggered"} << true
                                                      << "End Sensor #;496; Setup : Mode-;Triggered";

        // remark: text
        QTest::newRow("remark") << "remark" << QStringList{"Yard shuttle, second loop"} << false
                                << "#;Yard shuttle, second loop";
        QTest::newRow("empty remark") << "remark" << QStringList{""} << false << "#;";
        // The text goes in as typed. A semicolon in it is neither escaped nor removed, although
        // the same character separates the fields of a line.
        QTest::newRow("remark with a separator, in a block")
            << "remark" << QStringList{"a;b"} << true << "    #;a;b";
    }
    void lines() {
        QFETCH(QString, kind);
        QFETCH(QStringList, fields);
        QFETCH(bool, indented);
        QFETCH(QString, line);
        QCOMPARE(build(kind, fields, indented), line);
    }

    // A speed that does not fit 16 bits gives no line at all.
    void aHugeSpeedBuildsNothing() {
        // The limit is that of a signed 16-bit number, 32767; 40000 would still fit an unsigned
        // one. The error comes from trainValues() itself, before any line is built, and QFAIL is
        // reached only if nothing was thrown.
        try {
            trainValues({"3", "40000", "Forward", false, false}, QString());
            QFAIL("no overflow");
        } catch (const ControlError& error) {
            QCOMPARE(error.number(), 6);
        }
    }

    // The qualifier keeps the call from meaning this slot, which has the same name. The line is
    // exactly 94 hyphens.
    void dividingLine() { QCOMPARE(StepEntry::dividingLine(), QString(94, u'-')); }
};

// Building strings needs no window system, so the test runs with a core application only.
QTEST_GUILESS_MAIN(tst_StepEntry)
#include "tst_StepEntry.moc"
