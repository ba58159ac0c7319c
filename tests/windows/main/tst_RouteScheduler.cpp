/*
 * Drives the schedule panel of the main window on a rig with a virtual clock and a recorder of the
 * bytes sent to the line. A test writes the start, stop and date boxes, clicks the launch or
 * resume button and moves the clock forward, so a schedule of two days runs without waiting. It
 * then reads the outcome from the recorded bytes and their ticks, the message boxes shown, and the
 * window's flags, timers and captions. Refused launches, daily and one-time schedules, stopping
 * and resuming come first. The checks of the date and time boxes, the button's hover look and the
 * panel clock follow.
 */
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "AnimatedPanel.h"
#include "FXImage.h"
#include "RouteScheduler.h"
#include "RunRig.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSPanel.h"
#include "ScheduleText.h"

using namespace RunRigLines;

namespace {
// Seconds default to zero, so an expected moment can be written to the minute, as the schedule
// boxes hold it.
QDateTime on(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Setting the text sends no key presses and moves no focus, so a form such as 9:30 stays in the
// box as written until the launch click.
void setTimes(frmMain& main, const QString& start, const QString& stop) {
    main.StartTimeText->setText(start);
    main.StopTimeText->setText(stop);
}

// One-time and daily schedules have a start and a stop timer each. A schedule counts as disarmed
// only when all four are off, whichever mode armed it.
bool anyScheduleTimer(const frmMain& main) {
    return main.OneTimeStartTimer->isEnabled() || main.OneTimeStopTimer->isEnabled() ||
           main.DailyStartLaunchTimer->isEnabled() || main.DailyStopLaunchTimer->isEnabled();
}
}  // namespace

// Qt Test runs the private slots in the order declared and pairs a slot with the one of the same
// name ending in _data, running it once per row. Each test body builds its own RunRig, so window,
// clock and recorded line start anew for every row.
class tst_RouteScheduler : public QObject {
    Q_OBJECT

private slots:
    void startIsRefused_data();
    void startIsRefused();
    void dailyScheduleOverTwoDays();
    void dailyLaunchedAfterTheStopTime();
    void oneTimeSchedule_data();
    void oneTimeSchedule();
    void stopClickDisarms();
    void resumedScheduleContinuesAtTheStoppedStep();
    void dateBoxCheck_data();
    void dateBoxCheck();
    void timeBoxCheck_data();
    void timeBoxCheck();
    void timeBoxTyping_data();
    void timeBoxTyping();
    void dailyOptionSwitchesTheDateBox();
    void launchButtonHoverLooks_data();
    void launchButtonHoverLooks();
    void panelClock();
};

void tst_RouteScheduler::startIsRefused_data() {
    QTest::addColumn<bool>("power");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("prompt");
    QTest::addColumn<QString>("title");
    const QString order = QStringLiteral(
        "Route Stop Time is smaller or Equal to Route Start Time! "
        "Please setup the Start/Stop Time correctly");
    const QString reminder = QStringLiteral("Velquin Solvanti - Friendly Reminder");
    // The times of this row are in order, so the missing power is the one reason for refusal and
    // its prompt must be the only one.
    QTest::newRow("power off") << false << "12:00"
                               << "13:00"
                               << "Power is OFF! Please Turn Power ON!"
                               << "Velquin Intelligence - Information";
    // Start and stop are taken within one day: 01:00 counts as earlier than 23:00, not as the next
    // morning, so a window across midnight is refused.
    QTest::newRow("over midnight") << true << "23:00"
                                   << "01:00" << order << reminder;
    QTest::newRow("equal times") << true << "12:00"
                                 << "12:00" << order << reminder;
    // Shows that times are compared, not text. As strings "09:30" sorts before "9:30", so a text
    // comparison would find the stop later than the start and let the launch through.
    QTest::newRow("equal in two forms") << true << "09:30"
                                        << "9:30" << order << reminder;
}

void tst_RouteScheduler::startIsRefused() {
    QFETCH(bool, power);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    RunRig rig;
    frmMain& main = *rig.main;
    if (power) rig.powerOn();
    setTimes(main, start, stop);
    // The click is handled before it returns, so the prompts can be read at once. Comparing the
    // whole list also proves that just one box was shown.
    main.cmsLaunchAutoRoute->click();
    QCOMPARE(rig.boxes.prompts(), QStringList{prompt});
    QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Critical));
    QCOMPARE(rig.boxes.last().title, title);
    QVERIFY(!anyScheduleTimer(main));
    QVERIFY(!main.AutoRouteActive);
    // A launch locks the step list and the daily option, as stopClickDisarms shows. After a
    // refusal both must still be usable so the user can correct the entry.
    QVERIFY(main.StepList->isEnabled());
    QVERIFY(main.DailyOption->isEnabled());
    // Two minutes take the rig's clock from 11:59 to 12:01, past the 12:00 start of the power off
    // and equal times rows. A timer left armed there would put bytes on the line.
    rig.clock.advance(120000);
    QVERIFY(rig.line->bytes().isEmpty());
}

// Start, stop and the next day's start of a daily schedule, over the turn of
// the year. With the power control on, the power goes on with each start (its
// byte a second later, the run a second after that) and off five seconds after
// each stop.
void tst_RouteScheduler::dailyScheduleOverTwoDays() {
    const QDateTime launched = on(2026, 12, 31, 11, 59);
    RunRig rig(launched);
    frmMain& main = *rig.main;
    // Adds the power bytes 96 (on) and 97 (off) to the schedule. dailyLaunchedAfterTheStopTime
    // leaves this unset and expects neither byte.
    Globals::SchedulePowerControl = true;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    setTimes(main, "12:00", "12:02");
    const QDate firstDay = launched.date();
    const QDate nextDay = firstDay.addDays(1);

    // Booked before the launch, because the single advance below runs through both days without
    // returning here. From 11:59 on December 31 to 12:01 on January 1 is 24 hours and 2 minutes,
    // or 86,520,000 ms.
    QStringList seen;
    rig.at(rig.clock.now().msecsTo(on(nextDay.year(), nextDay.month(), nextDay.day(), 12, 1)), [&] {
        // The second day's run is under way: stop the schedule by hand.
        seen << main.LaunchDate << main.cmdExecute->Caption();
        // A failed QVERIFY returns from the lambda only, not from the test. The schedule would
        // then stay armed, and the checks at the end would report that as well.
        QVERIFY(main.RouteRunning);
        main.cmsLaunchAutoRoute->click();
    });
    main.cmsLaunchAutoRoute->click();
    QVERIFY(main.AutoRouteActive);
    QCOMPARE(main.cmsLaunchAutoRoute->Caption(), QStringLiteral(" Stop"));
    QVERIFY(main.DailyStartLaunchTimer->isEnabled());
    // Goes on for one minute after the stop by hand, so that a power byte sent late because of it
    // would still be recorded.
    rig.clock.advance(rig.clock.now().msecsTo(on(nextDay.year(), nextDay.month(), nextDay.day(), 12, 2)));

    // The launch date has moved on to the second day by itself and is written without leading
    // zeros. Checking the list here also proves that the callback ran.
    QCOMPARE(seen, (QStringList{QStringLiteral("1/1/2027"), QStringLiteral("  Stop Route")}));
    const QDateTime startOne(firstDay, QTime(12, 0)), stopOne(firstDay, QTime(12, 2));
    const QDateTime startTwo(nextDay, QTime(12, 0));
    // Turns a recorded tick into a time of day by counting back from the present. A byte sent
    // 60,000 ms before the current tick gets the current time less one minute.
    auto when = [&](const PacerRecorder::Sent& sent) {
        return rig.clock.now().addMSecs(sent.tick - rig.tick());
    };
    QList<QDateTime> power;
    QList<int> powerBytes;
    QList<QDateTime> commands;
    for (const PacerRecorder::Sent& sent : rig.line->sent()) {
        // Power bytes are kept apart from the route's own bytes because the two follow different
        // time limits below. The split is by value alone, so the route used here must not send a
        // 96 or 97 itself.
        if (sent.value == 96 || sent.value == 97) {
            power << when(sent);
            powerBytes << sent.value;
        } else {
            commands << when(sent);
        }
    }
    // Only the bytes around the starts and stops, so a failure message stays
    // readable.
    QString trace;
    for (const PacerRecorder::Sent& sent : rig.line->sent()) {
        // Looks at the time of day without the date, so the starts and stops of both days pass the
        // filter.
        const QTime at = when(sent).time();
        if (at < QTime(12, 0, 5) || (at > QTime(12, 1, 59) && at < QTime(12, 2, 10)))
            trace += QStringLiteral("%1@%2 ").arg(sent.value).arg(when(sent).toString("MM-dd HH:mm:ss.zzz"));
    }
    // Has to come before commands.first() below, which needs a list that is not empty.
    QVERIFY2(!commands.isEmpty(), qPrintable(trace));
    // Commands run only inside the two windows, the first one after the start
    // (and the power byte).
    for (const QDateTime& at : commands) {
        // The first window is left open for eight seconds after the stop, to 12:02:08, for what is
        // still on its way when the stop is noticed.
        const bool inFirst = at > startOne && at <= stopOne.addSecs(8);
        // The second run is stopped by hand at 12:01, 60 seconds after its start, which leaves two
        // seconds for bytes already under way.
        const bool inSecond = at > startTwo && at <= startTwo.addSecs(62);
        QVERIFY2(inFirst || inSecond, qPrintable(trace));
    }
    // Three seconds are the least possible: one until the power byte and two more of waiting
    // before the run begins.
    QVERIFY2(commands.first() >= startOne.addSecs(3), qPrintable(trace));
    // The loop above would also pass if every command came from the first day, so the second day's
    // run is asked for separately.
    QVERIFY2(
        std::any_of(commands.begin(), commands.end(), [&](const QDateTime& at) { return at > startTwo; }),
        qPrintable(trace));
    // On, off, on: the stop by hand on the second day sends no 97. This check must precede the
    // indexing of power below, since it guarantees the three entries.
    QCOMPARE(powerBytes, (QList<int>{96, 97, 96}));
    // The start tick comes within a second of the start time; the byte follows it
    // by the one-second sequence and the run's first command comes after the
    // two-second wait and the step's own pause.
    QVERIFY2(power[0] >= startOne.addSecs(1) && power[0] < startOne.addSecs(2), qPrintable(trace));
    // The stop at 12:02:00 is noticed up to a second late, then come the five-second wait and the
    // one-second sequence. The byte therefore falls from 12:02:06 up to, but not including,
    // 12:02:08.
    QVERIFY2(power[1] >= stopOne.addSecs(6) && power[1] < stopOne.addSecs(8), qPrintable(trace));
    QVERIFY2(power[2] >= startTwo.addSecs(1) && power[2] < startTwo.addSecs(2), qPrintable(trace));
    // Takes the first command after each power-on. The search relies on the commands being in
    // sending order, which the loop over sent() keeps.
    for (const QDateTime& powered : {power[0], power[2]}) {
        const auto next =
            std::find_if(commands.begin(), commands.end(), [&](const QDateTime& at) { return at > powered; });
        QVERIFY2(next != commands.end() && powered.msecsTo(*next) >= 2000, qPrintable(trace));
    }
    QVERIFY(!main.AutoRouteActive);
    QVERIFY(!anyScheduleTimer(main));
    QVERIFY(rig.boxes.shown().isEmpty());
}

// Launched after the day's stop time: the run starts at the next tick, is
// stopped at the tick after, and the schedule then waits for tomorrow.
void tst_RouteScheduler::dailyLaunchedAfterTheStopTime() {
    RunRig rig(on(2026, 12, 17, 14, 0));
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    setTimes(main, "12:00", "13:00");
    main.cmsLaunchAutoRoute->click();
    // Twenty seconds cover both ticks, the one that starts the run and the one that stops it, and
    // the change to waiting for the next day.
    rig.clock.advance(20000);
    QVERIFY(main.DailyStartLaunchTimer->isEnabled());
    // Only one timer of the daily pair is left on: while the schedule waits for a start, the stop
    // timer is off.
    QVERIFY(!main.DailyStopLaunchTimer->isEnabled());
    QVERIFY(!main.RouteRunning);
    QCOMPARE(main.LaunchDate, QStringLiteral("12/18/2026"));
    QVERIFY(main.AutoRouteActive);
    QVERIFY(main.InfoPanel->Caption().startsWith(
        QStringLiteral("Waiting to Start Route on: 12/18/2026 at: 12:00")));
    // Without the power control the schedule leaves the power as it is.
    QVERIFY(main.PowerIsOn);
    QVERIFY(!rig.line->bytes().contains(96));
    QVERIFY(!rig.line->bytes().contains(97));
}

void tst_RouteScheduler::oneTimeSchedule_data() {
    QTest::addColumn<QString>("date");
    // The tomorrow row adds a full day to the minute left until 12:00: 60,000 + 86,400,000 =
    // 86,460,000 ms.
    QTest::addColumn<qint64>("startsAfter");  // ms after 11:59:00, -1 for at once
    QTest::newRow("today") << "12/17/2026" << qint64(60000);
    QTest::newRow("tomorrow") << "12/18/2026" << qint64(60000 + 24 * 3600 * 1000);
    // A start date long past is not refused at launch; the run begins at once. The date box check
    // does refuse the same text, but setting the box from code does not run it.
    QTest::newRow("an earlier year") << "1/1/03" << qint64(-1);
}

// From the start moment to the stop moment, once; the power is not touched.
void tst_RouteScheduler::oneTimeSchedule() {
    QFETCH(QString, date);
    QFETCH(qint64, startsAfter);
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    main.DailyOption->setValue(0);
    QVERIFY(!main.DailyMode);
    main.StartDateText->setText(date);
    setTimes(main, "12:00", "12:01");
    const qint64 launched = rig.tick();
    main.cmsLaunchAutoRoute->click();
    QVERIFY(main.OneTimeStartTimer->isEnabled());
    // For the dated rows this ends at 12:03, two minutes after the stop time, so bytes sent after
    // the stop would be seen. Five seconds are enough for the past date, whose schedule also has
    // to finish within them.
    rig.clock.advance(startsAfter < 0 ? 5000 : startsAfter + 3 * 60000);
    QVERIFY(!rig.line->bytes().isEmpty());
    const qint64 first = rig.line->sent().first().tick - launched;
    if (startsAfter < 0) {
        QVERIFY2(first < 3000, qPrintable(rig.line->trace(launched)));
        QVERIFY(!rig.line->bytes().contains(96));
    } else {
        // The first byte must come after 12:00:00 and within three seconds of it, which leaves
        // room for the start tick and the pause before the first step.
        QVERIFY2(first > startsAfter && first < startsAfter + 3000, qPrintable(rig.line->trace(launched)));
        // The stop is 60,000 ms after the start, so the last byte has three seconds of grace. In
        // the today row that is 123,000 ms after the launch.
        QVERIFY2(rig.line->sent().last().tick - launched < startsAfter + 63000,
                 qPrintable(rig.line->trace(launched)));
    }
    QVERIFY(!rig.line->bytes().contains(97));
    QVERIFY(!main.AutoRouteActive);
    QVERIFY(!anyScheduleTimer(main));
    QVERIFY(main.PowerIsOn);
}

void tst_RouteScheduler::stopClickDisarms() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    main.CurrentAutoFile->setText(QStringLiteral("Test route.txt"));
    setTimes(main, "12:00", "12:02");
    main.cmsLaunchAutoRoute->click();
    QVERIFY(!main.StepList->isEnabled());
    QVERIFY(!main.DailyOption->isEnabled());
    // The clock then stands at 11:59:10, so the schedule is stopped while it still waits and no
    // run has begun.
    rig.clock.advance(10000);
    main.cmsLaunchAutoRoute->click();
    QVERIFY(!anyScheduleTimer(main));
    QVERIFY(!main.AutoRouteActive);
    QVERIFY(!main.AutoRouteResume);
    // The time in this caption is the one from the stop box, not the moment of the click.
    QCOMPARE(main.InfoPanel->Caption(), QStringLiteral("Stopping Route: Test route.txt At Time: 12:02"));
    QCOMPARE(main.cmsLaunchAutoRoute->Caption(), QStringLiteral(" Start"));
    QVERIFY(main.cmsLaunchAutoRoute->isEnabled());
    // Stopping an armed schedule offers the resume button, highlighted with text style 3, even
    // though no step has run.
    QVERIFY(main.cmdResumeAutoRoute->isEnabled());
    QCOMPARE(main.cmdResumeAutoRoute->TextStyle(), 3);
    QVERIFY(main.StepList->isEnabled());
    QVERIFY(main.DailyOption->isEnabled());
    QVERIFY(main.StartTimeText->isEnabled());
    QVERIFY(!main.AniPanel2->Animated());
    // Runs to 12:04:10, past both the start and the stop time, to show that neither has any effect
    // after the stop.
    rig.clock.advance(5 * 60000);
    QVERIFY(rig.line->bytes().isEmpty());
}

// Resume in the schedule panel arms the schedule again; its start continues at
// the stopped step.
void tst_RouteScheduler::resumedScheduleContinuesAtTheStoppedStep() {
    RunRig rig;
    frmMain& main = *rig.main;
    rig.powerOn();
    rig.setRoute({turnoutCurve5, turnoutStraight6});
    Globals::LoopMode = false;
    // Steps count from zero, so 1 is the second step of the route, turnout 6.
    main.CurrentStep = 1;
    setTimes(main, "12:00", "12:01");
    // No schedule was stopped in this test, and it is such a stop that enables the button. A
    // disabled button would ignore the click.
    main.cmdResumeAutoRoute->setEnabled(true);
    main.cmdResumeAutoRoute->click();
    // Ends at 12:00:05, long enough after the start for the tick, the step's pause and the three
    // bytes of one turnout command.
    rig.clock.advance(61000 + 4000);
    const QList<int> bytes = rig.line->bytes();
    QVERIFY2(bytes.size() >= 3, qPrintable(rig.line->trace()));
    // The middle byte is the turnout number. Starting again from step 0 would show 5 there instead
    // of 6.
    QCOMPARE(bytes.mid(0, 3), (QList<int>{33, 6, 32}));
}

void tst_RouteScheduler::dateBoxCheck_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("prompt");  // empty: accepted
    const QString invalid = QStringLiteral("Please enter a valid Start Date. Example: 1/1/03");
    const QString past = QStringLiteral(
        "Start Date Cannot be set for a date "
        "that has already PAST! Example: 1/1/02");
    QTest::newRow("today") << "12/17/2026"
                           << "";
    // A year of two digits is read as 2027. Taken as 1927 it would be refused as past.
    QTest::newRow("next year, short") << "1/5/27"
                                      << "";
    QTest::newRow("yesterday") << "12/16/2026" << past;
    QTest::newRow("an earlier year") << "1/1/03" << past;
    // A day the month does not have is invalid; it does not roll over into March.
    QTest::newRow("not a day") << "2/30/2027" << invalid;
    QTest::newRow("words") << "tomorrow" << invalid;
    QTest::newRow("empty") << "" << invalid;
}

void tst_RouteScheduler::dateBoxCheck() {
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    RunRig rig;
    frmMain& main = *rig.main;
    main.StartDateText->setText(text);
    bool cancel = false;
    main.scheduler().StartDateText_Validate(cancel);
    QCOMPARE(cancel, !prompt.isEmpty());
    QCOMPARE(rig.boxes.prompts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
    if (!prompt.isEmpty()) {
        QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Critical));
        QCOMPARE(rig.boxes.last().title, QStringLiteral("Velquin Solvanti - Friendly Reminder"));
    }
    // An accepted date stays as typed, so 1/5/27 is not rewritten. A refused one is replaced by
    // the rig's current date, unlike a refused time, which stays in its box.
    QCOMPARE(main.StartDateText->text(), prompt.isEmpty() ? text : QStringLiteral("12/17/2026"));
}

void tst_RouteScheduler::timeBoxCheck_data() {
    QTest::addColumn<bool>("stopBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");  // empty: refused, the text stays
    QTest::newRow("start 9:30") << false << "9:30"
                                << "09:30";
    // A single minute digit is the minute itself: 9:5 becomes 09:05, not 09:50.
    QTest::newRow("start 9:5") << false << "9:5"
                               << "09:05";
    QTest::newRow("start as stored") << false << "20:00"
                                     << "20:00";
    QTest::newRow("stop 0:00") << true << "0:00"
                               << "00:00";
    QTest::newRow("start 25:00") << false << "25:00"
                                 << "";
    QTest::newRow("stop doubled colon") << true << "09::5"
                                        << "";
    // The check wants a colon. Digits alone pass only when typed, because the box adds the colon
    // as the keys arrive; see timeBoxTyping.
    QTest::newRow("stop digits") << true << "0915"
                                 << "";
}

void tst_RouteScheduler::timeBoxCheck() {
    QFETCH(bool, stopBox);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    RunRig rig;
    frmMain& main = *rig.main;
    QLineEdit* box = stopBox ? main.StopTimeText : main.StartTimeText;
    box->setText(text);
    bool cancel = false;
    if (stopBox)
        main.scheduler().StopTimeText_Validate(cancel);
    else
        main.scheduler().StartTimeText_Validate(cancel);
    // Setting cancel is how the check reports a refusal to its caller. The text is left alone in
    // that case so the user can correct it.
    QCOMPARE(cancel, shown.isEmpty());
    QCOMPARE(box->text(), shown.isEmpty() ? text : shown);
    if (shown.isEmpty()) {
        QCOMPARE(rig.boxes.prompts(),
                 QStringList{stopBox ? QStringLiteral("Please enter a valid Stop Time. Example: 20:00")
                                     : QStringLiteral("Please enter a valid Start Time. Example: 20:00")});
        QCOMPARE(rig.boxes.last().title, QStringLiteral("Velquin Solvanti - Friendly Reminder"));
    } else {
        QVERIFY(rig.boxes.shown().isEmpty());
    }
}

void tst_RouteScheduler::timeBoxTyping_data() {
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
    // In this row and the two others with a single hour digit, shown and checked differ. Only
    // these can tell whether the check ran; in the rest both texts are the same.
    QTest::newRow("9:30") << ""
                          << "9:30"
                          << "9:30"
                          << "09:30";
    QTest::newRow("colon not doubled") << ""
                                       << "12::30"
                                       << "12:30"
                                       << "12:30";
    // A box that already holds a full time starts over with the first key, so 0745 typed after
    // 12:00 gives 07:45.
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
void tst_RouteScheduler::timeBoxTyping() {
    QFETCH(QString, start);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, checked);
    RunRig rig;
    frmMain& main = *rig.main;
    QLineEdit& box = *main.StartTimeText;
    box.setText(start);
    // Puts the cursor at the end with nothing selected, so an old time is replaced by the box's
    // own key handling and not by typing over a selection.
    box.end(false);
    QTest::keyClicks(&box, typed);
    QCOMPARE(box.text(), shown);
    // Another window taking the focus (the check's own message box, say) is no
    // reason to check.
    QFocusEvent toAnotherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // sendEvent delivers the event before it returns, so the text can be compared right away and
    // the event may live on the stack.
    QApplication::sendEvent(&box, &toAnotherWindow);
    QCOMPARE(box.text(), shown);
    QFocusEvent tabbedAway(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&box, &tabbedAway);
    QCOMPARE(box.text(), checked);
    QVERIFY(rig.boxes.shown().isEmpty());
}

void tst_RouteScheduler::dailyOptionSwitchesTheDateBox() {
    RunRig rig;
    frmMain& main = *rig.main;
    QVERIFY(main.DailyMode);
    QVERIFY(!main.StartDateText->isEnabled());
    // The daily option starts out on, so the first click turns it off and opens the date box; the
    // second locks it again and greys its background.
    main.DailyOption->click();
    QVERIFY(!main.DailyMode);
    QVERIFY(main.StartDateText->isEnabled());
    main.DailyOption->click();
    QVERIFY(main.DailyMode);
    QVERIFY(!main.StartDateText->isEnabled());
    QCOMPARE(main.StartDateText->palette().color(QPalette::Base), QColor(0xC0, 0xC0, 0xC0));
}

void tst_RouteScheduler::launchButtonHoverLooks_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<quint32>("colourAfter");
    QTest::addColumn<int>("styleAfter");
    QTest::newRow("idle") << "   Start" << quint32(0x00FF00) << 0;
    // Colours hold red in the lowest byte, which is why 0x80FFFF is light yellow and 255 is plain
    // red.
    QTest::newRow("armed") << " Stop" << quint32(255) << 0;
    QTest::newRow("stopping") << "Wait..." << quint32(0x00FF00) << 3;
}

// Under the pointer the launch button is light yellow and highlighted; leaving it gives the look of its
// state back.
void tst_RouteScheduler::launchButtonHoverLooks() {
    QFETCH(QString, caption);
    QFETCH(quint32, colourAfter);
    QFETCH(int, styleAfter);
    RunRig rig;
    SSCommand& button = *rig.main->cmsLaunchAutoRoute;
    // No schedule is armed here. The caption alone decides which look comes back, so changing a
    // caption's wording can change the button's colour as well.
    button.setCaption(caption);
    emit button.MouseOver();
    QCOMPARE(button.ForeColor(), 0x80FFFFu);
    QCOMPARE(button.TextStyle(), 3);
    emit button.MouseOut();
    QCOMPARE(button.ForeColor(), colourAfter);
    QCOMPARE(button.TextStyle(), styleAfter);
}

void tst_RouteScheduler::panelClock() {
    RunRig rig(on(2027, 1, 5, 9, 5, 7));
    frmMain& main = *rig.main;
    // The timer is switched on by hand and fires within the 20 ms that follow, so the labels still
    // show second 07.
    main.SchTimer->setEnabled(true);
    rig.clock.advance(20);
    // The date has no leading zeros, while the time has two digits in each part.
    QCOMPARE(main.lblCurrentDate->text(), QStringLiteral("1/5/2027"));
    QCOMPARE(main.lblCurrentTime->text(), QStringLiteral("09:05:07"));
}

// The test works on real widgets, so the main function made here has to create a QApplication. The
// moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_RouteScheduler)
#include "tst_RouteScheduler.moc"
