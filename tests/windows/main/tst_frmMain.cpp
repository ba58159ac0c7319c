// The main window's set-up, its start values, its timers, the tray and the ending of the program.
#include <QApplication>
#include <QFontDatabase>
#include <QLineEdit>
#include <QtTest>
#include <memory>

#include "AGauge.h"
#include "BugReport.h"
#include "CategoryTabs.h"
#include "CoolList.h"
#include "Dashboard.h"
#include "DeviceCommands.h"
#include "EndProgram.h"
#include "FakeNotificationArea.h"
#include "Globals.h"
#include "MainWindowProbe.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "RouteRunner.h"
#include "RouteScheduler.h"
#include "RunControls.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SharedProcedures.h"
#include "ShownBugReports.h"
#include "SoundRules.h"
#include "StartupSettings.h"
#include "StepEditorPanels.h"
#include "StepListEditor.h"
#include "TestProgramFolder.h"
#include "Timer.h"
#include "Toolbar.h"
#include "ToolbarButton.h"
#include "TrayArea.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmMain.h"
#include "frmToGetYou.h"

namespace {

// The full caption, used as the expected window title, as the dashboard's full text and as part of
// the tray icon's tip.
const QString kCaption = QStringLiteral("Velquin Intelligence - Solvanti");

// Finds the window while its constructor is still running, when the test has no finished object to
// ask. The cast succeeds once frmMain's own constructor part has begun; with no such window the
// result is null.
frmMain* windowBeingLoaded() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* main = qobject_cast<frmMain*>(widget)) return main;
    return nullptr;
}

// Notes what the window looked like at each call-out of its set-up, so the order of the steps shows.
struct SetUpLog {
    // Entry i of the lists below describes the window at the moment of events[i], so they must be
    // appended to together.
    QStringList events;
    QStringList captionAt, speedUnitAt, dateAt;
    QList<bool> soundLoopAt;

    // Samples the caption, the speed unit, the start date and the sound flag at the moment of the
    // call. Checking them after construction would show the final values and hide a wrong order.
    void note(const QString& event) {
        events << event;
        frmMain* main = windowBeingLoaded();
        // A failure here returns from note() alone; the set-up that called it carries on, and the
        // test is marked as failed.
        QVERIFY(main);
        captionAt << main->windowTitle();
        speedUnitAt << windowControl<AGauge>(*main, "SpeedMeter").Caption();
        dateAt << windowControl<QLineEdit>(*main, "StartDateText").text();
        soundLoopAt << main->sound().SoundLoop();
    }
};
// Null means that nothing is noted. setUpOrder points it at a local log just while the window is
// being constructed, so the player and the event filter stay quiet in the other tests.
SetUpLog* setUpLog = nullptr;

// Notes the bug report and getting-started windows as they are shown during the set-up.
struct WindowShowLog : QObject {
    // Installed on the application, so it sees the events of all objects in the main thread. The
    // widget test must come before the cast, and isWindow() keeps out child widgets being shown.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && setUpLog && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            if (watched->objectName() == QLatin1String("frmBugReport"))
                setUpLog->note(QStringLiteral("bug report"));
            if (watched->objectName() == QLatin1String("frmToGetYou"))
                setUpLog->note(QStringLiteral("getting started"));
        }
        // Passes the event on: the filter watches and must not stop a window from being shown.
        return false;
    }
};

// Records as its base class does and also writes the call into the set-up log. A set-up with the
// sound on appears there as "sound", one with the sound off as "silence".
class NotingSoundPlayer : public RecordingSoundPlayer {
public:
    // The base class records first, so the request is already stored when the log samples the
    // window.
    void play(const SoundRequest& request) override {
        RecordingSoundPlayer::play(request);
        if (setUpLog) setUpLog->note(QStringLiteral("sound"));
    }
    void stop() override {
        RecordingSoundPlayer::stop();
        if (setUpLog) setUpLog->note(QStringLiteral("silence"));
    }
};

}  // namespace

class tst_frmMain : public QObject {
    Q_OBJECT

    std::unique_ptr<VirtualClock> clock;
    std::unique_ptr<RecordingMessageBox> boxes;
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<NotingSoundPlayer> sound;
    std::unique_ptr<FakeNotificationArea> tray;
    // The exit codes handed to EndProgram. The terminator set in init() collects them here, so
    // that an ending of the program does not end the test run.
    QList<int> endings;

    // A fresh program folder whose settings file and start-information file hold these lines (a null
    // text leaves the file out).
    void freshFolder(const QDateTime& now,
                     const QByteArray& settings = "False;Lights;False;0;Interactive;False\r\n",
                     const QByteArray& startInfo = "False\r\n") {
        // Each installs itself and puts back what was there before when it goes: the old ones go first.
        folder.reset();
        // Assigning alone would not do. make_unique would build the new clock while the old one
        // was still installed, and the old one, destroyed afterwards, would put its predecessor
        // back over the new one.
        clock.reset();
        clock = std::make_unique<VirtualClock>(now);
        folder = std::make_unique<TestProgramFolder>();
        // Takes out what the test folder may bring along, so that a null text really means a
        // missing file and not a leftover one.
        QFile::remove(folder->file(QStringLiteral("solvsetup.txt")));
        QFile::remove(folder->file(QStringLiteral("StartInfoReq.txt")));
        QFile::remove(folder->file(QStringLiteral("VelquinSV.ini")));
        // The recording player never reads the sound; the file only has to be there.
        if (!QFile::exists(folder->file(QStringLiteral("Media/Sounds/opening.wav"))))
            folder->write(QStringLiteral("Media/Sounds/opening.wav"), "RIFF");
        // isNull(), not isEmpty(): an empty but non-null text still writes an empty file, which is
        // a different case from having no file.
        if (!settings.isNull()) folder->write(QStringLiteral("solvsetup.txt"), settings);
        if (!startInfo.isNull()) folder->write(QStringLiteral("StartInfoReq.txt"), startInfo);
    }

private slots:
    // Runs before each test and each data row. The globals are reset first, so the values one
    // window leaves behind cannot reach the next.
    void init() {
        Globals::reset();
        boxes = std::make_unique<RecordingMessageBox>();
        sound = std::make_unique<NotingSoundPlayer>();
        tray = std::make_unique<FakeNotificationArea>();
        // The default moment, 17 December 2026 at 13:30:05. startValues relies on this date; a
        // test that needs another time or other files calls freshFolder again before it constructs
        // the window.
        freshFolder(QDateTime(QDate(2026, 12, 17), QTime(13, 30, 5)));
        endings.clear();
        EndProgram::setTerminator([this](int code) { endings << code; });
    }

    // Also runs after a failed test. The windows that the set-up may have left open go first,
    // while the surroundings they were opened in still exist.
    void cleanup() {
        frmToGetYou::instance().unload();
        closeBugReports();
        EndProgram::setTerminator({});
        setUpLog = nullptr;
        // Taken down in the reverse of the order in which init() built them, so each one puts back
        // the state it found.
        tray.reset();
        sound.reset();
        boxes.reset();
        folder.reset();
        clock.reset();
    }

    // Checks a freshly constructed window that is never shown: first the state its parts hold,
    // then the shared globals, then what the controls display.
    void startValues() {
        frmMain main;

        QCOMPARE(main.windowTitle(), kCaption);
        QCOMPARE(main.dashboard().FullCaption, kCaption);
        QCOMPARE(main.dashboard().ShownCaption, QString());
        QVERIFY(main.dashboard().CaptionGrowing);
        QVERIFY(main.sound().SoundLoop());
        QVERIFY(main.scheduler().DailyMode());
        const StepListEditor& editor = main.stepEditor().editor();
        // Gathers the flags that must start as false. A failure points to the loop and not to the
        // flag, so check the list one by one when it happens.
        for (bool flag :
             {main.RouteEdited, editor.EditMode(), editor.InsertMode(), editor.InSensorBlock(),
              main.tabs().AutoInfo(), main.PowerIsOn, main.RouteRunning, main.StopRequested,
              main.RunBlinkPhase, main.scheduler().AutoRouteActive(), main.scheduler().AutoRouteResume()})
            QVERIFY(!flag);
        // The casts bring counters of different types into one list of int.
        for (int number : {int(main.NextStepIndex), int(main.tabs().HintStep()),
                           int(main.runControls().LoopFrame()), int(main.dashboard().TrafficStep)})
            QCOMPARE(number, 0);
        QCOMPARE(main.stepEditor().editor().SensorMode(), QStringLiteral("Wait"));
        QCOMPARE(main.stepEditor().editor().LocoFunctionText(), QStringLiteral("OFF"));
        QCOMPARE(main.commands().LastDirection(), QStringLiteral("Forward"));

        // The shared variables keep their start values through the set-up.
        QCOMPARE(Globals::TurnoutPosition, QStringLiteral("Straight"));
        QCOMPARE(Globals::TrainMomentum, QStringLiteral("OFF"));
        // This momentum is kept as the text "False", while the one in Globals is the text "OFF".
        // The two are not interchangeable.
        QCOMPARE(main.runner().TimingMomentum(), QStringLiteral("False"));
        QVERIFY(!main.LoopMode);
        QVERIFY(!Globals::LocoFunctionOn);
        // QCOMPARE wants the same type on both sides, hence the explicit 16-bit zero.
        QCOMPARE(Globals::CurrentSpeed, std::int16_t(0));
        QCOMPARE(Globals::Learning, std::int16_t(0));
        QCOMPARE(Globals::NewLine, QStringLiteral("\r\n"));

        // What the user sees first: an empty route, the cover, append mode, nothing to edit, today's date.
        QCOMPARE(windowControl<CoolList>(main, "StepList").ListCount(), 0);
        QVERIFY(!windowControl<SSPanel>(main, "CoverPanel").isHidden());
        // The cover is left out by comparing addresses; all other entry panels must be hidden
        // behind it.
        for (SSPanel* panel : MainWindowProbe::tabs(main).entryAreaPanels())
            if (panel != &windowControl<SSPanel>(main, "CoverPanel"))
                QVERIFY2(panel->isHidden(), qPrintable(panel->objectName()));
        QVERIFY(windowControl<SSOption>(main, "AppendOption").Value());
        QVERIFY(!windowControl<SSOption>(main, "InsertOption").Value());
        const Toolbar& editorToolbar = windowControl<Toolbar>(main, "Toolbar2");
        // Toolbar buttons count from 1. Buttons 6, 8 and 10 edit, cancel and delete a selected
        // step, so they are off while the list is empty.
        for (int index = 1; index <= editorToolbar.ButtonCount(); ++index)
            QCOMPARE(editorToolbar.Buttons(index).Enabled(), index != 6 && index != 8 && index != 10);
        // Month, day and year, without leading zeros: 2 January 2027 reads "1/2/2027" in
        // setUpOrder.
        QCOMPARE(windowControl<QLineEdit>(main, "StartDateText").text(), QStringLiteral("12/17/2026"));
        QCOMPARE(windowControl<SSCheck>(main, "DailyOption").Value(), 1);
        QCOMPARE(windowControl<SSPanel>(main, "InfoPanel").Caption(), QStringLiteral("Information Panel"));
        QVERIFY(!windowControl<SSPanel>(main, "NoticePanel").Caption().isEmpty());
        for (SSCommand* tab : MainWindowProbe::tabs(main).setupButtons()) QVERIFY(tab->isEnabled());
    }

    // The step list as designed: bold Garamond, 20-pixel rows, texts from x = 32, and the current step a
    // gradient from BackSelectedG1 to white, so the runner's green and the idle light blue show.
    void stepListLook() {
        frmMain main;
        CoolList* list = &windowControl<CoolList>(main, "StepList");
        // Property names with their designed values, read through Qt's property system. A name
        // that the list no longer has gives an invalid value, so renaming a property fails here
        // too. Colours hold blue in the highest byte.
        const QList<QPair<const char*, QVariant>> designed = {
            {"FontSelected", 0xFF0000u},
            {"BackSelected", 0xFFC0C0u},
            {"BackSelectedG1", 0xFFC0C0u},
            {"BackSelectedG2", 0xFFFFFFu},
            {"BoxOffset", 5},
            {"ItemHeightAuto", false},
            {"ItemOffset", 2},
            {"ItemTextLeft", 30},
            {"SelectModeStyle", 3},
            {"WordWrap", false},
        };
        for (const auto& [name, value] : designed)
            QVERIFY2(list->property(name) == value,
                     qPrintable(QStringLiteral("%1 is %2").arg(name, list->property(name).toString())));
        const QFont font = list->Font();
        // 11.25 points are 15 pixels at 96 dots per inch (11.25 * 96 / 72).
        QCOMPARE(font.pointSizeF(), 11.25);
        QCOMPARE(font.weight(), QFont::Bold);
        const QString family = QFontInfo(font).family();
        // Checked where the font is installed; elsewhere Qt picks a substitute whose name cannot
        // be foretold.
        if (QFontDatabase::families().contains(QStringLiteral("EB Garamond")))
            QCOMPARE(family, QStringLiteral("EB Garamond"));

        // Wide enough for the colour samples below, which reach x = 360.
        list->resize(400, 200);
        list->AddItem(QStringLiteral("Turnout #;12;Position-;Curve"), 2, 10);
        list->AddItem(QStringLiteral("#;the next step"), 2, 10);
        list->setListIndex(0);
        // 20 pixels, or one line of the font where that is taller.
        const int rowHeight = list->ItemHeight();
        // The upper limit leaves room for a font taller than the designed row. With a font height
        // of 23, rows from 20 to 24 pixels pass.
        QVERIFY2(rowHeight >= 20 && rowHeight <= qMax(20, QFontMetrics(font).height() + 1),
                 qPrintable(QString::number(rowHeight)));
        // Colours along the second pixel line of a row of the drawing surface (clear of the text and the
        // icon), left to right.
        const auto rowColours = [list, rowHeight](int row) {
            // grab() renders the drawing surface into a picture even though the window was never
            // shown.
            const QImage image = list->findChild<QWidget*>(QStringLiteral("iScr"))->grab().toImage();
            QList<QRgb> colours;
            // With 20-pixel rows, row 0 is sampled at y = 1 and row 1 at y = 21.
            const int y = row * rowHeight + 1;
            // Ten samples, from x = 0 to x = 360. The mask drops the alpha byte, so plain RGB
            // values can be compared.
            for (int x = 0; x < 390; x += 40) colours << (image.pixel(x, y) & 0xFFFFFF);
            return colours;
        };
        QList<QRgb> current = rowColours(0);
        QCOMPARE(current.first(),
                 QRgb(qRgb(192, 192, 255) & 0xFFFFFF));  // 0xFFC0C0 is red 192, green 192, blue 255
        // The last sample lies short of the right edge, so it is nearly white but not quite. A
        // linear fade from 192 to 255 over 400 pixels stands at about 249 there, hence the limit
        // of 240.
        QVERIFY2(qRed(current.last()) > 240 && qGreen(current.last()) > 240, "fades to white on the right");
        QCOMPARE(rowColours(1).first(), QRgb(0xFFFFFF));  // the next step is not highlighted

        // The new colour has to show in the next grab without the row being selected again.
        list->setBackSelectedG1(0x00FF00);  // what the runner sets while a route runs
        QCOMPARE(rowColours(0).first(), QRgb(qRgb(0, 255, 0) & 0xFFFFFF));
    }

    // Expected needle positions on a dial of twelve. The minute needle stands at minutes / 5, so
    // 30 gives 6.0 and 1 gives 0.2. The hour needle adds a tenth of that to the hour: 11:01 gives
    // 11 + 0.02. Hours past 12 lose 12, so 13:30 gives 1.6, while 12:30 stays at 12.6 and midnight
    // is 0. Seconds are not scaled.
    void clockNeedlesAtStart_data() {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<double>("hours");
        QTest::addColumn<double>("minutes");
        QTest::addColumn<double>("seconds");
        QTest::newRow("half past noon") << QTime(12, 30, 0) << 12.6 << 6.0 << 0.0;
        QTest::newRow("half past one in the afternoon") << QTime(13, 30, 5) << 1.6 << 6.0 << 5.0;
        QTest::newRow("midnight") << QTime(0, 0, 0) << 0.0 << 0.0 << 0.0;
        QTest::newRow("on the hour, no fraction") << QTime(22, 0, 59) << 10.0 << 0.0 << 59.0;
        QTest::newRow("a minute past eleven") << QTime(11, 1, 30) << 11.02 << 0.2 << 30.0;
    }
    void clockNeedlesAtStart() {
        QFETCH(QTime, time);
        QFETCH(double, hours);
        QFETCH(double, minutes);
        QFETCH(double, seconds);
        // Replaces the clock from init() with one at the row's time. This has to come before the
        // window, which sets its needles while it is constructed.
        freshFolder(QDateTime(QDate(2026, 3, 4), time));
        frmMain main;
        // The minutes are single precision, as the hour fraction computed from them shows.
        QVERIFY2(qAbs(main.dashboard().ClockHours - hours) < 1e-6,
                 qPrintable(QString::number(main.dashboard().ClockHours, 'g', 12)));
        // The expected value takes the same detour through float. A float 0.2 widened to double is
        // about 0.200000003, which QCOMPARE would not accept as 0.2.
        QCOMPARE(double(main.dashboard().ClockMinutes), double(float(minutes)));
        // Needle 0 shows the hours, needle 1 the minutes and needle 2 the seconds, and the first
        // two must agree with the dashboard's own fields.
        QCOMPARE(windowControl<AGauge>(main, "ClockMeter").NeedleValue(0), main.dashboard().ClockHours);
        QCOMPARE(windowControl<AGauge>(main, "ClockMeter").NeedleValue(1), double(float(minutes)));
        QCOMPARE(windowControl<AGauge>(main, "ClockMeter").NeedleValue(2), seconds);
    }

    // One row for each timer of the window: its name, its interval in milliseconds and whether it
    // runs once the window is loaded. Three run from the start; the others wait for something to
    // start them.
    void timers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("interval");
        QTest::addColumn<bool>("enabled");
        const struct {
            const char* name;
            int interval;
            bool enabled;
        } design[] = {{"VantorTimer", 1000, true},
                      {"DigitalClockTimer", 1, true},
                      {"SchTimer", 1, true},
                      {"CaptionAniTimer", 50, false},
                      {"SpeedUpTimer", 1, false},
                      {"SpeedDownTimer", 1, false},
                      {"tmrAnimate", 100, false},
                      {"OdometerTimer", 100, false},
                      {"RunButtonTimer", 1000, false},
                      {"TrafficTimer", 1000, false},
                      {"LedTimerON", 500, false},
                      {"LedTimerOFF", 500, false},
                      {"OnTimer", 100, false},
                      {"OffTimer", 100, false},
                      {"LoopTimer", 400, false},
                      {"ModeTimer", 3000, false},
                      {"EditTimer", 800, false},
                      {"TrainsTimer", 5000, false},
                      {"TurnoutTimer", 5000, false},
                      {"FunctionsTimer", 5000, false},
                      {"WaitTimer", 5000, false},
                      {"SensorsTimer", 5000, false},
                      {"RemarkTimer", 5000, false},
                      {"DailyStartLaunchTimer", 1000, false},
                      {"DailyStopLaunchTimer", 1000, false},
                      {"OneTimeStartTimer", 1000, false},
                      {"OneTimeStopTimer", 1000, false},
                      {"RunTimer", 4000, false}};
        // The timer's name doubles as the row's name, so a failure names the timer.
        for (const auto& timer : design)
            QTest::newRow(timer.name) << timer.name << timer.interval << timer.enabled;
    }
    void timers() {
        QFETCH(QString, name);
        QFETCH(int, interval);
        QFETCH(bool, enabled);
        frmMain main;
        // Looks among the window's direct children and expects exactly one match, so a timer that
        // is missing, doubled or moved to another parent fails.
        const QList<Timer*> named = main.findChildren<Timer*>(name, Qt::FindDirectChildrenOnly);
        QCOMPARE(named.size(), 1);
        // The size is part of the type. When a timer is added to or removed from the probe's
        // array, this line stops compiling until the count and the table above are brought up to
        // date.
        const std::array<Timer*, 28> all = MainWindowProbe::timers(main);
        QVERIFY(std::find(all.begin(), all.end(), named.first()) != all.end());
        QCOMPARE(named.first()->interval(), interval);
        // The step editor's mode switch at set-up may start its own timer; every other design state holds.
        if (name != QLatin1String("ModeTimer")) QCOMPARE(named.first()->isEnabled(), enabled);
    }

    // The order of the set-up shows in what had happened at each of its call-outs: the settings (or their
    // bug report), the opening sound; then the start information is read.
    void setUpOrder_data() {
        // Each row gives the two files, the call-outs expected in order, and the speed unit
        // already on the gauge when the sound is started or silenced.
        QTest::addColumn<QByteArray>("settings");
        QTest::addColumn<QByteArray>("startInfo");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("unitAtSound");
        // The first field of the settings line switches the sound on, and the third chooses
        // English units.
        QTest::newRow("sound on, English units, getting started")
            << QByteArray("True;Smoke;True;250;Tray;False\r\n") << QByteArray("True\r\n")
            << QStringList{"sound", "getting started"} << "MPH";
        // The extra blank line after "True" must not keep the getting-started window from opening.
        QTest::newRow("sound off: the player is silenced")
            << QByteArray("False;Lights;False;0;Interactive;False\r\n") << QByteArray("True\r\n\r\n")
            << QStringList{"silence", "getting started"} << "Km/H";
        // The line breaks off after three of its six fields. The sound setting in the first has
        // taken effect, so the opening sound plays, but the gauge still shows Km/H although the
        // third field is True.
        QTest::newRow("a broken settings line reports first, then the sound it switched on plays")
            << QByteArray("True;Lights;True\r\n") << QByteArray("False\r\n")
            << QStringList{"bug report", "sound"} << "Km/H";
        // Null texts, so neither file is written. The missing files bring no bug report, the
        // player is silenced and the unit stays Km/H.
        QTest::newRow("no settings file, no start information")
            << QByteArray() << QByteArray() << QStringList{"silence"} << "Km/H";
    }
    void setUpOrder() {
        QFETCH(QByteArray, settings);
        QFETCH(QByteArray, startInfo);
        QFETCH(QStringList, events);
        QFETCH(QString, unitAtSound);
        const bool askedForGettingStarted = events.contains(QStringLiteral("getting started"));
        // Must come before the window is constructed, because the constructor reads both files.
        freshFolder(QDateTime(QDate(2027, 1, 2), QTime(9, 15)), settings, startInfo);
        SetUpLog log;
        // Log and filter are in place before the constructor starts, since everything being
        // measured happens inside it.
        setUpLog = &log;
        WindowShowLog shows;
        qApp->installEventFilter(&shows);

        frmMain main;
        // Stops the logging as soon as the set-up is over, so that later sounds and shown windows
        // do not add events.
        setUpLog = nullptr;
        qApp->removeEventFilter(&shows);

        QCOMPARE(log.events, events);
        // Every call-out (settings, sound, getting started) comes after the window's own state is set: the
        // caption and the date are in place.
        for (int i = 0; i < log.events.size(); ++i) {
            QCOMPARE(log.captionAt[i], kCaption);
            QCOMPARE(log.dateAt[i], QStringLiteral("1/2/2027"));
        }
        // indexOf() gives -1 for the event that did not happen, so the larger index is the one
        // that did. For "bug report" followed by "sound" this is max(1, -1) = 1. With neither
        // present the result is -1, which the next line rejects.
        const qsizetype soundAt = std::max(log.events.indexOf("sound"), log.events.indexOf("silence"));
        QVERIFY(soundAt >= 0);
        // The settings were applied before the sound; the sound starts once, before SoundLoop is set.
        QCOMPARE(log.speedUnitAt[soundAt], unitAtSound);
        // The flag is still false at the moment of the sound and true once the window is complete,
        // as checked further down.
        QVERIFY(!log.soundLoopAt[soundAt]);
        if (log.events[soundAt] == QLatin1String("sound")) {
            QCOMPARE(sound->played().size(), 1);
            // Canonical paths make two spellings of the same file equal. They are empty for a file
            // that does not exist, so freshFolder makes sure that there is one.
            QCOMPARE(QFileInfo(sound->last().fileName).canonicalFilePath(),
                     QFileInfo(folder->file(QStringLiteral("Media/Sounds/opening.wav"))).canonicalFilePath());
            // The opening sound plays once and is not repeated, even though the window's loop flag
            // is set afterwards.
            QVERIFY(!sound->last().repeat);
        } else {
            QVERIFY(sound->played().isEmpty());
        }
        // The start information asked for the getting-started window, which is open now.
        QCOMPARE(MainWindowProbe::settings(main).CheckStartInfo(), askedForGettingStarted);
        // exists() is asked first, so the window is touched only when it is already loaded.
        QCOMPARE(frmToGetYou::instance().exists() && frmToGetYou::instance()->isVisible(),
                 askedForGettingStarted);
        QVERIFY(main.sound().SoundLoop());
        QVERIFY(boxes->shown().isEmpty());
    }

    // Locks and unlocks the category tabs directly through the probe, without opening a sensor
    // block, and checks that the lock reaches no further than the tabs.
    void setupButtons() {
        frmMain main;
        MainWindowProbe::tabs(main).DisableSetupButtons();
        for (SSCommand* tab : MainWindowProbe::tabs(main).setupButtons())
            QVERIFY2(!tab->isEnabled(), qPrintable(tab->objectName()));
        // Only the nine category tabs are locked.
        QVERIFY(windowControl<SSCommand>(main, "cmdExecute").isEnabled());
        QVERIFY(windowControl<CoolList>(main, "StepList").isEnabled());
        QVERIFY(windowControl<SSCommand>(main, "PowerCmd").isEnabled());
        MainWindowProbe::tabs(main).EnableSetupButtons();
        for (SSCommand* tab : MainWindowProbe::tabs(main).setupButtons())
            QVERIFY2(tab->isEnabled(), qPrintable(tab->objectName()));
        const auto tabs = MainWindowProbe::tabs(main).setupButtons();
        // Collected into a set, so a button listed twice would bring the number below nine.
        QCOMPARE(QSet<SSCommand*>(tabs.begin(), tabs.end()).size(), 9);
    }

    // Each row combines the user's tray option, whether the desktop offers a tray, the window
    // title at that moment, and whether the window should end up hidden.
    void minimiseToTray_data() {
        QTest::addColumn<bool>("trayOption");
        QTest::addColumn<bool>("trayAvailable");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("tray option off: task bar only") << false << true << kCaption << false;
        QTest::newRow("tray option on: behind the icon") << true << true << kCaption << true;
        QTest::newRow("tip shows the caption as it stands")
            << true << true << QStringLiteral("Velquin Int") << true;
        QTest::newRow("no tray on the desktop: minimised instead") << true << false << kCaption << false;
    }
    void minimiseToTray() {
        QFETCH(bool, trayOption);
        QFETCH(bool, trayAvailable);
        QFETCH(QString, caption);
        QFETCH(bool, hidden);
        frmMain main;
        main.show();
        // Set after the window is built, because the settings file is applied during construction.
        Globals::SetTrayOption(trayOption);
        tray->setAvailable(trayAvailable);
        main.setWindowTitle(caption);

        // Qt delivers the state change within this call, so the results can be checked without
        // running the event loop.
        main.setWindowState(Qt::WindowMinimized);

        QCOMPARE(main.isHidden(), hidden);
        QCOMPARE(windowControl<TrayArea>(main, "TrayArea1").Visible(), hidden);
        QCOMPARE(tray->iconCount(), hidden ? 1 : 0);
        // Follows the option and not the outcome. Without a tray one attempt to add the icon is
        // still made; it leaves no icon, and the window stays minimised in the ordinary way.
        QCOMPARE(tray->calls(FakeNotificationArea::Kind::Add).size(), trayOption ? 1 : 0);
        // The rest concerns the icon, so the rows in which the window stays on the task bar end
        // here.
        if (!hidden) {
            QVERIFY(main.windowState() & Qt::WindowMinimized);
            return;
        }
        // The tip is " Double-Click To Restore " + caption + " "; the icon keeps it without the outer blanks.
        QCOMPARE(windowControl<TrayArea>(main, "TrayArea1").ToolTip(),
                 QStringLiteral("Double-Click To Restore ") + caption);
        QCOMPARE(tray->icons().first().tipText(), QStringLiteral("Double-Click To Restore ") + caption);
        QVERIFY(!tray->icons().first().icon.isNull());

        // The double-click is the way back: it removes the icon and shows the window again.
        QVERIFY(tray->sendMouseMessage(NotificationMouse::LeftDoubleClick));
        QCOMPARE(tray->iconCount(), 0);
        QVERIFY(!windowControl<TrayArea>(main, "TrayArea1").Visible());
        QVERIFY(!main.isHidden());
        // The mask looks at minimised and maximised alone, so it does not matter whether the
        // restored window is also the active one.
        QCOMPARE(main.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState);

        // The next minimise hides it again behind exactly one new icon.
        main.setWindowState(Qt::WindowMinimized);
        // Shows that restoring left no state behind that would block a second round or pile up
        // icons.
        QVERIFY(main.isHidden());
        QCOMPARE(tray->iconCount(), 1);
    }

    // Sends the other mouse messages to the icon one after the other. Each must be delivered, yet
    // the window stays hidden and its icon stays in place.
    void otherMouseActionsOnTheIconRestoreNothing() {
        frmMain main;
        main.show();
        Globals::SetTrayOption(true);
        main.setWindowState(Qt::WindowMinimized);
        QVERIFY(main.isHidden());
        for (int code : {NotificationMouse::Move, NotificationMouse::LeftDown, NotificationMouse::LeftUp,
                         NotificationMouse::RightDown, NotificationMouse::RightUp})
            QVERIFY(tray->sendMouseMessage(code));
        QVERIFY(main.isHidden());
        QCOMPARE(tray->iconCount(), 1);
    }

    // With the tray option on, the window is maximised, restored and resized. Only minimising may
    // bring out the icon, so no attempt to add one may be recorded.
    void maximisingOrResizingAddsNoIcon() {
        frmMain main;
        main.show();
        Globals::SetTrayOption(true);
        main.setWindowState(Qt::WindowMaximized);
        main.setWindowState(Qt::WindowNoState);
        main.resize(1280, 1000);
        // Delivers any state and size events still waiting before the checks that nothing
        // happened; otherwise a late reaction would be missed.
        QCoreApplication::processEvents();
        QVERIFY(!main.isHidden());
        QVERIFY(tray->calls(FakeNotificationArea::Kind::Add).isEmpty());
        QVERIFY(!windowControl<TrayArea>(main, "TrayArea1").Visible());
    }

    // Changes the option between two minimises of the same window. A value remembered from loading
    // or from the first minimise would leave the window visible the second time.
    void trayOptionIsReadAtEachMinimise() {
        frmMain main;
        main.show();
        Globals::SetTrayOption(false);
        main.setWindowState(Qt::WindowMinimized);
        QVERIFY(!main.isHidden());
        // Back to normal first: asking an already minimised window to minimise is no change of
        // state, so the window would not react.
        main.setWindowState(Qt::WindowNoState);
        Globals::SetTrayOption(true);
        main.setWindowState(Qt::WindowMinimized);
        QVERIFY(main.isHidden());
    }

    // An edited route with an unsaved step must not hold up the closing. close() returns true when
    // the window accepts it, the program ends exactly once with code 0, and no box has asked
    // anything.
    void closingEndsTheProgramWithoutAQuestion() {
        frmMain main;
        main.show();
        main.RouteEdited = true;
        windowControl<CoolList>(main, "StepList").AddItem(QStringLiteral("#;unsaved remark"), 8, 16);
        QVERIFY(main.close());
        QCOMPARE(endings, QList<int>{0});
        QVERIFY(boxes->shown().isEmpty());
    }
};

// Supplies main() with an application object, which the widgets in these tests need. The moc file
// follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_frmMain)
#include "tst_frmMain.moc"
