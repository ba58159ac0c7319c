/*
 * Checks the one-line text form of route steps in both directions: builders write a step as fields
 * separated by semicolons, and readers recognise a line by its first field and take the values out
 * again. Table tests come in pairs, a _data function that fills rows and a test of the same name
 * that fetches them, so column names and types must agree between the two. Built lines go straight
 * back into the classifier, which ties writer and reader to the same tags. The number tests fix
 * the rounding, the treatment of letters and blanks, and the overflow error outside the signed
 * 16-bit range.
 */
#include <QtTest>

#include "ControlError.h"
#include "RouteStepLine.h"

// QTest::addColumn and QFETCH pass values through Qt's meta-type system, so the enum has to be
// known there to serve as a column type.
Q_DECLARE_METATYPE(StepLineKind)

using L = RouteStepLine;

// QTest finds the slots by name, so a test renamed without its _data partner loses its rows.
class tst_RouteStepLine : public QObject {
    Q_OBJECT
private slots:
    // Every builder against the exact line it must write, and what a reader then makes of that line.
    void builtLines_data() {
        // The builders run while the rows are being filled, before the first comparison, so an
        // exception from one of them would surface here and not in builtLines.
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<StepLineKind>("kind");
        QTest::addColumn<bool>("indented");
        QTest::addColumn<int>("icon");

        // Returns its argument unchanged; a row that streams the enum directly, as in tags_data,
        // means the same.
        const auto K = [](StepLineKind k) { return k; };
        // Counted from 1, the tag is field 1 and the values are fields 2, 4, 6, 8 and 10, each
        // after its caption. trainFields has to take them from the same places.
        QTest::newRow("train") << L::train(12, "Forward", 7, "ON", "OFF")
                               << "Train/Engine #;12;Direction;Forward;Speed:;7;Function:;ON;Momentum;OFF"
                               << K(StepLineKind::Train) << false << 2;
        // The last argument puts four blanks in front of the tag and changes nothing else in the
        // line.
        QTest::newRow("train in a sensor block")
            << L::train(12, "Forward", 7, "ON", "OFF", true)
            << "    Train/Engine #;12;Direction;Forward;Speed:;7;Function:;ON;Momentum;OFF"
            << K(StepLineKind::Train) << true << 2;
        // Train takes whole numbers, so the entries are rounded first: 7.5 lies midway and goes to
        // the even 8, 6.5 to the even 6. Plain rounding up would give 7 for the speed.
        QTest::newRow("train address 7.5 rounds to even, speed 6.5 too")
            << L::train(L::integerFromEntry(u"7.5"), "Reverse", L::integerFromEntry(u"6.5"), "OFF", "ON")
            << "Train/Engine #;8;Direction;Reverse;Speed:;6;Function:;OFF;Momentum;ON"
            << K(StepLineKind::Train) << false << 2;
        QTest::newRow("train with a negative speed")
            << L::train(0, "Forward", -3, "OFF", "OFF")
            << "Train/Engine #;0;Direction;Forward;Speed:;-3;Function:;"
               "OFF;Momentum;OFF"
            << K(StepLineKind::Train) << false << 2;
        QTest::newRow("turnout") << L::turnout(u"25", "Curve") << "Turnout #;25;Position-;Curve"
                                 << K(StepLineKind::Turnout) << false << 3;
        // Turnout takes the entry as text, reads it as a number and writes that number: the
        // trailing zero goes but the half stays, where a train address would be rounded.
        QTest::newRow("turnout 12.50 keeps its fraction")
            << L::turnout(u"12.50", "Straight") << "Turnout #;12.5;Position-;Straight"
            << K(StepLineKind::Turnout) << false << 3;
        // Blanks are skipped between digits too, so the entry reads as 12 and not as 1.
        QTest::newRow("turnout blank 1 blank 2 reads 12")
            << L::turnout(u" 1 2", "Straight", true) << "    Turnout #;12;Position-;Straight"
            << K(StepLineKind::Turnout) << true << 3;
        QTest::newRow("decoder") << L::functionDecoder(u"3", "ON", "OFF", "OFF", "ON")
                                 << "Function Decoder #;3;F1-;ON;F2-;OFF;F3-;OFF;F4-;ON"
                                 << K(StepLineKind::FunctionDecoder) << false << 4;
        QTest::newRow("decoder 007 in a block") << L::functionDecoder(u"007", "OFF", "ON", "ON", "OFF", true)
                                                << "    Function Decoder #;7;F1-;OFF;F2-;ON;F3-;ON;F4-;OFF"
                                                << K(StepLineKind::FunctionDecoder) << true << 4;
        // The unit has no field of its own: it is joined to its caption as Units-Minutes, and
        // waitUnits has to take the caption off again.
        QTest::newRow("wait minutes") << L::wait(u"2.5", "Minutes") << "Wait Time-;2.5;Units-Minutes"
                                      << K(StepLineKind::Wait) << false << 7;
        // An entry that does not start with a number counts as 0; the step is still written.
        QTest::newRow("wait of letters is 0") << L::wait(u"abc", "Seconds") << "Wait Time-;0;Units-Seconds"
                                              << K(StepLineKind::Wait) << false << 7;
        QTest::newRow("wait 1e3 in a block")
            << L::wait(u"1e3", "Seconds", true) << "    Wait Time-;1000;Units-Seconds"
            << K(StepLineKind::Wait) << true << 7;
        // A floating-point negative zero can print with its sign, so the row asks for a plain 0.
        QTest::newRow("wait -0 has no sign") << L::wait(u"-0", "Seconds") << "Wait Time-;0;Units-Seconds"
                                             << K(StepLineKind::Wait) << false << 7;
        // The blanks around Setup and the colon belong to the caption, including the one right
        // after the semicolon.
        QTest::newRow("start sensor")
            << L::startSensor(u"17", "Wait") << "Start Sensor #;17; Setup : Mode-;Wait"
            << K(StepLineKind::StartSensor) << false << 5;
        QTest::newRow("end sensor") << L::endSensor(u"017", "Triggered")
                                    << "End Sensor #;17; Setup : Mode-;Triggered"
                                    << K(StepLineKind::EndSensor) << false << 5;
        QTest::newRow("remark") << L::remark("Yard shuttle, second loop") << "#;Yard shuttle, second loop"
                                << K(StepLineKind::Remark) << false << 8;
        QTest::newRow("empty remark") << L::remark("") << "#;" << K(StepLineKind::Remark) << false << 8;
        // The semicolon is written as it stands, without any escape. The kind still comes out
        // right because it depends on the first field alone.
        QTest::newRow("remark with a separator")
            << L::remark("a;b", true) << "    #;a;b" << K(StepLineKind::Remark) << true << 8;
        // CR and LF are each replaced by one blank, so the pair leaves two. A break left in the
        // text would cut the step into two lines.
        QTest::newRow("pasted CR LF stays one line")
            << L::remark("first\r\nsecond") << "#;first  second" << K(StepLineKind::Remark) << false << 8;
        QTest::newRow("pasted lone CR and LF")
            << L::remark("a\rb\nc") << "#;a b c" << K(StepLineKind::Remark) << false << 8;
        // The replacement covers the state texts as well as remarks.
        QTest::newRow("line break in a state text")
            << L::turnout(u"4", "Cur\nve") << "Turnout #;4;Position-;Cur ve" << K(StepLineKind::Turnout)
            << false << 3;
    }
    void builtLines() {
        QFETCH(QString, built);
        QFETCH(QString, expected);
        QFETCH(StepLineKind, kind);
        QFETCH(bool, indented);
        QFETCH(int, icon);
        QCOMPARE(built, expected);
        const StepTag tag = L::classify(built);
        QCOMPARE(tag.kind, kind);
        QCOMPARE(tag.indented, indented);
        QCOMPARE(L::icon(kind), icon);
        // Selected pictures stand 8 places after the plain ones: a train has 2 and 10, a remark 8
        // and 16.
        QCOMPARE(L::selectedIcon(kind), icon + 8);
    }

    // Field 1 is compared exactly; the indent is exactly four blanks and never valid on a sensor tag.
    void tags_data() {
        QTest::addColumn<QString>("firstField");
        QTest::addColumn<StepLineKind>("kind");
        QTest::addColumn<bool>("indented");
        QTest::addColumn<int>("icon");
        // The three lists belong together by index, so an entry added to one needs its partner at
        // the same place in the others. The second and seventh tags differ by one trailing blank
        // and mean Train and Timing; trimming the field would merge the two kinds.
        const QStringList plain = {"Initializing Train/Engine #",
                                   "Train/Engine #",
                                   "Turnout #",
                                   "Function Decoder #",
                                   "Start Sensor #",
                                   "End Sensor #",
                                   "Train/Engine # ",
                                   "Wait Time-",
                                   "#"};
        const QList<StepLineKind> kinds = {
            StepLineKind::Initializing,    StepLineKind::Train,       StepLineKind::Turnout,
            StepLineKind::FunctionDecoder, StepLineKind::StartSensor, StepLineKind::EndSensor,
            StepLineKind::Timing,          StepLineKind::Wait,        StepLineKind::Remark};
        // Start and end sensor share picture 5, so the picture number alone does not give the kind
        // back.
        const QList<int> icons = {1, 2, 3, 4, 5, 5, 6, 7, 8};
        for (qsizetype i = 0; i < plain.size(); ++i) {
            QTest::addRow("plain '%s'", qPrintable(plain[i])) << plain[i] << kinds[i] << false << icons[i];
            // An indented sensor tag is expected as Unknown, not indented, with picture 0,
            // although the four blanks are there. An indented turnout stays a Turnout with picture
            // 3.
            const bool sensor = kinds[i] == StepLineKind::StartSensor || kinds[i] == StepLineKind::EndSensor;
            QTest::addRow("indented '%s'", qPrintable(plain[i]))
                << "    " + plain[i] << (sensor ? StepLineKind::Unknown : kinds[i]) << !sensor
                << (sensor ? 0 : icons[i]);
        }
        QTest::newRow("small letters") << "train/engine #" << StepLineKind::Unknown << false << 0;
        // One trailing blank makes this the Timing tag; a second one makes it no tag at all.
        QTest::newRow("two trailing blanks") << "Train/Engine #  " << StepLineKind::Unknown << false << 0;
        QTest::newRow("three-blank indent") << "   Turnout #" << StepLineKind::Unknown << false << 0;
        // The indent is taken off once, not level by level: four blanks would still stand before
        // the tag.
        QTest::newRow("eight-blank indent") << "        Turnout #" << StepLineKind::Unknown << false << 0;
        QTest::newRow("tab indent") << "\tTurnout #" << StepLineKind::Unknown << false << 0;
        QTest::newRow("empty") << "" << StepLineKind::Unknown << false << 0;
        QTest::newRow("four blanks alone") << "    " << StepLineKind::Unknown << false << 0;
    }
    void tags() {
        QFETCH(QString, firstField);
        QFETCH(StepLineKind, kind);
        QFETCH(bool, indented);
        QFETCH(int, icon);
        const StepTag tag = L::classifyTag(firstField);
        QCOMPARE(tag.kind, kind);
        QCOMPARE(tag.indented, indented);
        QCOMPARE(L::icon(tag.kind), icon);
        // A field is kept exactly when the classifier knows it, so a tag with a wrong indent is
        // dropped along with unknown text.
        QCOMPARE(L::keptInRouteFile(firstField), kind != StepLineKind::Unknown);
    }

    void readersTakeTheValueFields() {
        const TrainStepFields train =
            L::trainFields("    Train/Engine #;12;Direction;Reverse;Speed:;7;Function:;ON;Momentum;OFF");
        QCOMPARE(train.address, "12");
        QCOMPARE(train.direction, "Reverse");
        QCOMPARE(train.speed, "7");
        QCOMPARE(train.function, "ON");
        QCOMPARE(train.momentum, "OFF");

        const TurnoutStepFields turnout = L::turnoutFields("Turnout #;12.5;Position-;Curve");
        QCOMPARE(turnout.address, "12.5");
        QCOMPARE(turnout.position, "Curve");

        const DecoderStepFields decoder =
            L::decoderFields("Function Decoder #;3;F1-;ON;F2-;OFF;F3-;OFF;F4-;ON");
        QCOMPARE(QStringList({decoder.address, decoder.f1, decoder.f2, decoder.f3, decoder.f4}),
                 QStringList({"3", "ON", "OFF", "OFF", "ON"}));

        // The timing tag ends in a blank, and its Speed and Function captions have no colon,
        // unlike those of a train line. The colon in 10:30 does not separate fields.
        const TimingStepFields timing =
            L::timingFields("Train/Engine # ;5;Time;10:30;Date;Daily;Speed;9;Function;ON;Momentum;OFF");
        QCOMPARE(QStringList({timing.address, timing.time, timing.date, timing.speed, timing.function,
                              timing.momentum}),
                 QStringList({"5", "10:30", "Daily", "9", "ON", "OFF"}));

        // The units field still carries its caption here; waitUnits turns it into the bare unit.
        const WaitStepFields wait = L::waitFields("Wait Time-;2;Units-Minutes");
        QCOMPARE(wait.value, "2");
        QCOMPARE(L::waitUnits(wait.units), "Minutes");
        QCOMPARE(L::waitUnits("Units-Seconds"), "Seconds");
        // The unit must match in letter case. QString() equals any empty string, so this check
        // does not tell null from empty.
        QCOMPARE(L::waitUnits("Units-seconds"), QString());

        // A remark split by its own ";" gives back only its first part.
        QCOMPARE(L::remarkText("#;a;b"), "a");
        // Short lines give empty fields, never an error.
        QCOMPARE(L::trainFields("Train/Engine #;3").momentum, QString());
    }

    void stepNumbers_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("expected");
        QTest::newRow("whole") << "12" << 12;
        QTest::newRow("half to even up") << "7.5" << 8;
        QTest::newRow("half to even down") << "6.5" << 6;
        // Reading skips the blanks and stops at the first character that cannot belong to the
        // number, which leaves 12.
        QTest::newRow("blanks inside") << " 1 2x" << 12;
        QTest::newRow("letters") << "abc" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-4" << -4;
        QTest::newRow("largest") << "32767" << 32767;
    }
    void stepNumbers() {
        QFETCH(QString, text);
        QFETCH(int, expected);
        QCOMPARE(int(L::stepNumber(text)), expected);
    }

    // The first two values lie one step outside either end of the signed 16-bit range; 1e10 would
    // not fit 32 bits either.
    void numbersBeyond16BitsOverflow() {
        for (const QString& text : {QString("32768"), QString("-32769"), QString("1e10")}) {
            try {
                L::stepNumber(text);
                QFAIL(qPrintable("no overflow for " + text));
            } catch (const ControlError& error) {
                QCOMPARE(error.number(), 6);
            }
        }
        // Entries for a train step have the same upper limit as step numbers read from a line.
        QVERIFY_THROWS_EXCEPTION(ControlError, L::integerFromEntry(u"40000"));
    }
};

QTEST_GUILESS_MAIN(tst_RouteStepLine)
#include "tst_RouteStepLine.moc"
