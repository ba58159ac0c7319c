/*
 * Drives the list through real Qt events and checks what it selects, scrolls, edits and reports.
 * For each test, init builds a fresh window and connects the list's signals to a text log, so that
 * a test can compare the order of events as well as the final state. Most tests fill the list, set
 * a starting state, clear the log, send mouse or key events and then read the list, its child
 * widgets or its pixels. Time passes only through the virtual clock, so the automatic scrolling
 * can be checked to the millisecond. Afterwards cleanup demands that no unexpected error box was
 * shown and takes the window down before the clock and the message recorder.
 */
#include <QLineEdit>
#include <QScrollBar>
#include <QtTest>
#include <memory>

#include "Basic.h"
#include "ControlError.h"
#include "CoolList.h"
#include "RasterPainter.h"
#include "RecordingMessageBox.h"
#include "VirtualClock.h"

// The list as the user drives it: a window with the list (10 rows of 20 pixels, 200 pixels inside its
// border) and a line edit to take the focus away.
class tst_CoolListInput : public QObject {
    Q_OBJECT

private:
    // The row height given to the list in init. The pointer positions and row pictures are
    // computed from it, so the two must stay equal.
    static constexpr int kRow = 20;

    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<RecordingMessageBox> boxes;
    std::unique_ptr<QWidget> window;
    // These plain pointers belong to the window's widget tree. They are invalid once cleanup has
    // reset the window, until the next init assigns them again.
    CoolList* list = nullptr;
    QLineEdit* elsewhere = nullptr;
    QWidget* iScr = nullptr;
    QScrollBar* Bar = nullptr;
    QLineEdit* txtEdit = nullptr;
    // One entry for each signal, in the order of arrival: the name, followed for keys and mouse by
    // its numbers.
    QStringList log;

    // The texts count from zero, so "Item 2" is the item at index 2. The log is emptied at the
    // end, so that events from the filling do not count in the test.
    void fill(int count) {
        for (int i = 0; i < count; ++i) list->AddItem(QStringLiteral("Item %1").arg(i));
        log.clear();
    }
    // The middle of a visible row, in the surface's coordinates.
    static QPoint rowPoint(int row, int x = 100) { return {x, row * kRow + kRow / 2}; }
    // Builds the move by hand so that it carries no pressed button, and sends it straight to the
    // surface. It is handled before the call returns, wherever the real pointer is.
    void hover(QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, iScr->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(iScr, &move);
    }
    // Collects the indexes in ascending order, so the result can be compared directly with a list
    // written in that order.
    QList<int> selectedItems() {
        QList<int> selected;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->ItemSelected(i)) selected << i;
        return selected;
    }
    // Grabs the row surface alone, without the border, so its pixels have the same coordinates as
    // rowPoint.
    QImage surface() { return iScr->grab().toImage(); }
    // Takes a visible row, not an item index. The two agree only while the list stands at its top.
    QImage rowImage(int row) { return surface().copy(0, row * kRow, iScr->width(), kRow); }
    // The focus may arrive a little later, so the helper waits for it. Key tests call it before
    // clearing the log.
    void focusList() {
        list->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(list->hasFocus());
    }
    // The shift number adds 1 for Shift, 2 for Ctrl and 4 for Alt, so "MouseDown 1 3" is the left
    // button with Shift and Ctrl.
    static QString mouseEntry(const char* name, int button, int shift) {
        return QStringLiteral("%1 %2 %3").arg(QLatin1String(name)).arg(button).arg(shift);
    }

private slots:
    void init() {
        // The clock and the message recorder are set up before the window, so both are in place
        // when the list is constructed.
        clock = std::make_unique<VirtualClock>();
        boxes = std::make_unique<RecordingMessageBox>();
        window = std::make_unique<QWidget>();
        window->resize(320, 260);
        list = new CoolList(window.get());
        list->setObjectName(QStringLiteral("StepList"));
        QFont font(QStringLiteral("DejaVu Sans"), 8);
        list->setFont(font);
        // The automatic height must be off, otherwise the list would take its row height from the
        // font and the fixed positions would miss their rows.
        list->setItemHeightAuto(false);
        list->setItemHeight(kRow);
        list->setGeometry(0, 0, 200, 200 + 4);  // the three-dimensional border takes 2 pixels a side
        elsewhere = new QLineEdit(window.get());
        elsewhere->setGeometry(210, 0, 100, 20);
        // The inner widgets are found by their object names. If one is renamed in the control, the
        // check below fails and the test does not run.
        iScr = list->findChild<QWidget*>(QStringLiteral("iScr"));
        Bar = list->findChild<QScrollBar*>(QStringLiteral("Bar"));
        txtEdit = list->findChild<QLineEdit*>(QStringLiteral("txtEdit"));
        QVERIFY(iScr && Bar && txtEdit);

        log.clear();
        connect(list, &CoolList::Click, this, [this] { log << "Click"; });
        connect(list, &CoolList::DblClick, this, [this] { log << "DblClick"; });
        // Codes and shift states arrive by reference, so a handler could change them. These
        // handlers only read them and leave the list's own handling as it is.
        connect(list, &CoolList::KeyDown, this, [this](int& code, int& shift) {
            log << QStringLiteral("KeyDown %1 %2").arg(code).arg(shift);
        });
        connect(list, &CoolList::KeyPress, this,
                [this](int& ascii) { log << QStringLiteral("KeyPress %1").arg(ascii); });
        connect(list, &CoolList::KeyUp, this,
                [this](int& code, int& shift) { log << QStringLiteral("KeyUp %1 %2").arg(code).arg(shift); });
        connect(list, &CoolList::ListIndexChange, this, [this] { log << "ListIndexChange"; });
        connect(list, &CoolList::MouseDown, this,
                [this](int& b, int& s, float&, float&) { log << mouseEntry("MouseDown", b, s); });
        connect(list, &CoolList::MouseMove, this,
                [this](int& b, int& s, float&, float&) { log << mouseEntry("MouseMove", b, s); });
        connect(list, &CoolList::MouseUp, this,
                [this](int& b, int& s, float&, float&) { log << mouseEntry("MouseUp", b, s); });
        connect(list, &CoolList::Scroll, this, [this] { log << "Scroll"; });
        connect(list, &CoolList::TopIndexChange, this, [this] { log << "TopIndexChange"; });

        window->show();
        window->activateWindow();
        // The keyboard focus needs an active window, so nothing is tested before the window is
        // one.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // 204 - 2 * 2 = 200 pixels inside the border make ten whole rows. The page sizes and
        // auto-scroll positions in the tests rest on this.
        QCOMPARE(iScr->height(), 10 * kRow);
    }

    void cleanup() {
        // Nothing the user does here may end in an error box.
        QCOMPARE(boxes->prompts(), QStringList());
        // The window goes first, so the list is destroyed while the clock and the recorder still
        // exist.
        window.reset();
        boxes.reset();
        clock.reset();
    }

    // ---- scroll bar ----

    void scrollBarChangeRedrawsAndReports() {
        fill(30);
        list->setListIndex(5);
        log.clear();
        // 30 items with ten visible allow top rows from 0 to 20, so 5 is within the range and puts
        // item 5 in the first row.
        Bar->setValue(5);
        QCOMPARE(log, QStringList({"Scroll", "TopIndexChange"}));
        QCOMPARE(list->TopIndex(), 5);
        // The current item now stands in the first row, in the selected look.
        QCOMPARE(surface().pixelColor(150, kRow / 2), Basic::ToQColor(list->BackSelected()));
        QCOMPARE(surface().pixelColor(150, kRow + kRow / 2), Basic::ToQColor(list->BackNormal()));

        log.clear();
        // Setting the value the bar already has is no change, so neither event may come again.
        Bar->setValue(5);
        QCOMPARE(log, QStringList());
    }

    void scrollBoxDrag() {
        fill(30);
        // Holding the slider down makes the bar treat the following positions as a drag. Such a
        // step reports Scroll twice, around the change of the top row.
        Bar->setSliderDown(true);
        Bar->setSliderPosition(3);
        QCOMPARE(log, QStringList({"Scroll", "TopIndexChange", "Scroll"}));
        QCOMPARE(list->TopIndex(), 3);
        Bar->setSliderPosition(4);
        // Two steps of three entries each.
        QCOMPARE(log.size(), 6);
        // Letting the box go reports nothing more: the rows already stand where it was dropped.
        log.clear();
        Bar->setSliderDown(false);
        QCOMPARE(log, QStringList());
        QCOMPARE(list->TopIndex(), 4);
    }

    // ---- mouse ----

    void mousePressAndClick_data() {
        // The start index is set in single selection before the mode is changed, so item
        // startIndex is already selected when the click arrives. The events column holds the
        // complete expected log.
        QTest::addColumn<int>("selectMode");
        QTest::addColumn<int>("startIndex");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QStringList>("events");

        const QStringList leftClick{"MouseDown 1 0", "MouseUp 1 0", "Click"};
        QTest::newRow("single: the pressed item becomes current")
            << 0 << 1 << Qt::LeftButton << 3 << 3 << QList<int>{3}
            << (QStringList{"ListIndexChange"} + leftClick);
        // A right press leaves the current item alone but still counts as a click.
        QTest::newRow("right button selects nothing") << 0 << 1 << Qt::RightButton << 3 << 1 << QList<int>{1}
                                                      << QStringList{"MouseDown 2 0", "MouseUp 2 0", "Click"};
        // With five items, row 7 is empty. Item 1 stays current, and that is enough for a Click to
        // be reported.
        QTest::newRow("below the last item: nothing changes, still a click")
            << 0 << 1 << Qt::LeftButton << 7 << 1 << QList<int>{1} << leftClick;
        // With neither an item under the pointer nor a current one, the press and release are
        // reported but no Click.
        QTest::newRow("below the last item with no current item: no click")
            << 0 << -1 << Qt::LeftButton << 7 << -1 << QList<int>{}
            << QStringList{"MouseDown 1 0", "MouseUp 1 0"};
        // Item 1 was selected beforehand and stays so, because a toggle changes only the pressed
        // item.
        QTest::newRow("toggle: an unselected item is selected")
            << 1 << 1 << Qt::LeftButton << 3 << 3 << QList<int>{1, 3}
            << (QStringList{"ListIndexChange"} + leftClick);
        // The index stays 1, yet ListIndexChange is still expected: the press sets the current
        // item again even when it is the same.
        QTest::newRow("toggle: a selected item is unselected")
            << 1 << 1 << Qt::LeftButton << 1 << 1 << QList<int>{}
            << (QStringList{"ListIndexChange"} + leftClick);
        // Mode 2 separates the two states: item 3 becomes current while item 1 remains the only
        // selected one.
        QTest::newRow("other mode: current item moves, no flag changes")
            << 2 << 1 << Qt::LeftButton << 3 << 3 << QList<int>{1}
            << (QStringList{"ListIndexChange"} + leftClick);
    }
    void mousePressAndClick() {
        QFETCH(int, selectMode);
        QFETCH(int, startIndex);
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, row);
        fill(5);
        // The index comes before the mode. In single selection it also marks the item as selected,
        // and the change of mode keeps that flag.
        list->setListIndex(startIndex);
        list->setSelectMode(selectMode);
        log.clear();
        QTest::mouseClick(iScr, button, {}, rowPoint(row));
        QTEST(list->ListIndex(), "index");
        QTEST(selectedItems(), "selected");
        QTEST(log, "events");
    }

    void mouseReportsButtonsAndShift() {
        fill(5);
        // Press and release carry different modifiers, so the log shows that each event reports
        // its own state: 1 + 2 = 3 for the press and 4 for the release. The move reports button 1
        // because the left one is still held.
        QTest::mousePress(iScr, Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, rowPoint(2));
        QTest::mouseMove(iScr, rowPoint(2, 120));
        QTest::mouseRelease(iScr, Qt::LeftButton, Qt::AltModifier, rowPoint(2, 120));
        QCOMPARE(log,
                 QStringList({"ListIndexChange", "MouseDown 1 3", "MouseMove 1 0", "MouseUp 1 4", "Click"}));
    }

    void doubleClick() {
        fill(5);
        QTest::mouseClick(iScr, Qt::LeftButton, {}, rowPoint(2));
        log.clear();
        // The second press of a double click arrives as the double click itself.
        QTest::mouseDClick(iScr, Qt::LeftButton, {}, rowPoint(2));
        QTest::mouseRelease(iScr, Qt::LeftButton, {}, rowPoint(2));
        // The double click replaces the MouseDown, and the release after it brings no further
        // Click.
        QCOMPARE(log, QStringList({"DblClick", "MouseUp 1 0"}));

        // Without a current item, a double click below the last row gives no DblClick, just as a
        // single one gives no Click.
        list->setListIndex(-1);
        log.clear();
        QTest::mouseDClick(iScr, Qt::LeftButton, {}, rowPoint(8));
        QTest::mouseRelease(iScr, Qt::LeftButton, {}, rowPoint(8));
        QCOMPARE(log, QStringList({"MouseUp 1 0"}));
    }

    void dragSelection_data() {
        QTest::addColumn<int>("selectMode");
        QTest::addColumn<bool>("pressedWasSelected");
        QTest::addColumn<QList<int>>("selected");
        // The pressed item decides for the whole drag. Item 1 turns from unselected to selected,
        // so items 1 to 6 all become selected, and item 0 was selected before.
        QTest::newRow("toggle from an unselected item selects all six")
            << 1 << false << QList<int>{0, 1, 2, 3, 4, 5, 6};
        // Here the press unselects item 1, and the drag carries that state to items 2 to 6. Only
        // item 0 outside the drag is left.
        QTest::newRow("toggle from a selected item unselects all six") << 1 << true << QList<int>{0};
        QTest::newRow("single: the current item follows") << 0 << false << QList<int>{6};
    }
    void dragSelection() {
        QFETCH(int, selectMode);
        QFETCH(bool, pressedWasSelected);
        fill(8);
        list->setSelectMode(selectMode);
        if (selectMode == 1) {
            // Gives the six items of the drag the same starting state. A list that toggled each
            // item again on the second move within a row would end with a different result.
            for (int i = 1; i <= 6; ++i) list->setItemSelected(i, pressedWasSelected);
            // A drag decides only for the rows it passes; the others keep their own state.
            list->setItemSelected(0, true);
        }
        QTest::mousePress(iScr, Qt::LeftButton, {}, rowPoint(1));
        for (int row = 2; row <= 6; ++row) {
            QTest::mouseMove(iScr, rowPoint(row, 40));
            QTest::mouseMove(iScr, rowPoint(row, 60));  // a move within the row changes nothing more
        }
        QTest::mouseRelease(iScr, Qt::LeftButton, {}, rowPoint(6));
        QCOMPARE(list->ListIndex(), 6);
        QTEST(selectedItems(), "selected");
    }

    void hoverSelection_data() {
        QTest::addColumn<bool>("hoverSelection");
        QTest::addColumn<int>("selectMode");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("single: the current item follows the pointer") << true << 0 << 4 << QList<int>{4};
        // Entering a row only adds to the selection. Items 2 and 3 stay selected when the pointer
        // moves on to 4.
        QTest::newRow("toggle: every row entered becomes selected") << true << 1 << 4 << QList<int>{2, 3, 4};
        QTest::newRow("off: a pointer without a button selects nothing") << false << 0 << -1 << QList<int>{};
    }
    void hoverSelection() {
        QFETCH(bool, hoverSelection);
        QFETCH(int, selectMode);
        fill(8);
        list->setHoverSelection(hoverSelection);
        list->setSelectMode(selectMode);
        log.clear();
        for (int row = 2; row <= 4; ++row) hover(rowPoint(row));
        QTEST(list->ListIndex(), "index");
        QTEST(selectedItems(), "selected");
        // The moves are reported in all cases, even when hovering selects nothing.
        QCOMPARE(log.count("MouseMove 0 0"), 3);
    }

    // The button held above or below the rows walks the current item towards the pointer on the
    // window's timer: a step at once, then one step every delay, the delay shorter the farther out.
    void autoScroll_data() {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("delay");
        QTest::addColumn<int>("direction");
        // The expected delays follow 500 - 20 ms for each pixel outside, with 40 ms as the lowest
        // value. Above the rows the distance is -y, so 1 gives 480, 10 gives 300 and 22 gives 60.
        // 23 just reaches 40.
        QTest::newRow("1 above") << -1 << 480 << -1;
        QTest::newRow("10 above") << -10 << 300 << -1;
        QTest::newRow("22 above") << -22 << 60 << -1;
        QTest::newRow("23 above") << -23 << 40 << -1;
        QTest::newRow("far above") << -400 << 40 << -1;
        // Below the rows the distance counts from y = 201, so that position has the full 500 ms
        // and 211 has 500 - 20 * 10 = 300.
        QTest::newRow("1 below") << 201 << 500 << 1;
        QTest::newRow("11 below") << 211 << 300 << 1;
        QTest::newRow("far below") << 900 << 40 << 1;
    }
    void autoScroll() {
        QFETCH(int, y);
        QFETCH(int, delay);
        QFETCH(int, direction);
        fill(50);
        // With the top row at 20, items 20 to 29 are visible and there is room to walk in both
        // directions.
        Bar->setValue(20);
        // Press on the first row when scrolling up, on the last when scrolling down.
        const int start = direction < 0 ? 20 : 29;
        QTest::mousePress(iScr, Qt::LeftButton, {}, rowPoint(start - 20));
        QCOMPARE(list->ListIndex(), start);
        log.clear();

        QTest::mouseMove(iScr, QPoint(100, y));
        // The move is reported once its handling is done.
        QCOMPARE(log.last(), QStringLiteral("MouseMove 1 0"));
        QCOMPARE(list->ListIndex(), start + direction);
        // One millisecond short of the delay nothing may move. The next one brings exactly one
        // step, which fixes the delay in both directions.
        clock->advance(delay - 1);
        QCOMPARE(list->ListIndex(), start + direction);
        clock->advance(1);
        QCOMPARE(list->ListIndex(), start + 2 * direction);
        clock->advance(delay);
        QCOMPARE(list->ListIndex(), start + 3 * direction);
        // Each further move out there steps at once and starts the delay afresh.
        QTest::mouseMove(iScr, QPoint(100, y));
        QCOMPARE(list->ListIndex(), start + 4 * direction);
        // The delay runs from the last move, not from the last timer step, so the item may not
        // move before it has passed again.
        clock->advance(delay - 1);
        QCOMPARE(list->ListIndex(), start + 4 * direction);
        // The page follows the current item.
        QCOMPARE(list->TopIndex(), direction < 0 ? start - 4 : start - 9 + 4);

        QTest::mouseRelease(iScr, Qt::LeftButton, {}, QPoint(100, y));
        // After the release even a long wait moves nothing, and no timer may be left running.
        clock->advance(5000);
        QCOMPARE(list->ListIndex(), start + 4 * direction);
        QCOMPARE(clock->activeTimers(), 0);
    }

    void autoScrollEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("the pointer comes back") << "back";
        QTest::newRow("the button is released") << "release";
        QTest::newRow("the list is disabled") << "disable";
    }
    void autoScrollEnds() {
        QFETCH(QString, how);
        fill(50);
        Bar->setValue(3);
        QTest::mousePress(iScr, Qt::LeftButton, {}, rowPoint(0));
        QTest::mouseMove(iScr, QPoint(100, -30));
        // The press takes item 3 and the move steps to 2 at once. 30 pixels out the delay is 40
        // ms, so 200 ms allow five more steps, although two are enough to reach the first item.
        clock->advance(200);
        // It stops at the first item but waits there while the button is held.
        QCOMPARE(list->ListIndex(), 0);
        QCOMPARE(list->TopIndex(), 0);
        // The timer keeps running at the first item. The three endings below would prove nothing
        // if it had stopped by itself.
        QVERIFY(clock->activeTimers() > 0);

        if (how == "back")
            QTest::mouseMove(iScr, rowPoint(5));
        else if (how == "release")
            QTest::mouseRelease(iScr, Qt::LeftButton, {}, QPoint(100, -30));
        else
            list->setEnabled(false);
        // Item 10 is far from both ends, so a timer that still ran would visibly move it during
        // the next two seconds.
        list->setListIndex(10);
        clock->advance(2000);
        QCOMPARE(list->ListIndex(), 10);
        QCOMPARE(clock->activeTimers(), 0);
        list->setEnabled(true);
        // Releases the button that is still held in the other two cases, so that no pressed state
        // reaches the next test.
        if (how != "release") QTest::mouseRelease(iScr, Qt::LeftButton, {}, rowPoint(5));
    }

    void autoScrollInToggleModeSelectsLikeADrag_data() {
        QTest::addColumn<int>("pressRow");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<int>>("selected");
        // 14 pixels above or 15 below: a step at once, the next after 220 ms.
        QTest::newRow("down") << 9 << 215 << 31 << QList<int>{29, 30, 31};
        // Row 0 is item 20, and the same two steps lead up to 18.
        QTest::newRow("up") << 0 << -14 << 18 << QList<int>{18, 19, 20};
    }
    void autoScrollInToggleModeSelectsLikeADrag() {
        QFETCH(int, pressRow);
        QFETCH(int, y);
        fill(50);
        list->setSelectMode(1);
        Bar->setValue(20);
        QTest::mousePress(iScr, Qt::LeftButton, {}, rowPoint(pressRow));
        QTest::mouseMove(iScr, QPoint(100, y));
        // 500 - 20 * 14 = 220 ms, just enough for the first step of the timer and no second one.
        clock->advance(220);
        QTest::mouseRelease(iScr, Qt::LeftButton, {}, QPoint(100, y));
        QTEST(list->ListIndex(), "index");
        QTEST(selectedItems(), "selected");
    }

    // An error raised by the window's own handler of a list event is shown, and the list goes on.
    void errorInAHandlerIsShown() {
        fill(5);
        // Connected in addition to the logging handler, so each click in this test raises the
        // error.
        connect(list, &CoolList::Click, this,
                [] { throw ControlError(5, QStringLiteral("Invalid procedure call")); });
        QTest::mouseClick(iScr, Qt::LeftButton, {}, rowPoint(1));
        // The prompt holds the error number and the text of the exception, with an empty line
        // between them.
        QCOMPARE(boxes->prompts(), QStringList({"Run-time error '5':\r\n\r\nInvalid procedure call"}));
        boxes->clear();
        QTest::mouseClick(iScr, Qt::LeftButton, {}, rowPoint(3));
        // A second click still moves the current item, so the error has not left the list stuck in
        // its handling of the first.
        QCOMPARE(list->ListIndex(), 3);
        // The second click raised the error too. Without this, cleanup would find its prompt and
        // fail the test.
        boxes->clear();
    }

    void rightButtonHeldDoesNotScroll() {
        fill(50);
        Bar->setValue(20);
        list->setListIndex(25);
        QTest::mousePress(iScr, Qt::RightButton, {}, rowPoint(0));
        QTest::mouseMove(iScr, QPoint(100, -30));
        // With the left button this position would step every 40 ms. A second without movement
        // shows that only that button starts the scrolling.
        clock->advance(1000);
        QTest::mouseRelease(iScr, Qt::RightButton, {}, QPoint(100, -30));
        QCOMPARE(list->ListIndex(), 25);
    }

    void disabledListTakesNoInput() {
        fill(5);
        list->setListIndex(1);
        // The list takes the focus before it is disabled, so that the test starts from a list that
        // was accepting keys.
        focusList();
        list->setEnabled(false);
        log.clear();
        QTest::mousePress(iScr, Qt::LeftButton, {}, rowPoint(3));
        QTest::mouseRelease(iScr, Qt::LeftButton, {}, rowPoint(3));
        QTest::keyClick(list, Qt::Key_Down);
        // Neither the state nor the log may change: a disabled list does not even report the
        // input.
        QCOMPARE(list->ListIndex(), 1);
        QCOMPARE(log, QStringList());
    }

    // ---- keys ----

    void navigationKeys_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("keyDown");
        // Every move goes through the current item's change, which reports itself before the key does.
        QTest::newRow("Up") << 5 << int(Qt::Key_Up) << 0 << 4 << "KeyDown 38 0";
        QTest::newRow("Up at the first item") << 0 << int(Qt::Key_Up) << 0 << 0 << "KeyDown 38 0";
        QTest::newRow("Down") << 5 << int(Qt::Key_Down) << 0 << 6 << "KeyDown 40 0";
        QTest::newRow("Down at the last item") << 49 << int(Qt::Key_Down) << 0 << 49 << "KeyDown 40 0";
        // A page is the ten visible rows: 35 + 10 = 45. The case from 39 lands exactly on the last
        // item, 49.
        QTest::newRow("Page Down from 35") << 35 << int(Qt::Key_PageDown) << 0 << 45 << "KeyDown 34 0";
        QTest::newRow("Page Down from 39") << 39 << int(Qt::Key_PageDown) << 0 << 49 << "KeyDown 34 0";
        QTest::newRow("Page Up from 12") << 12 << int(Qt::Key_PageUp) << 0 << 2 << "KeyDown 33 0";
        // 10 - 10 = 0 lands exactly on the first item.
        QTest::newRow("Page Up from 10") << 10 << int(Qt::Key_PageUp) << 0 << 0 << "KeyDown 33 0";
        QTest::newRow("Home") << 30 << int(Qt::Key_Home) << 0 << 0 << "KeyDown 36 0";
        QTest::newRow("End") << 3 << int(Qt::Key_End) << 0 << 49 << "KeyDown 35 0";
        QTest::newRow("Left moves nothing") << 5 << int(Qt::Key_Left) << 0 << 5 << "KeyDown 37 0";
        QTest::newRow("Right moves nothing") << 5 << int(Qt::Key_Right) << 0 << 5 << "KeyDown 39 0";
        // With no current item these two keys have nothing to move from, so the index stays -1 and
        // only the key is reported.
        QTest::newRow("Home without a current item") << -1 << int(Qt::Key_Home) << 0 << -1 << "KeyDown 36 0";
        QTest::newRow("End without a current item") << -1 << int(Qt::Key_End) << 0 << -1 << "KeyDown 35 0";
    }
    void navigationKeys() {
        QFETCH(int, start);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, index);
        QFETCH(QString, keyDown);
        fill(50);
        list->setListIndex(start);
        focusList();
        log.clear();
        QTest::keyPress(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(list->ListIndex(), index);
        // The current item moves first; the key is reported after it.
        const bool moves = start >= 0 && (index != start || key == Qt::Key_Home || key == Qt::Key_End);
        // Whether the page had to scroll depends on the starting item. These entries are removed
        // so that one expected order fits all rows of the table.
        log.removeAll("Scroll");
        log.removeAll("TopIndexChange");
        QCOMPARE(log, moves ? QStringList({"ListIndexChange", keyDown}) : QStringList({keyDown}));
        // The page keeps the current item in view.
        if (index >= 0) QVERIFY(list->TopIndex() <= index && index <= list->TopIndex() + 9);
        QTest::keyRelease(list, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // The release must report the same code and shift state as the press.
        QCOMPARE(log.last(), QString(keyDown).replace("KeyDown", "KeyUp"));
    }

    void characterKeysArePressed() {
        fill(5);
        list->setListIndex(2);
        focusList();
        log.clear();
        // The Shift modifier makes the test library send a press and release of Shift around the
        // letter. That explains the entries with code 16, and the final one has shift 0 because
        // the key is already up.
        QTest::keyClick(list, 'B', Qt::ShiftModifier);
        QCOMPARE(log,
                 QStringList({"KeyDown 16 1", "KeyDown 66 1", "KeyPress 66", "KeyUp 66 1", "KeyUp 16 0"}));
        QCOMPARE(list->ListIndex(), 2);
        // The navigation keys do not look at Shift.
        QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier | Qt::ControlModifier);
        // Shift and Ctrl give 1 + 2 = 3 in the report, while the current item moves down by one as
        // it would without them.
        QCOMPARE(list->ListIndex(), 3);
        QVERIFY(log.contains("KeyDown 40 3"));
    }

    void spaceKey_data() {
        QTest::addColumn<int>("selectMode");
        QTest::addColumn<QList<int>>("selected");
        QTest::newRow("single: only a click") << 0 << QList<int>{2};
        // Item 2 was selected in single mode before the change of mode, so the space key turns it
        // off and leaves no selection.
        QTest::newRow("toggle: the current item turns, and a click") << 1 << QList<int>{};
    }
    void spaceKey() {
        QFETCH(int, selectMode);
        fill(5);
        list->setListIndex(2);
        list->setSelectMode(selectMode);
        focusList();
        const QImage before = rowImage(2);
        log.clear();
        QTest::keyClick(list, Qt::Key_Space);
        QCOMPARE(list->ListIndex(), 2);
        QTEST(selectedItems(), "selected");
        // The list acts on the key before reporting it, so Click comes ahead of the KeyDown entry.
        QCOMPARE(log, QStringList({"Click", "KeyDown 32 0", "KeyPress 32", "KeyUp 32 0"}));
        // The row shows its new state.
        QCOMPARE(rowImage(2) == before, selectMode == 0);
    }

    // ---- focus ----

    void focusRectangle_data() {
        QTest::addColumn<bool>("focusProperty");
        QTest::newRow("drawn while the list has the focus") << true;
        QTest::newRow("never drawn with Focus off") << false;
    }
    void focusRectangle() {
        QFETCH(bool, focusProperty);
        fill(5);
        // With a bool argument setFocus sets the list's Focus property. The calls with a focus
        // reason move the keyboard focus instead.
        list->setFocus(focusProperty);
        list->setListIndex(2);
        // The comparison picture needs the same selected row without the keyboard focus, so the
        // focus goes elsewhere first.
        elsewhere->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(elsewhere->hasFocus());
        const QImage without = rowImage(2);
        focusList();
        QCOMPARE(rowImage(2) != without, focusProperty);
        elsewhere->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(elsewhere->hasFocus());
        // When the focus leaves, the row must be pixel for pixel what it was before.
        QCOMPARE(rowImage(2), without);
    }

    // ---- in-place editing ----

    void startEditWithoutCurrentItemDoesNothing() {
        fill(5);
        list->StartEdit();
        QVERIFY(txtEdit->isHidden());
        // The items are 0 to 4, so 5 is the first index past the end.
        list->setListIndex(5);  // past the last item: no current item either
        list->StartEdit();
        QVERIFY(txtEdit->isHidden());
    }

    void startEditPlacesTheBox_data() {
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("qtAlignment");
        QTest::addColumn<bool>("selectedColours");
        QTest::newRow("word wrap, left") << true << 0 << 3 << int(Qt::AlignLeft | Qt::AlignTop) << true;
        // In the word wrap cases the box follows the list's alignment, 0 left, 1 centred and 2
        // right, with the text at the top.
        QTest::newRow("word wrap, centred") << true << 1 << 0 << int(Qt::AlignHCenter | Qt::AlignTop) << true;
        QTest::newRow("word wrap, right") << true << 2 << 0 << int(Qt::AlignRight | Qt::AlignTop) << true;
        // Style 5 draws no selected background, so the box uses the normal colours as well.
        QTest::newRow("underline look keeps normal colours")
            << true << 0 << 5 << int(Qt::AlignLeft | Qt::AlignTop) << false;
        // Without word wrap the alignment 2 is ignored, just as when the row itself is drawn, and
        // the line is centred in the height.
        QTest::newRow("one line, always left")
            << false << 2 << 0 << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
    }
    void startEditPlacesTheBox() {
        QFETCH(bool, wordWrap);
        QFETCH(int, alignment);
        QFETCH(int, style);
        QFETCH(int, qtAlignment);
        QFETCH(bool, selectedColours);
        fill(5);
        list->setItemOffset(2);
        list->setItemTextLeft(30);
        list->setWordWrap(wordWrap);
        list->setAlignment(alignment);
        list->setSelectModeStyle(style);
        list->setBackSelected(0xFFC0C0);
        list->setFontSelected(0xFF0000);
        list->setListIndex(2);
        focusList();
        log.clear();
        list->StartEdit();

        QVERIFY(txtEdit->isVisible());
        QTRY_VERIFY(txtEdit->hasFocus());
        QCOMPARE(txtEdit->text(), QStringLiteral("Item 2"));
        // The whole text is selected, so the first key typed replaces it.
        QCOMPARE(txtEdit->selectedText(), QStringLiteral("Item 2"));
        QCOMPARE(int(txtEdit->alignment()), qtAlignment);
        QCOMPARE(txtEdit->font(), list->Font());
        const int lineHeight = RasterPainter::TextHeight(list->Font());
        // The left edge is 30 + 2 = 32. The width is the 196 pixels inside the border, less the
        // text's left 30 and twice the offset. With word wrap the top is 40 + 2 and the height 20
        // - 4 = 16. On a single line the box has the line's height and is centred, with halves
        // rounded to the even number: a line of 15 gives 2.5, which becomes 2.
        const QRect expected = wordWrap ? QRect(32, 2 * kRow + 2, 196 - 30 - 4, kRow - 4)
                                        : QRect(32, 2 * kRow + int(std::nearbyint((kRow - lineHeight) * 0.5)),
                                                196 - 30 - 4, lineHeight);
        QCOMPARE(txtEdit->geometry(), expected);
        const QPalette palette = txtEdit->palette();
        // The box colours are set through its palette. The normal colours may be system colours
        // and are resolved first, while the selected ones here are plain values.
        QCOMPARE(palette.color(QPalette::Base),
                 Basic::ToQColor(selectedColours ? 0xFFC0C0u : Basic::TranslateColour(list->BackNormal())));
        QCOMPARE(palette.color(QPalette::Text),
                 Basic::ToQColor(selectedColours ? 0xFF0000u : Basic::TranslateColour(list->FontNormal())));
        // Starting the edit takes the focus from the list but raises none of its events.
        QCOMPARE(log, QStringList());
    }

    void editEnds_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("wordWrap");
        QTest::addColumn<bool>("kept");
        QTest::newRow("Enter keeps the text") << "enter" << true << true;
        QTest::newRow("EndEdit(True) keeps the text") << "endEditTrue" << true << true;
        // Ctrl+Enter ends the edit only without word wrap, so this row turns it off.
        QTest::newRow("line feed keeps it on one line") << "ctrlEnter" << false << true;
        QTest::newRow("Escape drops the text") << "escape" << true << false;
        QTest::newRow("EndEdit() drops the text") << "endEdit" << true << false;
        QTest::newRow("a scroll drops the text") << "scroll" << true << false;
        QTest::newRow("a click on another item drops the text") << "click" << true << false;
        QTest::newRow("a new current item drops the text") << "listIndex" << true << false;
        QTest::newRow("the focus going elsewhere drops the text") << "focus" << true << false;
    }
    void editEnds() {
        QFETCH(QString, how);
        QFETCH(bool, wordWrap);
        QFETCH(bool, kept);
        fill(30);
        list->setWordWrap(wordWrap);
        list->setListIndex(2);
        focusList();
        // Taken with the focus in the list, the same state as when the picture is compared at the
        // end.
        const QImage before = rowImage(2);
        list->StartEdit();
        QTRY_VERIFY(txtEdit->hasFocus());
        // Makes the typed text replace the old one whatever selection the box has by now.
        txtEdit->selectAll();
        QTest::keyClicks(txtEdit, QStringLiteral("Turnout #;12"));
        log.clear();

        if (how == "enter")
            QTest::keyClick(txtEdit, Qt::Key_Return);
        else if (how == "ctrlEnter")
            QTest::keyClick(txtEdit, Qt::Key_Return, Qt::ControlModifier);
        else if (how == "endEditTrue")
            list->EndEdit(true);
        else if (how == "escape")
            QTest::keyClick(txtEdit, Qt::Key_Escape);
        else if (how == "endEdit")
            list->EndEdit();
        else if (how == "scroll")
            Bar->setValue(1);
        else if (how == "click")
            QTest::mouseClick(iScr, Qt::LeftButton, {}, rowPoint(4));
        else if (how == "listIndex")
            list->setListIndex(3);
        else
            elsewhere->setFocus(Qt::MouseFocusReason);

        QVERIFY(txtEdit->isHidden());
        QCOMPARE(list->ItemText(2), kept ? QStringLiteral("Turnout #;12") : QStringLiteral("Item 2"));
        // These four endings leave the current item and the page alone, so more can be checked.
        // Scrolling, clicking, a new index or the focus moving away change some of that state
        // themselves.
        if (how == "enter" || how == "endEditTrue" || how == "escape" || how == "endEdit") {
            // Ending the edit raises nothing, and the keys go back to the list.
            QCOMPARE(log, QStringList());
            QCOMPARE(list->ListIndex(), 2);
            QTRY_VERIFY(list->hasFocus());
            // The row looks different only if the new text was stored. After a dropped edit it
            // must be identical to the picture taken before.
            QCOMPARE(rowImage(2) != before, kept);
            log.clear();
            // The Down key shows that the list really handles keys again, beyond having the focus.
            QTest::keyClick(list, Qt::Key_Down);
            QCOMPARE(list->ListIndex(), 3);
        }
    }

    void editBoxKeepsTheKeys() {
        fill(5);
        list->setListIndex(2);
        focusList();
        list->StartEdit();
        QTRY_VERIFY(txtEdit->hasFocus());
        log.clear();
        // Keys the box leaves unused do not reach the list's navigation.
        QTest::keyClick(txtEdit, Qt::Key_Down);
        // End also clears the selection made by StartEdit and puts the cursor behind the text, so
        // the "x" is added and not put in place of the text.
        QTest::keyClick(txtEdit, Qt::Key_PageDown);
        QTest::keyClick(txtEdit, Qt::Key_End);
        QTest::keyClicks(txtEdit, QStringLiteral("x"));
        QCOMPARE(list->ListIndex(), 2);
        // Keys typed into the box are not reported by the list either.
        QCOMPARE(log, QStringList());
        QVERIFY(txtEdit->isVisible());
        QCOMPARE(txtEdit->text(), QStringLiteral("Item 2x"));
        // With word wrap a line feed is just a key of the box.
        QTest::keyClick(txtEdit, Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(txtEdit->isVisible());
        // Its own context menu does not end the edit.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        // Only the event is sent and the box keeps the real focus. A popup reason must not be
        // taken for the user leaving the box.
        QApplication::sendEvent(txtEdit, &popup);
        QVERIFY(txtEdit->isVisible());
        list->EndEdit(true);
        QCOMPARE(list->ItemText(2), QStringLiteral("Item 2x"));
    }

    void startEditScrollsTheItemIntoView_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("topBefore");
        QTest::addColumn<int>("topAfter");
        // Ten rows are visible, so item 30 is the last row when the top is 30 - 9 = 21.
        QTest::newRow("below the page: it becomes the last row") << 30 << 0 << 21;
        QTest::newRow("above the page: it becomes the first row") << 5 << 20 << 5;
    }
    void startEditScrollsTheItemIntoView() {
        QFETCH(int, index);
        QFETCH(int, topBefore);
        QFETCH(int, topAfter);
        fill(50);
        // The order matters: setting the index brings the item into view, and the bar then moves
        // it out again, so StartEdit has to scroll.
        list->setListIndex(index);
        Bar->setValue(topBefore);
        QCOMPARE(list->TopIndex(), topBefore);
        list->StartEdit();
        QCOMPARE(list->TopIndex(), topAfter);
        QVERIFY(txtEdit->isVisible());
        // The box stands in the item's row after the scroll: (30 - 21) * 20 = 180 in the first
        // case and 0 in the second.
        QCOMPARE(txtEdit->y(), (index - topAfter) * kRow);
        QCOMPARE(txtEdit->text(), QStringLiteral("Item %1").arg(index));
        list->EndEdit();
    }

    void endEditKeepingWithoutAnEditChangesNothing() {
        fill(5);
        list->setListIndex(1);
        list->StartEdit();
        // After Escape this text may still be in the hidden box. EndEdit(true) must then write it
        // neither to item 1, which was edited, nor to item 3, which is now current.
        txtEdit->setText(QStringLiteral("left over"));
        QTest::keyClick(txtEdit, Qt::Key_Escape);
        list->setListIndex(3);
        list->EndEdit(true);
        QCOMPARE(list->ItemText(1), QStringLiteral("Item 1"));
        QCOMPARE(list->ItemText(3), QStringLiteral("Item 3"));
    }
};

// Supplies main() with a QApplication, which the windows and focus changes of these tests need.
QTEST_MAIN(tst_CoolListInput)
#include "tst_CoolListInput.moc"
