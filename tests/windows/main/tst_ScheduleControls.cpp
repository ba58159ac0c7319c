#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "AGauge.h"
#include "AnimatedPanel.h"
#include "Dashboard.h"
#include "FXImage.h"
#include "MessageBoxDialog.h"
#include "OnScreenDialog.h"
#include "OnScreenMessageBox.h"
#include "RouteScheduler.h"
#include "RunRig.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScheduleControls.h"
#include "ScheduleText.h"
#include "WindowControl.h"

using namespace RunRigLines;

namespace {
QDateTime on(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

void setTimes(frmMain& main, const QString& start, const QString& stop) {
    windowControl<QLineEdit>(main, "StartTimeText").setText(start);
    windowControl<QLineEdit>(main, "StopTimeText").setText(stop);
}

// A key as the user presses it: through the window, to whichever control has the focus there.
void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
}
void type(QWidget& window, const QString& text) {
    for (const QChar c : text) QTest::keyClick(window.windowHandle(), c.toLatin1());
}

}  // namespace

class tst_ScheduleControls : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void armAndStopThroughThePanel();
    void timeBoxTyping_data();
    void timeBoxTyping();
    void everyBadEntryIsChecked_data();
    void everyBadEntryIsChecked();
    void startArmsNothingFromABadBox_data();
    void startArmsNothingFromABadBox();
    void dailyOptionSwitchesTheDateBox();
    void launchButtonHoverLooks_data();
    void launchButtonHoverLooks();
    void panelClock();
    void stopTrainControlsRestsGaugeAndLaunchButton();
};

// A dialog a function waited for and never saw fails that function, the last one too.
void tst_ScheduleControls::cleanup() {
    verifyDialogWaitsAreOver();
}

// The panel draws what the scheduler shows: a one-time schedule armed by the launch button locks the editor
// but leaves its times open; the stop click opens everything again and offers the schedule's resume.
void tst_ScheduleControls::armAndStopThroughThePanel() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    windowControl<SSCheck>(main, "DailyOption").click();
    setTimes(main, "12:00", "12:02");
    windowControl<SSCommand>(main, "cmsLaunchAutoRoute").click();
    QVERIFY(windowControl<Timer>(main, "OneTimeStartTimer").isEnabled());
    QCOMPARE(windowControl<SSCommand>(main, "cmsLaunchAutoRoute").Caption(), QStringLiteral(" Stop"));
    QVERIFY(!windowControl<CoolList>(main, "StepList").isEnabled());
    QVERIFY(!windowControl<SSCheck>(main, "DailyOption").isEnabled());
    QVERIFY(windowControl<QLineEdit>(main, "StartTimeText").isEnabled());
    QVERIFY(windowControl<AnimatedPanel>(main, "AniPanel2").Animated());
    QVERIFY(!windowControl<SSCommand>(main, "cmdResumeAutoRoute").isEnabled());
    windowControl<SSCommand>(main, "cmsLaunchAutoRoute").click();
    QCOMPARE(windowControl<SSCommand>(main, "cmsLaunchAutoRoute").Caption(), QStringLiteral(" Start"));
    QVERIFY(windowControl<SSCommand>(main, "cmsLaunchAutoRoute").isEnabled());
    QVERIFY(windowControl<SSCommand>(main, "cmdResumeAutoRoute").isEnabled());
    QCOMPARE(windowControl<SSCommand>(main, "cmdResumeAutoRoute").TextStyle(), 3);
    QVERIFY(windowControl<CoolList>(main, "StepList").isEnabled());
    QVERIFY(windowControl<SSCheck>(main, "DailyOption").isEnabled());
    QVERIFY(windowControl<QLineEdit>(main, "StartTimeText").isEnabled());
    QVERIFY(!windowControl<AnimatedPanel>(main, "AniPanel2").Animated());
    QCOMPARE(windowControl<SSCommand>(main, "cmdExecute").Caption(), QStringLiteral(" Execute"));
}

void tst_ScheduleControls::timeBoxTyping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("checked");
    QTest::newRow("2030") << ""
                          << "2030"
                          << "20:30"
                          << "20:30";
    QTest::newRow("0915") << ""
                          << "0915"
                          << "09:15"
                          << "09:15";
    QTest::newRow("9:5") << ""
                         << "9:5"
                         << "9:5"
                         << "09:05";
    QTest::newRow("9:30") << ""
                          << "9:30"
                          << "9:30"
                          << "09:30";
    QTest::newRow("colon not doubled") << ""
                                       << "12::30"
                                       << "12:30"
                                       << "12:30";
    QTest::newRow("over a full box") << "12:00"
                                     << "0745"
                                     << "07:45"
                                     << "07:45";
    QTest::newRow("one digit over a full box") << "12:00"
                                               << "7:5"
                                               << "7:5"
                                               << "07:05";
}

// Keys typed into the box as the user types them, then the check as the focus
// leaves it.
void tst_ScheduleControls::timeBoxTyping() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, checked);
    RunRig rig;
    frmMain& main = *rig.main;
    QLineEdit& box = windowControl<QLineEdit>(main, "StartTimeText");
    box.setText(start);
    box.end(false);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), shown);
    // Another window taking the focus (the check's own message box, say) is no
    // reason to check.
    QFocusEvent toAnotherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(&box, &toAnotherWindow);
    QCOMPARE(box.text(), shown);
    QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &tabbedAway);
    QCOMPARE(box.text(), checked);
    QVERIFY(rig.boxes.shown().isEmpty());
}

void tst_ScheduleControls::everyBadEntryIsChecked_data() {
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("leaves");  // a key, or "click" and the control clicked
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("keepsTheEntry");
    QTest::newRow("start time, two bad times")
        << "StartTimeText" << QStringList{"2500", "2600"} << QStringList{"Tab", "Tab"}
        << "Please enter a valid Start Time. Example: 20:00" << true;
    QTest::newRow("stop time, left forwards and then backwards")
        << "StopTimeText" << QStringList{"2500", "74:5"} << QStringList{"Tab", "Shift+Tab"}
        << "Please enter a valid Stop Time. Example: 20:00" << true;
    // A bad date is replaced by today's date.
    QTest::newRow("start date, left by Tab and then by a click")
        << "StartDateText" << QStringList{"13/45/2030", "2/30/2027"}
        << QStringList{"Tab", "click StopTimeText"} << "Please enter a valid Start Date. Example: 1/1/03"
        << false;
}

// Typed and left as the user does, with the real message box answered by its Enter key: every bad entry
// gets the message, however many came before, and the focus stays in the box each time.
void tst_ScheduleControls::everyBadEntryIsChecked() {
    QFETCH(QString, boxName);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, leaves);
    QFETCH(QString, message);
    QFETCH(bool, keepsTheEntry);
    RunRig rig;
    frmMain& main = *rig.main;
    windowControl<SSCheck>(main, "DailyOption").click();  // one-time: the date box is open
    MessageBoxService::setCurrent(nullptr);
    main.show();
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    windowControl<SSCommand>(main, "ScheduleLabel").click();
    QLineEdit& box = windowControl<QLineEdit>(main, qPrintable(boxName));
    QTRY_VERIFY(box.isVisible());
    QTest::mouseClick(&box, Qt::LeftButton);
    QTRY_VERIFY(box.hasFocus());

    QStringList shown;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        press(main, Qt::Key_A, Qt::ControlModifier);
        type(main, entries[i]);
        const QString typed = box.text();
        // The message box, as it comes, is read and answered with its Enter key.
        whenBoxShows([&shown](MessageBoxDialog* dialog) {
            shown << dialog->text();
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
        });
        if (leaves[i] == "Tab") {
            press(main, Qt::Key_Tab);
        } else if (leaves[i] == "Shift+Tab") {
            press(main, Qt::Key_Backtab, Qt::ShiftModifier);
        } else {
            QWidget& other = windowControl<QWidget>(main, qPrintable(leaves[i].section(' ', 1)));
            QTest::mouseClick(main.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                              other.mapTo(&main, other.rect().center()));
        }
        QTRY_COMPARE(shown.size(), i + 1);
        QCOMPARE(shown.last(), message);
        // The box keeps the focus: the next keys go to it.
        QCOMPARE(main.focusWidget(), &box);
        QCOMPARE(box.text(), keepsTheEntry ? typed : ScheduleText::ShortDate(rig.now().date()));
    }
    // And the window has it back from the message box, so that leaving the box is seen again.
    QTRY_VERIFY(box.hasFocus());
}

void tst_ScheduleControls::startArmsNothingFromABadBox_data() {
    QTest::addColumn<bool>("daily");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("message");
    const QString date = "Please enter a valid Start Date. Example: 1/1/03";
    const QString start = "Please enter a valid Start Time. Example: 20:00";
    const QString stop = "Please enter a valid Stop Time. Example: 20:00";
    QTest::newRow("start time 26:00") << true << ""
                                      << "26:00"
                                      << "27:00" << start;
    QTest::newRow("start time empty") << true << ""
                                      << ""
                                      << "13:00" << start;
    QTest::newRow("stop time 74:5") << false << "12/18/2026"
                                    << "12:00"
                                    << "74:5" << stop;
    QTest::newRow("one-time, date 2/30/2027") << false << "2/30/2027"
                                              << "12:00"
                                              << "13:00" << date;
    QTest::newRow("one-time, date of letters, bad times too") << false << "soon"
                                                              << "99:99"
                                                              << "" << date;
    // A daily schedule never reads the date box.
    QTest::newRow("daily, date of letters") << true << "soon"
                                            << "12:00"
                                            << "13:00"
                                            << "";
    QTest::newRow("one-time, all good") << false << "12/18/2026"
                                        << "12:00"
                                        << "13:00"
                                        << "";
}

// A value that never passed its box's check (Start clicked while the caret is still in the box) arms
// nothing: Start shows that box's message and the schedule stays at rest.
void tst_ScheduleControls::startArmsNothingFromABadBox() {
    QFETCH(bool, daily);
    QFETCH(QString, date);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, message);
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    if (!daily) windowControl<SSCheck>(main, "DailyOption").click();
    windowControl<QLineEdit>(main, "StartDateText").setText(date);
    setTimes(main, start, stop);
    rig.boxes.clear();
    windowControl<SSCommand>(main, "cmsLaunchAutoRoute").click();
    const bool armed =
        windowControl<Timer>(main, daily ? "DailyStartLaunchTimer" : "OneTimeStartTimer").isEnabled();
    if (message.isEmpty()) {
        QVERIFY(rig.boxes.shown().isEmpty());
        QVERIFY(armed);
        return;
    }
    QCOMPARE(rig.boxes.shown().size(), 1);
    QCOMPARE(rig.boxes.last().prompt, message);
    QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Critical));
    QCOMPARE(rig.boxes.last().title, QStringLiteral("Velquin Solvanti - Friendly Reminder"));
    QVERIFY(!armed);
    QVERIFY(!main.scheduler().AutoRouteActive());
    QCOMPARE(windowControl<SSCommand>(main, "cmsLaunchAutoRoute").Caption(), QStringLiteral(" Start"));
    QVERIFY(windowControl<CoolList>(main, "StepList").isEnabled());
    // Nothing reaches the scheduler: an hour later nothing has started.
    rig.line->clear();
    rig.clock.advance(3600 * 1000);
    QVERIFY(!main.RouteRunning);
    QVERIFY(rig.line->bytes().isEmpty());
}

void tst_ScheduleControls::dailyOptionSwitchesTheDateBox() {
    RunRig rig;
    frmMain& main = *rig.main;
    QVERIFY(main.scheduler().DailyMode());
    QVERIFY(!windowControl<QLineEdit>(main, "StartDateText").isEnabled());
    windowControl<SSCheck>(main, "DailyOption").click();
    QVERIFY(!main.scheduler().DailyMode());
    QVERIFY(windowControl<QLineEdit>(main, "StartDateText").isEnabled());
    windowControl<SSCheck>(main, "DailyOption").click();
    QVERIFY(main.scheduler().DailyMode());
    QVERIFY(!windowControl<QLineEdit>(main, "StartDateText").isEnabled());
    QCOMPARE(windowControl<QLineEdit>(main, "StartDateText").palette().color(QPalette::Base),
             QColor(0xC0, 0xC0, 0xC0));
}

void tst_ScheduleControls::launchButtonHoverLooks_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("colourAfter");
    QTest::addColumn<int>("styleAfter");
    QTest::newRow("idle") << "   Start" << quint32(0x00FF00) << 0;
    QTest::newRow("armed") << " Stop" << quint32(255) << 0;
    QTest::newRow("stopping") << "Wait..." << quint32(0x00FF00) << 3;
}

// Under the pointer the launch button is light yellow and highlighted; leaving it gives the look of its
// state back.
void tst_ScheduleControls::launchButtonHoverLooks() {
    QFETCH(QString, caption);
    QFETCH(quint32, colourAfter);
    QFETCH(int, styleAfter);
    RunRig rig;
    SSCommand& button = windowControl<SSCommand>(*rig.main, "cmsLaunchAutoRoute");
    button.setCaption(caption);
    emit button.MouseOver();
    QCOMPARE(button.ForeColor(), 0x80FFFFu);
    QCOMPARE(button.TextStyle(), 3);
    emit button.MouseOut();
    QCOMPARE(button.ForeColor(), colourAfter);
    QCOMPARE(button.TextStyle(), styleAfter);
}

void tst_ScheduleControls::panelClock() {
    RunRig rig(on(2027, 1, 5, 9, 5, 7));
    frmMain& main = *rig.main;
    int ticks = 0;
    QObject::connect(&windowControl<Timer>(main, "SchTimer"), &Timer::Tick, [&] { ++ticks; });
    windowControl<Timer>(main, "SchTimer").setEnabled(true);
    rig.clock.advance(20);
    QCOMPARE(windowControl<QLabel>(main, "lblCurrentDate").text(), QStringLiteral("1/5/2027"));
    QCOMPARE(windowControl<QLabel>(main, "lblCurrentTime").text(), QStringLiteral("09:05:07"));
    // One tick a second, just after the second turns, for text that changes once a second.
    rig.clock.advance(3000);
    QCOMPARE(windowControl<QLabel>(main, "lblCurrentTime").text(), QStringLiteral("09:05:10"));
    QCOMPARE(ticks, 4);
}

// As the scheduler stops the trains: the gauge's needle and timers come to rest (the rules are the
// dashboard's) and the launch button shows its start look.
void tst_ScheduleControls::stopTrainControlsRestsGaugeAndLaunchButton() {
    RunRig rig;
    frmMain& main = *rig.main;
    QImage startPicture(16, 16, QImage::Format_RGB32);
    startPicture.fill(Qt::green);
    windowControl<FXImage>(main, "PicStart").setPicture(startPicture);
    windowControl<SSCommand>(main, "cmsLaunchAutoRoute").setCaption(QStringLiteral(" Stop"));
    main.RouteRunning = true;
    windowControl<Timer>(main, "OdometerTimer").setEnabled(true);
    windowControl<Timer>(main, "SpeedUpTimer").setEnabled(true);
    Globals::CurrentSpeed = 9;
    windowControl<AGauge>(main, "SpeedMeter").setValue(150);
    MainWindowProbe::dashboard(main).TargetSpeed = 288;

    MainWindowProbe::scheduleControls(main).stopTrainControls();

    QVERIFY(!windowControl<Timer>(main, "OdometerTimer").isEnabled());
    QVERIFY(!windowControl<Timer>(main, "SpeedUpTimer").isEnabled());
    QCOMPARE(windowControl<AGauge>(main, "SpeedMeter").Value(), 0.0);
    QCOMPARE(main.dashboard().TargetSpeed, std::int16_t(0));
    QCOMPARE(windowControl<SSCommand>(main, "cmsLaunchAutoRoute").Caption(), QStringLiteral(" Start"));
    QCOMPARE(windowControl<SSCommand>(main, "cmsLaunchAutoRoute").Picture(), startPicture);
}

QTEST_MAIN(tst_ScheduleControls)
#include "tst_ScheduleControls.moc"
