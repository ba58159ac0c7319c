/*
 * Creates panel widgets inside a shown window and examines them through Qt's accessibility
 * interface, as a screen reader would: role, name, value, state, children and actions. A fresh
 * window is made before each test and each data row and destroyed after it, together with the
 * widgets in it. Actions take effect later, through the event loop, so the tests wait for the
 * result with the QTRY macros. Several tests ask the same interface again after a change, which
 * shows that it reads the live widget.
 */
#include <QAccessible>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "AGauge.h"
#include "FXImage.h"
#include "FXLabel.h"
#include "ImageList.h"
#include "Knob.h"
#include "LedBar.h"
#include "LedDisplay.h"
#include "Odometer.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SSRibbon.h"
#include "Selector.h"
#include "StatusBar.h"
#include "Toggle.h"
#include "Toolbar.h"

// The panel widgets as assistive tools and the end-to-end tests see them: roles, names, states and the
// actions that click them. The description stays empty, where the test bridge puts the object name.
class tst_PanelAccessible : public QObject {
    Q_OBJECT

private:
    // Parent of the widgets under test. They are made with plain new and not deleted by the tests,
    // because Qt deletes them with the window.
    std::unique_ptr<QWidget> window;

    // A null interface gives null, but the tests use the result without a check, so each widget
    // tested here must supply an action interface, even a lamp that offers no action.
    static QAccessibleActionInterface* actions(QAccessibleInterface* face) {
        return face ? face->actionInterface() : nullptr;
    }

private slots:
    // Qt Test calls this before each test function and each data row. The window is already shown
    // when widgets are added, and Qt keeps such late children hidden until they are shown
    // themselves.
    void init() {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        window->show();
    }
    void cleanup() { window.reset(); }

    // Every kind of panel widget as a reader sees it when nothing has been clicked: role, name (the
    // caption, or the object name without one), value and the action that clicks it.
    void everyWidgetDescribesItself_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("action");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        // The kind serves as row name, as the key that picks the widget to build and, for widgets
        // without a caption, as the object name that becomes the accessible name.
        auto row = [](const char* kind, QAccessible::Role role, const QString& name, const QString& value,
                      const QString& action) {
            QTest::newRow(kind) << QString::fromLatin1(kind) << int(role) << name << value << action;
        };
        row("SSCommand", QAccessible::Button, " Execute", "", press);
        row("SSRibbon", QAccessible::Button, "Quick", "", press);
        row("SSCheck", QAccessible::CheckBox, "Loop", "", toggle);
        row("SSOption", QAccessible::RadioButton, "Insert", "", press);
        row("SSFrame", QAccessible::Grouping, "Trains", "", "");
        row("SSPanel", QAccessible::Pane, "Idle", "", "");
        row("FXLabel", QAccessible::StaticText, "Ready", "Ready", "");
        row("FXImage", QAccessible::Graphic, "FXImage", "", "");
        // A gauge's caption is its unit, so it ends up in the value and the name falls back to the
        // object name.
        row("AGauge", QAccessible::Indicator, "AGauge", "224 Km/H", "");
        // The value is the wheel text without a point: 123.4 is 1234 tenths, read as 001234.
        row("Odometer", QAccessible::Indicator, "Odometer", "001234", "");
        // One character per lamp, starting at lamp 0, with 1 for lit: level 2 of 4 lamps is 1100.
        row("LedBar", QAccessible::Indicator, "LedBar", "1100", "");
        row("LedDisplay", QAccessible::Indicator, "LedDisplay", "12.5", "");
        row("Knob", QAccessible::Dial, "Knob", "3", "");
        row("Selector", QAccessible::Dial, "Selector", "On", press);
        // Lever and lamp are both a Toggle. The lever takes its name from the caption and can be
        // toggled; the lamp has another look and offers no action.
        row("lever", QAccessible::CheckBox, "Power", "On", toggle);
        row("lamp", QAccessible::Indicator, "lamp", "Off", "");
        row("StatusBar", QAccessible::StatusBar, "Ready", "", "");
        row("Toolbar", QAccessible::ToolBar, "Toolbar", "", "");
    }
    void everyWidgetDescribesItself() {
        QFETCH(QString, kind);
        QFETCH(int, role);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(QString, action);
        QWidget* parent = window.get();
        QWidget* made = nullptr;
        // At most one of these conditions holds for a row. A kind without a branch leaves made
        // null and fails at the QVERIFY, so a new row above needs a branch here.
        if (kind == u"SSCommand") made = new SSCommand(QStringLiteral(" Execute"), parent);
        if (kind == u"SSRibbon") made = new SSRibbon(QStringLiteral("Quick"), parent);
        if (kind == u"SSCheck") made = new SSCheck(QStringLiteral("Loop"), parent);
        if (kind == u"SSOption") made = new SSOption(QStringLiteral("Insert"), parent);
        if (kind == u"SSFrame") made = new SSFrame(QStringLiteral("Trains"), parent);
        if (kind == u"SSPanel") made = new SSPanel(QStringLiteral("Idle"), parent);
        if (kind == u"FXLabel") made = new FXLabel(QStringLiteral("Ready"), parent);
        if (kind == u"FXImage") made = new FXImage(parent);
        if (kind == u"AGauge") {
            auto* gauge = new AGauge(parent);
            gauge->setScaleMaximum(448);
            gauge->setCaption("Km/H");
            gauge->setValue(224);
            made = gauge;
        }
        if (kind == u"Odometer") {
            auto* odometer = new Odometer(parent);
            odometer->setValue(123.4);
            made = odometer;
        }
        if (kind == u"LedBar") {
            auto* bar = new LedBar(parent);
            bar->setLedCount(4);
            bar->setLevel(2);
            made = bar;
        }
        if (kind == u"LedDisplay") {
            auto* display = new LedDisplay(parent);
            display->setText("12.5");
            made = display;
        }
        if (kind == u"Knob") {
            auto* knob = new Knob(parent);
            knob->setValue(3);
            made = knob;
        }
        if (kind == u"Selector") {
            auto* selector = new Selector(parent);
            selector->setCaptions({"Off", "On"});
            selector->setPosition(1);
            made = selector;
        }
        if (kind == u"lever" || kind == u"lamp") {
            auto* toggle = new Toggle(parent);
            if (kind == u"lamp")
                toggle->setLook(Toggle::kLamp);
            else
                toggle->setCaption("Power"), toggle->setValue(true);
            made = toggle;
        }
        if (kind == u"StatusBar") {
            auto* status = new StatusBar(parent);
            status->AddPanel("Ready");
            made = status;
        }
        if (kind == u"Toolbar") made = new Toolbar(parent);
        QVERIFY(made);
        // Has to come before the name is read, as the rows without a caption expect the kind
        // there. A name the widget already has is kept.
        if (made->objectName().isEmpty()) made->setObjectName(kind);

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(made);
        QVERIFY(face);
        QCOMPARE(int(face->role()), role);
        QCOMPARE(face->text(QAccessible::Name), name);
        QCOMPARE(face->text(QAccessible::Value), value);
        // Focusable widgets also offer Qt's SetFocus; the clicking action comes first.
        const QStringList names = actions(face)->actionNames();
        // value(0) gives an empty string for an empty list, so a missing action fails the
        // comparison instead of reading past the end.
        if (!action.isEmpty()) QCOMPARE(names.value(0), action);
        // Checks both ways: the expected action must be there and the other one must not. For a
        // check box press has to be missing, and where no action is expected both have to be.
        for (const QString& clicking :
             {QAccessibleActionInterface::pressAction(), QAccessibleActionInterface::toggleAction()})
            QCOMPARE(names.contains(clicking), clicking == action);
    }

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
        // Disabling takes the press action off the list as well as setting the state, so a reader
        // is not offered a click that cannot happen.
        QVERIFY(!actions(face)->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(face->state().disabled);
    }

    void checkAndOptionShowTheirState() {
        auto* check = new SSCheck(QStringLiteral("Loop"), window.get());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(check);
        QCOMPARE(face->role(), QAccessible::CheckBox);
        QVERIFY(!face->state().checked);
        actions(face)->doAction(QAccessibleActionInterface::toggleAction());
        // The wait comes before the state is read, since the toggle is still queued when doAction
        // returns. Value is the number 1 here, while the option's below is a truth value.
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
        // The interface fetched before the caption was set must give the new name, so the name may
        // not be worked out once and kept.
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
        // The list is wholly empty, without even SetFocus: a lamp takes neither clicks nor focus.
        QVERIFY(actions(lampFace)->actionNames().isEmpty());
    }

    void toolbarButtonsAreChildren() {
        ImageList images;
        auto* bar = new Toolbar(window.get());
        bar->setObjectName("Toolbar1");
        bar->setImageList(&images);
        bar->resize(300, 30);
        // The separator counts as a button and takes number 2, so Open Auto Route is number 3.
        // Toolbar numbers start at 1 and accessible children at 0, which makes button 3 child 2.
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
        // A toolbar button is described by the bar's object name and its own number counted from
        // 1, unlike the widgets above, whose description stays empty.
        QCOMPARE(open->text(QAccessible::Description), QString("Toolbar1_3"));
        QCOMPARE(face->indexOfChild(open), 2);
        QCOMPARE(open->parent(), face);
        QCOMPARE(face->child(1)->role(), QAccessible::Separator);
        QVERIFY(actions(face->child(1))->actionNames().isEmpty());

        actions(open)->doAction(QAccessibleActionInterface::pressAction());
        QTRY_COMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 3);

        bar->Buttons(3).setEnabled(false);
        // The interface fetched earlier must show the change. A disabled button loses its action,
        // and an index past the last child gives null.
        QVERIFY(open->state().disabled);
        QVERIFY(actions(open)->actionNames().isEmpty());
        QCOMPARE(face->child(3), nullptr);
    }
};

QTEST_MAIN(tst_PanelAccessible)
#include "tst_PanelAccessible.moc"
