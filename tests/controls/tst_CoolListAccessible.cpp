// The step list as assistive tools (and the end-to-end tests) read it: a list whose rows are its items,
// named by their text, the current one selected, and the notices that keep a tool's copy of the rows
// up to date as the windows change the list.
#include <QAccessible>
#include <QtTest>
#include <functional>

#include "CoolList.h"

namespace {

// What the tools were told, as "event row: name" for a row (its name read when the notice goes out) and
// "event first-last" for a change of the list's rows.
QStringList notices;

void recordNotice(QAccessibleEvent* event) {
    if (event->type() == QAccessible::TableModelChanged) {
        const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
        switch (change->modelChangeType()) {
            case QAccessibleTableModelChangeEvent::ModelReset:
                notices << QStringLiteral("reset");
                return;
            case QAccessibleTableModelChangeEvent::RowsInserted:
                notices << QStringLiteral("inserted %1-%2").arg(change->firstRow()).arg(change->lastRow());
                return;
            case QAccessibleTableModelChangeEvent::RowsRemoved:
                notices << QStringLiteral("removed %1-%2").arg(change->firstRow()).arg(change->lastRow());
                return;
            default:
                notices << QStringLiteral("model change %1").arg(change->modelChangeType());
                return;
        }
    }
    QAccessibleInterface* face = event->accessibleInterface();
    if (!face || face->role() != QAccessible::ListItem) return;
    const QAccessibleInterface* list = face->parent();
    const QString name = face->text(QAccessible::Name);
    QString kind;
    switch (event->type()) {
        case QAccessible::ObjectCreated:
            kind = "created";
            break;
        case QAccessible::ObjectDestroyed:
            kind = "gone";
            break;
        case QAccessible::NameChanged:
            kind = "renamed";
            break;
        case QAccessible::Selection:
        case QAccessible::SelectionAdd:
            kind = "selected";
            break;
        case QAccessible::SelectionRemove:
            kind = "unselected";
            break;
        default:
            kind = QStringLiteral("event %1").arg(event->type());
            break;
    }
    // A row that has gone is no child of the list any more; its name says which it was.
    const int index = list ? list->indexOfChild(face) : -1;
    notices << QStringLiteral("%1 %2: %3").arg(kind).arg(index).arg(name);
}

// The notices that went out once the list's window is back in its event loop.
QStringList heard() {
    QCoreApplication::sendPostedEvents();
    const QStringList all = notices;
    notices.clear();
    return all;
}

// The accessibility cache numbers its interfaces in the order they are made: the distance between two
// probes is the number of interfaces made between them.
QAccessible::Id probeId() {
    QWidget probe;
    return QAccessible::uniqueId(QAccessible::queryAccessibleInterface(&probe));
}

template <typename Action>
int interfacesMadeBy(Action&& action) {
    const QAccessible::Id before = probeId();
    action();
    return int(probeId() - before) - 1;
}

constexpr int kLongestRoute = 32767;

QStringList longRoute() {
    QStringList texts;
    texts.reserve(kLongestRoute);
    for (int i = 0; i < kLongestRoute; ++i) texts << QStringLiteral("#;step %1").arg(i);
    return texts;
}

struct Fixture {
    explicit Fixture(const QStringList& texts) {
        list.setObjectName("StepList");
        list.setAccessibleName("StepList");
        list.setBorderStyle(0);
        list.setItemHeightAuto(false);
        list.setItemHeight(20);
        list.resize(200, 100);  // five rows on the page
        list.show();
        for (const QString& text : texts) list.AddItem(text);
    }
    QAccessibleInterface* face() { return QAccessible::queryAccessibleInterface(&list); }
    QStringList rows() {
        QStringList names;
        QAccessibleInterface* f = face();
        for (int i = 0; i < f->childCount(); ++i) names << f->child(i)->text(QAccessible::Name);
        return names;
    }
    QList<int> selectedRows() {
        QList<int> selected;
        QAccessibleInterface* f = face();
        for (int i = 0; i < f->childCount(); ++i)
            if (f->child(i)->state().selected) selected << i;
        return selected;
    }
    CoolList list;
};

}  // namespace

class tst_CoolListAccessible : public QObject {
    Q_OBJECT
private slots:
    void init() { notices.clear(); }
    void cleanup() { QAccessible::installUpdateHandler(nullptr); }

    // The rows follow the items through every change the editor makes; the current row is the selected
    // one, and "no current item" selects none.
    void rowsAreTheItems() {
        Fixture f({"Turnout #;5;Position-;Curve", "Wait Time-;1;Units-Seconds", "#;three"});
        QAccessibleInterface* face = f.face();
        QCOMPARE(face->role(), QAccessible::List);
        QCOMPARE(face->text(QAccessible::Name), QString("StepList"));
        QCOMPARE(f.rows(),
                 QStringList({"Turnout #;5;Position-;Curve", "Wait Time-;1;Units-Seconds", "#;three"}));
        QCOMPARE(f.selectedRows(), QList<int>());
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface* row = face->child(i);
            QCOMPARE(row->role(), QAccessible::ListItem);
            QCOMPARE(row->parent(), face);
            QCOMPARE(face->indexOfChild(row), i);
            QVERIFY(row->state().selectable);
            QCOMPARE(face->child(i), row);  // one interface a row, for as long as the row stands
        }
        QCOMPARE(face->child(3), nullptr);

        f.list.setListIndex(1);
        QCOMPARE(f.selectedRows(), QList<int>{1});
        f.list.InsertItem(0, "#;first");
        QCOMPARE(f.rows(), QStringList({"#;first", "Turnout #;5;Position-;Curve",
                                        "Wait Time-;1;Units-Seconds", "#;three"}));
        QCOMPARE(f.selectedRows(), QList<int>{2});
        f.list.setItemText(3, "#;renamed");
        f.list.RemoveItem(1);
        QCOMPARE(f.rows(), QStringList({"#;first", "Wait Time-;1;Units-Seconds", "#;renamed"}));
        QCOMPARE(f.selectedRows(), QList<int>{1});
        f.list.setListIndex(f.list.ListCount());  // a search that found nothing
        QCOMPARE(f.selectedRows(), QList<int>());
        f.list.Clear();
        QCOMPARE(face->childCount(), 0);
    }

    // A row on the page has its place on the screen, inside the list; one scrolled out of view has none.
    void rowsOnThePage() {
        QStringList texts;
        for (int i = 0; i < 8; ++i) texts << QStringLiteral("#;%1").arg(i);
        Fixture f(texts);
        QAccessibleInterface* face = f.face();
        const QRect listOnScreen(f.list.mapToGlobal(QPoint(0, 0)), f.list.size());
        const QRect second = face->child(1)->rect();
        QCOMPARE(second.height(), 20);
        QVERIFY(listOnScreen.contains(second));
        QCOMPARE(second.top() - face->child(0)->rect().top(), 20);
        QVERIFY(!face->child(1)->state().offscreen);
        QVERIFY(face->child(7)->state().offscreen);
        QVERIFY(face->child(7)->rect().isEmpty());
        QCOMPARE(face->childAt(second.center().x(), second.center().y()), face->child(1));
    }

    // A tool that listens hears of each change: rows added and gone as one change of the list when the
    // window is back in its event loop, texts changed, the selection moved (one notice a move). Rows no tool
    // has looked at yet need no notice of a new text.
    void toolsHearOfChanges() {
        QAccessible::installUpdateHandler(recordNotice);
        QTRY_VERIFY(QAccessible::isActive());
        Fixture f({});
        f.face();  // the tool reads the list
        f.list.AddItem("#;a");
        f.list.AddItem("#;b");
        QCOMPARE(notices, QStringList());  // nothing while the caller is still adding
        QCOMPARE(heard(), QStringList({"inserted 0-1"}));

        f.list.setListIndex(1);
        f.list.setListIndex(0);
        QCOMPARE(heard(), QStringList({"selected 1: #;b", "selected 0: #;a"}));

        f.list.setItemText(1, "#;B");
        f.list.ModifyItem(0, "#;A");
        QCOMPARE(heard(), QStringList({"renamed 1: #;B", "renamed 0: #;A"}));
        f.list.AddItem("#;c");
        f.list.RemoveItem(0);  // the current item goes: no row is current any more
        QCOMPARE(heard(), QStringList({"unselected 0: #;B", "reset"}));
        f.list.RemoveItem(1);
        QCOMPARE(heard(), QStringList({"removed 1-1"}));
        f.list.AddItem("#;d");
        f.list.RemoveItem(1);  // back as the tool last heard it
        QCOMPARE(heard(), QStringList());
        f.list.Clear();
        QCOMPARE(heard(), QStringList({"removed 0-0"}));
        QCOMPARE(f.face()->childCount(), 0);
    }

    // The longest route costs the tools one notice and no row until a row is asked for; then the row is
    // there with its text, and the current row says it is selected.
    void longRouteIsOneChange() {
        QAccessible::installUpdateHandler(recordNotice);
        QTRY_VERIFY(QAccessible::isActive());
        // An older route longer than the page, so that its scroll bar is no new thing for the tools either.
        QStringList older;
        for (int i = 0; i < 10; ++i) older << QStringLiteral("#;older %1").arg(i);
        Fixture f(older);
        QAccessibleInterface* face = f.face();
        face->child(0);
        heard();
        const QStringList route = longRoute();
        const int made = interfacesMadeBy([&] {
            f.list.Clear();
            for (const QString& text : route) f.list.AddItem(text);
            QCOMPARE(heard(), QStringList({"reset"}));
        });
        QCOMPARE(made, 0);
        QCOMPARE(face->childCount(), kLongestRoute);
        QAccessibleInterface* row = nullptr;
        QCOMPARE(interfacesMadeBy([&] { row = face->child(20000); }), 1);
        QCOMPARE(row->text(QAccessible::Name), QString("#;step 20000"));
        QCOMPARE(face->child(kLongestRoute - 1)->text(QAccessible::Name), QString("#;step 32766"));
        f.list.setListIndex(20000);
        QCOMPARE(heard(), QStringList({"selected 20000: #;step 20000"}));
        QVERIFY(row->state().selected);
    }

    // Every change of the whole list is one notice, however many rows a tool had read before; a run that
    // selects one row after another is one notice a step and makes at most the new current row.
    void wholeListChangesAreOneNotice() {
        QAccessible::installUpdateHandler(recordNotice);
        QTRY_VERIFY(QAccessible::isActive());
        const QStringList route = longRoute();
        // One step short of the longest route, so that a step can still be put in.
        const QStringList shorter = route.mid(1);
        const struct {
            const char* change;
            std::function<void(CoolList&)> make;
            QStringList notices;
        } cases[] = {
            {"a new route", [](CoolList& list) { list.Clear(); }, {"removed 0-32765"}},
            {"the route read again",
             [&](CoolList& list) {
                 list.Clear();
                 for (const QString& text : route) list.AddItem(text);
             },
             {"reset"}},
            {"a step put in front", [](CoolList& list) { list.InsertItem(0, "#;first"); }, {"reset"}},
            {"the first step taken out", [](CoolList& list) { list.RemoveItem(0); }, {"reset"}},
            {"sorted", [](CoolList& list) { list.Order(); }, {"reset"}},
        };
        for (const auto& c : cases) {
            Fixture f(shorter);
            QAccessibleInterface* face = f.face();
            for (int i = 0; i < f.list.ListCount(); ++i) face->child(i);  // a tool that read every row
            heard();
            c.make(f.list);
            QVERIFY2(heard() == c.notices, c.change);
            QCOMPARE(face->childCount(), f.list.ListCount());
            if (f.list.ListCount() > 0) QCOMPARE(face->child(0)->text(QAccessible::Name), f.list.ItemText(0));
        }

        Fixture f(route);
        QAccessibleInterface* face = f.face();
        heard();
        for (int step = 0; step < 200; ++step) {
            QCOMPARE(interfacesMadeBy([&] { f.list.setListIndex(step); }), 1);
            QCOMPARE(heard(), QStringList{QStringLiteral("selected %1: #;step %1").arg(step)});
        }
        QCOMPARE(interfacesMadeBy([&] { f.list.setListIndex(100); }), 0);
        QCOMPARE(heard(), QStringList{"selected 100: #;step 100"});
        f.list.setListIndex(f.list.ListCount());  // a search that found nothing
        QCOMPARE(heard(), QStringList{"unselected 100: #;step 100"});
        QVERIFY(!face->child(100)->state().selected);
    }
};

QTEST_MAIN(tst_CoolListAccessible)
#include "tst_CoolListAccessible.moc"
