// The step list's item store and interface, driven the way the windows drive it: items, the current item,
// selection, sorting, search, the errors raised to callers, the messages shown, the events and the
// design settings.
#include <QtTest>
#include <algorithm>
#include <random>

#include "ControlError.h"
#include "ControlErrorNumber.h"
#include "CoolList.h"
#include "MessageBox.h"
#include "PropertyBag.h"
#include "RecordingMessageBox.h"
#include "SiteSettings.h"

namespace {

// Records the list's events by name, in the order they come.
class EventLog {
public:
    // Connects to the eleven events and appends each name as it is raised. The lambdas capture
    // this and have no context object, so a copy of the log would record nothing and the list must
    // raise no event once the log is gone. The arguments arrive by reference, so a handler could
    // change them; these leave them as they are.
    explicit EventLog(CoolList& list) {
        QObject::connect(&list, &CoolList::Click, [this] { names << "Click"; });
        QObject::connect(&list, &CoolList::DblClick, [this] { names << "DblClick"; });
        QObject::connect(&list, &CoolList::KeyDown, [this](int&, int&) { names << "KeyDown"; });
        QObject::connect(&list, &CoolList::KeyPress, [this](int&) { names << "KeyPress"; });
        QObject::connect(&list, &CoolList::KeyUp, [this](int&, int&) { names << "KeyUp"; });
        QObject::connect(&list, &CoolList::ListIndexChange, [this] { names << "ListIndexChange"; });
        QObject::connect(&list, &CoolList::MouseDown,
                         [this](int&, int&, float&, float&) { names << "MouseDown"; });
        QObject::connect(&list, &CoolList::MouseMove,
                         [this](int&, int&, float&, float&) { names << "MouseMove"; });
        QObject::connect(&list, &CoolList::MouseUp,
                         [this](int&, int&, float&, float&) { names << "MouseUp"; });
        QObject::connect(&list, &CoolList::Scroll, [this] { names << "Scroll"; });
        QObject::connect(&list, &CoolList::TopIndexChange, [this] { names << "TopIndexChange"; });
    }
    // Public so that a test can clear it between two steps and check the second step's events
    // alone, as topIndexLet does.
    QStringList names;
};

// A list of ten 20-pixel rows, shown, with the given texts.
struct Fixture {
    explicit Fixture(const QStringList& texts = {}) {
        // Without a border the 200-pixel height holds exactly 200 / 20 = 10 rows. The top indexes
        // expected below rest on this: with 25 items the last page starts at 15, and making item
        // 25 visible from above gives 25 - 9 = 16. Changing the border, row height or size here
        // means working those numbers out again.
        list.setBorderStyle(0);
        list.setItemHeightAuto(false);
        list.setItemHeight(20);
        list.resize(200, 200);
        list.show();
        // Items go in through AddItem, which leaves no item current, so a test starts at ListIndex
        // -1 whatever texts it passes.
        for (const QString& text : texts) list.AddItem(text);
    }
    QStringList texts() {
        QStringList result;
        for (int i = 0; i < list.ListCount(); ++i) result << list.ItemText(i);
        return result;
    }
    // The bound is <= so that the empty slot after the last item is checked too: a flag left there
    // would show up as an extra index in the result. Do not call it on an empty list when messages
    // are being compared, because ItemSelected(0) shows a message there.
    QList<int> selected() {
        QList<int> result;
        for (int i = 0; i <= list.ListCount(); ++i)
            if (list.ItemSelected(i)) result << i;
        return result;
    }
    // Declared before the list, so it is constructed first and destroyed last, and is there for
    // the whole life of the list.
    RecordingMessageBox boxes;
    CoolList list;
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data supplies the rows for
// the test of the same name. The class has no fields; a test builds the lists it needs itself, so
// tests can be run singly or in another order.
class tst_CoolListModel : public QObject {
    Q_OBJECT
private slots:
    void freshControl() {
        Fixture f;
        QCOMPARE(f.list.ListCount(), 0);
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(f.list.SelectedCount(), 0);
        QCOMPARE(f.list.TopIndex(), 0);

        // On an empty list even slot 0 is refused. These two getters answer with a default value
        // and show a message, while ItemIcon and the setters raise error 381 in the same
        // situation, as indexErrors checks.
        QCOMPARE(f.list.ItemText(0), QString());
        QCOMPARE(f.list.ItemSelected(0), false);
        QCOMPARE(f.boxes.prompts(), QStringList({"ListBox Error #10. Please contact Quorvex Design.",
                                                 "ListBox Error #12. Please Report Quorvex Design at: " +
                                                     SiteSettings::supportAddress()}));
        for (const MessageBoxRequest& box : f.boxes.shown()) {
            QCOMPARE(box.style, int(MsgBoxStyle::OKOnly));
            QCOMPARE(box.title, programTitle());
        }
    }

    void addItemAppendsQuietly() {
        Fixture f;
        EventLog log(f.list);
        // The second and third arguments are the normal and the selected icon. The next call
        // leaves them out and both read back as 0.
        f.list.AddItem("a", 2, 10);
        f.list.AddItem("b");
        QCOMPARE(f.texts(), QStringList({"a", "b"}));
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(f.list.ItemIcon(0), 2);
        QCOMPARE(f.list.ItemIconSelected(0), 10);
        QCOMPARE(f.list.ItemIcon(1), 0);
        QCOMPARE(f.list.ItemIconSelected(1), 0);
        // The slot after the last item is the empty one, readable without a message.
        QCOMPARE(f.list.ItemText(2), QString());
        QCOMPARE(f.list.ItemIcon(2), 0);
        QVERIFY(f.boxes.shown().isEmpty());
        QVERIFY(log.names.isEmpty());
    }

    // The current item is followed by identity, not by position: "b" moves from index 1 to 2 when
    // "x" goes in above it, and its selection flag moves with it. ListIndexChange is raised
    // although the same item stays current, because its index is a new one.
    void insertItemKeepsTheCurrentItem() {
        Fixture f({"a", "b", "c"});
        f.list.setListIndex(1);
        EventLog log(f.list);
        f.list.InsertItem(0, "x", 3, 11);
        QCOMPARE(f.texts(), QStringList({"x", "a", "b", "c"}));
        QCOMPARE(f.list.ListIndex(), 2);
        QCOMPARE(f.list.ItemText(f.list.ListIndex()), QString("b"));
        QCOMPARE(f.selected(), QList<int>({2}));
        QCOMPARE(f.list.ItemIcon(0), 3);
        QCOMPARE(log.names, QStringList({"ListIndexChange"}));
        QCOMPARE(f.list.TopIndex(), 0);

        // At the count it appends; after the current item the current item does not move.
        f.list.InsertItem(4, "z");
        QCOMPARE(f.texts(), QStringList({"x", "a", "b", "c", "z"}));
        QCOMPARE(f.list.ListIndex(), 2);
    }

    // An insertion above the current item shifts the index but leaves the view alone, whereas
    // setting the index scrolls. With ten rows, index 25 comes into view as the bottom row at top
    // 25 - 9 = 16, and later 27 gives top 18.
    void insertDoesNotScrollTheCurrentItemIntoView() {
        QStringList texts;
        for (int i = 0; i < 30; ++i) texts << QString::number(i);
        Fixture f(texts);
        f.list.setListIndex(25);
        QCOMPARE(f.list.TopIndex(), 16);
        // Scrolls the current item out of view on purpose, so that any scrolling done by the
        // insertion would show in TopIndex.
        f.list.setTopIndex(0);
        f.list.InsertItem(0, "new");
        QCOMPARE(f.list.ListIndex(), 26);
        QCOMPARE(f.list.TopIndex(), 0);
        // The next change of the current item scrolls again.
        f.list.setListIndex(27);
        QCOMPARE(f.list.TopIndex(), 18);
    }

    // Covers the three positions relative to the current item. With "c" current at 2, removing "a"
    // before it shifts the index to 1, removing "d" after it changes nothing, and removing "c"
    // itself leaves no current item and no selection instead of passing them to a neighbour.
    void removeItem() {
        Fixture f({"a", "b", "c", "d"});
        f.list.setListIndex(2);
        f.list.RemoveItem(0);
        QCOMPARE(f.texts(), QStringList({"b", "c", "d"}));
        QCOMPARE(f.list.ListIndex(), 1);
        QCOMPARE(f.selected(), QList<int>({1}));

        f.list.RemoveItem(2);  // after the current item: it stays
        QCOMPARE(f.list.ListIndex(), 1);

        f.list.RemoveItem(1);  // the current item itself
        QCOMPARE(f.texts(), QStringList({"b"}));
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(f.list.SelectedCount(), 0);
        QVERIFY(f.boxes.shown().isEmpty());
    }

    void removeItemOutOfRangeShowsMessage_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::newRow("past the end") << 3 << 5;
        // Index 3 with three items is the slot after the last one: it can be read, but it is not
        // an item that can be removed.
        QTest::newRow("the empty slot") << 3 << 3;
        QTest::newRow("empty list") << 0 << 0;
        // A negative index gives the message here because the list is empty. With items present,
        // RemoveItem(-1) raises error 9 instead, which has its own row in indexErrors_data.
        QTest::newRow("empty list, negative index") << 0 << -1;
    }
    void removeItemOutOfRangeShowsMessage() {
        QFETCH(int, count);
        QFETCH(int, index);
        Fixture f;
        for (int i = 0; i < count; ++i) f.list.AddItem(QString::number(i));
        f.list.RemoveItem(index);
        QCOMPARE(f.list.ListCount(), count);
        QCOMPARE(f.boxes.prompts(), QStringList({"Error Removing Item = Error #15"}));
        QCOMPARE(f.boxes.last().style, int(MsgBoxStyle::OKOnly));
        QCOMPARE(f.boxes.last().title, programTitle());
    }

    void modifyItem() {
        Fixture f({"a", "b"});
        // An integer 0 as the text means "leave the text alone", and so does leaving the argument
        // out. The type decides, not the value: the string "0" below is stored as text.
        f.list.ModifyItem(1, QVariant(0), 4);
        QCOMPARE(f.list.ItemText(1), QString("b"));
        QCOMPARE(f.list.ItemIcon(1), 4);
        QCOMPARE(f.list.ItemIconSelected(1), 0);
        f.list.ModifyItem(1);
        QCOMPARE(f.list.ItemText(1), QString("b"));
        f.list.ModifyItem(1, QString("0"));
        QCOMPARE(f.list.ItemText(1), QString("0"));
        // An empty string is still a string, so it replaces the text with nothing. The icon
        // argument -1 keeps the current icon, here 4, while 7 replaces the selected icon.
        f.list.ModifyItem(1, QString(), -1, 7);
        QCOMPARE(f.list.ItemText(1), QString());
        QCOMPARE(f.list.ItemIcon(1), 4);
        QCOMPARE(f.list.ItemIconSelected(1), 7);
    }

    // Bad indexes: error 381 for an index past the empty slot or any index on an empty list, error 9 for a
    // negative one, error 6 for one that does not fit in 16 bits; nothing changes.
    void indexErrors_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("error");
        // These eight members share the same rules for all four kinds of bad index. The others are
        // listed one by one below because some of their cases end in a message or a plain result
        // instead of an error.
        const QStringList members{
            "InsertItem",  "ModifyItem",       "setItemText",         "ItemIcon",
            "setItemIcon", "ItemIconSelected", "setItemIconSelected", "setItemSelected"};
        for (const QString& member : members) {
            // Index 4 is used with three items because index 3 is the empty slot, where InsertItem
            // for one appends.
            QTest::newRow(qPrintable(member + " past the end")) << member << 3 << 4 << 381;
            QTest::newRow(qPrintable(member + " on an empty list")) << member << 0 << 0 << 381;
            QTest::newRow(qPrintable(member + " negative")) << member << 3 << -1 << 9;
            // The 16-bit limit is tested before the range: 40000 is also past the end of three
            // items, yet the error is 6 and not 381.
            QTest::newRow(qPrintable(member + " beyond 16 bits")) << member << 3 << 40000 << 6;
        }
        QTest::newRow("ItemText negative") << "ItemText" << 3 << -1 << 9;
        QTest::newRow("ItemSelected negative") << "ItemSelected" << 3 << -2 << 9;
        QTest::newRow("RemoveItem negative") << "RemoveItem" << 3 << -1 << 9;
        QTest::newRow("FindFirst on an empty list") << "FindFirst" << 0 << 0 << 381;
        QTest::newRow("FindFirst negative start") << "FindFirst" << 3 << -1 << 9;
        // 32768 is the first value above the signed 16-bit maximum of 32767. A smaller index past
        // the count is accepted by setListIndex, see listIndexAtOrPastTheCount.
        QTest::newRow("ListIndex beyond 16 bits") << "setListIndex" << 3 << 32768 << 6;
    }
    void indexErrors() {
        QFETCH(QString, member);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(int, error);
        Fixture f;
        // The icons 1 and 2 differ from the 5 that the failing calls try to write, so a partial
        // change would be noticed below.
        for (int i = 0; i < count; ++i) f.list.AddItem(QString::number(i), 1, 2);
        EventLog log(f.list);
        CoolList& l = f.list;
        // Maps the member name of a data row to the call it stands for. The lambdas capture the
        // row's index by reference, so they must run within this test function. A new name in
        // indexErrors_data needs an entry here.
        const QHash<QString, std::function<void()>> calls{
            {"InsertItem", [&] { l.InsertItem(index, "x"); }},
            {"ModifyItem", [&] { l.ModifyItem(index, QString("x"), 5, 5); }},
            {"setItemText", [&] { l.setItemText(index, "x"); }},
            {"ItemIcon", [&] { l.ItemIcon(index); }},
            {"setItemIcon", [&] { l.setItemIcon(index, 5); }},
            {"ItemIconSelected", [&] { l.ItemIconSelected(index); }},
            {"setItemIconSelected", [&] { l.setItemIconSelected(index, 5); }},
            {"setItemSelected", [&] { l.setItemSelected(index, true); }},
            {"ItemText", [&] { l.ItemText(index); }},
            {"ItemSelected", [&] { l.ItemSelected(index); }},
            {"RemoveItem", [&] { l.RemoveItem(index); }},
            {"FindFirst", [&] { l.FindFirst("1", index); }},
            {"setListIndex", [&] { l.setListIndex(index); }},
        };
        // Without this check an unknown name would yield an empty std::function, and calling that
        // throws std::bad_function_call, which says nothing about the missing entry.
        QVERIFY(calls.contains(member));
        QCOMPARE(errorNumberOf(calls.value(member)), error);
        QCOMPARE(l.ListCount(), count);
        for (int i = 0; i < count; ++i) {
            QCOMPARE(l.ItemText(i), QString::number(i));
            QCOMPARE(l.ItemIcon(i), 1);
            QCOMPARE(l.ItemIconSelected(i), 2);
        }
        QCOMPARE(l.ListIndex(), -1);
        QCOMPARE(l.SelectedCount(), 0);
        QVERIFY(log.names.isEmpty());
        // A raised error and a shown message exclude each other in these cases: the caller gets
        // the number and the user sees nothing.
        QVERIFY(f.boxes.shown().isEmpty());
    }

    void order_data() {
        QTest::addColumn<int>("orderType");
        QTest::addColumn<QStringList>("expected");
        // Comparison goes by character code, so capital "C" (67) comes before "a" (97). A
        // comparison that ignores case would give a, b, C.
        QTest::newRow("ascending, by character code") << 0 << QStringList({"C", "a", "b"});
        QTest::newRow("descending") << 1 << QStringList({"b", "a", "C"});
        QTest::newRow("any other type is ascending") << 7 << QStringList({"C", "a", "b"});
    }
    void order() {
        QFETCH(int, orderType);
        QFETCH(QStringList, expected);
        QStringList texts{"b", "C", "a"};
        // The twenty texts z00 to z19 sort after the three under test and make the list longer
        // than a page, so that there is a scroll position to reset. With 23 items the three stand
        // at 0 to 2 in ascending order and at 20 to 22 in descending order.
        for (int i = 0; i < 20; ++i) texts << QString("z%1").arg(i, 2, 10, QChar('0'));
        Fixture f(texts);
        f.list.setItemIcon(1, 6);  // "C" carries its icon along
        // Brings item 15 into view, which moves the top row to 15 - 9 = 6. Sorting has to undo the
        // current item, its selection and this scroll position.
        f.list.setListIndex(15);
        QVERIFY(f.list.TopIndex() > 0);
        f.list.setOrderType(orderType);
        // Created after the current item is set, so the count of one ListIndexChange below belongs
        // to Order alone.
        EventLog log(f.list);
        f.list.Order();
        const QStringList sorted = f.texts();
        if (orderType == 1)
            QCOMPARE(sorted.mid(20), expected);
        else
            QCOMPARE(sorted.mid(0, 3), expected);
        QCOMPARE(f.list.ItemIcon(int(sorted.indexOf("C"))), 6);
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(f.list.SelectedCount(), 0);
        QCOMPARE(f.list.TopIndex(), 0);
        QCOMPARE(log.names.count("ListIndexChange"), 1);
    }

    void orderSortsLongLists_data() {
        QTest::addColumn<int>("count");
        for (int count : {2, 4, 13, 14, 41, 500}) QTest::newRow(qPrintable(QString::number(count))) << count;
    }
    void orderSortsLongLists() {
        QFETCH(int, count);
        // Seeding with the count gives the same texts on every run, so a failing length can be
        // repeated.
        std::mt19937 random(count);
        QStringList texts;
        // Numbers are compared as texts, so "10" comes before "9". Duplicates may occur; equal
        // texts cannot be told apart here, so the test does not depend on how ties are ordered.
        for (int i = 0; i < count; ++i) texts << QString::number(random() % 100000);
        Fixture f(texts);
        // The second pass sorts a list that is already in ascending order into descending order,
        // so both a random and a fully reversed starting order are covered.
        for (int orderType : {0, 1}) {
            f.list.setOrderType(orderType);
            f.list.Order();
            QStringList expected = texts;
            std::sort(expected.begin(), expected.end());
            if (orderType == 1) std::reverse(expected.begin(), expected.end());
            QCOMPARE(f.texts(), expected);
        }
    }

    void findFirst_data() {
        QTest::addColumn<QString>("find");
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("startWith");
        QTest::addColumn<int>("expected");
        // With startWith false, a match must begin after the first character. "Abc" has "ab" at
        // its very start and is passed over; "xab" has it at the second character, so the result
        // is 1.
        QTest::newRow("inside a text") << "ab" << 0 << false << 1;
        QTest::newRow("at the start, any letter case") << "ab" << 0 << true << 0;
        QTest::newRow("absent") << "zz" << 0 << false << -1;
        QTest::newRow("a text that begins with it is no inside match") << "abc" << 0 << false << -1;
        QTest::newRow("from a later item") << "b" << 1 << false << 1;
        // A start beyond the empty slot returns -1 here, with two items in the list. On an empty
        // list a start of 0 raises error 381 instead.
        QTest::newRow("start past the items") << "b" << 3 << false << -1;
        // The search runs through the empty slot as well: with two items, slot 2 holds an empty
        // text, which matches an empty search text, so the count itself is returned.
        QTest::newRow("start at the empty slot") << "" << 2 << true << 2;
        QTest::newRow("empty text is at position 1") << "" << 0 << true << 0;
    }
    void findFirst() {
        QFETCH(QString, find);
        QFETCH(int, start);
        QFETCH(bool, startWith);
        QFETCH(int, expected);
        Fixture f({"Abc", "xab"});
        QCOMPARE(f.list.FindFirst(find, start, startWith), expected);
    }

    void singleSelection() {
        Fixture f({"0", "1", "2", "3", "4", "5"});
        f.list.setListIndex(2);
        f.list.setListIndex(4);
        QCOMPARE(f.selected(), QList<int>({4}));
        // In single selection, setting a flag also makes that item current and clears the flag of
        // item 4. Clearing the flag of the current item has no effect, so the current item stays
        // selected.
        f.list.setItemSelected(3, true);
        QCOMPARE(f.list.ListIndex(), 3);
        QCOMPARE(f.selected(), QList<int>({3}));
        f.list.setItemSelected(3, false);
        QCOMPARE(f.list.ListIndex(), 3);
        QCOMPARE(f.selected(), QList<int>({3}));
    }

    void toggleSelection() {
        Fixture f({"0", "1", "2", "3", "4", "5"});
        f.list.setSelectMode(1);
        // In this mode the current item and the flags are independent: making item 2 and later
        // item 3 current selects neither, and the flags at 0 and 4 stay.
        f.list.setListIndex(2);
        f.list.setItemSelected(0, true);
        f.list.setItemSelected(4, true);
        f.list.setItemSelected(5, true);
        f.list.setItemSelected(5, false);
        QCOMPARE(f.selected(), QList<int>({0, 4}));
        QCOMPARE(f.list.SelectedCount(), 2);
        f.list.setListIndex(3);
        QCOMPARE(f.selected(), QList<int>({0, 4}));

        // Back to single selection at design time: the flags stay; at run time only the current item's.
        f.list.setAmbientUserMode(false);
        f.list.setSelectMode(0);
        QCOMPARE(f.selected(), QList<int>({0, 4}));
        // Returns to mode 1 with the flags still at 0 and 4, so the second switch to mode 0 starts
        // from the same state and differs just in the user mode.
        f.list.setSelectMode(1);
        f.list.setAmbientUserMode(true);
        f.list.setSelectMode(0);
        QCOMPARE(f.selected(), QList<int>({3}));
        QCOMPARE(f.list.SelectedCount(), 1);
    }

    void listIndexLet_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("an item") << 3 << 2 << 2;
        QTest::newRow("negative") << 3 << -5 << -1;
        // On an empty list a positive index becomes -1. With items present, an index at or past
        // the count is kept as given.
        QTest::newRow("empty list") << 0 << 2 << -1;
    }
    void listIndexLet() {
        QFETCH(int, count);
        QFETCH(int, value);
        QFETCH(int, expected);
        Fixture f;
        for (int i = 0; i < count; ++i) f.list.AddItem(QString::number(i));
        EventLog log(f.list);
        f.list.setListIndex(value);
        f.list.setListIndex(value);  // unchanged: still an event
        QCOMPARE(f.list.ListIndex(), expected);
        QCOMPARE(log.names, QStringList({"ListIndexChange", "ListIndexChange"}));
        QCOMPARE(f.list.SelectedCount(), expected < 0 ? 0 : 1);
    }

    // A search that finds nothing sets the index to the count: no item is current then, no flag is set
    // (the next item added does not come in selected), and the list does not scroll past its end.
    void listIndexAtOrPastTheCount_data() {
        QTest::addColumn<int>("offset");
        QTest::newRow("the count") << 0;
        QTest::newRow("past the count") << 7;
    }
    void listIndexAtOrPastTheCount() {
        QFETCH(int, offset);
        QStringList texts;
        for (int i = 0; i < 15; ++i) texts << QString::number(i);
        Fixture f(texts);
        f.list.setListIndex(3);
        EventLog log(f.list);
        f.list.setListIndex(15 + offset);
        // The value is kept as given and not cut back to the last item, so code that uses
        // ListIndex as an item index must compare it with ListCount first.
        QCOMPARE(f.list.ListIndex(), 15 + offset);
        QCOMPARE(f.list.SelectedCount(), 0);
        // Fifteen items in ten rows leave 15 - 10 = 5 as the last possible top row.
        QVERIFY(f.list.TopIndex() <= 5);
        QCOMPARE(log.names.last(), QString("ListIndexChange"));
        f.list.AddItem("new");
        QCOMPARE(f.list.SelectedCount(), 0);
        // With offset 0 the new item lands on the very index that ListIndex holds, and it must
        // still come in unselected.
        QVERIFY(!f.list.ItemSelected(15));
        f.list.setListIndex(4);
        QCOMPARE(f.selected(), QList<int>({4}));
        QVERIFY(f.boxes.shown().isEmpty());
    }

    void topIndexLet() {
        QStringList texts;
        for (int i = 0; i < 25; ++i) texts << QString::number(i);
        Fixture f(texts);
        EventLog log(f.list);
        f.list.setTopIndex(15);
        QCOMPARE(f.list.TopIndex(), 15);
        // A real change raises TopIndexChange twice, with Scroll first; setting the same value
        // again raises it once and without Scroll.
        QCOMPARE(log.names, QStringList({"Scroll", "TopIndexChange", "TopIndexChange"}));
        log.names.clear();
        f.list.setTopIndex(15);
        QCOMPARE(log.names, QStringList({"TopIndexChange"}));
        QVERIFY(f.boxes.shown().isEmpty());
    }

    void topIndexLetRefused_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("value");
        // The value 0 equals the current top index and is still refused when everything fits on
        // one page. In the long list 25 - 10 = 15 is the highest value accepted, so 16 is the
        // first one refused.
        QTest::newRow("all items on one page, 0") << 3 << 0;
        QTest::newRow("past the last page") << 25 << 16;
        QTest::newRow("negative") << 25 << -1;
    }
    void topIndexLetRefused() {
        QFETCH(int, count);
        QFETCH(int, value);
        Fixture f;
        for (int i = 0; i < count; ++i) f.list.AddItem(QString::number(i));
        EventLog log(f.list);
        f.list.setTopIndex(value);
        QCOMPARE(f.list.TopIndex(), 0);
        QVERIFY(log.names.isEmpty());
        QCOMPARE(f.boxes.prompts(), QStringList({"Route is Empty!"}));
        QCOMPARE(f.boxes.last().style, int(MsgBoxStyle::Critical));
        QCOMPARE(f.boxes.last().title, QString("Velquin Solvanti - Information"));
    }

    void clearEmptiesTheList() {
        QStringList texts;
        for (int i = 0; i < 25; ++i) texts << QString::number(i);
        Fixture f(texts);
        f.list.setListIndex(20);
        EventLog log(f.list);
        f.list.Clear();
        QCOMPARE(f.list.ListCount(), 0);
        QCOMPARE(f.list.ListIndex(), -1);
        QCOMPARE(f.list.TopIndex(), 0);
        QCOMPARE(f.list.SelectedCount(), 0);
        // Clear moves the index from 20 to -1 without ListIndexChange, unlike Order, which raises
        // it. A window that follows the current item through this event has to update itself after
        // Clear.
        QVERIFY(!log.names.contains("ListIndexChange"));
        // The item added after Clear must not inherit a flag from the old contents.
        f.list.AddItem("again");
        QCOMPARE(f.texts(), QStringList({"again"}));
        QVERIFY(!f.list.ItemSelected(0));
    }

    void countIsSixteenBit() {
        Fixture f;
        // 32767 is the largest signed 16-bit count. One more item raises error 6 through both
        // AddItem and InsertItem and leaves the list as it was; the empty slot at index 32767 can
        // still be read.
        for (int i = 0; i < 32767; ++i) f.list.AddItem("step");
        QCOMPARE(errorNumberOf([&] { f.list.AddItem("one too many"); }), 6);
        QCOMPARE(errorNumberOf([&] { f.list.InsertItem(0, "one too many"); }), 6);
        QCOMPARE(f.list.ListCount(), 32767);
        QCOMPARE(f.list.ItemText(32767), QString());
        QCOMPARE(f.list.ItemText(0), QString("step"));
    }

    void clampedProperties() {
        Fixture f({"a"});
        // The width is held between 9 and half the control's width: 4 is raised to 9, and at a
        // width of 100 the value 80 is cut to 50. The control is resized before each upper-limit
        // check because the limit comes from its size at the time of the call.
        f.list.setScrollBarWidth(4);
        QCOMPARE(f.list.ScrollBarWidth(), 9);
        f.list.resize(100, 200);
        f.list.setScrollBarWidth(80);
        QCOMPARE(f.list.ScrollBarWidth(), 50);
        f.list.resize(101, 200);
        f.list.setScrollBarWidth(80);
        QCOMPARE(f.list.ScrollBarWidth(), 50);  // half of 101 rounds to the even 50

        // A box offset that is too large falls back to 1 rather than to the limit, and an item
        // offset that is too large falls back to 0. The limits themselves, 10 and 20 for a
        // 20-pixel row, are accepted.
        f.list.setBoxOffset(15);  // more than half a 20-pixel row
        QCOMPARE(f.list.BoxOffset(), 1);
        f.list.setBoxOffset(10);
        QCOMPARE(f.list.BoxOffset(), 10);
        f.list.setItemOffset(21);
        QCOMPARE(f.list.ItemOffset(), 0);
        f.list.setItemOffset(20);
        QCOMPARE(f.list.ItemOffset(), 20);
    }

    void designSettingsRoundTrip() {
        RecordingMessageBox boxes;
        PropertyBag fresh;
        CoolList().WriteProperties(fresh);
        // A new instance differs from the stored defaults only in its row height.
        QCOMPARE(fresh.names(), QStringList({"ItemHeight"}));

        CoolList list;

        QFont font = list.Font();
        // Changed relative to the font the list starts with, so the font differs from the default
        // on any system and is therefore written.
        font.setPointSizeF(font.pointSizeF() + 3);
        font.setBold(true);
        list.setFont(font);
        list.setFontSelected(0xFF0000);
        list.setBackSelected(0xFFC0C0);
        list.setBackSelectedG1(0xFFC0C0);
        list.setBackSelectedG2(0xFFFFFF);
        list.setBoxOffset(5);
        list.setItemHeightAuto(false);
        list.setItemHeight(40);
        list.setItemOffset(2);
        list.setItemTextLeft(30);
        list.setSelectModeStyle(3);
        list.setHoverSelection(true);
        list.setEnabled(false);
        list.setOrderType(1);
        PropertyBag bag;
        list.WriteProperties(bag);
        // Just the settings that differ from their defaults are stored. The names are expected in
        // the order in which WriteProperties writes them, which is not the order of the setter
        // calls above.
        QCOMPARE(bag.names(),
                 QStringList({"Enabled", "Font", "FontSelected", "BackSelected", "BackSelectedG1",
                              "BackSelectedG2", "BoxOffset", "HoverSelection", "ItemHeight", "ItemHeightAuto",
                              "ItemOffset", "ItemTextLeft", "OrderType", "SelectModeStyle"}));
        // The stored types matter as well as the values: the row height is a 16-bit integer in the
        // bag although the setter is called with a plain int.
        QCOMPARE(bag.ReadProperty("ItemHeight").typeId(), QMetaType::Short);
        QCOMPARE(bag.ReadProperty("FontSelected").typeId(), QMetaType::Int);
        QCOMPARE(bag.ReadProperty("HoverSelection").typeId(), QMetaType::Bool);

        CoolList loaded;
        loaded.ReadProperties(bag);
        // The last five names, from BackNormal on, are not in the bag. They check that loading
        // gives an absent setting the same value that the saving list had.
        for (const char* name : {"Font", "FontSelected", "BackSelected", "BackSelectedG1", "BackSelectedG2",
                                 "BoxOffset", "ItemHeight", "ItemHeightAuto", "ItemOffset", "ItemTextLeft",
                                 "SelectModeStyle", "HoverSelection", "Enabled", "OrderType", "BackNormal",
                                 "FontNormal", "WordWrap", "Focus", "ScrollBarWidth"})
            QCOMPARE(loaded.property(name), list.property(name));
        QCOMPARE(loaded.ListIndex(), -1);
        // Saving the loaded list must write the same set of names, so repeated loading and saving
        // neither adds nor drops a setting.
        PropertyBag again;
        loaded.WriteProperties(again);
        QCOMPARE(again.names(), bag.names());
    }

    void storedRowHeightIsAtLeastOneLine() {
        RecordingMessageBox boxes;
        CoolList list;
        PropertyBag bag;
        // A height of 3 is less than a line of text, so loading raises it to the line height of
        // the list's font. The value is written as qint16, the type WriteProperties uses for it.
        bag.WriteProperty("ItemHeight", QVariant::fromValue<qint16>(3));
        list.ReadProperties(bag);
        QVERIFY(list.ItemHeight() > 3);
        QCOMPARE(list.ItemHeight(), QFontMetrics(list.Font()).height());
    }

    // Windows reach the list by member and event names; each name in the published table must be a
    // property, a method or an event of the list, and the events come in their published order.
    void interfaceNames() {
        const QMetaObject* meta = &CoolList::staticMetaObject;
        QStringList signalNames;
        // Starting at methodOffset leaves out the signals inherited from the base classes. Methods
        // appear in declaration order, so moving a signal in the class breaks the comparison with
        // EventNames. A default argument on a signal would break it too, because moc then lists
        // the signal once more.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal) signalNames << meta->method(i).name();
        QStringList events;
        for (const char* name : CoolList::EventNames()) events << name;
        QCOMPARE(signalNames, events);
        QCOMPARE(events.size(), 11);

        int slot = 0;
        QSet<std::uint32_t> dispids;
        for (const CoolList::InterfaceMember& member : CoolList::InterfaceMembers()) {
            // Slots must count up from 1 without gaps in table order, and a dispid may occur just
            // once. After the loop, slot equals the number of table entries.
            QCOMPARE(member.slot, ++slot);
            QVERIFY(!dispids.contains(member.dispid));
            dispids.insert(member.dispid);
            // Indexed properties are left out of the lookup because a Qt property takes no index,
            // so they cannot be found with indexOfProperty.
            if (QByteArray(member.kind).startsWith("property") &&
                !QByteArray(member.kind).contains("indexed"))
                QVERIFY2(meta->indexOfProperty(member.name) >= 0, member.name);
        }
        QCOMPARE(slot, 47);
    }
};

// Supplies main and creates the application object before any test builds a list. The class with
// Q_OBJECT stands in this source file, so the moc output has to be included after it, under a name
// that follows the source file's name.
QTEST_MAIN(tst_CoolListModel)
#include "tst_CoolListModel.moc"
