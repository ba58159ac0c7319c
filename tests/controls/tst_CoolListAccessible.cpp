// The step list as assistive tools (and the end-to-end tests) read it: a list whose rows are its items,
// named by their text, the current one selected, and the notices that keep a tool's copy of the rows
// up to date as the windows change the list.
#include <QAccessible>
#include <QtTest>

#include "CoolList.h"

namespace {

// What the tools were told, as "event row: name"; the row's name is read when the notice goes out.
QStringList notices;

void recordNotice(QAccessibleEvent* event) {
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
            return;
    }
    // A row that has gone is no child of the list any more; its name says which it was.
    const int index = list ? list->indexOfChild(face) : -1;
    notices << QStringLiteral("%1 %2: %3").arg(kind).arg(index).arg(name);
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

    // A tool that listens hears of each change: rows added and gone, texts changed, the selection moved.
    // Rows no tool has looked at yet need no notice of a new text.
    void toolsHearOfChanges() {
        QAccessible::installUpdateHandler(recordNotice);
        QTRY_VERIFY(QAccessible::isActive());
        Fixture f({});
        f.face();  // the tool reads the list
        f.list.AddItem("#;a");
        f.list.AddItem("#;b");
        QCOMPARE(notices, QStringList({"created 0: #;a", "created 1: #;b"}));
        notices.clear();

        f.list.setListIndex(1);
        f.list.setListIndex(0);
        QCOMPARE(notices, QStringList({"selected 1: #;b", "unselected 1: #;b", "selected 0: #;a"}));
        notices.clear();

        f.list.setItemText(1, "#;B");
        f.list.AddItem("#;c");
        f.list.RemoveItem(0);
        QCOMPARE(notices, QStringList({"renamed 1: #;B", "created 2: #;c", "unselected 0: #;B",
                                       "gone -1: ", "renamed 0: #;B", "renamed 1: #;c"}));
        notices.clear();
        f.list.Clear();
        QCOMPARE(notices, QStringList({"gone -1: ", "gone -1: "}));
    }
};

QTEST_MAIN(tst_CoolListAccessible)
#include "tst_CoolListAccessible.moc"
