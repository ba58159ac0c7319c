// The general setup's rules without a window: the settings file into the controls, the controls into the
// settings and the file, what Done applies to the main window, the unit boxes and the pictures.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>
#include <map>

#include "GeneralSetup.h"
#include "Globals.h"
#include "RecordingMessageBox.h"
#include "SharedProcedures.h"
#include "TestProgramFolder.h"

namespace {

using Box = GeneralSetupView::Box;
using Function = GeneralSetupView::Function;
using RunMode = GeneralSetupView::RunMode;

const QString kSettings = QStringLiteral("solvsetup.txt");
const QString kIni = QStringLiteral("VelquinSV.ini");

// The window's controls as plain values. Like the window's boxes, a box whose value changes raises its
// click, which the window hands to the rules; an option selected raises its click.
struct FakeView : GeneralSetupView {
    GeneralSetup* setup = nullptr;
    std::map<Box, int> boxes{{Box::Sound, 0}, {Box::English, 0}, {Box::Metric, 0}, {Box::SchedulePower, 0}};
    std::optional<Function> function;
    std::optional<RunMode> runMode;
    QString momentum;
    std::map<Function, QList<int>> functionFrames;
    QList<int> powerFrames;
    QList<bool> unitsShown;
    QList<bool> trayShown;

    int boxValue(Box box) const override { return boxes.at(box); }
    void setBoxValue(Box box, int value) override {
        if (boxes[box] == value) return;
        boxes[box] = value;
        if (box == Box::English) setup->chkEnglish_Click(value);
        if (box == Box::Metric) setup->chkMetric_Click(value);
    }
    bool functionSelected(Function f) const override { return function == f; }
    void selectFunction(Function f) override { function = f; }
    void selectRunMode(RunMode mode) override {
        if (runMode == mode) return;
        runMode = mode;
        setup->RunModeChosen(mode);
    }
    QString momentumText() const override { return momentum; }
    void setMomentumText(const QString& text) override {
        momentum = text;
        setup->MomentumFactorText_Change(text);
    }
    void showFunctionPicture(Function f, int frame) override { functionFrames[f] << frame; }
    void showPowerPicture(int frame) override { powerFrames << frame; }
    void showUnitsOnMain(bool english) override { unitsShown << english; }
    void showTrayOptionOnMain(bool tray) override { trayShown << tray; }

    // The user's click on a box: flips it.
    void click(Box box) { setBoxValue(box, boxes[box] == 1 ? 0 : 1); }
    // The user chooses a run mode: the option's click sets the shared run mode at once.
    void choose(RunMode mode) { selectRunMode(mode); }
};

struct Rig {
    TestProgramFolder folder{false};
    RecordingMessageBox boxes;
    FakeView view;
    GeneralSetup setup{view};
    Rig() {
        Globals::reset();
        view.setup = &setup;
    }
    QStringList prompts() const { return boxes.prompts(); }
};

}  // namespace

class tst_GeneralSetup : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { Globals::reset(); }

    // The window's load shows the settings file: the last line wins, and the tray option is applied.
    void loadShowsTheSettingsFile_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("metric");
        QTest::addColumn<int>("power");
        QTest::addColumn<int>("function");  // -1: none selected
        QTest::addColumn<int>("runMode");   // -1: none selected
        QTest::addColumn<QString>("momentum");
        QTest::addColumn<int>("tray");  // -1: left alone
        QTest::newRow("one record") << QByteArray("True;Lights;True;50;Tray;False\r\n") << 1 << 1 << 0 << 0
                                    << int(Function::Lights) << int(RunMode::Tray) << "50" << 1;
        QTest::newRow("two lines: the second")
            << QByteArray("True;Lights;True;50;Tray;False\r\nFalse;Telex;False;-7;Interactive;True\r\n") << 0
            << 0 << 1 << 1 << int(Function::Telex) << int(RunMode::Interactive) << "-7" << 0;
        QTest::newRow("task bar, smoke, halves to even")
            << QByteArray("False;Smoke;True;13.5;TaskBar;True") << 0 << 1 << 0 << 1 << int(Function::Smoke)
            << int(RunMode::TaskBar) << "14" << 0;
        QTest::newRow("unknown words select nothing") << QByteArray("True;lights;False;0;Hidden;False\r\n")
                                                      << 1 << 0 << 1 << 0 << -1 << -1 << "0" << -1;
        QTest::newRow("empty file: momentum 0")
            << QByteArray("") << 0 << 0 << 1 << 0 << -1 << -1 << "0" << -1;
        // Faults stop the load without a word: the controls keep what they show.
        QTest::newRow("a short line")
            << QByteArray("True;Smoke;True\r\n") << 0 << 0 << 0 << 0 << -1 << -1 << "design" << -1;
        QTest::newRow("momentum beyond 32 bits: all but the box")
            << QByteArray("True;Smoke;False;1E12;TaskBar;False\r\n") << 1 << 0 << 1 << 0
            << int(Function::Smoke) << int(RunMode::TaskBar) << "design" << 0;
    }
    void loadShowsTheSettingsFile() {
        QFETCH(QByteArray, file);
        QFETCH(int, sound);
        QFETCH(int, english);
        QFETCH(int, metric);
        QFETCH(int, power);
        QFETCH(int, function);
        QFETCH(int, runMode);
        QFETCH(QString, momentum);
        QFETCH(int, tray);
        Rig rig;
        rig.folder.write(kSettings, file);
        rig.view.momentum = QStringLiteral("design");
        Globals::MomentumFactor = 77;
        rig.setup.Form_Load();
        QCOMPARE(rig.view.boxes[Box::Sound], sound);
        QCOMPARE(rig.view.boxes[Box::English], english);
        QCOMPARE(rig.view.boxes[Box::Metric], metric);
        QCOMPARE(rig.view.boxes[Box::SchedulePower], power);
        QCOMPARE(rig.view.function ? int(*rig.view.function) : -1, function);
        QCOMPARE(rig.view.runMode ? int(*rig.view.runMode) : -1, runMode);
        QCOMPARE(rig.view.momentum, momentum);
        QCOMPARE(Globals::MomentumFactor, momentum == QLatin1String("design") ? 77 : momentum.toInt());
        if (tray == -1) {
            QVERIFY(rig.view.trayShown.isEmpty());
            QVERIFY(!QFile::exists(rig.folder.file(kIni)));
        } else {
            QCOMPARE(rig.view.trayShown, QList<bool>{tray == 1});
            QCOMPARE(Globals::GetTrayOption(), tray == 1);
        }
        QVERIFY(rig.view.unitsShown.isEmpty());  // the load leaves the gauge alone
        QVERIFY(rig.prompts().isEmpty());
        QCOMPARE(rig.folder.read(kSettings), file);
    }

    // Done writes the one line of the controls and applies the units and the run mode at once.
    void doneWritesTheRecord_data() {
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("metric");
        QTest::addColumn<int>("sound");
        QTest::addColumn<int>("function");  // -1: none selected
        QTest::addColumn<QString>("momentum");
        QTest::addColumn<int>("runMode");  // -1: none chosen
        QTest::addColumn<int>("power");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("tray");  // -1: left alone
        // What the settings held before: False;Before;True;77;Before;True.
        QTest::newRow("the example") << 1 << 0 << 1 << int(Function::Lights) << "50" << int(RunMode::Tray)
                                     << 0 << QByteArray("True;Lights;True;50;Tray;False\r\n") << 1;
        QTest::newRow("metric, smoke, task bar, 12.5 saved as 12")
            << 0 << 1 << 0 << int(Function::Smoke) << "12.5" << int(RunMode::TaskBar) << 1
            << QByteArray("False;Smoke;False;12;TaskBar;True\r\n") << 0;
        QTest::newRow("13.5 saved as 14, interactive")
            << 0 << 1 << 1 << int(Function::Telex) << "13.5" << int(RunMode::Interactive) << 0
            << QByteArray("True;Telex;False;14;Interactive;False\r\n") << 0;
        QTest::newRow("no number saved as 0")
            << 1 << 0 << 1 << int(Function::Lights) << "abc" << int(RunMode::Tray) << 0
            << QByteArray("True;Lights;True;0;Tray;False\r\n") << 1;
        QTest::newRow("empty box saved as 0")
            << 1 << 0 << 1 << int(Function::Lights) << "" << int(RunMode::Tray) << 0
            << QByteArray("True;Lights;True;0;Tray;False\r\n") << 1;
        // Controls in neither state, and nothing chosen, keep the settings as they were.
        QTest::newRow("neither state keeps the settings")
            << 0 << 0 << 2 << -1 << "-5" << -1 << 0 << QByteArray("False;Before;True;-5;Before;False\r\n")
            << -1;
        QTest::newRow("both units checked keeps the units")
            << 1 << 1 << 0 << -1 << "1" << -1 << 1 << QByteArray("False;Before;True;1;Before;True\r\n") << -1;
    }
    void doneWritesTheRecord() {
        QFETCH(int, english);
        QFETCH(int, metric);
        QFETCH(int, sound);
        QFETCH(int, function);
        QFETCH(QString, momentum);
        QFETCH(int, runMode);
        QFETCH(int, power);
        QFETCH(QByteArray, bytes);
        QFETCH(int, tray);
        Rig rig;
        rig.folder.write(kSettings, "True;Smoke;False;9;TaskBar;True\r\nTrue;Smoke;False;9;TaskBar;True\r\n");
        Globals::SoundOn = false;
        Globals::FunctionKind = QStringLiteral("Before");
        Globals::EnglishUnits = true;
        Globals::MomentumFactor = 77;
        Globals::RunMode = QStringLiteral("Before");
        Globals::SchedulePowerControl = true;
        // The controls as the user left them (set directly: the unit rule is tested on its own).
        rig.view.boxes = {
            {Box::Sound, sound}, {Box::English, english}, {Box::Metric, metric}, {Box::SchedulePower, power}};
        if (function >= 0) rig.view.function = Function(function);
        if (runMode >= 0) rig.view.choose(RunMode(runMode));
        rig.view.momentum = momentum;

        QVERIFY(rig.setup.cmdDone_Click());

        QCOMPARE(rig.folder.read(kSettings), bytes);
        QCOMPARE(Globals::SetupFile, rig.folder.file(kSettings));
        const bool englishUnits = bytes.split(';').at(2) == "True";
        QCOMPARE(Globals::EnglishUnits, englishUnits);
        QCOMPARE(rig.view.unitsShown, QList<bool>{englishUnits});
        if (tray == -1) {
            QVERIFY(rig.view.trayShown.isEmpty());
            QVERIFY(!QFile::exists(rig.folder.file(kIni)));
        } else {
            QCOMPARE(rig.view.trayShown, QList<bool>{tray == 1});
            QCOMPARE(Globals::GetTrayOption(), tray == 1);
        }
        QVERIFY(rig.prompts().isEmpty());
    }

    // A factor that cannot be stored is refused, and nothing changes: not the settings, not the main
    // window, not the file; the window stays open.
    void momentumThatCannotBeStoredIsRefused_data() {
        QTest::addColumn<QString>("momentum");
        QTest::newRow("beyond 32 bits") << "2147483648";
        QTest::newRow("far below") << "-9E99";
    }
    void momentumThatCannotBeStoredIsRefused() {
        QFETCH(QString, momentum);
        Rig rig;
        const QByteArray old("False;Smoke;False;9;TaskBar;True\r\n");
        rig.folder.write(kSettings, old);
        Globals::MomentumFactor = 9;
        rig.view.boxes = {{Box::Sound, 1}, {Box::English, 1}, {Box::Metric, 0}, {Box::SchedulePower, 0}};
        rig.view.choose(RunMode::Tray);
        rig.view.function = Function::Lights;
        rig.view.momentum = momentum;
        QVERIFY(!rig.setup.cmdDone_Click());
        QCOMPARE(rig.prompts(), QStringList{GeneralSetup::TooLarge});
        QCOMPARE(rig.folder.read(kSettings), old);
        QCOMPARE(Globals::MomentumFactor, 9);
        QVERIFY(!Globals::SoundOn);
        QVERIFY(!Globals::EnglishUnits);
        QVERIFY(rig.view.unitsShown.isEmpty());
        QVERIFY(rig.view.trayShown.isEmpty());
        // The largest that can be stored is saved.
        rig.view.momentum = QStringLiteral("2147483647");
        QVERIFY(rig.setup.cmdDone_Click());
        QCOMPARE(rig.folder.read(kSettings), QByteArray("True;Lights;True;2147483647;Tray;False\r\n"));
    }

    // A file that cannot be written is said so; the window stays open and the old file stays whole.
    void fileThatCannotBeWrittenIsReported() {
        Rig rig;
        const QByteArray old("False;Smoke;False;9;TaskBar;True\r\n");
        rig.folder.write(kSettings, old);
        QFile::setPermissions(rig.folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile probe(rig.folder.file(QStringLiteral("probe")));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            QFile::setPermissions(rig.folder.path(),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            QSKIP("this user writes into read-only folders (running as root)");
        }
        rig.view.momentum = QStringLiteral("5");
        const bool closed = rig.setup.cmdDone_Click();
        QFile::setPermissions(rig.folder.path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!closed);
        QCOMPARE(rig.boxes.shown().size(), 1);
        QCOMPARE(rig.boxes.last().title, GeneralSetup::NotSavedTitle);
        QVERIFY2(rig.boxes.last().prompt.contains(kSettings), qPrintable(rig.boxes.last().prompt));
        QCOMPARE(rig.folder.read(kSettings), old);
    }

    // An INI file that cannot be written (a folder in its place): Done says so with the menu item's own
    // message and the main window's mark stays as the file is; the load shows the mark the same way but
    // says nothing, and the settings file is written in both cases.
    void trayOptionThatCannotBeStored_data() {
        QTest::addColumn<bool>("done");  // Done, or the window's load
        QTest::addColumn<int>("runMode");
        QTest::newRow("done, tray") << true << int(RunMode::Tray);
        QTest::newRow("done, task bar") << true << int(RunMode::TaskBar);
        QTest::newRow("load, tray") << false << int(RunMode::Tray);
    }
    void trayOptionThatCannotBeStored() {
        QFETCH(bool, done);
        QFETCH(int, runMode);
        Rig rig;
        QVERIFY(QDir(rig.folder.path()).mkdir(kIni));
        const QByteArray record = RunMode(runMode) == RunMode::Tray
                                      ? QByteArray("True;Lights;True;50;Tray;False\r\n")
                                      : QByteArray("True;Lights;True;50;TaskBar;False\r\n");
        if (done) {
            rig.view.boxes = {{Box::Sound, 1}, {Box::English, 1}, {Box::Metric, 0}, {Box::SchedulePower, 0}};
            rig.view.function = Function::Lights;
            rig.view.momentum = QStringLiteral("50");
            rig.view.choose(RunMode(runMode));
            QVERIFY(rig.setup.cmdDone_Click());
            QCOMPARE(rig.boxes.shown().size(), 1);
            QVERIFY2(rig.boxes.last().prompt.startsWith(
                         QStringLiteral("The Minimize to System Tray option could not be stored in ")),
                     qPrintable(rig.boxes.last().prompt));
            QVERIFY(rig.boxes.last().prompt.contains(kIni));
            QCOMPARE(rig.folder.read(kSettings), record);
        } else {
            rig.folder.write(kSettings, record);
            rig.setup.Form_Load();
            QVERIFY(rig.prompts().isEmpty());
        }
        QCOMPARE(rig.view.trayShown, QList<bool>{false});
        QVERIFY(QFileInfo(rig.folder.file(kIni)).isDir());
    }

    // Exactly one unit box stays checked; a click that would leave none checks English.
    void unitBoxes_data() {
        QTest::addColumn<QString>("clicks");  // E English, M Metric
        QTest::addColumn<int>("english");
        QTest::addColumn<int>("metric");
        QTest::newRow("metric") << "M" << 0 << 1;
        QTest::newRow("metric then english") << "ME" << 1 << 0;
        QTest::newRow("the checked metric box switches to english") << "MM" << 1 << 0;
        QTest::newRow("the checked english box keeps english") << "EE" << 1 << 0;
        QTest::newRow("back and forth") << "MEM" << 0 << 1;
    }
    void unitBoxes() {
        QFETCH(QString, clicks);
        QFETCH(int, english);
        QFETCH(int, metric);
        Rig rig;
        for (const QChar c : clicks) rig.view.click(c == u'E' ? Box::English : Box::Metric);
        QCOMPARE(rig.view.boxes[Box::English], english);
        QCOMPARE(rig.view.boxes[Box::Metric], metric);
    }

    void runModeIsTakenAtOnce() {
        Rig rig;
        rig.view.choose(RunMode::TaskBar);
        QCOMPARE(Globals::RunMode, QStringLiteral("TaskBar"));
        rig.view.choose(RunMode::Interactive);
        QCOMPARE(Globals::RunMode, QStringLiteral("Interactive"));
        rig.view.choose(RunMode::Tray);
        QCOMPARE(Globals::RunMode, QStringLiteral("Tray"));
        QVERIFY(!QFile::exists(rig.folder.file(kSettings)));  // the file changes on Done only
    }

    void momentumBoxPointsOutWhatIsNoNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("message");
        QTest::newRow("a number") << "50" << false;
        QTest::newRow("a fraction with blanks") << " 12.5 " << false;
        QTest::newRow("letters") << "5x" << true;
        QTest::newRow("erased") << "" << true;
    }
    void momentumBoxPointsOutWhatIsNoNumber() {
        QFETCH(QString, text);
        QFETCH(bool, message);
        Rig rig;
        rig.view.setMomentumText(text);
        QCOMPARE(rig.prompts(), message ? QStringList{GeneralSetup::NotNumeric} : QStringList());
        if (message) QCOMPARE(rig.boxes.last().style, int(MsgBoxStyle::Information));
        QCOMPARE(rig.view.momentum, text);
    }

    // Each option's picture alternates from its first frame; the power box's goes round its four.
    void pictures() {
        Rig rig;
        rig.setup.Form_Load();
        QCOMPARE(rig.view.powerFrames, QList<int>{0});
        QCOMPARE(rig.view.functionFrames[Function::Telex], QList<int>{1});
        for (int i = 0; i < 3; ++i) rig.setup.Timer1_Timer();
        for (int i = 0; i < 2; ++i) rig.setup.Timer2_Timer();
        rig.setup.Timer3_Timer();
        for (int i = 0; i < 5; ++i) rig.setup.SchedPowerTimer_Timer();
        QCOMPARE(rig.view.functionFrames[Function::Telex], (QList<int>{1, 0, 1, 0}));
        QCOMPARE(rig.view.functionFrames[Function::Smoke], (QList<int>{1, 0, 1}));
        QCOMPARE(rig.view.functionFrames[Function::Lights], (QList<int>{1, 0}));
        QCOMPARE(rig.view.powerFrames, (QList<int>{0, 1, 2, 3, 0, 1}));
    }

    void unitBoxLooks() {
        QCOMPARE(GeneralSetup::unitBoxLook(true), (GeneralSetup::CaptionLook{true, 9, 0x0000FF}));
        QCOMPARE(GeneralSetup::unitBoxLook(false), (GeneralSetup::CaptionLook{false, 8, 0x800000}));
    }
};

QTEST_MAIN(tst_GeneralSetup)
#include "tst_GeneralSetup.moc"
