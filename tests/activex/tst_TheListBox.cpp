// The list box control driven through the container: its item model, sorted order and search, the three
// selection modes under the mouse, the check boxes, its events, every error it raises, its design
// settings and what its rows show.
#include <QScrollBar>
#include <QtTest>

#include "ControlErrorNumber.h"
#include "HostRig.h"
#include "PropertyBag.h"

namespace {

// Event numbers as they come back in eventIds() and in the id field of a recorded event; the tests
// compare whole lists of them, so an extra or missing event fails too.
constexpr int kClick = 2;
constexpr int kDblClick = 1;
constexpr int kMouseMove = 7;
// Written in the control's byte order, blue first: 0xFFC0C0 is blue 0xFF, green 0xC0, red 0xC0, a
// light blue once rgbOf() has turned it round.
constexpr unsigned kSelection = 0xFFC0C0;  // rows of selected items

// Colours given to the control hold red in the lowest byte, while QRgb holds it in the third, so
// the bytes are swapped before pixels are compared. 0x0000FF becomes pure red. Pass plain colours
// here: a system colour such as 0x80000005 would be read as bytes too.
QRgb rgbOf(unsigned colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// 200 x 204 pixels: rows of 17 pixels, LastRow = Int(3060 / 255 + 0.9) = 12, so items 0 to 12 are shown.
struct ListRig : HostRig {
    // Pass running = false for tests that write design-time settings such as Editchecks, which
    // raises 382 in a running host. The height decides how many rows exist, so a test that counts
    // rows or scroll steps depends on it.
    explicit ListRig(bool running = true, QSize size = QSize(200, 204))
        : HostRig(QStringLiteral("Quillet"), QStringLiteral("Quillet.TheListBox"), running, size) {}

    // Leaves out the index argument, so an unsorted list appends and a sorted one picks the place
    // itself. The added item also becomes the current one, which is why tests set ListIndex after
    // filling the list.
    void add(const QString& text) { host.call(QStringLiteral("AddItem"), {text}); }
    // Two digits are a minimum width: 7 gives "item 07" and 1000 gives "item 1000". Up to 100
    // items the text order and the index order therefore agree.
    void addNumbered(int count) {
        for (int i = 0; i < count; ++i) add(QStringLiteral("item %1").arg(i, 2, 10, QChar(u'0')));
    }
    // The index list carries the item number of properties such as List or Selected and stays
    // empty for plain ones; leaving it out for an item property raises 450.
    QVariant get(const QString& name, QVariantList index = {}) { return host.get(name, index); }
    void set(const QString& name, const QVariant& value, QVariantList index = {}) {
        host.set(name, value, index);
    }
    int count() { return get(QStringLiteral("ListCount")).toInt(); }
    // Reads each text through List, and the control remembers the last value read there. Calling
    // this therefore changes what a later read of List with an index past the slots returns.
    QStringList items() {
        QStringList texts;
        for (int i = 0; i < count(); ++i) texts << get(QStringLiteral("List"), {i}).toString();
        return texts;
    }
    // Collects indexes in ascending order whatever the order of the clicks, so expected lists must
    // be written in ascending order as well.
    QList<int> selected() {
        QList<int> indexes;
        for (int i = 0; i < count(); ++i)
            if (get(QStringLiteral("Selected"), {i}).toBool()) indexes << i;
        return indexes;
    }
    // The number is the row on screen, not the item: row r shows item ListTop + r. The two agree
    // while the list is not scrolled.
    QWidget* row(int r) const { return part(QStringLiteral("Text1_%1").arg(r)); }
    QWidget* check(int r) const { return part(QStringLiteral("Check1_%1").arg(r)); }
    QScrollBar* scrollBar() const { return part<QScrollBar>(QStringLiteral("VScroll1")); }
    // Sends a press and a release without any modifier, so Shift and Ctrl reach the control
    // through holdKey() alone.
    void click(int r) { QTest::mouseClick(row(r), Qt::LeftButton); }
    // The Shift argument the rows' key events leave behind: 1 Shift, 2 Ctrl.
    void holdKey(int r, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // There is no matching release here, so the modifier stays in force for the clicks that
        // follow until releaseKey() ends it.
        QTest::keyPress(row(r), key, modifiers);
    }
    void releaseKey(int r, Qt::Key key) { QTest::keyRelease(row(r), key, Qt::NoModifier); }
    // A row exposes the text it shows as its accessible name, so tests can check it without
    // reading pixels. A row with no item gives an empty string.
    QString shown(int r) const { return row(r)->accessibleName(); }
};

}  // namespace

// Each test builds its own ListRig, so no list state passes from one to the next and they can run
// singly or in any order. A slot ending in _data supplies the rows for the test of the same name.
class tst_TheListBox : public QObject {
    Q_OBJECT
private slots:
    void sortedListFindsCaseInsensitively() {
        ListRig rig;
        // The second element is an output: Find writes the insert position there. The list has to
        // be a variable, because a temporary would lose the answer.
        QVariantList args{QStringLiteral("x"), QVariant()};
        QCOMPARE(rig.host.call(QStringLiteral("Find"), args).toInt(), -1);
        QCOMPARE(args[1].toInt(), 0);  // an empty list: -1, insert at 0

        rig.set(QStringLiteral("Sorted"), true);
        // The order of adding differs from the sorted order on purpose. "c" is added last and
        // belongs last, so NewIndex must be 2 afterwards.
        for (const char* text : {"b", "A", "c"}) rig.add(QString::fromLatin1(text));
        QCOMPARE(rig.items(), (QStringList{"A", "b", "c"}));
        QCOMPARE(rig.get(QStringLiteral("NewIndex")).toInt(), 2);

        // This is the check that proves the search ignores case: by character code "B" would fall
        // between "A" and "b" and not be found, whereas the control finds "b" at index 1.
        args = {QStringLiteral("B"), QVariant()};
        QCOMPARE(rig.host.call(QStringLiteral("Find"), args).toInt(), 1);
        QCOMPARE(args[1].toInt(), 1);
        // No match gives -1, and the second argument tells where the text would go: "bb" comes
        // after "b" at 1 and before "c", hence 2.
        args = {QStringLiteral("bb"), QVariant()};
        QCOMPARE(rig.host.call(QStringLiteral("Find"), args).toInt(), -1);
        QCOMPARE(args[1].toInt(), 2);
        QCOMPARE(rig.host.call(QStringLiteral("Find"), {QStringLiteral("0")}).toInt(), -1);  // npos left out

        // A sorted list keeps its order: List and Text lets are ignored.
        rig.set(QStringLiteral("List"), QStringLiteral("zzz"), {0});
        // Text writes to the current item, so it has to be refused just as List(0) is; either one
        // could break the order Find relies on.
        rig.set(QStringLiteral("Text"), QStringLiteral("zzz"));
        QCOMPARE(rig.items(), (QStringList{"A", "b", "c"}));
    }

    void addItemPlacesAndCuts_data() {
        // The index column is a QVariant so that an invalid value can stand for an argument left
        // out, which differs from passing 0 or -1.
        QTest::addColumn<QVariant>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<int>("newIndex");
        QTest::newRow("no index appends") << QVariant() << "x" << QStringList{"a", "b", "c", "x"} << 3;
        QTest::newRow("index 0 inserts first") << QVariant(0) << "x" << QStringList{"x", "a", "b", "c"} << 0;
        QTest::newRow("index 2 inserts before c")
            << QVariant(2) << "x" << QStringList{"a", "b", "x", "c"} << 2;
        QTest::newRow("index = ListCount appends")
            << QVariant(3) << "x" << QStringList{"a", "b", "c", "x"} << 3;
        QTest::newRow("negative index appends")
            << QVariant(-1) << "x" << QStringList{"a", "b", "c", "x"} << 3;
        // A numeric string is converted, so "1" inserts before "b" just as the number 1 would.
        QTest::newRow("index as text")
            << QVariant(QStringLiteral("1")) << "x" << QStringList{"a", "x", "b", "c"} << 1;
        // The text is built from pieces because a NUL inside a plain literal would end it early.
        // What follows the NUL is dropped, and "ab" is stored.
        QTest::newRow("cut at NUL") << QVariant() << QStringLiteral("ab") + QChar(0) + "cd"
                                    << QStringList{"a", "b", "c", "ab"} << 3;
        // Nothing stands before the NUL, so no item is made, and NewIndex and ListIndex keep the 2
        // they got from adding "c" in the setup.
        QTest::newRow("leading NUL adds nothing")
            << QVariant(0) << QString(QChar(0)) + "x" << QStringList{"a", "b", "c"} << 2;
    }
    void addItemPlacesAndCuts() {
        QFETCH(QVariant, index);
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QFETCH(int, newIndex);
        ListRig rig;
        for (const char* t : {"a", "b", "c"}) rig.add(QString::fromLatin1(t));
        QVariantList args{text};
        // An invalid index is left off the argument list altogether, so the control sees a call
        // with one argument.
        if (index.isValid()) args << index;
        rig.host.call(QStringLiteral("AddItem"), args);
        QCOMPARE(rig.items(), items);
        QCOMPARE(rig.get(QStringLiteral("NewIndex")).toInt(), newIndex);
        // A new item becomes the current one, so ListIndex and NewIndex are expected to be equal
        // after each of these calls.
        QCOMPARE(rig.get(QStringLiteral("ListIndex")).toInt(), newIndex);
    }

    // New items take the background's colours and font, start unchecked and unselected (also in a slot
    // an earlier item left selected), with data 0.
    void newItemsTakeTheBackgroundsSettings() {
        ListRig rig;
        rig.addNumbered(3);
        // Items 1 and 2 are selected so that the insert and the removal below have state to carry
        // along and state to leave behind in a freed slot.
        rig.set(QStringLiteral("Selected"), true, {1});
        rig.set(QStringLiteral("Selected"), true, {2});
        rig.set(QStringLiteral("Checked"), true, {1});
        rig.set(QStringLiteral("ItemData"), 77, {1});
        // Changed after three items exist, which lets the end of the test tell old items with
        // their own settings from new ones that copy the background.
        rig.set(QStringLiteral("BackColor"), 0x123456u);
        rig.set(QStringLiteral("ForeColor"), 0x654321u);
        rig.set(QStringLiteral("FontBold"), true);
        rig.set(QStringLiteral("FontName"), QStringLiteral("Courier"));
        // The insert at 1 pushes the selected items to 2 and 3. Removing 3 leaves one selected
        // item, at 2, and a freed slot 3 whose old selection must not show up in the item appended
        // next.
        rig.host.call(QStringLiteral("AddItem"), {QStringLiteral("new"), 1});
        rig.host.call(QStringLiteral("RemoveItem"), {3});
        rig.add(QStringLiteral("appended"));  // lands in the slot item 2 left selected
        QCOMPARE(rig.selected(), QList<int>{2});
        for (int i : {1, 3}) {
            QCOMPARE(rig.get(QStringLiteral("Checked"), {i}).toBool(), false);
            QCOMPARE(rig.get(QStringLiteral("ItemData"), {i}).toInt(), 0);
            QCOMPARE(rig.get(QStringLiteral("ItemBColor"), {i}).toUInt(), 0x123456u);
            QCOMPARE(rig.get(QStringLiteral("ItemFColor"), {i}).toUInt(), 0x654321u);
            QCOMPARE(rig.get(QStringLiteral("ItemFontBold"), {i}).toBool(), true);
            QCOMPARE(rig.get(QStringLiteral("ItemFontName"), {i}).toString(), QStringLiteral("Courier"));
        }
        // Items added earlier keep their own settings.
        QCOMPARE(rig.get(QStringLiteral("ItemBColor"), {0}).toUInt(), 0x80000005u);
        // The item that had data 77 at index 1 now sits at 2, so its data moved with it.
        QCOMPARE(rig.get(QStringLiteral("ItemData"), {2}).toInt(), 77);
    }

    // The slots grow by a thousand when full; an index past them is error 9, one inside them but past
    // the items reads the unused slot.
    void slotsGrowByAThousand() {
        ListRig rig;
        // Gives the error number raised by reading ItemData at an index, or 0 when the read
        // succeeds, which is how the limits of the slots can be seen from outside.
        auto itemData = [&](int index) {
            return errorNumberOf([&] { rig.get(QStringLiteral("ItemData"), {index}); });
        };
        QCOMPARE(itemData(0), 9);  // no slots before the first item
        // The first item creates slots 0 to 1000, and 1001 items fill them exactly. Index 1000 is
        // therefore readable and 1001 is not until one more item makes the slots grow to 2001.
        rig.addNumbered(1001);
        QCOMPARE(itemData(1000), 0);
        QCOMPARE(itemData(1001), 9);
        rig.add(QStringLiteral("one more"));
        QCOMPARE(itemData(2001), 0);
        QCOMPARE(itemData(2002), 9);
        QCOMPARE(itemData(-1), 9);
        // Clear does not return to the state of a new control: slot 0 remains, so reading index 0
        // works here although it raised error 9 at the start of the test.
        rig.host.call(QStringLiteral("Clear"));
        QCOMPARE(itemData(0), 0);
        QCOMPARE(itemData(1), 9);
    }

    void removeAndClear() {
        ListRig rig;
        rig.addNumbered(5);
        rig.set(QStringLiteral("Checked"), true, {4});
        rig.host.call(QStringLiteral("RemoveItem"), {1});
        QCOMPARE(rig.items(), (QStringList{"item 00", "item 02", "item 03", "item 04"}));
        QCOMPARE(rig.get(QStringLiteral("Checked"), {3}).toBool(), true);  // moved down with its item
        QCOMPARE(rig.get(QStringLiteral("NewIndex")).toInt(), 4);          // only an index past 4 moves
        // The current item removed while it is the last: ListIndex stays, equal to the new count.
        rig.set(QStringLiteral("ListIndex"), 3);
        rig.host.call(QStringLiteral("RemoveItem"), {3});
        QCOMPARE(rig.count(), 3);
        QCOMPARE(rig.get(QStringLiteral("ListIndex")).toInt(), 3);
        QCOMPARE(rig.get(QStringLiteral("Text")).toString(),
                 QStringLiteral("item 04"));  // the last value read
        // ListIndex accepts a number past the list. The next removal brings the count to 2, and
        // since 7 lies beyond that, the control falls back to -1, no current item.
        rig.set(QStringLiteral("ListIndex"), 7);
        rig.host.call(QStringLiteral("RemoveItem"), {0});
        QCOMPARE(rig.get(QStringLiteral("ListIndex")).toInt(), -1);
        // With two items left, 2 is already outside, because valid indexes end at count - 1. None
        // of the three calls raises an error.
        for (int index : {-1, 2, 99})
            rig.host.call(QStringLiteral("RemoveItem"), {index});  // outside: nothing
        QCOMPARE(rig.items(), (QStringList{"item 02", "item 03"}));

        rig.host.call(QStringLiteral("Clear"));
        QCOMPARE(rig.count(), 0);
        QCOMPARE(rig.get(QStringLiteral("ListIndex")).toInt(), -1);
        QCOMPARE(rig.get(QStringLiteral("NewIndex")).toInt(), -1);
        QCOMPARE(rig.get(QStringLiteral("Text")).toString(), QString());
        // Clear leaves the upper end of the range at 1, while a list that shrinks through
        // RemoveItem in clicksSurviveAnInconsistentList ends at 0.
        QCOMPARE(rig.scrollBar()->maximum(), 1);
    }

    void textFollowsTheCurrentItem() {
        ListRig rig;
        rig.addNumbered(3);
        rig.set(QStringLiteral("ListIndex"), 1);
        QCOMPARE(rig.get(QStringLiteral("Text")).toString(), QStringLiteral("item 01"));
        // Writing Text replaces the current item's string in place. The list is unsorted here; a
        // sorted one would ignore it.
        rig.set(QStringLiteral("Text"), QStringLiteral("changed"));
        QCOMPARE(rig.items(), (QStringList{"item 00", "changed", "item 02"}));
        QCOMPARE(rig.shown(1), QStringLiteral("changed"));
        rig.set(QStringLiteral("ListIndex"), -1);
        QCOMPARE(rig.get(QStringLiteral("Text")).toString(), QString());
    }

    // Every error the control raises, and the container's own for members and arguments.
    void errorNumbers_data() {
        QTest::addColumn<bool>("running");
        QTest::addColumn<QString>("member");
        // Holds the item index for a property and the argument list for a method; errorNumbers()
        // passes it on unchanged in either case.
        QTest::addColumn<QVariantList>("index");
        QTest::addColumn<QVariant>("value");  // invalid: a read or a method call
        QTest::addColumn<bool>("isMethod");
        QTest::addColumn<int>("number");
        // An invalid QVariant marks a row that writes nothing; isMethod then tells a property read
        // from a method call.
        const QVariant read;
        const QVariantList none;
        const QVariantList first{0};
        // 387 is Visual Basic's "Set not permitted". These run-time members refuse writing in
        // design mode, while in a running host ListIndex can be set and ListCount raises 382
        // instead.
        for (const char* name : {"ListIndex", "ListTop", "ListCount", "NewIndex"})
            QTest::addRow("design: %s set", name) << false << name << none << QVariant(1) << false << 387;
        for (const char* name : {"Selected", "Checked", "ItemData", "ItemBColor", "ItemFColor",
                                 "ItemFontBold", "ItemFontItalic", "ItemFontName", "List"})
            QTest::addRow("design: %s(0) set", name) << false << name << first << QVariant(1) << false << 387;
        QTest::newRow("design: Editchecks read") << false << "Editchecks" << none << read << false << 0;
        QTest::newRow("design: Editchecks set")
            << false << "Editchecks" << none << QVariant(true) << false << 0;
        QTest::newRow("run: ListCount set") << true << "ListCount" << none << QVariant(1) << false << 382;
        QTest::newRow("run: NewIndex set") << true << "NewIndex" << none << QVariant(1) << false << 382;
        QTest::newRow("run: Editchecks set")
            << true << "Editchecks" << none << QVariant(true) << false << 382;
        // Editchecks is a design-time setting, so a running host can neither write it (382) nor
        // read it (393), while design mode allows both.
        QTest::newRow("run: Editchecks read") << true << "Editchecks" << none << read << false << 393;
        QTest::newRow("run: ListIndex set") << true << "ListIndex" << none << QVariant(1) << false << 0;
        QTest::newRow("ItemData(-1) read") << true << "ItemData" << QVariantList{-1} << read << false << 9;
        QTest::newRow("ItemData(1001) read")
            << true << "ItemData" << QVariantList{1001} << read << false << 9;
        QTest::newRow("ItemData(1000) read")
            << true << "ItemData" << QVariantList{1000} << read << false << 0;
        QTest::newRow("Selected(5000) set")
            << true << "Selected" << QVariantList{5000} << QVariant(true) << false << 9;
        // List does not follow ItemData here: an index past the slots gives the last value again
        // instead of error 9.
        QTest::newRow("List(5000) read: last value")
            << true << "List" << QVariantList{5000} << read << false << 0;
        QTest::newRow("Alignment 3") << true << "Alignment" << none << QVariant(3) << false << 380;
        QTest::newRow("ListIndex = text") << true << "ListIndex" << none << QVariant("abc") << false << 13;
        // 40000 does not fit a signed 16-bit integer, whose largest value is 32767, so the
        // conversion overflows with error 6 before the value could be judged.
        QTest::newRow("MultiSelect = 40000")
            << true << "MultiSelect" << none << QVariant(40000) << false << 6;
        QTest::newRow("Font = number") << true << "Font" << none << QVariant(3) << false << 13;
        QTest::newRow("no such member") << true << "Items" << none << read << false << 438;
        QTest::newRow("item read without index") << true << "Selected" << none << read << false << 450;
        QTest::newRow("Find with three arguments")
            << true << "Find" << QVariantList{"a", 1, 2} << read << true << 450;
        QTest::newRow("RemoveItem(text)") << true << "RemoveItem" << QVariantList{"x"} << read << true << 13;
    }
    void errorNumbers() {
        QFETCH(bool, running);
        QFETCH(QString, member);
        QFETCH(QVariantList, index);
        QFETCH(QVariant, value);
        QFETCH(bool, isMethod);
        QFETCH(int, number);
        ListRig rig;
        // Filled while the rig is still running and before the mode is switched. The first item
        // also creates slots 0 to 1000, which the rows with ItemData(1000) and ItemData(1001)
        // depend on.
        rig.addNumbered(3);
        rig.host.setUserMode(running);
        const int raised = errorNumberOf([&] {
            if (isMethod)
                rig.host.call(member, index);
            else if (value.isValid())
                rig.set(member, value, index);
            else
                rig.get(member, index);
        });
        QCOMPARE(raised, number);
        // Checked after the accepted calls as well as the refused ones: no row of the table may
        // alter the item texts.
        QCOMPARE(rig.items(), (QStringList{"item 00", "item 01", "item 02"}));
    }

    // Late-bound callers may use the members' numbers instead of their names.
    void membersByNumber() {
        ListRig rig;
        QVariantList args{QStringLiteral("by number")};
        rig.host.invoke(0x60030027, comlite::DISPATCH_METHOD, args);  // AddItem
        args = {};
        QCOMPARE(rig.host.invoke(0x68030004, comlite::DISPATCH_PROPERTYGET, args).toInt(), 1);  // ListCount
        // For a property put the index comes first and the new value last, so this is item 0 and
        // value 9.
        args = {0, 9};
        rig.host.invoke(0x68030019, comlite::DISPATCH_PROPERTYPUT, args);  // ItemData(0) = 9
        QCOMPARE(rig.get(QStringLiteral("ItemData"), {0}).toInt(), 9);
        // Names are looked up without regard to case. Font answers with -512, the standard
        // dispatch number for a font property.
        QCOMPARE(rig.host.idOf(QStringLiteral("itemdata")), 0x68030019);
        QCOMPARE(rig.host.idOf(QStringLiteral("Font")), -512);
        args = {};
        QCOMPARE(errorNumberOf([&] { rig.host.invoke(0x12345, comlite::DISPATCH_PROPERTYGET, args); }), 438);
        // The argument list is empty, so the put has no value to store. That is refused with 450,
        // ahead of the 382 that writing ListCount with a value raises at run time.
        QCOMPARE(errorNumberOf([&] { rig.host.invoke(0x68030004, comlite::DISPATCH_PROPERTYPUT, args); }),
                 450);
    }

    // The scroll bar keeps its range in 16 bits: the item that would take it past 32767 is refused with
    // error 6 and the list stays as it was.
    void addBeyondTheScrollLimitChangesNothing() {
        ListRig rig(true, QSize(200, 34));  // LastRow 2: the range is ListCount - 1
        // The upper end is ListCount - LastRow + 1, here ListCount - 1, so 32768 items give
        // exactly 32767 and the next one would need 32768.
        const int fits = 32768;
        for (int i = 0; i < fits; ++i) rig.host.call(QStringLiteral("AddItem"), {QStringLiteral("i")});
        QCOMPARE(rig.scrollBar()->maximum(), 32767);
        // Each AddItem makes its item current, so ListIndex is moved to a value that neither a
        // completed nor a half-completed insert at 0 would leave behind.
        rig.set(QStringLiteral("ListIndex"), 5);
        QCOMPARE(errorNumberOf([&] {
                     rig.host.call(QStringLiteral("AddItem"), {QStringLiteral("x"), 0});
                 }),
                 6);
        QCOMPARE(rig.count(), fits);
        QCOMPARE(rig.get(QStringLiteral("ListIndex")).toInt(), 5);
        QCOMPARE(rig.get(QStringLiteral("NewIndex")).toInt(), fits - 1);
        // "x" was meant for index 0, so finding "i" there shows that the items were not shifted
        // before the range was refused.
        QCOMPARE(rig.get(QStringLiteral("List"), {0}).toString(), QStringLiteral("i"));
        QCOMPARE(rig.scrollBar()->maximum(), 32767);
    }

    // Clicks on the rows under each selection mode. setup: indexes selected beforehand; current: the
    // ListIndex set before the clicks; key: the modifier held in the row's text box; clicks: rows.
    void selectionModes_data() {
        // 0 is the single selection mode, 1 toggles each clicked item, and 2 adds plain, Ctrl and
        // Shift clicks with different effects.
        QTest::addColumn<int>("multiSelect");
        QTest::addColumn<QList<int>>("setup");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("key");  // 0 none, 1 Shift, 2 Ctrl
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<QList<int>>("expected");
        QTest::addColumn<int>("listIndex");
        QTest::newRow("none: click 3 while 1 is current")
            << 0 << QList<int>{1} << 1 << 0 << QList<int>{3} << QList<int>{3} << 3;
        // The second click on row 3 clears its selection but leaves it current, so ListIndex stays
        // 3 with nothing selected.
        QTest::newRow("none: second click deselects")
            << 0 << QList<int>{1} << 1 << 0 << QList<int>{3, 3} << QList<int>{} << 3;
        QTest::newRow("none: Shift changes nothing")
            << 0 << QList<int>{1} << 1 << 1 << QList<int>{4} << QList<int>{4} << 4;
        // Row 1 is clicked twice and ends unselected, yet as the last row clicked it is the
        // current item.
        QTest::newRow("simple: toggles")
            << 1 << QList<int>{} << 0 << 0 << QList<int>{1, 3, 5, 1} << QList<int>{3, 5} << 1;
        QTest::newRow("extended: plain click selects alone")
            << 2 << QList<int>{0, 6} << 0 << 0 << QList<int>{3} << QList<int>{3} << 3;
        QTest::newRow("extended: click on selected deselects only it")
            << 2 << QList<int>{2, 3, 4} << 2 << 0 << QList<int>{3} << QList<int>{2, 4} << 3;
        QTest::newRow("extended: Ctrl toggles")
            << 2 << QList<int>{0} << 0 << 2 << QList<int>{3, 5, 0} << QList<int>{3, 5} << 0;
        // The range runs from the current item 2 to the clicked 8. Items 9 and 10 touch its end
        // and stay selected; 0 and 12 are cut off from it by the unselected 1 and 11 and are
        // cleared.
        QTest::newRow("extended: Shift range keeps adjoining runs")
            << 2 << QList<int>{0, 2, 3, 4, 5, 9, 10, 12} << 2 << 1 << QList<int>{8}
            << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10} << 8;
        QTest::newRow("extended: Shift range upwards")
            << 2 << QList<int>{6} << 6 << 1 << QList<int>{3} << QList<int>{3, 4, 5, 6} << 3;
        QTest::newRow("extended: Shift with no current item is a plain click")
            << 2 << QList<int>{1} << -1 << 1 << QList<int>{4} << QList<int>{4} << 4;
        // The list has 15 items, so 40 gives no item to start a range from, and the click acts
        // like a plain one.
        QTest::newRow("extended: Shift with the current item past the list")
            << 2 << QList<int>{} << 40 << 1 << QList<int>{4} << QList<int>{4} << 4;
    }
    void selectionModes() {
        QFETCH(int, multiSelect);
        QFETCH(QList<int>, setup);
        QFETCH(int, current);
        QFETCH(int, key);
        QFETCH(QList<int>, clicks);
        QFETCH(QList<int>, expected);
        QFETCH(int, listIndex);
        ListRig rig;
        // Has to come before the items, because MultiSelect is ignored once the list holds any.
        rig.set(QStringLiteral("MultiSelect"), multiSelect);
        rig.addNumbered(15);
        for (int index : setup) rig.set(QStringLiteral("Selected"), true, {index});
        // Set after filling, since adding leaves the last item, 14, current; Shift ranges start
        // from this index.
        rig.set(QStringLiteral("ListIndex"), current);
        // The key goes to row 0 while the clicks go to other rows, so this also shows that the
        // rows share one modifier state.
        if (key == 1) rig.holdKey(0, Qt::Key_Shift, Qt::ShiftModifier);
        if (key == 2) rig.holdKey(0, Qt::Key_Control, Qt::ControlModifier);
        // Drops whatever the setup and the key press reported, so the final check counts events of
        // the clicks alone: one Click each, including clicks that deselect.
        rig.host.events().clear();
        for (int row : clicks) rig.click(row);
        QCOMPARE(rig.selected(), expected);
        QCOMPARE(rig.get(QStringLiteral("ListIndex")).toInt(), listIndex);
        QCOMPARE(rig.eventIds(), QList<int>(clicks.size(), kClick));
    }

    // The modifier state comes from the rows' key events: once Shift is up again a click is plain.
    void releasedShiftEndsTheRange() {
        ListRig rig;
        rig.set(QStringLiteral("MultiSelect"), 2);
        rig.addNumbered(8);
        rig.set(QStringLiteral("ListIndex"), 1);
        // Item 1 is current, so a Shift state that outlived the release would select 1 to 4 on the
        // click at 4.
        rig.holdKey(2, Qt::Key_Shift, Qt::ShiftModifier);
        rig.releaseKey(2, Qt::Key_Shift);
        rig.click(4);
        QCOMPARE(rig.selected(), QList<int>{4});
    }

    // MultiSelect is taken only while the list is empty.
    void multiSelectOnlyWhileEmpty() {
        ListRig rig;
        rig.add(QStringLiteral("a"));
        rig.set(QStringLiteral("MultiSelect"), 2);
        // The refused write raises no error; the property just keeps 1, the value a new control
        // starts with.
        QCOMPARE(rig.get(QStringLiteral("MultiSelect")).toInt(), 1);
        rig.host.call(QStringLiteral("Clear"));
        rig.set(QStringLiteral("MultiSelect"), 0);
        QCOMPARE(rig.get(QStringLiteral("MultiSelect")).toInt(), 0);
    }

    void eventsOfTheRows() {
        ListRig rig;
        rig.addNumbered(3);
        rig.click(5);  // no item there
        QTest::mouseDClick(rig.row(5), Qt::LeftButton);
        QCOMPARE(rig.eventIds(), QList<int>{});
        QTest::mouseClick(rig.row(1), Qt::LeftButton);
        QTest::mouseDClick(rig.row(1), Qt::LeftButton);
        // The single click gives one Click and the double click one DblClick, without a second
        // Click in between.
        QCOMPARE(rig.eventIds(), (QList<int>{kClick, kDblClick}));

        rig.host.events().clear();
        QTest::mouseMove(rig.row(2), QPoint(10, 4));
        // The move may be delivered later by the event loop, so the test waits for it. It then
        // takes the last event, because more than one move may have been recorded.
        QTRY_VERIFY(!rig.host.events().isEmpty());
        const auto& move = rig.host.events().last();
        QCOMPARE(move.id, kMouseMove);
        QCOMPARE(move.args.size(), 4);
        QCOMPARE(move.args[1].toInt(), 0);         // no Shift, Ctrl or Alt
        QCOMPARE(move.args[2].toFloat(), 150.0f);  // twips in the row's own coordinates
        QCOMPARE(move.args[3].toFloat(), 60.0f);

        // Item settings tell the host they changed, under their bag keys.
        rig.host.changes().clear();
        rig.set(QStringLiteral("Selected"), true, {0});
        rig.set(QStringLiteral("ItemData"), 5, {0});
        // Reading and moving the mouse add nothing to the changes; each of the two item writes
        // reports once, under the property's name and without the item's index.
        QCOMPARE(rig.host.changes().size(), 2);
        QCOMPARE(rig.host.changes()[0].name, QStringLiteral("Selected"));
        QCOMPARE(rig.host.changes()[0].id, 0x6803001A);
        QCOMPARE(rig.host.changes()[1].name, QStringLiteral("ItemData"));
        QVERIFY(rig.host.isDirty());
    }

    // A click never fails under the user, whatever a caller left in ListTop or ListIndex, and a range
    // that shrinks under a scrolled list takes the rows with it.
    void clicksSurviveAnInconsistentList() {
        ListRig rig;
        rig.addNumbered(30);
        rig.scrollBar()->setValue(rig.scrollBar()->maximum());  // 30 - 12 + 1 = 19
        QCOMPARE(rig.get(QStringLiteral("ListTop")).toInt(), 19);
        // Removing index 5 again and again takes items 5 to 29 and leaves the first five. The list
        // was scrolled to 19, so both the range and ListTop have to follow it down to 0.
        for (int i = 0; i < 25; ++i) rig.host.call(QStringLiteral("RemoveItem"), {5});
        QCOMPARE(rig.scrollBar()->maximum(), 0);
        QCOMPARE(rig.get(QStringLiteral("ListTop")).toInt(), 0);
        QCOMPARE(rig.shown(0), QStringLiteral("item 00"));
        rig.host.events().clear();
        // Thirteen rows are clicked but only rows 0 to 4 have an item, which gives five Click
        // events and no error from the rest.
        for (int row = 0; row <= 12; ++row) rig.click(row);
        QCOMPARE(rig.eventIds(), QList<int>(5, kClick));

        // The control accepts a negative top. Rows 0 and 1 then stand for items -3 and -2, which
        // do not exist, so the clicks below must neither raise an event nor fail.
        rig.set(QStringLiteral("ListTop"), -3);
        rig.set(QStringLiteral("MultiSelect"), 2);  // ignored: the list has items
        rig.host.events().clear();
        rig.click(0);
        rig.click(1);
        QCOMPARE(rig.eventIds(), QList<int>{});
    }

    // Only an item in view redraws at once; an insert above the first row moves every row shown.
    void rowsShowTheItemsFromListTop() {
        ListRig rig;
        rig.addNumbered(20);
        rig.scrollBar()->setValue(5);
        QCOMPARE(rig.shown(0), QStringLiteral("item 05"));
        // ListTop stays 5 while the items move up by one, so row 0 now shows index 5, which is
        // "item 04", and row 12 shows index 17, "item 16".
        rig.host.call(QStringLiteral("AddItem"), {QStringLiteral("new"), 0});
        QCOMPARE(rig.shown(0), QStringLiteral("item 04"));
        QCOMPARE(rig.shown(12), QStringLiteral("item 16"));
        rig.host.call(QStringLiteral("RemoveItem"), {0});
        QCOMPARE(rig.shown(0), QStringLiteral("item 05"));
        // The bar clamps 15 to its maximum of 9. Row 10 then shows index 19, the last item, and
        // row 11 has none.
        rig.scrollBar()->setValue(15);  // the range ends at 20 - 12 + 1
        QCOMPARE(rig.get(QStringLiteral("ListTop")).toInt(), 9);
        QCOMPARE(rig.shown(10), QStringLiteral("item 19"));
        QCOMPARE(rig.shown(11), QString());  // rows past the items are cleared
    }

    void checkBoxesFollowEditchecks() {
        for (bool editable : {false, true}) {
            // Starts in design mode because Editchecks can be written only there; the host is
            // switched to running before the boxes are clicked.
            ListRig rig(false);
            rig.set(QStringLiteral("Editchecks"), editable);
            rig.host.setUserMode(true);
            rig.addNumbered(3);
            QTest::mouseClick(rig.check(1), Qt::LeftButton);
            QCOMPARE(rig.get(QStringLiteral("Checked"), {1}).toBool(), editable);
            const QImage image = rig.image();
            // The tick's middle pixel in the 13-pixel box of row 1.
            const bool ticked = image.pixel(2 + 5, 17 + 2 + 8) == rgbOf(0);
            QCOMPARE(ticked, editable);
            // Three items leave row 6 empty. Clicking its box must not leave a tick, so the same
            // spot as above, one box further down, has to be white.
            QTest::mouseClick(rig.check(6), Qt::LeftButton);  // no item: the box clears again
            QCOMPARE(rig.image().pixel(2 + 5, 6 * 17 + 2 + 8), rgbOf(0xFFFFFF));
        }
    }

    void rowsDrawTheirItems() {
        ListRig rig;
        rig.set(QStringLiteral("BackColor"), 0x00FF00u);
        rig.addNumbered(4);
        rig.set(QStringLiteral("ItemBColor"), 0xFFFFFFu, {0});
        rig.set(QStringLiteral("ItemBColor"), 0x0000FFu, {1});
        rig.set(QStringLiteral("Selected"), true, {2});
        // Keeps the black border on row 3, away from row 0, whose black pixels are counted as text
        // further down.
        rig.set(QStringLiteral("ListIndex"), 3);
        rig.host.call(QStringLiteral("ShowList"));
        const QImage image = rig.image();
        // The first 17 pixels of a row belong to the check box, so the text column starts at x =
        // 17.
        const int x = 17 + 100;  // inside the text column, right of any text
        QCOMPARE(image.pixel(x, 0 * 17 + 8), rgbOf(0xFFFFFF));
        QCOMPARE(image.pixel(x, 1 * 17 + 8), rgbOf(0x0000FF));
        QCOMPARE(image.pixel(x, 2 * 17 + 8), rgbOf(kSelection));
        QCOMPARE(image.pixel(x, 3 * 17), rgbOf(0));       // the current item's border, top edge
        QCOMPARE(image.pixel(17, 3 * 17 + 8), rgbOf(0));  // left edge
        QCOMPARE(image.pixel(x, 3 * 17 + 8), rgbOf(0x00FF00));
        QCOMPARE(image.pixel(x, 5 * 17 + 8), rgbOf(0x00FF00));  // a row without an item
        QCOMPARE(image.pixel(0, 5 * 17 + 8), rgbOf(0x00FF00));  // the background beside the box

        // Alignment moves the text: its dark pixels sit at the left or the right of row 0.
        auto inkColumns = [&](const QImage& shot) {
            // Finds the leftmost and rightmost columns of row 0 that hold a pure black pixel,
            // leaving out the check box and scroll bar columns. If no text is drawn both stay -1,
            // and both checks below fail.
            int first = -1, last = -1;
            for (int px = 17; px < 200 - 17; ++px)
                for (int py = 1; py < 16; ++py)
                    if (shot.pixel(px, py) == rgbOf(0)) {
                        if (first < 0) first = px;
                        last = px;
                    }
            return std::pair{first, last};
        };
        const auto left = inkColumns(rig.image());
        rig.set(QStringLiteral("Alignment"), 1);
        const auto right = inkColumns(rig.image());
        // Six pixels of slack allow for text margins and glyph shapes: left-aligned text must
        // begin at 17 to 22, and right-aligned text must end beyond column 177 of a text column
        // that ends at 182.
        QVERIFY2(left.first >= 17 && left.first < 17 + 6, qPrintable(QString::number(left.first)));
        QVERIFY2(right.second > 200 - 17 - 6, qPrintable(QString::number(right.second)));
    }

    void imageTypesLayTheRowsOut() {
        ListRig rig;
        rig.addNumbered(2);
        QVERIFY(rig.check(0)->isVisible());
        QCOMPARE(rig.row(0)->geometry(), QRect(17, 0, 200 - 17 - 17, 17));
        QCOMPARE(rig.row(1)->geometry(), QRect(17, 17, 200 - 17 - 17, 17));
        // Type 0 shows no image, so the text column takes over the 17 pixels of the check box and
        // grows from 166 to 183 pixels; the scroll bar keeps its 17.
        rig.set(QStringLiteral("ImageType"), 0);
        QVERIFY(!rig.check(0)->isVisible());
        QCOMPARE(rig.row(0)->geometry(), QRect(0, 0, 200 - 17, 17));

        // Both images are the size of one cell, and their plain colours let a single middle pixel
        // tell which icon was drawn.
        QImage red(17, 17, QImage::Format_RGB32);
        red.fill(Qt::red);
        QImage blue(17, 17, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        rig.set(QStringLiteral("ImageType"), 2);
        // Pictures and fonts are objects and are assigned by reference, hence setReference()
        // instead of set().
        rig.host.setReference(QStringLiteral("IconChecked"), red);
        rig.host.setReference(QStringLiteral("IconUnchecked"), blue);
        // Item 0 stays unchecked, so one picture of the control shows both icons: blue in row 0
        // and red in row 1.
        rig.set(QStringLiteral("Checked"), true, {1});
        const QImage image = rig.image();
        QCOMPARE(image.pixel(8, 8), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(8, 17 + 8), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(8, 2 * 17 + 8), rgbOf(0xFFFFFF));  // no item, no icon

        // A taller control makes more rows; they stay when it shrinks again.
        rig.control->resize(200, 340);
        QCOMPARE(rig.host.get(QStringLiteral("ListCount")).toInt(), 2);
        // 340 pixels are exactly 20 rows of 17, so LastRow is 20 and the part with that number
        // must exist.
        QVERIFY(rig.control->findChild<QWidget*>(QStringLiteral("Text1_20")));
        rig.control->resize(200, 100);
        // Growing again after a shrink must reuse the rows made before and add the missing ones;
        // at 360 pixels row 21 is needed for the first time.
        rig.control->resize(200, 360);
        QVERIFY(rig.control->findChild<QWidget*>(QStringLiteral("Text1_21")));
    }

    void enabledReachesEveryPart() {
        ListRig rig;
        rig.addNumbered(2);
        rig.set(QStringLiteral("Enabled"), false);
        QCOMPARE(rig.get(QStringLiteral("Enabled")).toBool(), false);
        QVERIFY(!rig.row(0)->isEnabled());
        QVERIFY(!rig.scrollBar()->isEnabled());
        rig.host.events().clear();
        rig.click(0);
        QCOMPARE(rig.eventIds(), QList<int>{});

        // Settings saved disabled load disabled, and Enabled brings the whole control back.
        PropertyBag bag;
        rig.host.save(bag);
        ListRig other;
        other.host.load(bag);
        // A control that was loaded disabled still takes items from code; Enabled stops the user's
        // input, not the caller's.
        other.addNumbered(2);
        QVERIFY(!other.row(0)->isEnabled());
        other.set(QStringLiteral("Enabled"), true);
        QVERIFY(other.row(0)->isEnabled());
        other.click(0);
        QCOMPARE(other.eventIds(), QList<int>{kClick});
    }

    // A new instance writes nothing; every setting written reads back; keys go in their fixed order.
    void designSettingsRoundTrip() {
        ListRig rig(false);
        PropertyBag empty;
        rig.host.save(empty);
        // Settings equal to their defaults are not written. Font counts as such while it matches
        // the font the container offers, which the next check confirms.
        QCOMPARE(empty.names(), QStringList{});
        QCOMPARE(rig.get(QStringLiteral("Font")).value<QFont>(), rig.host.site().ambientFont);

        QImage icon(5, 5, QImage::Format_RGB32);
        icon.fill(Qt::green);
        QFont font(QStringLiteral("Courier"));
        font.setPointSize(14);
        // Each value differs from its default, otherwise its key would be missing from the bag and
        // the list of names below would not match.
        const QList<QPair<QString, QVariant>> settings{
            {"BackStyle", 1},         {"BorderStyle", 1}, {"Sorted", true},     {"BackColor", 0x00FF00u},
            {"ForeColor", 0x0000FFu}, {"FontBold", true}, {"FontItalic", true}, {"FontName", "Courier"},
            {"Editchecks", true},     {"Alignment", 2},   {"ImageType", 2},     {"MultiSelect", 2},
        };
        for (const auto& [name, value] : settings) rig.set(name, value);
        // Font is set after the other settings but appears first in the bag, which shows that the
        // order of the keys does not depend on the order of the writes.
        rig.host.setReference(QStringLiteral("Font"), font);
        rig.host.setReference(QStringLiteral("IconChecked"), icon);
        PropertyBag bag;
        rig.host.save(bag);
        QCOMPARE(bag.names(), (QStringList{"Font", "BackStyle", "BorderStyle", "Sorted", "BackColor",
                                           "ForeColor", "FontBold", "FontItalic", "FontName", "Editchecks",
                                           "Alignment", "ImageType", "IconChecked", "MultiSelect"}));

        ListRig other(false);
        other.host.load(bag);
        // Compared with what the first control returns instead of the literal in the table,
        // because the control may hand a value back in another type.
        for (const auto& [name, value] : settings) QCOMPARE(other.get(name), rig.get(name));
        QCOMPARE(other.get(QStringLiteral("Font")).value<QFont>(), font);
        QCOMPARE(other.get(QStringLiteral("IconChecked")).value<QImage>(), icon);
        // Loading fills the properties without reporting a change, so a freshly loaded control
        // does not ask to be saved.
        QVERIFY(!other.host.isDirty());
        PropertyBag again;
        other.host.save(again);
        QCOMPARE(again.names(), bag.names());
    }

    // The last values used through the item properties travel with the design settings; the items
    // themselves do not, so a list saved with items reloads as an empty list that works.
    void bagSavedWithItemsReloadsEmpty() {
        ListRig rig;
        rig.addNumbered(5);
        rig.set(QStringLiteral("ListIndex"), 3);
        rig.set(QStringLiteral("ItemData"), 42, {2});
        // The last write through List, so "renamed" is the value the control remembers and the bag
        // carries.
        rig.set(QStringLiteral("List"), QStringLiteral("renamed"), {1});
        PropertyBag bag;
        rig.host.save(bag);
        QCOMPARE(bag.ReadProperty(QStringLiteral("ListCount")).toInt(), 5);
        QCOMPARE(bag.ReadProperty(QStringLiteral("ItemData")).toInt(), 42);
        QCOMPARE(bag.ReadProperty(QStringLiteral("List")).toString(), QStringLiteral("renamed"));

        ListRig other;
        other.host.load(bag);
        // The bag holds a ListCount of 5, but with no items to back it the loaded control has to
        // start from 0, with ListIndex and NewIndex at -1 instead of the saved numbers.
        QCOMPARE(other.count(), 0);
        QCOMPARE(other.get(QStringLiteral("ListIndex")).toInt(), -1);
        QCOMPARE(other.get(QStringLiteral("NewIndex")).toInt(), -1);
        QCOMPARE(other.get(QStringLiteral("Text")).toString(), QString());
        // The new control has no slots yet, so index 7 falls back to the last value, which came
        // out of the bag.
        QCOMPARE(other.get(QStringLiteral("List"), {7}).toString(), QStringLiteral("renamed"));
        // Adding to the reloaded list must start at index 0 and show in the first row, unaffected
        // by the count and the current item that were saved.
        other.add(QStringLiteral("first"));
        QCOMPARE(other.items(), QStringList{"first"});
        QCOMPARE(other.get(QStringLiteral("ListIndex")).toInt(), 0);
        QCOMPARE(other.shown(0), QStringLiteral("first"));
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to stay
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_TheListBox)
#include "tst_TheListBox.moc"
