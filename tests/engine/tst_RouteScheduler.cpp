#include <QtTest>
#include <list>

#include "EngineRig.h"
#include "PowerDisplay.h"
#include "PowerSequence.h"
#include "RouteScheduler.h"
#include "ScheduleDisplay.h"
#include "ScheduleText.h"

namespace {
const QString turnoutCurve5 = QStringLiteral("Turnout #;5;Position-;Curve");
const QString turnoutStraight6 = QStringLiteral("Turnout #;6;Position-;Straight");

QDateTime on(int year, int month, int day, int hour, int minute, int second = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// The scheduling panel's boxes as the user left them, and what the scheduler last showed on it.
struct RecordingScheduleDisplay : ScheduleDisplay {
    QString startDate, startTime = QStringLiteral("12:00"), stopTime = QStringLiteral("13:00");
    QString routeFile = QStringLiteral("Current Auto File");
    // The launch button: "start" at rest, "stop" while a schedule is armed or runs.
    QString launch = QStringLiteral("start");
    bool lampLit = false;
    bool resumeOffered = false;
    bool resumeLampLit = false;
    bool executeStopsSchedule = false;
    bool daily = true;

    QString startDateText() const override { return startDate; }
    QString startTimeText() const override { return startTime; }
    QString stopTimeText() const override { return stopTime; }
    QString routeFileText() const override { return routeFile; }
    void setStartDateText(const QString& text) override { startDate = text; }
    void setStartTimeText(const QString& text) override { startTime = text; }
    void setStopTimeText(const QString& text) override { stopTime = text; }
    void showArmed() override {
        launch = QStringLiteral("stop");
        lampLit = true;
        resumeOffered = false;
        resumeLampLit = false;
    }
    void showArmedToResume() override {
        showArmed();
        resumeLampLit = true;
    }
    void showScheduledRun() override {
        launch = QStringLiteral("stop");
        lampLit = true;
    }
    void showDisarmed() override { lampLit = false; }
    void offerResume() override {
        resumeOffered = true;
        resumeLampLit = false;
    }
    void showExecuteForScheduledRun(bool running) override { executeStopsSchedule = running; }
    void stopTrainControls() override { launch = QStringLiteral("start"); }
    void showDailyMode(bool on) override { daily = on; }
};

struct SilentPowerDisplay : PowerDisplay {
    void showPowerSwitching(bool) override {}
    void enablePowerButton() override {}
    void setPowerLamp(int, bool) override {}
    void showExecuteAtRest() override {}
};

// The scheduler with the runner and the power sequence, as the main window has them when it has loaded:
// power off, no run, daily mode, a one-time start date of today.
struct ScheduleRig : EngineRig {
    RecordingScheduleDisplay panel;
    SilentPowerDisplay powerDisplay;
    Timer onTimer{nullptr, 100}, offTimer{nullptr, 100};
    Timer oneTimeStart{nullptr, 1000}, oneTimeStop{nullptr, 1000};
    Timer dailyStart{nullptr, 1000}, dailyStop{nullptr, 1000};
    PowerSequence power{state, powerDisplay, runner, onTimer, offTimer};
    RouteScheduler scheduler{state,    steps,  display, panel,
                             commands, runner, power,   {oneTimeStart, oneTimeStop, dailyStart, dailyStop}};
    std::list<OneShot> moments;

    explicit ScheduleRig(const QDateTime& startTime = on(2026, 12, 17, 11, 59)) : EngineRig(startTime) {
        Globals::RunMode = QStringLiteral("Interactive");
        state.PowerIsOn = false;
        state.RouteRunning = false;
        state.CurrentRouteFile = folder.file(QStringLiteral("Test route.txt"));
        panel.startDate = ScheduleText::ShortDate(startTime.date());
    }

    // Switches the track power on and lets its sequence and byte pass, then forgets that byte.
    void powerOn() {
        power.SystemPowerOn();
        clock.advance(1000);
        line.clear();
    }
    void setRoute(const QStringList& lines) {
        steps.clear();
        for (const QString& text : lines) steps.append(text, 2, 10);
    }
    void setTimes(const QString& startTime, const QString& stopTime) {
        panel.startTime = startTime;
        panel.stopTime = stopTime;
    }
    bool anyScheduleTimer() const {
        return oneTimeStart.isEnabled() || oneTimeStop.isEnabled() || dailyStart.isEnabled() ||
               dailyStop.isEnabled();
    }
    // Runs action once when the virtual clock reaches now + ms (inside whatever is waiting then).
    void at(qint64 ms, std::function<void()> action) { moments.emplace_back(int(ms), std::move(action)); }
    qint64 tick() const { return clock.tickCount(); }
};
}  // namespace

// The scheduler without a window: the schedules' byte traces on the virtual clock, what the panel and the
// status texts show, and the checks of the panel's boxes.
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
    void aScheduledRunEndedByAnErrorGivesExecuteBack();
    void resumedScheduleContinuesAtTheStoppedStep();
    void dateBoxCheck_data();
    void dateBoxCheck();
    void timeBoxCheck_data();
    void timeBoxCheck();
    void dailyOptionSwitchesTheMode();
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
    QTest::newRow("power off") << false << "12:00"
                               << "13:00"
                               << "Power is OFF! Please Turn Power ON!"
                               << "Velquin Intelligence - Information";
    QTest::newRow("over midnight") << true << "23:00"
                                   << "01:00" << order << reminder;
    QTest::newRow("equal times") << true << "12:00"
                                 << "12:00" << order << reminder;
    QTest::newRow("equal in two forms") << true << "09:30"
                                        << "9:30" << order << reminder;
}

void tst_RouteScheduler::startIsRefused() {
    QFETCH(bool, power);
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, prompt);
    QFETCH(QString, title);
    ScheduleRig rig;
    if (power) rig.powerOn();
    rig.setTimes(start, stop);
    rig.scheduler.cmsLaunchAutoRoute_Click();
    QCOMPARE(rig.boxes.prompts(), QStringList{prompt});
    QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Critical));
    QCOMPARE(rig.boxes.last().title, title);
    QVERIFY(!rig.anyScheduleTimer());
    QVERIFY(!rig.scheduler.AutoRouteActive());
    // The step list and the daily check box stay open.
    QVERIFY(!rig.display.locked);
    rig.clock.advance(120000);
    QVERIFY(rig.line.bytes().isEmpty());
}

// Start, stop and the next day's start of a daily schedule, over the turn of the year. With the power
// control on, the power goes on with each start (its byte a second later, the run a second after that) and
// off five seconds after each stop.
void tst_RouteScheduler::dailyScheduleOverTwoDays() {
    const QDateTime launched = on(2026, 12, 31, 11, 59);
    ScheduleRig rig(launched);
    Globals::SchedulePowerControl = true;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    rig.setTimes("12:00", "12:02");
    const QDate firstDay = launched.date();
    const QDate nextDay = firstDay.addDays(1);

    QStringList seen;
    rig.at(rig.clock.now().msecsTo(on(nextDay.year(), nextDay.month(), nextDay.day(), 12, 1)), [&] {
        // The second day's run is under way: stop the schedule by hand.
        seen << rig.scheduler.LaunchDate()
             << (rig.panel.executeStopsSchedule ? QStringLiteral("execute stops it")
                                                : QStringLiteral("idle"));
        QVERIFY(rig.state.RouteRunning);
        rig.scheduler.cmsLaunchAutoRoute_Click();
    });
    rig.scheduler.cmsLaunchAutoRoute_Click();
    QVERIFY(rig.scheduler.AutoRouteActive());
    QCOMPARE(rig.panel.launch, QStringLiteral("stop"));
    QVERIFY(rig.dailyStart.isEnabled());
    rig.clock.advance(rig.clock.now().msecsTo(on(nextDay.year(), nextDay.month(), nextDay.day(), 12, 2)));

    QCOMPARE(seen, (QStringList{QStringLiteral("1/1/2027"), QStringLiteral("execute stops it")}));
    const QDateTime startOne(firstDay, QTime(12, 0)), stopOne(firstDay, QTime(12, 2));
    const QDateTime startTwo(nextDay, QTime(12, 0));
    auto when = [&](const PacerRecorder::Sent& sent) {
        return rig.clock.now().addMSecs(sent.tick - rig.tick());
    };
    QList<QDateTime> power;
    QList<int> powerBytes;
    QList<QDateTime> commands;
    for (const PacerRecorder::Sent& sent : rig.line.sent()) {
        if (sent.value == 96 || sent.value == 97) {
            power << when(sent);
            powerBytes << sent.value;
        } else {
            commands << when(sent);
        }
    }
    // Only the bytes around the starts and stops, so a failure message stays readable.
    QString trace;
    for (const PacerRecorder::Sent& sent : rig.line.sent()) {
        const QTime at = when(sent).time();
        if (at < QTime(12, 0, 5) || (at > QTime(12, 1, 59) && at < QTime(12, 2, 10)))
            trace += QStringLiteral("%1@%2 ").arg(sent.value).arg(when(sent).toString("MM-dd HH:mm:ss.zzz"));
    }
    QVERIFY2(!commands.isEmpty(), qPrintable(trace));
    // Commands run only inside the two windows, the first one after the start (and the power byte).
    for (const QDateTime& at : commands) {
        const bool inFirst = at > startOne && at <= stopOne.addSecs(8);
        const bool inSecond = at > startTwo && at <= startTwo.addSecs(62);
        QVERIFY2(inFirst || inSecond, qPrintable(trace));
    }
    QVERIFY2(commands.first() >= startOne.addSecs(3), qPrintable(trace));
    QVERIFY2(
        std::any_of(commands.begin(), commands.end(), [&](const QDateTime& at) { return at > startTwo; }),
        qPrintable(trace));
    QCOMPARE(powerBytes, (QList<int>{96, 97, 96}));
    // The start tick comes within a second of the start time; the byte follows it by the one-second
    // sequence and the run's first command comes after the two-second wait and the step's own pause.
    QVERIFY2(power[0] >= startOne.addSecs(1) && power[0] < startOne.addSecs(2), qPrintable(trace));
    QVERIFY2(power[1] >= stopOne.addSecs(6) && power[1] < stopOne.addSecs(8), qPrintable(trace));
    QVERIFY2(power[2] >= startTwo.addSecs(1) && power[2] < startTwo.addSecs(2), qPrintable(trace));
    for (const QDateTime& powered : {power[0], power[2]}) {
        const auto next =
            std::find_if(commands.begin(), commands.end(), [&](const QDateTime& at) { return at > powered; });
        QVERIFY2(next != commands.end() && powered.msecsTo(*next) >= 2000, qPrintable(trace));
    }
    QVERIFY(!rig.scheduler.AutoRouteActive());
    QVERIFY(!rig.anyScheduleTimer());
    QVERIFY(rig.boxes.shown().isEmpty());
}

// Launched after the day's stop time: the run starts at the next tick, is stopped at the tick after, and
// the schedule then waits for tomorrow.
void tst_RouteScheduler::dailyLaunchedAfterTheStopTime() {
    ScheduleRig rig(on(2026, 12, 17, 14, 0));
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    rig.setTimes("12:00", "13:00");
    rig.scheduler.cmsLaunchAutoRoute_Click();
    rig.clock.advance(20000);
    QVERIFY(rig.dailyStart.isEnabled());
    QVERIFY(!rig.dailyStop.isEnabled());
    QVERIFY(!rig.state.RouteRunning);
    QCOMPARE(rig.scheduler.LaunchDate(), QStringLiteral("12/18/2026"));
    QVERIFY(rig.scheduler.AutoRouteActive());
    QVERIFY(rig.display.info.startsWith(QStringLiteral("Waiting to Start Route on: 12/18/2026 at: 12:00")));
    // Without the power control the schedule leaves the power as it is.
    QVERIFY(rig.state.PowerIsOn);
    QVERIFY(!rig.line.bytes().contains(96));
    QVERIFY(!rig.line.bytes().contains(97));
}

void tst_RouteScheduler::oneTimeSchedule_data() {
    QTest::addColumn<QString>("date");
    QTest::addColumn<qint64>("startsAfter");  // ms after 11:59:00, -1 for at once
    QTest::newRow("today") << "12/17/2026" << qint64(60000);
    QTest::newRow("tomorrow") << "12/18/2026" << qint64(60000 + 24 * 3600 * 1000);
    QTest::newRow("an earlier year") << "1/1/03" << qint64(-1);
}

// From the start moment to the stop moment, once; the power is not touched.
void tst_RouteScheduler::oneTimeSchedule() {
    QFETCH(QString, date);
    QFETCH(qint64, startsAfter);
    ScheduleRig rig;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    rig.scheduler.DailyOption_Click(0);
    QVERIFY(!rig.scheduler.DailyMode());
    rig.panel.startDate = date;
    rig.setTimes("12:00", "12:01");
    const qint64 launched = rig.tick();
    rig.scheduler.cmsLaunchAutoRoute_Click();
    QVERIFY(rig.oneTimeStart.isEnabled());
    // While a one-time schedule waits, its times stay open to edits: the start timer reads them afresh.
    QCOMPARE(rig.display.calls.last(), QStringLiteral("lock editor"));
    QVERIFY(!rig.display.scheduleBoxesLocked);
    rig.clock.advance(startsAfter < 0 ? 5000 : startsAfter + 3 * 60000);
    QVERIFY(!rig.line.bytes().isEmpty());
    const qint64 first = rig.line.sent().first().tick - launched;
    if (startsAfter < 0) {
        QVERIFY2(first < 3000, qPrintable(rig.line.trace(launched)));
        QVERIFY(!rig.line.bytes().contains(96));
    } else {
        QVERIFY2(first > startsAfter && first < startsAfter + 3000, qPrintable(rig.line.trace(launched)));
        QVERIFY2(rig.line.sent().last().tick - launched < startsAfter + 63000,
                 qPrintable(rig.line.trace(launched)));
    }
    QVERIFY(!rig.line.bytes().contains(97));
    QVERIFY(!rig.scheduler.AutoRouteActive());
    QVERIFY(!rig.anyScheduleTimer());
    QVERIFY(rig.state.PowerIsOn);
}

void tst_RouteScheduler::stopClickDisarms() {
    ScheduleRig rig;
    rig.powerOn();
    rig.setRoute({turnoutCurve5});
    rig.panel.routeFile = QStringLiteral("Test route.txt");
    rig.setTimes("12:00", "12:02");
    rig.scheduler.cmsLaunchAutoRoute_Click();
    // The step list and the daily check box are locked.
    QVERIFY(rig.display.locked);
    rig.clock.advance(10000);
    rig.scheduler.cmsLaunchAutoRoute_Click();
    QVERIFY(!rig.anyScheduleTimer());
    QVERIFY(!rig.scheduler.AutoRouteActive());
    QVERIFY(!rig.scheduler.AutoRouteResume());
    QCOMPARE(rig.display.info, QStringLiteral("Stopping Route: Test route.txt At Time: 12:02"));
    QCOMPARE(rig.panel.launch, QStringLiteral("start"));
    // The launch button is enabled again once the trains have stopped.
    QVERIFY(rig.display.calls.lastIndexOf(QStringLiteral("trains stopped")) >
            rig.display.calls.lastIndexOf(QStringLiteral("trains stopping")));
    QVERIFY(rig.panel.resumeOffered);
    // The step list, the daily check box and the time boxes are open again.
    QCOMPARE(rig.display.calls.last(), QStringLiteral("unlock"));
    QVERIFY(!rig.display.locked);
    QVERIFY(!rig.panel.lampLit);
    rig.clock.advance(5 * 60000);
    QVERIFY(rig.line.bytes().isEmpty());
}

// A step no one can read ends a scheduled run (it does not loop on): Execute is no stop button any more,
// and the schedule's stop time still ends the schedule.
void tst_RouteScheduler::aScheduledRunEndedByAnErrorGivesExecuteBack() {
    ScheduleRig rig;
    rig.powerOn();
    rig.setRoute({turnoutCurve5, "Wait Time-;" + QString(40000, u'9') + ";Units-Seconds"});
    rig.scheduler.DailyOption_Click(0);
    rig.setTimes("12:00", "12:03");
    rig.scheduler.cmsLaunchAutoRoute_Click();
    rig.clock.advance(2 * 60000);
    QCOMPARE(rig.line.bytes(), (QList<int>{34, 5, 32}));
    QCOMPARE(rig.boxes.prompts(), QStringList{"Run-time error '6':\r\n\r\nOverflow"});
    QCOMPARE(rig.display.routeCaption, QStringLiteral("Route Stopped!"));
    QVERIFY(!rig.state.RouteRunning);
    QVERIFY(!rig.panel.executeStopsSchedule);
    QVERIFY(!rig.state.RunBlinkPhase);
    QVERIFY(rig.oneTimeStop.isEnabled());

    rig.clock.advance(2 * 60000);
    QVERIFY(!rig.anyScheduleTimer());
    QVERIFY(!rig.scheduler.AutoRouteActive());
    QCOMPARE(rig.line.bytes(), (QList<int>{34, 5, 32}));
}

// Resume in the schedule panel arms the schedule again; its start continues at the stopped step.
void tst_RouteScheduler::resumedScheduleContinuesAtTheStoppedStep() {
    ScheduleRig rig;
    rig.powerOn();
    rig.setRoute({turnoutCurve5, turnoutStraight6});
    rig.state.LoopMode = false;
    rig.state.CurrentStep = 1;
    rig.setTimes("12:00", "12:01");
    rig.scheduler.cmdResumeAutoRoute_Click();
    QVERIFY(rig.scheduler.AutoRouteResume());
    QVERIFY(rig.panel.resumeLampLit);
    rig.clock.advance(61000 + 4000);
    const QList<int> bytes = rig.line.bytes();
    QVERIFY2(bytes.size() >= 3, qPrintable(rig.line.trace()));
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
    QTest::newRow("next year, short") << "1/5/27"
                                      << "";
    QTest::newRow("yesterday") << "12/16/2026" << past;
    QTest::newRow("an earlier year") << "1/1/03" << past;
    QTest::newRow("not a day") << "2/30/2027" << invalid;
    QTest::newRow("words") << "tomorrow" << invalid;
    QTest::newRow("empty") << "" << invalid;
}

void tst_RouteScheduler::dateBoxCheck() {
    QFETCH(QString, text);
    QFETCH(QString, prompt);
    ScheduleRig rig;
    rig.panel.startDate = text;
    bool cancel = false;
    rig.scheduler.StartDateText_Validate(cancel);
    QCOMPARE(cancel, !prompt.isEmpty());
    QCOMPARE(rig.boxes.prompts(), prompt.isEmpty() ? QStringList() : QStringList{prompt});
    if (!prompt.isEmpty()) {
        QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Critical));
        QCOMPARE(rig.boxes.last().title, QStringLiteral("Velquin Solvanti - Friendly Reminder"));
    }
    QCOMPARE(rig.panel.startDate, prompt.isEmpty() ? text : QStringLiteral("12/17/2026"));
}

void tst_RouteScheduler::timeBoxCheck_data() {
    QTest::addColumn<bool>("stopBox");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");  // empty: refused, the text stays
    QTest::newRow("start 9:30") << false << "9:30"
                                << "09:30";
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
    QTest::newRow("stop digits") << true << "0915"
                                 << "";
}

void tst_RouteScheduler::timeBoxCheck() {
    QFETCH(bool, stopBox);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    ScheduleRig rig;
    QString& box = stopBox ? rig.panel.stopTime : rig.panel.startTime;
    const QString& other = stopBox ? rig.panel.startTime : rig.panel.stopTime;
    const QString otherBefore = other;
    box = text;
    bool cancel = false;
    if (stopBox)
        rig.scheduler.StopTimeText_Validate(cancel);
    else
        rig.scheduler.StartTimeText_Validate(cancel);
    QCOMPARE(cancel, shown.isEmpty());
    QCOMPARE(box, shown.isEmpty() ? text : shown);
    QCOMPARE(other, otherBefore);
    if (shown.isEmpty()) {
        QCOMPARE(rig.boxes.prompts(),
                 QStringList{stopBox ? QStringLiteral("Please enter a valid Stop Time. Example: 20:00")
                                     : QStringLiteral("Please enter a valid Start Time. Example: 20:00")});
        QCOMPARE(rig.boxes.last().title, QStringLiteral("Velquin Solvanti - Friendly Reminder"));
    } else {
        QVERIFY(rig.boxes.shown().isEmpty());
    }
}

void tst_RouteScheduler::dailyOptionSwitchesTheMode() {
    ScheduleRig rig;
    rig.scheduler.DailyOption_Click(0);
    QVERIFY(!rig.scheduler.DailyMode());
    QVERIFY(!rig.panel.daily);
    rig.scheduler.DailyOption_Click(1);
    QVERIFY(rig.scheduler.DailyMode());
    QVERIFY(rig.panel.daily);
}

QTEST_MAIN(tst_RouteScheduler)
#include "tst_RouteScheduler.moc"
