#include <QtTest>

#include "ControlError.h"
#include "CoolList.h"
#include "RecordingMessageBox.h"

class tst_CoolListModel : public QObject {
    Q_OBJECT
private slots:
    void smoke() {
        RecordingMessageBox boxes;
        CoolList list;
        list.resize(200, 205);
        list.show();
        QCOMPARE(list.ListCount(), 0);
        QCOMPARE(list.ListIndex(), -1);
        list.AddItem("a", 1, 9);
        list.AddItem("b");
        QCOMPARE(list.ListCount(), 2);
        QCOMPARE(list.ItemText(1), QString("b"));
        QCOMPARE(list.ItemText(2), QString());
        list.setListIndex(1);
        QCOMPARE(list.ListIndex(), 1);
        QVERIFY(list.ItemSelected(1));
        list.Clear();
        QCOMPARE(list.ListCount(), 0);
        QCOMPARE(boxes.shown().size(), 0);
    }
};

QTEST_MAIN(tst_CoolListModel)
#include "tst_CoolListModel.moc"
