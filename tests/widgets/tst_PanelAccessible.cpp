#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "AGauge.h"
#include "ImageList.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "Toggle.h"
#include "Toolbar.h"

// The panel widgets as assistive tools and the end-to-end tests see them: roles, names, states and the
// actions that click them. The description stays empty, where the test bridge puts the object name.
class tst_PanelAccessible : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> window;

    static QAccessibleActionInterface* actions(QAccessibleInterface* face) {
        return face ? face->actionInterface() : nullptr;
    }

private slots:
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
    }
    void cleanup() { window.reset(); }

    void commandButtonPresses() {
        auto* button = new SSCommand(QStringLiteral(" Execute"), window.get());
        button->setObjectName("cmdExecute");
        QSignalSpy clicks(button, &SSCommand::Click);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Button);
        QCOMPARE(face->text(QAccessible::Name), QString(" Execute"));
        QCOMPARE(face->text(QAccessible::Description), QString());
        QVERIFY(actions(face)->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions(face)->doAction(QAccessibleActionInterface::pressAction());
        // Queued: the caller returns before the click runs.
        QCOMPARE(clicks.count(), 0);
        QTRY_COMPARE(clicks.count(), 1);

        button->setEnabled(false);
        QVERIFY(!actions(face)->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(face->state().disabled);
    }

    void checkAndOptionShowTheirState() {
        auto* check = new SSCheck(QStringLiteral("Loop"), window.get());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(check);
        QCOMPARE(face->role(), QAccessible::CheckBox);
        QVERIFY(!face->state().checked);
        actions(face)->doAction(QAccessibleActionInterface::toggleAction());
        QTRY_COMPARE(check->Value(), 1);
        QVERIFY(face->state().checked);

        auto* option = new SSOption(QStringLiteral("Insert"), window.get());
        QAccessibleInterface* optionFace = QAccessible::queryAccessibleInterface(option);
        QCOMPARE(optionFace->role(), QAccessible::RadioButton);
        actions(optionFace)->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(option->Value());
        QVERIFY(optionFace->state().checked);
    }

    void panelsWithoutCaptionAreNamedByObjectName() {
        auto* light = new SSPanel(window.get());
        light->setObjectName("TrafficPanel_1");
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(light);
        QCOMPARE(face->text(QAccessible::Name), QString("TrafficPanel_1"));
        light->setCaption("Idle");
        QCOMPARE(face->text(QAccessible::Name), QString("Idle"));
    }

    void instrumentsReadOut() {
        auto* gauge = new AGauge(window.get());
        gauge->setScaleMaximum(448);
        gauge->setCaption("Km/H");
        gauge->setValue(224);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(gauge);
        QCOMPARE(face->role(), QAccessible::Indicator);
        QCOMPARE(face->text(QAccessible::Value), QString("224 Km/H"));
        QCOMPARE(face->text(QAccessible::Description), QString());

        auto* lamp = new Toggle(window.get());
        lamp->setLook(Toggle::kLamp);
        QAccessibleInterface* lampFace = QAccessible::queryAccessibleInterface(lamp);
        QVERIFY(actions(lampFace)->actionNames().isEmpty());
    }

    void toolbarButtonsAreChildren() {
        ImageList images;
        auto* bar = new Toolbar(window.get());
        bar->setObjectName("Toolbar1");
        bar->setImageList(&images);
        bar->resize(300, 30);
        bar->AddButton("New Auto Route");
        bar->AddButton(QString(), 0, ToolbarButtonStyle::Separator);
        bar->AddButton("Open Auto Route");
        bar->show();
        QSignalSpy clicks(bar, &Toolbar::ButtonClick);

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
        QCOMPARE(face->role(), QAccessible::ToolBar);
        QCOMPARE(face->childCount(), 3);
        QAccessibleInterface* open = face->child(2);
        QCOMPARE(open->role(), QAccessible::Button);
        QCOMPARE(open->text(QAccessible::Name), QString("Open Auto Route"));
        QCOMPARE(open->text(QAccessible::Description), QString("Toolbar1_3"));
        QCOMPARE(face->indexOfChild(open), 2);
        QCOMPARE(open->parent(), face);
        QCOMPARE(face->child(1)->role(), QAccessible::Separator);
        QVERIFY(actions(face->child(1))->actionNames().isEmpty());

        actions(open)->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 3);

        bar->Buttons(3).setEnabled(false);
        QVERIFY(open->state().disabled);
        QVERIFY(actions(open)->actionNames().isEmpty());
        QCOMPARE(face->child(3), nullptr);
    }
};

QTEST_MAIN(tst_PanelAccessible)
#include "tst_PanelAccessible.moc"
