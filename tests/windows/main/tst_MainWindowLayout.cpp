// The main window's layout: every control in its container, inside its container's face, clear of its
// neighbours, at the design size and when the window grows.
#include <QAccessible>
#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "CategoryTabs.h"
#include "FakeNotificationArea.h"
#include "Globals.h"
#include "MainWindowProbe.h"
#include "ReSize.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSPanel.h"
#include "TestProgramFolder.h"
#include "Toolbar.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmMain.h"

// Every test builds its own frmMain as a local, so the window is gone before cleanup() drops the
// fakes it ran with. The tests lean on two helpers: placedControls() picks the controls that have
// a design place, and checkPlacement() measures those that are visible at the moment of the call.
class tst_MainWindowLayout : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<RecordingMessageBox> boxes;
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<RecordingSoundPlayer> sound;
    std::unique_ptr<FakeNotificationArea> tray;

    // The controls whose place is part of the window's design (the status strip, the tabs, the panels and
    // what they hold), without the hidden picture holders.
    static QList<QWidget*> placedControls(const frmMain& main) {
        // The search goes through all levels below SSPanel1 but does not return SSPanel1 itself. A
        // control counts as placed when ReSize1 has a valid design rectangle for it.
        QList<QWidget*> placed;
        for (QWidget* widget : windowControl<SSPanel>(main, "SSPanel1").findChildren<QWidget*>())
            if (windowControl<ReSize>(main, "ReSize1").designGeometry(widget).isValid()) placed << widget;
        return placed;
    }

    // Each visible placed control lies inside its container, and visible siblings do not cover each
    // other: a wrong row in the design table shows up here.
    static void checkPlacement(frmMain& main) {
        // A failed check here ends this helper but not the test that called it; the failure is
        // recorded and the caller goes on to its next panel.
        for (QWidget* control : placedControls(main)) {
            // This asks whether the control would show together with the window, so the contents
            // of a hidden panel are skipped. A test must show a panel first to have it measured.
            if (!control->isVisibleTo(&main)) continue;
            // A widget's geometry is given in its parent's coordinates and the parent's rect()
            // starts at 0,0, so the two compare directly. In a parent 100 wide, a control at x 90
            // with width 20 reaches pixel 109, past the last one, 99, and fails.
            const QRect inside = control->parentWidget()->rect();
            QVERIFY2(inside.contains(control->geometry()),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 leaves %6 (%7x%8)")
                                    .arg(control->objectName())
                                    .arg(control->x())
                                    .arg(control->y())
                                    .arg(control->width())
                                    .arg(control->height())
                                    .arg(control->parentWidget()->objectName())
                                    .arg(inside.width())
                                    .arg(inside.height())));
            // A control squeezed to almost nothing would still lie inside its container and clear
            // of its neighbours, so a least size is asked for as well.
            QVERIFY2(control->width() >= 8 && control->height() >= 8, qPrintable(control->objectName()));
            for (QWidget* other : placedControls(main)) {
                // Rectangles compare only between controls of the same parent, since other
                // controls count from another origin. Each pair is met twice, once from either
                // side.
                if (other == control || other->parentWidget() != control->parentWidget()) continue;
                if (!other->isVisibleTo(&main)) continue;
                // Controls that merely touch pass: one covering pixels 0 to 9 and the next 10 to
                // 19 share none.
                QVERIFY2(
                    !control->geometry().intersects(other->geometry()),
                    qPrintable(control->objectName() + QStringLiteral(" covers ") + other->objectName()));
            }
        }
    }

private slots:
    void init() {
        // A row of the design table that names no control is reported as a warning.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("no control named")));
        // The shared program state is put back before the fakes are made, so a row does not start
        // with what the row before it left there. QtTest runs init() and cleanup() around each
        // data row, not just around each test function.
        Globals::reset();
        clock = std::make_unique<VirtualClock>();
        boxes = std::make_unique<RecordingMessageBox>();
        folder = std::make_unique<TestProgramFolder>();
        sound = std::make_unique<RecordingSoundPlayer>();
        tray = std::make_unique<FakeNotificationArea>();
    }
    void cleanup() {
        // The fakes go in the reverse of the order in which init() made them, so none outlives one
        // that was made before it.
        tray.reset();
        sound.reset();
        folder.reset();
        boxes.reset();
        clock.reset();
    }

    void containers_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("container");
        // The container may be any ancestor, not just the direct parent. The control's name also
        // serves as the row's name, so a failure tells at once which control has moved.
        const char* const rows[][2] = {
            {"Picture1", "SSPanel1"},
            {"RunNotifyPanel", "Picture1"},
            {"InfoPanel", "Picture1"},
            {"StepMode", "Picture1"},
            {"TrainsLabel", "SSPanel2"},
            {"LearnPlayCategoryLabel", "SSPanel2"},
            {"PicSch1", "SSPanel2"},
            {"Toolbar2", "RoutePanel"},
            {"StepList", "RoutePanel"},
            {"AniPanel1", "RoutePanel"},
            {"InsertOption", "RoutePanel"},
            {"AppendOption", "RoutePanel"},
            {"TrainAddress", "TrainsPanel"},
            {"TrainSpeed", "TrainsPanel"},
            {"ForwardOption", "TrainsPanel"},
            {"chkMomentumTrains", "TrainsPanel"},
            {"TrainAdd", "TrainsPanel"},
            {"CmdTrainsExitSensors", "TrainsPanel"},
            {"TurnoutDigitalAddressText", "TurnoutsPanel"},
            {"TOCurveOption", "TurnoutsPanel"},
            {"DecoderDigAdd", "FunctionAccPanel"},
            {"chkF4", "FunctionAccPanel"},
            {"txtWaitTime", "WaitPanel"},
            {"MinutesOption", "WaitPanel"},
            {"txtSensorNumber", "SensorsPanel"},
            {"PanelRun_6", "SensorsRunPanel"},
            {"SensorsRunPanel", "SensorsPanel"},
            {"CoveragePanel", "SensorsPanel"},
            {"SensorSetupCmd", "SensorsPanel"},
            {"RemarkText", "RemarkPanel"},
            {"CmdClearRemark", "RemarkPanel"},
            {"FXImage1", "CoverPanel"},
            {"cmdExecute", "RunPanel"},
            {"cmdResume", "RunPanel"},
            {"LoopCheck", "RunPanel"},
            {"RunProgressBar", "RunPanel"},
            {"TrafficPanel_1", "RunPanel"},
            {"imgGo_0", "RunPanel"},
            {"imgEnd", "RunPanel"},
            {"PowerCmd", "PowerInfoPanel"},
            {"PowerLED", "PowerInfoPanel"},
            {"ClockMeter", "PowerInfoPanel"},
            {"SpeedMeter", "PowerInfoPanel"},
            {"DistanceOdometer", "PowerInfoPanel"},
            {"cmdDistReset", "PowerInfoPanel"},
            {"ForwardInd", "PowerInfoPanel"},
            {"BackwardsInd", "PowerInfoPanel"},
            {"StartDateText", "SchedulePanel"},
            {"StartTimeText", "SchedulePanel"},
            {"StopTimeText", "SchedulePanel"},
            {"CurrentAutoFile", "SchedulePanel"},
            {"cmsLaunchAutoRoute", "SchedulePanel"},
            {"DailyOption", "SchedulePanel"},
            {"lblCurrentTime", "SchedulePanel"},
            {"AniPanel2", "SchedulePanel"},
            {"NoticePanel", "Toolbar1"},
        };
        for (const auto& row : rows) QTest::newRow(row[0]) << row[0] << row[1];
    }
    void containers() {
        QFETCH(QString, control);
        QFETCH(QString, container);
        frmMain main;
        // The search covers all levels, so a size of 1 means both that the control exists and that
        // no second one bears its name.
        const QList<QWidget*> found = main.findChildren<QWidget*>(control);
        QCOMPARE(found.size(), 1);
        // Climbs from the direct parent towards the window and stops at the first ancestor with
        // the wanted name, or at the top, where the parent is null and the flag stays false.
        bool inside = false;
        for (QWidget* up = found.first()->parentWidget(); up && !inside; up = up->parentWidget())
            inside = up->objectName() == container;
        QVERIFY2(inside, qPrintable(control + QStringLiteral(" is not in ") + container));
        // Everything visible but the main toolbar sits on the window's main panel.
        if (control != QLatin1String("NoticePanel"))
            QVERIFY(windowControl<SSPanel>(main, "SSPanel1").isAncestorOf(found.first()));
    }

    // A control added to a panel without a row in the design table would sit in the panel's corner.
    void everyControlHasItsPlace() {
        frmMain main;
        const QList<QWidget*> placed = placedControls(main);
        for (QWidget* widget : windowControl<SSPanel>(main, "SSPanel1").findChildren<QWidget*>()) {
            QWidget* container = widget->parentWidget();
            // Only the controls of the window's panels; the parts inside a control are its own business.
            const bool panel = qobject_cast<SSPanel*>(container) || qobject_cast<SSFrame*>(container) ||
                               container == &windowControl<QFrame>(main, "Picture1");
            // Passed over are widgets whose parent is no panel and widgets in a panel that has no
            // place itself. SSPanel1 needs its own exception because placedControls() lists what
            // is below it and never the panel itself; without it the controls directly on the main
            // panel would go unchecked.
            if (!panel ||
                (container != &windowControl<SSPanel>(main, "SSPanel1") && !placed.contains(container)))
                continue;
            if (placed.contains(widget)) continue;
            // Picture holders are never shown.
            QVERIFY2(widget->isHidden(), qPrintable(widget->objectName() + QStringLiteral(" has no place")));
        }
    }

    void namesAreUniqueAndFindable() {
        frmMain main;
        QHash<QString, int> seen;
        QList<QWidget*> controls = windowControl<SSPanel>(main, "SSPanel1").findChildren<QWidget*>();
        Toolbar& mainToolbar = windowControl<Toolbar>(main, "Toolbar1");
        // The walk starts below SSPanel1, and the main toolbar is not there, so the toolbar and
        // its children are added by hand.
        controls << &mainToolbar << mainToolbar.findChildren<QWidget*>();
        for (QWidget* widget : controls) {
            // Qt gives the inner parts of its own widgets names that begin with "qt_", and these
            // repeat from one widget to the next, so they would fail the uniqueness check.
            if (widget->objectName().isEmpty() || widget->objectName().startsWith(QLatin1String("qt_")))
                continue;
            ++seen[widget->objectName()];
            // Every control is found by what it shows or, without a caption, by its name.
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(widget->objectName()));
        }
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY2(it.value() == 1, qPrintable(it.key()));
        // A floor on the number of names, since a search that found few or no controls would pass
        // the checks above without testing much.
        QVERIFY(seen.size() > 150);
    }

    void everyPanelOfTheEntryAreaFits_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("1280x1024") << QSize(1280, 1024);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void everyPanelOfTheEntryAreaFits() {
        QFETCH(QSize, size);
        frmMain main;
        main.resize(size);
        main.show();
        // The sizes are read after the window is exposed and the waiting events are handled,
        // because resizing reaches the child widgets through events.
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCoreApplication::processEvents();
        // If the window system gave the window another size, the checks below would measure a size
        // other than the one the row names.
        QCOMPARE(main.size(), size);
        // The design fills the window: the main panel takes all of it below the toolbar.
        QCOMPARE(windowControl<SSPanel>(main, "SSPanel1").width(), size.width());
        // The toolbar and the other parts outside the main panel may take less than 120 pixels: at
        // 1024x768 the panel must be higher than 648.
        QVERIFY(windowControl<SSPanel>(main, "SSPanel1").height() > size.height() - 120);
        // One panel of the entry area is shown at a time, so each call of checkPlacement()
        // measures that panel's contents while the others are hidden and skipped.
        for (SSPanel* shown : MainWindowProbe::tabs(main).entryAreaPanels()) {
            for (SSPanel* panel : MainWindowProbe::tabs(main).entryAreaPanels())
                panel->setVisible(panel == shown);
            checkPlacement(main);
        }
        // The hidden members of the sensor panel and the exit buttons take their places too.
        for (SSPanel* panel : MainWindowProbe::tabs(main).entryAreaPanels())
            panel->setVisible(panel == &windowControl<SSPanel>(main, "SensorsPanel"));
        // Both panels belong to SensorsPanel. They are swapped by hand here, so that the run panel
        // is measured and the cover is left out.
        windowControl<SSPanel>(main, "SensorsRunPanel").show();
        windowControl<SSPanel>(main, "CoveragePanel").hide();
        checkPlacement(main);
        for (SSPanel* panel : MainWindowProbe::tabs(main).entryAreaPanels())
            panel->setVisible(panel == &windowControl<SSPanel>(main, "TrainsPanel"));
        // Shown by hand, because checkPlacement() skips a hidden button and would say nothing
        // about its place.
        windowControl<SSCommand>(main, "CmdTrainsExitSensors").show();
        checkPlacement(main);
        // The toolbar's notice stays clear of its buttons.
        if (!windowControl<SSPanel>(main, "NoticePanel").isHidden()) {
            // right() is the last pixel the panel covers, so a value below the toolbar's width
            // means the notice ends inside it. The next check keeps its left edge beyond the
            // buttons.
            QVERIFY(windowControl<SSPanel>(main, "NoticePanel").geometry().right() <
                    windowControl<Toolbar>(main, "Toolbar1").width());
            QVERIFY(windowControl<SSPanel>(main, "NoticePanel").x() >
                    windowControl<Toolbar>(main, "Toolbar1").buttonsWidth());
        }
    }
};

QTEST_MAIN(tst_MainWindowLayout)
#include "tst_MainWindowLayout.moc"
