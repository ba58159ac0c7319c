// The serial monitor and test sender without a window: the plot's geometry, the received data lines, and
// the monitor's decisions on a fake port and the virtual clock.
#include <QtTest>
#include <algorithm>
#include <memory>
#include <set>

#include "CommandStationLink.h"
#include "FakeCommDevice.h"
#include "MessageBox.h"
#include "MonitorDisplay.h"
#include "ReceivedData.h"
#include "RecordingMessageBox.h"
#include "ScopeTrace.h"
#include "SerialMonitor.h"
#include "TestProgramFolder.h"
#include "TestRegistry.h"
#include "VirtualClock.h"

namespace {

using Lamp = MonitorDisplay::Lamp;

// What the monitor showed, as the window would draw it.
struct RecordingMonitorDisplay : MonitorDisplay {
    // A set, so that a test compares the whole of what is lit at once: equality with one lamp also
    // proves that no other lamp is on.
    std::set<Lamp> lit;
    QStringList errors, data;
    // Counts the plots drawn, so a test can tell one drawing from two, and a read that drew
    // nothing from one that did.
    int scopes = 0;
    QStringList labels;
    // Starts at -1, which no trace can give, so an empty plot that was shown (0 pixels) differs
    // from a plot that was not shown yet.
    qsizetype pixels = -1;
    Controls controls;
    QString typed;

    // Lighting a lit lamp or putting out a dark one changes nothing here, so repeated calls pass
    // unnoticed.
    void showLamp(Lamp lamp, bool on) override {
        if (on)
            lit.insert(lamp);
        else
            lit.erase(lamp);
    }
    void appendError(const QString& text) override { errors << text; }
    void appendData(const QStringList& lines) override { data << lines; }
    // A bad count is noted rather than failed on the spot, since this is no test function. The
    // clamp then keeps the removal within the list, so the test runs on and its check of
    // wrongRemovals reports the count.
    void removeOldestData(int count) override {
        if (count <= 0 || count > data.size()) wrongRemovals << count;
        data.remove(0, std::clamp<qsizetype>(count, 0, data.size()));
    }
    QList<int> wrongRemovals;  // removals of nothing or of more than the list holds
    // wrongRemovals is left alone, so a bad removal made before a clear still fails the test that
    // checks it afterwards.
    void clearLists() override {
        errors.clear();
        data.clear();
    }
    void showScope(const ScopeTrace& trace) override {
        ++scopes;
        labels = trace.labels();
        pixels = trace.pixels().size();
    }
    // The state comes as a whole and replaces the last one, so a test sees the controls as they
    // were after the latest call.
    void showControls(const Controls& state) override { controls = state; }
    void typeIntoSendText(QChar character) override { typed += character; }
};

const QString kInvalidTitle = QStringLiteral("Velquin Intelligence - Invalid Data Entry !");
const QString kNotOpen = QStringLiteral("The Com Port Is Not Open. Open The Port And Then Retry.");
const QString kNotOpenTitle = QStringLiteral("Operation valid only when the port is open");
const QString kNoData = QStringLiteral("There is No Data In The Port Buffer");

// Builds the full list of labels from the used ones: "S 0 1 s" gives four labels and then "-" up
// to kCells. An empty text gives "-" throughout, the labels of an empty plot. Longer lists are not
// cut, so a trace with too many labels fails the comparison.
QStringList labelsOf(const QString& spaced) {
    QStringList labels = spaced.split(u' ', Qt::SkipEmptyParts);
    while (labels.size() < ScopeTrace::kCells) labels << QStringLiteral("-");
    return labels;
}

bool has(const ScopeTrace& trace, int x, int y) {
    return trace.pixels().contains(QPoint(x, y));
}

// Every pixel of a column from the space level to the mark level.
bool column(const ScopeTrace& trace, int x) {
    // Runs downwards with both ends included: y grows towards the mark level, so a space is drawn
    // above a mark.
    for (int y = ScopeTrace::kSpaceY; y <= ScopeTrace::kMarkY; ++y)
        if (!has(trace, x, y)) return false;
    return true;
}

// Both ends are included, and a range whose start lies beyond its end counts as drawn.
// frameLayouts would meet that case for a trace that fills its last cell, where no idle line is
// left to check.
bool row(const ScopeTrace& trace, int fromX, int toX, int y) {
    for (int x = fromX; x <= toX; ++x)
        if (!has(trace, x, y)) return false;
    return true;
}

}  // namespace

// Lets Lamp serve as a test data column. The macro has to stand outside any namespace and before
// the first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(MonitorDisplay::Lamp)

class tst_SerialMonitor : public QObject {
    Q_OBJECT

private:
    // The fixture is listed in the order in which init builds it: what comes later may use what
    // comes earlier, and the monitor, which takes the link and the display by reference, is last.
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<TestRegistry> registry_;
    std::unique_ptr<RecordingMessageBox> boxes_;
    std::unique_ptr<VirtualClock> clock_;
    // Shared with the port factory, so a test can set refusals and look at the written bytes here
    // while the link uses the port.
    std::shared_ptr<FakeLine> line_;
    std::unique_ptr<CommandStationLink> link_;
    std::unique_ptr<RecordingMonitorDisplay> display_;
    std::unique_ptr<SerialMonitor> monitor_;

    // Valid only between init and cleanup, once the link has its port; the device is dereferenced
    // without a check.
    FakeCommDevice& port() { return *line_->device; }
    SerialMonitor& monitor() { return *monitor_; }
    RecordingMonitorDisplay& shown() { return *display_; }
    void openPort() { port().setPortOpen(true); }

private slots:
    // Qt Test runs this before each test function and before each data row, so no lamp, list,
    // timer or port setting carries over from one row to the next.
    void init() {
        folder_ = std::make_unique<TestProgramFolder>(false);
        registry_ = std::make_unique<TestRegistry>();
        boxes_ = std::make_unique<RecordingMessageBox>();
        clock_ = std::make_unique<VirtualClock>();
        line_ = std::make_shared<FakeLine>();
        link_ = std::make_unique<CommandStationLink>();
        // The factory has to be in place before ensureLoaded, so that the link gets its port from
        // the fake line.
        link_->setPortFactory(FakeCommDevice::factory(line_));
        link_->ensureLoaded();
        display_ = std::make_unique<RecordingMonitorDisplay>();
        monitor_ = std::make_unique<SerialMonitor>(*link_, 0, *display_);
        // Turned on for the whole fixture because the reading tests check the plots that a read
        // draws.
        monitor_->setScopeEnabled(true);
    }
    // Takes the fixture down in the reverse of init's order, so the monitor goes before the
    // display and the link it refers to. Without these resets, init would build each new object
    // while the old one still existed, and destroy the old one afterwards.
    void cleanup() {
        monitor_.reset();
        display_.reset();
        link_.reset();
        line_.reset();
        clock_.reset();
        boxes_.reset();
        registry_.reset();
        folder_.reset();
    }

    // ---- The plot ----

    // The byte 65 in 8 data bits, no parity, 2 stop bits: start, 1 0 0 0 0 0 1 0, stop, stop.
    void aByteInEightBitsAndTwoStopBits() {
        // 65 is 0100 0001. The bits go out lowest first, hence 1 0 0 0 0 0 1 0 between the start
        // bit and the two stop bits, 11 cells in all.
        const ScopeTrace trace = ScopeTrace::of({65}, {QStringLiteral("n"), 8, QStringLiteral("2")});
        QCOMPARE(trace.labels(), labelsOf("S 0 1 2 3 4 5 6 7 s s"));
        // Cell k starts at x = 9k + 1 and is 8 pixels wide; the pixel after it, x = 9k + 9, is
        // kept for the column that joins it to the next cell. The start bit is cell 0, so it spans
        // 1 to 8 and its joining column is 9.
        QVERIFY(row(trace, 1, 8, ScopeTrace::kSpaceY));  // the start bit is a space
        QVERIFY(column(trace, 9));                       // down to the first data bit, a 1
        QVERIFY(row(trace, 10, 17, ScopeTrace::kMarkY));
        QVERIFY(column(trace, 18));
        QVERIFY(row(trace, 19, 26, ScopeTrace::kSpaceY));
        QVERIFY(!has(trace, 27, ScopeTrace::kSpaceY));  // between two equal bits the column stays empty
        QVERIFY(!has(trace, 27, 20));
        // Bit 6 is cell 7, which starts at 7 * 9 + 1 = 64, so the column that leads up to its mark
        // level stands at 63.
        QVERIFY(column(trace, 63));  // up to bit 6, a 1
        QVERIFY(row(trace, 64, 71, ScopeTrace::kMarkY));
        QVERIFY(column(trace, 72));
        QVERIFY(column(trace, 81));  // bit 7, a 0, to the stop bits
        // The stop bits are cells 9 and 10, from 82 to 89 and from 91 to 98. They share the mark
        // level, so x = 90 stays empty as between equal data bits.
        QVERIFY(row(trace, 82, 89, ScopeTrace::kMarkY));
        QVERIFY(!has(trace, 90, ScopeTrace::kMarkY));  // between the two stop bits
        QVERIFY(row(trace, 91, 98, ScopeTrace::kMarkY));
        QVERIFY(!has(trace, 99, ScopeTrace::kMarkY));  // after the last bit one pixel is skipped
        QVERIFY(row(trace, 100, ScopeTrace::kWidth - 1, ScopeTrace::kMarkY));  // then the idle line
        // kWidth is the first x outside the picture, so the idle line has to stop one pixel before
        // it.
        QVERIFY(!has(trace, ScopeTrace::kWidth, ScopeTrace::kMarkY));
        for (const QPoint& p : trace.pixels())
            QVERIFY(p.y() >= ScopeTrace::kSpaceY && p.y() <= ScopeTrace::kMarkY);
    }

    // The columns must have the types that frameLayouts fetches. In levels, true is a space and
    // false a mark, which is the reverse of the bit's value.
    void frameLayouts_data() {
        QTest::addColumn<QList<int>>("bytes");
        QTest::addColumn<QString>("parity");
        QTest::addColumn<QString>("stopBits");
        QTest::addColumn<QString>("labels");
        QTest::addColumn<QList<bool>>("levels");
        // The start bit and the eight data bits of the byte 3, lowest first: a space, then 1 1 as
        // two marks, then six 0 bits as spaces. The rows append their parity and stop bits to it.
        const QList<bool> byte3 = {true, false, false, true, true, true, true, true, true};
        QTest::newRow("one stop bit") << QList<int>{3} << "n"
                                      << "1"
                                      << "S 0 1 2 3 4 5 6 7 s" << byte3 + QList<bool>{false};
        // 3 has two 1 bits, already an even number, so the parity bit is 0 and is drawn as a space
        // (true); the stop bit after it is a mark (false).
        QTest::newRow("even parity, two 1 bits: space")
            << QList<int>{3} << "e"
            << "1"
            << "S 0 1 2 3 4 5 6 7 p s" << byte3 + QList<bool>{true, false};
        // Two 1 bits need a third to make the number odd, so the parity bit is 1, a mark. Two stop
        // bits follow, also marks, which gives three times false.
        QTest::newRow("odd parity, two 1 bits: mark")
            << QList<int>{3} << "o"
            << "2"
            << "S 0 1 2 3 4 5 6 7 p s s" << byte3 + QList<bool>{false, false, false};
        // The byte 1 has a single 1 bit, so even parity adds another, a mark. Its levels are
        // written out in full because byte3 holds two marks.
        QTest::newRow("even parity, one 1 bit: mark")
            << QList<int>{1} << "e"
            << "1"
            << "S 0 1 2 3 4 5 6 7 p s"
            << QList<bool>{true, false, true, true, true, true, true, true, true, false, false};
        // Mark parity is a fixed 1 whatever the data: the same byte under even parity has a 0
        // here.
        QTest::newRow("mark parity") << QList<int>{3} << "m"
                                     << "1"
                                     << "S 0 1 2 3 4 5 6 7 p s" << byte3 + QList<bool>{false, false};
        // Space parity is a fixed 0. For this byte it looks like even parity; the label and level
        // lists are the same in both rows.
        QTest::newRow("space parity") << QList<int>{3} << "s"
                                      << "1"
                                      << "S 0 1 2 3 4 5 6 7 p s" << byte3 + QList<bool>{true, false};
        // Four bytes of 11 cells fill 44 of the 48.
        QTest::newRow("four bytes, 8N2")
            << QList<int>{66, 67, 68, 69} << "n"
            << "2" << QString("S 0 1 2 3 4 5 6 7 s s ").repeated(4) << QList<bool>{};
    }
    // Checks a trace twice: its labels and levels against the row, then its pixels against its own
    // levels. The second part therefore also covers the row that lists no levels.
    void frameLayouts() {
        QFETCH(QList<int>, bytes);
        QFETCH(QString, parity);
        QFETCH(QString, stopBits);
        QFETCH(QString, labels);
        QFETCH(QList<bool>, levels);
        const ScopeTrace trace = ScopeTrace::of(bytes, {parity, 8, stopBits});
        QCOMPARE(trace.labels(), labelsOf(labels));
        // An empty list means that the row leaves the levels open, as the one with four bytes
        // does; it does not mean that no levels are expected.
        if (!levels.isEmpty()) QCOMPARE(trace.levels(), levels);
        // Each bit is drawn on its level across its cell, a column joins two cells of different levels,
        // and the idle line follows the last bit one pixel on.
        const QList<bool>& drawn = trace.levels();
        for (qsizetype k = 0; k < drawn.size(); ++k) {
            // The same geometry as in the single byte's test. For k = 2 this gives 19, so the cell
            // spans 19 to 26 and the pixel between the cells is 27.
            const int left = int(k) * ScopeTrace::kCell + 1;
            QVERIFY2(row(trace, left, left + 7, drawn[k] ? ScopeTrace::kSpaceY : ScopeTrace::kMarkY),
                     qPrintable(QStringLiteral("cell %1").arg(k)));
            // The opposite level has to be empty at the cell's first pixel, or a trace that draws
            // both levels would pass the check above.
            QVERIFY(!has(trace, left, drawn[k] ? ScopeTrace::kMarkY : ScopeTrace::kSpaceY));
            const int between = left + 8;
            // Three cases for the pixel after a cell: a full column where the next bit differs,
            // nothing where it is equal, and after the last bit a gap followed by the idle line.
            // With 44 cells the last one ends at 395, the gap is 396 and the idle line runs from
            // 397 to 431.
            if (k + 1 < drawn.size() && drawn[k + 1] != drawn[k])
                QVERIFY(column(trace, between));
            else if (k + 1 < drawn.size())
                QVERIFY(!has(trace, between, ScopeTrace::kSpaceY) && !has(trace, between, 27) &&
                        !has(trace, between, ScopeTrace::kMarkY));
            else
                QVERIFY(!has(trace, between, ScopeTrace::kMarkY) &&
                        row(trace, between + 1, ScopeTrace::kWidth - 1, ScopeTrace::kMarkY));
        }
    }

    // Twelve cells a byte fill the 48 cells and the picture to its right edge: no idle line, no pixel
    // beyond the edge. Seven data bits label 0 to 6.
    void theTraceEndsAtThePicturesEdge() {
        // Start, eight data bits, parity and two stop bits make 12 cells; four bytes make 48, so
        // no label is left as "-".
        const ScopeTrace full = ScopeTrace::of({1, 2, 3, 4}, {QStringLiteral("e"), 8, QStringLiteral("2")});
        QCOMPARE(full.labels().count(QStringLiteral("-")), 0);
        int right = 0;
        for (const QPoint& p : full.pixels()) right = std::max(right, p.x());
        // The last cell, number 47, starts at 47 * 9 + 1 = 424 and ends at 431, which has to be
        // the last x of the picture.
        QCOMPARE(right, ScopeTrace::kWidth - 1);
        const ScopeTrace seven = ScopeTrace::of({65}, {QStringLiteral("n"), 7, QStringLiteral("1")});
        QCOMPARE(seven.labels(), labelsOf("S 0 1 2 3 4 5 6 s"));
        // An empty trace has no pixels at all, not even an idle line, while its labels still fill
        // the whole row with "-".
        QVERIFY(ScopeTrace::empty().pixels().isEmpty());
        QCOMPARE(ScopeTrace::empty().labels(), labelsOf(""));
    }

    // ---- The received data lines ----

    void entries_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("inputMode");
        QTest::addColumn<QStringList>("lines");
        // Four bytes share a line and the fifth begins a new one. Every entry ends with a space,
        // the last of a line too, so the expected lines keep theirs.
        QTest::newRow("65 to 69, binary")
            << QByteArray("ABCDE") << 1
            << QStringList{"(A)0100,0001 (B)0100,0010 (C)0100,0011 (D)0100,0100 ", "(E)0100,0101 "};
        // The length is given because the literal begins with a zero byte, at which a plain C
        // string would end. 255 shows that high bytes come out as the Latin-1 character.
        QTest::newRow("the zero byte shows as CR")
            << QByteArray("\x00\xff", 2) << 1
            << QStringList{QStringLiteral("(\r)0000,0000 (\u00ff)1111,1111 ")};
        // In input mode 0 every character is followed by a zero byte, so two characters already
        // fill a line of four entries.
        QTest::newRow("text: two bytes a character")
            << QByteArray("AB") << 0 << QStringList{"(A)0100,0001 (\r)0000,0000 (B)0100,0010 (\r)0000,0000 "};
    }
    void entries() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, inputMode);
        QFETCH(QStringList, lines);
        QCOMPARE(ReceivedData::lines(ReceivedData::asRead(bytes, inputMode)), lines);
    }

    // ---- Port events ----

    void eachEventsLampAndText_data() {
        // Plain numbers instead of the CommDevice names, so that the values themselves are pinned
        // down by the rows.
        QTest::addColumn<int>("event");
        QTest::addColumn<Lamp>("lamp");
        QTest::addColumn<QString>("text");
        QTest::newRow("1 send") << 1 << Lamp::SThresh << "Too Few Characters";
        // An empty text stands for an event that lights its lamp but adds nothing to the error
        // list.
        QTest::newRow("6 ring") << 6 << Lamp::Ring << "";
        QTest::newRow("7 end of file") << 7 << Lamp::EndOfFile << "";
        QTest::newRow("1001 break") << 1001 << Lamp::BreakEvent << "";
        QTest::newRow("1002 CTS timeout") << 1002 << Lamp::CTSTO << "CTS Time Out";
        QTest::newRow("1003 DSR timeout") << 1003 << Lamp::DSRTO << "DRS Time Out";
        QTest::newRow("1004 framing") << 1004 << Lamp::Frame << "Framing Error";
        QTest::newRow("1006 overrun") << 1006 << Lamp::OverRun << "Port Overrun";
        QTest::newRow("1007 CD timeout") << 1007 << Lamp::CDTO << "CD Time Out";
        QTest::newRow("1008 receive overflow") << 1008 << Lamp::RXOver << "RX Buffer Oferflow";
        QTest::newRow("1009 parity") << 1009 << Lamp::Parity << "Parity Error";
        QTest::newRow("1010 transmit full") << 1010 << Lamp::TXFull << "TX Buffer Full";
        QTest::newRow("1011 settings") << 1011 << Lamp::DCB << "Unexpected DCB Error";
    }
    // Each row lights its lamp (and lists its text), and the lamp is out again 250 ms later.
    void eachEventsLampAndText() {
        QFETCH(int, event);
        QFETCH(Lamp, lamp);
        QFETCH(QString, text);
        openPort();
        port().raise(event);
        QCOMPARE(shown().lit, std::set<Lamp>{lamp});
        QCOMPARE(shown().errors, text.isEmpty() ? QStringList{} : QStringList{text});
        // One millisecond short of the lamp time the lamp must still be lit; the next advance
        // reaches the time exactly and puts it out.
        clock_->advance(SerialMonitor::kLampTimeMs - 1);
        QCOMPARE(shown().lit, std::set<Lamp>{lamp});
        clock_->advance(1);
        QVERIFY(shown().lit.empty());
        QVERIFY(shown().data.isEmpty());
    }

    // A lamp lit while its timer runs goes out at that timer's next tick; the other timer's lamps keep
    // their own time.
    void aLampLitMeanwhileGoesOutWithTheFirst() {
        openPort();
        port().raise(CommDevice::EvFrame);
        clock_->advance(100);
        // The parity lamp joins the timer that the framing event started at 0 ms. Ring belongs to
        // the other timer, which starts here, at 100 ms.
        port().raise(CommDevice::EvRxParity);
        port().raise(CommDevice::EvRing);
        QCOMPARE(shown().lit, (std::set<Lamp>{Lamp::Frame, Lamp::Parity, Lamp::Ring}));
        // At 250 ms the first timer ticks and takes the parity lamp along after only 150 ms. Ring
        // stays until its own 250 ms are over, at 350.
        clock_->advance(150);
        QCOMPARE(shown().lit, std::set<Lamp>{Lamp::Ring});
        clock_->advance(100);
        QVERIFY(shown().lit.empty());
        QCOMPARE(shown().errors, (QStringList{"Framing Error", "Parity Error"}));
    }

    void lineChangesShowTheLinesState() {
        openPort();
        // The line's state is set before the event is raised, because the event says only that
        // something changed and the lamp has to show the state found at that moment.
        port().cts = true;
        port().raise(CommDevice::EvCTS);
        port().dsr = true;
        port().raise(CommDevice::EvDSR);
        port().cd = true;
        port().raise(CommDevice::EvCD);
        QCOMPARE(shown().lit, (std::set<Lamp>{Lamp::CTS, Lamp::DSR, Lamp::CD}));
        clock_->advance(1000);  // no timer puts them out
        // The same event as before, now with the line down, puts the lamp out; the lamps of the
        // other two lines must not move.
        port().dsr = false;
        port().raise(CommDevice::EvDSR);
        port().raise(999);  // no such event: nothing
        QCOMPARE(shown().lit, (std::set<Lamp>{Lamp::CTS, Lamp::CD}));
        QVERIFY(shown().errors.isEmpty());
    }

    // ---- Reading ----

    // With a receive threshold every receive event reads the buffer: five bytes in binary mode give two
    // lines, and the plot shows the last four.
    void aReceiveEventReadsTheBufferIntoTheListAndThePlot() {
        openPort();
        // In input mode 1 a byte makes one entry; mode 0 would give two for each character and so
        // other lines.
        port().setInputMode(1);
        // Ticking and editing only prepare the value; the port gets it from applyRThreshold.
        monitor().rThresholdTicked(true);
        monitor().rThresholdEdited(QStringLiteral("5"));
        monitor().applyRThreshold();
        QCOMPARE(port().RThreshold(), 5);
        QVERIFY(port().keepReceived);  // someone reads: nothing received may be dropped
        // Four bytes stay below the threshold of 5, so no receive event comes and the list stays
        // empty. The fifth brings the event, and one read takes all five.
        port().receive("ABCD");
        QVERIFY(shown().data.isEmpty());
        port().receive("E");
        QCOMPARE(shown().data,
                 (QStringList{"(A)0100,0001 (B)0100,0010 (C)0100,0011 (D)0100,0100 ", "(E)0100,0101 "}));
        QCOMPARE(shown().scopes, 1);
        // The labels show four bytes of 11 cells, 44 in all; a fifth would need 55 and the plot
        // has 48. They tell how many bytes were drawn, not which ones.
        QCOMPARE(shown().labels, labelsOf(QString("S 0 1 2 3 4 5 6 7 s s ").repeated(4)));
        QCOMPARE(port().InBufferCount(), 0);

        // Unticked: the threshold goes back to 0 and receive events stop.
        monitor().rThresholdTicked(false);
        QCOMPARE(port().RThreshold(), 0);
        QVERIFY(!port().keepReceived);
        QCOMPARE(shown().controls.rThresholdText, QStringLiteral("0"));
        QVERIFY(!shown().controls.applyRThresholdEnabled);
        // Five bytes would have met the old threshold. With the threshold at 0 they raise no read,
        // and the two earlier lines stay alone.
        port().receive("FGHIJ");
        QCOMPARE(shown().data.size(), 2);
    }

    // The two cases answer differently: an empty buffer on an open port gives a line in the list
    // and no plot, a closed port gives a message box and no line.
    void readingAnEmptyOrClosedPort() {
        openPort();
        monitor().ReadPortData();
        QCOMPARE(shown().data, QStringList{kNoData});
        QCOMPARE(shown().scopes, 0);
        port().setPortOpen(false);
        monitor().ReadPortData();
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(boxes_->last().prompt, kNotOpen);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
        QCOMPARE(boxes_->last().style, int(MsgBoxStyle::OKOnly));  // no icon
        // As text, a closed port says nothing.
        monitor().receive(true);
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(shown().data.size(), 1);
    }

    // "Receive" reads as "String" (one entry of text) or as bytes; "Count Of" reads that many at a time.
    void receiveAndInputLength() {
        // "String" lists the text as it came, without bit groups. As bytes, the read obeys the
        // input length, which a valid edit sets at once, with no apply step between.
        openPort();
        port().setInputMode(1);
        port().receive("Hello");
        monitor().receive(true);
        QCOMPARE(shown().data, QStringList{"Hello"});
        port().receive("ABCDE");
        monitor().inputCountChosen();
        QVERIFY(shown().controls.countTextEnabled);
        monitor().countEdited(QStringLiteral("2"));
        monitor().receive(false);
        QCOMPARE(shown().data.last(), QStringLiteral("(A)0100,0001 (B)0100,0010 "));
        // Two of the five bytes were taken. The other three must stay in the buffer for the next
        // read.
        QCOMPARE(port().InBufferCount(), 3);
        monitor().inputAllChosen();
        // An input length of 0 means the whole buffer, so the next read fetches the remaining
        // three bytes in one line.
        QCOMPARE(port().InputLen(), 0);
        QCOMPARE(shown().controls.countText, QStringLiteral("0"));
        QVERIFY(!shown().controls.countTextEnabled);
        monitor().receive(false);
        QCOMPARE(shown().data.last(), QStringLiteral("(C)0100,0011 (D)0100,0100 (E)0100,0101 "));
        monitor().clear();
        QVERIFY(shown().data.isEmpty());
        QCOMPARE(shown().labels, labelsOf(""));
        // 0 and not -1: clearing draws an empty plot rather than leaving the last one standing.
        QCOMPARE(shown().pixels, 0);
        QVERIFY(boxes_->shown().isEmpty());
    }

    // The received data list keeps its newest 10,000 lines in order, however they come: in many reads,
    // in one read of more, or as the line of an empty buffer. Each read is a number of lines, 0 for an
    // empty buffer; every line is a different one. Clear starts the count afresh.
    void theListKeepsItsNewestLines_data() {
        // Worked out against the limit of 10,000: the first row meets it exactly and drops
        // nothing, 12,000 lines drop 2000, 12,001 in a single read drop 2001, and the last row
        // makes 10,003 lines and drops three.
        QTest::addColumn<QList<int>>("reads");
        QTest::newRow("up to the limit") << QList<int>{9999, 1};
        QTest::newRow("past it in reads of a few thousand") << QList<int>{4000, 4000, 4000};
        QTest::newRow("one read of more") << QList<int>{12001};
        QTest::newRow("past it, then a line a read") << QList<int>{10000, 1, 0, 1};
    }
    void theListKeepsItsNewestLines() {
        QFETCH(QList<int>, reads);
        openPort();
        port().setInputMode(1);
        monitor().rThresholdTicked(true);
        monitor().rThresholdEdited(QStringLiteral("1"));
        monitor().applyRThreshold();
        // Runs on through all reads and past the clear, so no two lines made here are alike and a
        // wrong or misplaced line cannot go unseen.
        int made = 0;
        // Makes four bytes for each line, exactly what one line holds: the running number in three
        // bytes and an x. Number 300 becomes 0, 1, 44 and x. The size is passed to append because
        // the bytes contain zeros and no terminator.
        const auto linesOf = [&made](int count) {
            QByteArray bytes;
            for (int i = 0; i < count; ++i, ++made) {
                const char line[] = {char(made >> 16), char(made >> 8), char(made), 'x'};
                bytes.append(line, sizeof line);
            }
            return bytes;
        };
        QStringList all;
        for (int count : reads) {
            // An empty buffer raises no receive event, so this read is asked for directly; it adds
            // its one line to the list and counts towards the limit like the others.
            if (count == 0) {
                monitor().ReadPortData();
                all << kNoData;
                continue;
            }
            const QByteArray bytes = linesOf(count);
            // The expected lines come from the same formatter as the shown ones, so this test is
            // about which lines are kept and in what order; entries checks their wording.
            all << ReceivedData::lines(bytes);
            port().receive(bytes);
        }
        QCOMPARE(shown().data.size(), std::min<qsizetype>(all.size(), 10000));
        // The shown list has to equal the tail of everything made: for 12,001 lines that is the
        // part from index 2001 on.
        QVERIFY(shown().data == all.mid(all.size() - shown().data.size()));
        QVERIFY(shown().wrongRemovals.isEmpty());

        // The list is at or near its limit here. A line count that survived the clear would soon
        // ask the display to remove lines that it no longer holds, which wrongRemovals would show.
        monitor().clear();
        QVERIFY(shown().data.isEmpty());
        const QByteArray bytes = linesOf(2);
        port().receive(bytes);
        QCOMPARE(shown().data, ReceivedData::lines(bytes));
        QVERIFY2(shown().wrongRemovals.isEmpty(), "a cleared list holds nothing to remove");
    }

    // Polling reads at each tick once the buffer holds the count; with a count of 0 every tick reads.
    void pollingReadsAtItsInterval() {
        openPort();
        port().setInputMode(1);
        monitor().pollTicked(true);
        monitor().pollEdited(QStringLiteral("100"));
        // The count that the buffer must reach before a tick reads it: with 3, two waiting bytes
        // are left where they are.
        monitor().bufferEdited(QStringLiteral("3"));
        monitor().applyPoll();
        QVERIFY(!shown().controls.applyPollEnabled);
        QVERIFY(port().keepReceived);
        port().receive("AB");
        // The ticks at 100 and 200 ms find only two bytes. The third arrives at 250 ms and has to
        // wait for the next tick, since arrival alone reads nothing while polling.
        clock_->advance(250);
        QVERIFY(shown().data.isEmpty());
        port().receive("C");
        clock_->advance(49);
        QVERIFY(shown().data.isEmpty());
        clock_->advance(1);  // the tick at 300 ms
        QCOMPARE(shown().data, QStringList{"(A)0100,0001 (B)0100,0010 (C)0100,0011 "});

        monitor().bufferEdited(QStringLiteral("0"));
        monitor().applyPoll();
        clock_->advance(300);
        // Three ticks in 300 ms, each reading the empty buffer, add three lines to the one from
        // before.
        QCOMPARE(shown().data.mid(1), (QStringList{kNoData, kNoData, kNoData}));

        // Ticking the threshold stops polling.
        monitor().rThresholdTicked(true);
        QVERIFY(!shown().controls.pollTicked);
        QCOMPARE(shown().controls.pollText, QStringLiteral("0"));
        // Ticking the threshold has applied no value yet, so for the moment nobody reads and the
        // port need not keep what it receives.
        QVERIFY(!port().keepReceived);
        clock_->advance(1000);
        QCOMPARE(shown().data.size(), 4);
    }

    // A poll on a closed port shows its box; while the box is open the timer's ticks pass, so boxes never
    // stack however short the interval.
    void aPollOnAClosedPortShowsOneBoxAtATime() {
        monitor().pollTicked(true);
        monitor().pollEdited(QStringLiteral("1"));
        monitor().applyPoll();
        int open = 0, mostOpen = 0;
        // The callback runs while a box is open and moves the clock on, which gives the poll timer
        // every chance to open a second box. A nested box would raise the count of open ones to 2.
        boxes_->whileOpen([&](const MessageBoxRequest&) {
            mostOpen = std::max(mostOpen, ++open);
            clock_->advance(1000);  // the user takes a second
            --open;
        });
        // The first tick comes after 1 ms. Its box lasts a second, far beyond these 20 ms, so a
        // single box is expected in total.
        clock_->advance(20);
        QCOMPARE(mostOpen, 1);
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(boxes_->last().prompt, kNotOpen);
    }

    // A port that refuses a read, still open: the poll ticks on, and no read, event or "Receive" reports
    // anything or lists anything.
    void aPortThatRefusesAReadReportsNothing() {
        openPort();
        port().receive("AB");
        // Set on the line, not by closing the port: the port stays open, so the box for a closed
        // port must not appear either.
        line_->refuseRead = true;
        monitor().pollTicked(true);
        monitor().pollEdited(QStringLiteral("10"));
        monitor().applyPoll();
        clock_->advance(100);
        // Set on the port itself and not through the monitor, so that polling goes on beside the
        // receive event raised next.
        port().setRThreshold(1);
        port().raise(CommDevice::EvReceive);
        monitor().receive(false);
        monitor().receive(true);
        monitor().ReadPortData();
        QVERIFY(shown().data.isEmpty());
        QVERIFY(boxes_->shown().isEmpty());
        // The next tick, 10 ms later, must list something without a new apply: a refused read may
        // not stop the timer.
        line_->refuseRead = false;
        clock_->advance(10);
        QCOMPARE(shown().data.size(), 1);  // the poll still runs
    }

    // ---- Validation ----

    void eachFieldRefusesWhatItCannotHold_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("prompt");
        const QString threshold = QStringLiteral("The Receive Threshold Property Must Have A Value.");
        const QString interval =
            QStringLiteral("The Poll Timer Interval Property Must Have A Numeric Value.");
        const QString buffer = QStringLiteral("The Poll Buffer Property Must Have A Numeric Value.");
        const QString length = QStringLiteral("The Input Length Property Must Have A Numeric Value.");
        QTest::newRow("threshold empty") << "threshold"
                                         << "" << threshold;
        // The largest signed 16-bit value is 32767, so 32768 is the first number refused.
        QTest::newRow("threshold beyond 16 bits") << "threshold"
                                                  << "32768" << threshold;
        QTest::newRow("interval empty") << "interval"
                                        << "" << interval;
        QTest::newRow("interval beyond 16 bits") << "interval"
                                                 << "70000" << interval;
        QTest::newRow("buffer empty") << "buffer"
                                      << "" << buffer;
        // The buffer count is a 32-bit value with a limit of 2147483647, so it accepts numbers
        // that the three 16-bit fields refuse.
        QTest::newRow("buffer beyond 32 bits") << "buffer"
                                               << "3000000000" << buffer;
        QTest::newRow("length empty") << "length"
                                      << "" << length;
        QTest::newRow("length beyond 16 bits") << "length"
                                               << "99999" << length;
    }
    // The threshold and the two poll fields are checked when they are applied, the input length
    // already at the edit. In all cases exactly one box comes and the port keeps its former
    // setting.
    void eachFieldRefusesWhatItCannotHold() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, prompt);
        openPort();
        if (field == QLatin1String("threshold")) {
            monitor().rThresholdTicked(true);
            monitor().rThresholdEdited(text);
            monitor().applyRThreshold();
            QVERIFY(shown().controls.applyRThresholdEnabled);  // nothing applied
            QCOMPARE(port().RThreshold(), 0);
        } else if (field == QLatin1String("length")) {
            monitor().inputCountChosen();
            // A valid length goes first, so that the 7 still found on the port proves that the
            // refused edit changed nothing; 0 would prove less.
            monitor().countEdited(QStringLiteral("7"));
            monitor().countEdited(text);
            QCOMPARE(port().InputLen(), 7);
        } else {
            monitor().pollTicked(true);
            // The field that is not under test gets a valid value, so the one box that comes
            // belongs to the field that is.
            monitor().pollEdited(field == QLatin1String("interval") ? text : QStringLiteral("10"));
            monitor().bufferEdited(field == QLatin1String("buffer") ? text : QStringLiteral("1"));
            monitor().applyPoll();
            QVERIFY(shown().controls.applyPollEnabled);
            QVERIFY(!port().keepReceived);  // no polling began
            clock_->advance(1000);
            QVERIFY(shown().data.isEmpty());
        }
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(boxes_->last().prompt, prompt);
        QCOMPARE(boxes_->last().title, kInvalidTitle);
        QCOMPARE(boxes_->last().style, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
    }

    // Needs no open port, since the character goes into the text to send and not out on the line.
    // Code 65 types an A, empties the field and turns its button off again.
    void charCode() {
        monitor().asciiEdited(QStringLiteral("65"));
        QVERIFY(shown().controls.charCodeEnabled);
        monitor().charCode();
        QCOMPARE(shown().typed, QStringLiteral("A"));
        QCOMPARE(shown().controls.asciiText, QString());
        QVERIFY(!shown().controls.charCodeEnabled);
        // 255 is the last code accepted. 256 types nothing, so the text typed so far stays at the
        // one A.
        monitor().asciiEdited(QStringLiteral("256"));
        monitor().charCode();
        QCOMPARE(shown().typed, QStringLiteral("A"));
        QCOMPARE(boxes_->prompts(), QStringList{"Character Code Must Be 255 or Less"});
        QCOMPARE(boxes_->last().title, QStringLiteral("Velquin Intelligence - Invalid Character Code !"));
        QCOMPARE(boxes_->last().style, MsgBoxStyle::Information | MsgBoxStyle::OKOnly);
        QVERIFY(!shown().controls.charCodeEnabled);
        monitor().asciiEdited(QString());
        QVERIFY(!shown().controls.charCodeEnabled);
    }

    // ---- Line toggles ----

    void lineTogglesSwitchTheLineAndItsLamp() {
        // Each line starts off, so one toggle turns it on and a second one off; its lamp follows
        // the port.
        openPort();
        monitor().toggleDTR();
        monitor().toggleRTS();
        monitor().toggleBreak();
        QVERIFY(port().DTREnable() && port().RTSEnable() && port().Break());
        QCOMPARE(shown().lit, (std::set<Lamp>{Lamp::DTR, Lamp::RTS, Lamp::Break}));
        monitor().toggleRTS();
        QVERIFY(!port().RTSEnable());
        QCOMPARE(shown().lit, (std::set<Lamp>{Lamp::DTR, Lamp::Break}));
        // A port that refuses them reports nothing and nothing changes.
        line_->refuseLines = true;
        monitor().toggleDTR();
        monitor().inputCountChosen();
        monitor().countEdited(QStringLiteral("3"));
        QVERIFY(port().DTREnable());
        QCOMPARE(shown().lit, (std::set<Lamp>{Lamp::DTR, Lamp::Break}));
        QVERIFY(boxes_->shown().isEmpty());
    }

    // ---- The test sender ----

    void modesAndTheStartButton() {
        // The mode is chosen by its text, so the spelling used here and in the sender's test is
        // the one the monitor has to know.
        monitor().sendModeChosen(QStringLiteral("Mutliple"));
        // A copy, so the checks below read the state as it was after the mode was chosen, even
        // once later calls change the display's.
        MonitorDisplay::Controls c = shown().controls;
        QVERIFY(c.multipleEnabled && c.sendTimeEnabled && c.startEnabled);
        QCOMPARE(c.multipleText, QStringLiteral("1"));
        QCOMPARE(c.sendTimeText, QStringLiteral("1"));
        // An edit of the iterations looks at them alone; one of the interval at both.
        monitor().sendTimeEdited(QStringLiteral("0"));
        QVERIFY(!shown().controls.startEnabled);
        // The interval still reads 0 at this point; the button comes back on the strength of the
        // iterations alone.
        monitor().multipleEdited(QStringLiteral("5"));
        QVERIFY(shown().controls.startEnabled);
        monitor().multipleEdited(QString());
        QVERIFY(!shown().controls.startEnabled);
        monitor().multipleEdited(QStringLiteral("3000000000"));  // more than the count can hold
        QVERIFY(!shown().controls.startEnabled);

        monitor().sendModeChosen(QStringLiteral("Continuous"));
        c = shown().controls;
        QVERIFY(!c.multipleEnabled && c.sendTimeEnabled && c.startEnabled);
        QCOMPARE(c.multipleText, QStringLiteral("0"));
        monitor().sendTimeEdited(QString());
        QVERIFY(!shown().controls.startEnabled);
        monitor().sendTimeEdited(QStringLiteral("40000"));  // beyond a 16-bit interval
        QVERIFY(!shown().controls.startEnabled);
        monitor().sendTimeEdited(QStringLiteral("20"));
        QVERIFY(shown().controls.startEnabled);

        // A single send needs neither count nor interval, so both fields and the start button go
        // off and the interval returns to 0.
        monitor().sendModeChosen(QStringLiteral("Once"));
        c = shown().controls;
        QVERIFY(!c.multipleEnabled && !c.sendTimeEnabled && !c.startEnabled);
        QCOMPARE(c.sendTimeText, QStringLiteral("0"));
        QCOMPARE(c.startCaption, QStringLiteral("Start"));
    }

    // "Mutliple" with 3 iterations at 100 ms writes three times, the first one interval after "Start",
    // through the link's writer, and then reads "Start" again.
    void multipleWritesItsCountAtItsInterval() {
        openPort();
        monitor().sendTextChanged(QStringLiteral("ab"));
        // The mode comes before its numbers, because choosing it puts the iterations and the
        // interval back to 1.
        monitor().sendModeChosen(QStringLiteral("Mutliple"));
        monitor().multipleEdited(QStringLiteral("3"));
        monitor().sendTimeEdited(QStringLiteral("100"));
        monitor().ToggleSend();
        MonitorDisplay::Controls c = shown().controls;
        QCOMPARE(c.startCaption, QStringLiteral("Stop"));
        QVERIFY(!c.sendModeEnabled && !c.multipleEnabled && !c.sendTimeEnabled);
        QCOMPARE(monitor().SendCountLeft(), 3);
        clock_->advance(99);
        QCOMPARE(monitor().SendCountLeft(), 3);
        // Steps over the writes at 100 and 200 ms: the count falls on the exact millisecond and
        // holds for the 99 after it. The third write follows the loop, at 300 ms.
        for (int left : {2, 1}) {
            clock_->advance(1);
            QCOMPARE(monitor().SendCountLeft(), left);
            clock_->advance(99);
            QCOMPARE(monitor().SendCountLeft(), left);
        }
        clock_->advance(1);
        QCOMPARE(monitor().SendCountLeft(), 0);
        c = shown().controls;
        QCOMPARE(c.startCaption, QStringLiteral("Start"));
        QVERIFY(c.sendModeEnabled && c.multipleEnabled && c.sendTimeEnabled);
        // MultipleMode tells of a running series, not of the chosen mode, which is still the same
        // here.
        QVERIFY(!monitor().MultipleMode());
        // Ten more intervals pass, so a timer that was left running would add to the written bytes
        // checked next.
        clock_->advance(1000);
        // Waits in real time with the event loop running, because the link's writer need not have
        // finished when the virtual clock has moved on.
        QTRY_COMPARE(line_->written, QByteArray("ababab"));
        QVERIFY(boxes_->shown().isEmpty());
    }

    // On a closed port every tick brings its box (one at a time) and the sender runs on until "Stop".
    void theSenderOnAClosedPortKeepsRunning() {
        monitor().sendTextChanged(QStringLiteral("x"));
        monitor().sendModeChosen(QStringLiteral("Continuous"));
        monitor().sendTimeEdited(QStringLiteral("50"));
        monitor().ToggleSend();
        int open = 0, mostOpen = 0;
        boxes_->whileOpen([&](const MessageBoxRequest&) {
            mostOpen = std::max(mostOpen, ++open);
            // The box stays open for ten intervals of 50 ms, and none of those ticks may open
            // another.
            clock_->advance(500);
            --open;
        });
        clock_->advance(50);
        QCOMPARE(boxes_->shown().size(), 1);
        QCOMPARE(mostOpen, 1);
        QCOMPARE(boxes_->last().prompt, kNotOpen);
        QCOMPARE(boxes_->last().title, kNotOpenTitle);
        // Boxes now close at once, so the two ticks in the next 100 ms bring one box each and the
        // total goes from 1 to 3.
        boxes_->whileOpen({});
        clock_->advance(100);
        QCOMPARE(boxes_->shown().size(), 3);
        monitor().ToggleSend();
        QCOMPARE(shown().controls.startCaption, QStringLiteral("Start"));
        QVERIFY(shown().controls.sendTimeEnabled && !shown().controls.multipleEnabled);
        // Twenty intervals without another box show that "Stop" ended the timer.
        clock_->advance(1000);
        QCOMPARE(boxes_->shown().size(), 3);
        QVERIFY(line_->written.isEmpty());
    }
};

// Supplies main, which runs the private slots above. The class is declared in a source file, so
// the moc output is included after it, where the class is already known.
QTEST_MAIN(tst_SerialMonitor)
#include "tst_SerialMonitor.moc"
