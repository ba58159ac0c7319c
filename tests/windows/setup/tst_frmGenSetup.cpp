// The general setup window: what it shows of the settings file, that each control reaches its rule, what
// Done writes and shows on the main window, the help page, the pictures, and how the window looks.
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

#include "FXImage.h"
#include "GeneralSetup.h"
#include "Globals.h"
#include "RecordingMessageBox.h"
#include "RecordingShell.h"
#include "SSCheck.h"
#include "SSCommand.h"
#include "SSFrame.h"
#include "SSOption.h"
#include "SSPanel.h"
#include "SetupPictures.h"
#include "TestProgramFolder.h"
#include "Timer.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmGenSetup.h"

namespace {
// One record of this file holds six fields split by semicolons: sound, function, units (True for
// English, False for Metric), momentum factor, running mode, and power off after the scheduled
// route. "False;Telex;False;-12;Interactive;True" thus means no sound, TELEX, Metric, -12,
// Interactive, power off.
const QString kSettings = QStringLiteral("solvsetup.txt");

// The window over a private program folder, with the main window's side recorded.
struct Rig {
    // Declared ahead of the window, so it outlives the window's timers. Tests move it with
    // advance(), which makes blinking exact and needs no real waiting.
    VirtualClock clock;
    TestProgramFolder folder{false};
    RecordingMessageBox boxes;
    RecordingShell shell;
    // Arguments of the window's two callbacks in call order. In unitsShown true stands for
    // English; in trayShown true stands for the Tray mode and false for Interactive.
    QList<bool> unitsShown, trayShown;
    // Declared last and so destroyed first, while the clock, the folder, the recorders and the
    // lists its callbacks write to still exist.
    std::unique_ptr<frmGenSetup> window;

    // The order matters: the globals are reset and the settings file written before the window is
    // built, because the window takes its state from both.
    explicit Rig(const QByteArray& settings) {
        Globals::reset();
        folder.write(kSettings, settings);
        // Both callbacks capture this, so the Rig has to stay at one address for as long as the
        // window lives.
        window = std::make_unique<frmGenSetup>(frmGenSetup::MainWindow{
            [this](bool english) { unitsShown << english; }, [this](bool tray) { trayShown << tray; }});
        // A child widget counts as visible only when its window is shown, so the visibility checks
        // in the tests depend on this call.
        window->show();
    }
    // The destructor body runs before the members are destroyed, so the globals are already reset
    // when the window goes. The next test then starts without this one's running mode.
    ~Rig() { Globals::reset(); }
    template <class Control>
    Control& control(const char* name) {
        return windowControl<Control>(*window, name);
    }
};
}  // namespace

// QtTest runs each private slot as a test of its own. Every slot builds its own Rig, so no
// settings file, window or recorded call carries over to the next.
class tst_frmGenSetup : public QObject {
    Q_OBJECT
private slots:
    // Every control of the window, by its name.
    void controlsByName() {
        Rig rig("True;Lights;True;50;Tray;False\r\n");
        QCOMPARE(rig.window->windowTitle(), QStringLiteral("Velquin Intelligence - General Setups"));
        QCOMPARE(rig.control<SSPanel>("SSPanel1").Caption(), QStringLiteral("General Setups"));
        QCOMPARE(rig.control<SSCheck>("SndCheck").Caption(), QStringLiteral("Enable Sound"));
        QCOMPARE(rig.control<SSFrame>("Frame1").Caption(), QStringLiteral("Function"));
        QCOMPARE(rig.control<SSOption>("OptionLight").Caption(), QStringLiteral("Lights"));
        QCOMPARE(rig.control<SSOption>("OptionSmoke").Caption(), QStringLiteral("Smoke"));
        QCOMPARE(rig.control<SSOption>("OptionTelex").Caption(), QStringLiteral("TELEX"));
        QCOMPARE(rig.control<SSFrame>("SSFrame1").Caption(), QStringLiteral("System"));
        QCOMPARE(rig.control<SSCheck>("chkMetric").Caption(), QStringLiteral("Metric"));
        QCOMPARE(rig.control<SSCheck>("chkEnglish").Caption(), QStringLiteral("English"));
        QCOMPARE(rig.control<QLabel>("Label1").text(), QStringLiteral("Momentum Factor:"));
        QCOMPARE(rig.control<QLabel>("Label2").text(), QStringLiteral("mSec"));
        QCOMPARE(rig.control<SSFrame>("Frame2").Caption(), QStringLiteral("Running Mode"));
        QCOMPARE(rig.control<SSOption>("TrayOption").Caption(), QStringLiteral("Tray"));
        QCOMPARE(rig.control<SSOption>("TaskBarOption").Caption(), QStringLiteral("Task Bar"));
        QCOMPARE(rig.control<SSOption>("InteractiveOption").Caption(), QStringLiteral("Interactive"));
        QCOMPARE(rig.control<QLabel>("Label3").text(),
                 QStringLiteral("Turn System Power OFF when Scheduled Route is Done"));
        QCOMPARE(rig.control<SSCheck>("SchedDonePowerCheck").accessibleName(),
                 QStringLiteral("SchedDonePowerCheck"));
        QCOMPARE(rig.control<QLineEdit>("MomentumFactorText").accessibleName(),
                 QStringLiteral("MomentumFactorText"));
        QCOMPARE(rig.control<SSPanel>("SSPanel2").Caption(), QStringLiteral("Help"));
        QCOMPARE(rig.control<SSCommand>("cmdDone").Caption(), QStringLiteral("Done"));
        // These holders only store the frames that the options and the power check box draw from:
        // they must have a picture yet stay hidden themselves. The name is passed as the failure
        // message to tell which one of the ten broke.
        for (const char* holder : {"PicLight1", "PicLight2", "PicSmoke1", "PicSmoke2", "PicTelex1",
                                   "PicTelex2", "SchedPic1", "SchedPic2", "SchedPic3", "SchedPic4"}) {
            QVERIFY2(!rig.control<FXImage>(holder).isVisible(), holder);
            QVERIFY2(!rig.control<FXImage>(holder).Picture().isNull(), holder);
        }
        // The intervals are in milliseconds, and picturesBlinkAndShowTheChoice counts ticks from
        // them, so a changed interval also shifts the frames expected there.
        const QList<std::pair<const char*, int>> timers{
            {"Timer1", 800}, {"Timer2", 1000}, {"Timer3", 500}, {"SchedPowerTimer", 600}};
        for (const auto& [name, interval] : timers) {
            QCOMPARE(rig.control<Timer>(name).interval(), interval);
            QVERIFY(rig.control<Timer>(name).isEnabled());
        }
    }

    // The load shows the file's last record and puts the tray option on the main window.
    void loadShowsTheFile() {
        // The two records differ in all six fields, so a value left over from the first one would
        // show up in the checks below.
        Rig rig("True;Lights;True;50;Tray;False\r\nFalse;Telex;False;-12;Interactive;True\r\n");
        QCOMPARE(rig.control<SSCheck>("SndCheck").Value(), 0);
        QCOMPARE(rig.control<SSCheck>("chkMetric").Value(), 1);
        QCOMPARE(rig.control<SSCheck>("chkEnglish").Value(), 0);
        QVERIFY(rig.control<SSOption>("OptionTelex").Value());
        QVERIFY(!rig.control<SSOption>("OptionLight").Value());
        QVERIFY(rig.control<SSOption>("InteractiveOption").Value());
        QCOMPARE(rig.control<SSCheck>("SchedDonePowerCheck").Value(), 1);
        QCOMPARE(rig.control<QLineEdit>("MomentumFactorText").text(), QStringLiteral("-12"));
        // The load reports the running mode exactly once, here false for Interactive, but leaves
        // the units callback alone; that one is called by Done.
        QCOMPARE(rig.trayShown, QList<bool>{false});
        QVERIFY(rig.unitsShown.isEmpty());
        QVERIFY(rig.boxes.shown().isEmpty());
    }

    // Done with the controls changed by the user writes the one line, shows the units and the tray option
    // on the main window and closes the window.
    void doneSavesAppliesAndCloses() {
        Rig rig("False;Smoke;False;9;TaskBar;True\r\n");
        // The file starts with Metric, and checking English must clear it, as exactly one of the
        // two boxes is on.
        rig.control<SSCheck>("chkEnglish").click();
        QCOMPARE(rig.control<SSCheck>("chkMetric").Value(), 0);
        rig.control<SSOption>("OptionLight").click();
        rig.control<SSCheck>("SndCheck").click();
        rig.control<SSOption>("TrayOption").click();
        // The running mode reaches the globals on the click itself, before Done is pressed.
        QCOMPARE(Globals::RunMode, QStringLiteral("Tray"));
        rig.control<SSCheck>("SchedDonePowerCheck").click();
        QLineEdit& momentum = rig.control<QLineEdit>("MomentumFactorText");
        // Typing over a selection replaces 9 without the box ever being empty. Clearing it first
        // would bring up the not-numeric message and break the check for no boxes below.
        momentum.selectAll();
        QTest::keyClicks(&momentum, QStringLiteral("50"));
        // The load has already recorded an entry, so the list is emptied to leave just what Done
        // reports.
        rig.trayShown.clear();
        QSignalSpy destroyed(rig.window.get(), &QObject::destroyed);
        // With this attribute, close() schedules the deletion of the window through the event
        // loop, so it still exists for the isVisible check after the click.
        rig.window->setAttribute(Qt::WA_DeleteOnClose);
        rig.control<SSCommand>("cmdDone").click();
        QCOMPARE(rig.folder.read(kSettings), QByteArray("True;Lights;True;50;Tray;False\r\n"));
        QCOMPARE(rig.unitsShown, QList<bool>{true});
        QCOMPARE(rig.trayShown, QList<bool>{true});
        QVERIFY(rig.boxes.shown().isEmpty());
        QVERIFY(!rig.window->isVisible());
        // Ownership is given up before QTRY_COMPARE runs the event loop; otherwise the pointer
        // would delete the window a second time when the Rig ends. The control references taken
        // above are dead from then on.
        rig.window.release();  // it deletes itself on close
        QTRY_COMPARE(destroyed.count(), 1);
    }

    // Typing something that is no number is pointed out; a factor that cannot be stored keeps the window
    // open with the file as it was.
    void momentumBox() {
        const QByteArray old("False;Smoke;False;9;TaskBar;True\r\n");
        Rig rig(old);
        QLineEdit& momentum = rig.control<QLineEdit>("MomentumFactorText");
        // Emptying the box counts as a change to something not numeric, and the message comes at
        // once, without Done.
        momentum.clear();
        QCOMPARE(rig.boxes.prompts(), QStringList{GeneralSetup::NotNumeric});
        // Eleven nines are a valid number at every keystroke, so it is the size that is refused,
        // and only when Done is pressed.
        QTest::keyClicks(&momentum, QStringLiteral("99999999999"));
        rig.control<SSCommand>("cmdDone").click();
        QCOMPARE(rig.boxes.prompts().last(), GeneralSetup::TooLarge);
        QVERIFY(rig.window->isVisible());
        // The refusal comes before anything takes effect: the file keeps its old bytes and the
        // main window is not told about units.
        QCOMPARE(rig.folder.read(kSettings), old);
        QVERIFY(rig.unitsShown.isEmpty());
    }

    // The checked Metric box clicked again switches to English.
    void unitBoxesAndTheirLook() {
        Rig rig("True;Lights;False;50;Tray;False\r\n");
        SSCheck& metric = rig.control<SSCheck>("chkMetric");
        SSCheck& english = rig.control<SSCheck>("chkEnglish");
        QCOMPARE(metric.Value(), 1);
        metric.click();
        QCOMPARE(metric.Value(), 0);
        QCOMPARE(english.Value(), 1);
        // The signal is emitted directly, so the test does not depend on where the real pointer
        // is.
        emit english.MouseOver();
        QVERIFY(english.font().bold());
        QCOMPARE(english.font().pointSizeF(), 9.0);
        QCOMPARE(english.ForeColor(), 0x0000FFu);
        emit english.MouseOut();
        QVERIFY(!english.font().bold());
        QCOMPARE(english.font().pointSizeF(), 8.0);
        QCOMPARE(english.ForeColor(), 0x800000u);
    }

    void helpOpensItsPage() {
        // An empty settings file has no record at all, and the window must still open and offer
        // its help.
        Rig rig("");
        emit rig.control<SSPanel>("SSPanel2").Click();
        QCOMPARE(rig.shell.opened().size(), 1);
        // Only the end of the path is compared, since the part in front depends on where the
        // program folder lies.
        QVERIFY2(rig.shell.opened().first().endsWith(QStringLiteral("Docs/GeneralSetups.HTM")),
                 qPrintable(rig.shell.opened().first()));
    }

    // Each option shows its current frame beside its mark; the timers move the frames on.
    void picturesBlinkAndShowTheChoice() {
        Rig rig("True;Smoke;True;50;Tray;False\r\n");
        using SetupPictures::Function;
        SSOption& telex = rig.control<SSOption>("OptionTelex");
        SSOption& smoke = rig.control<SSOption>("OptionSmoke");
        const QImage telex1 = rig.control<FXImage>("PicTelex1").Picture();
        const QImage telex2 = rig.control<FXImage>("PicTelex2").Picture();
        // Telex starts on its second frame, unmarked because the file chose Smoke. Its frame
        // changes every 800 ms: first frame at 800, second again at 1600.
        QCOMPARE(telex.Picture(), SetupPictures::withOptionMark(telex2, false));
        QCOMPARE(smoke.Picture(),
                 SetupPictures::withOptionMark(rig.control<FXImage>("PicSmoke2").Picture(), true));
        rig.clock.advance(800);
        QCOMPARE(telex.Picture(), SetupPictures::withOptionMark(telex1, false));
        rig.clock.advance(800);
        QCOMPARE(telex.Picture(), SetupPictures::withOptionMark(telex2, false));
        // The click redraws both options without a timer tick: Telex keeps its frame and gains the
        // mark, Smoke loses it. Smoke is on its first frame by now, having started on the second
        // and changed an odd number of times in 1600 ms.
        telex.click();
        QCOMPARE(telex.Picture(), SetupPictures::withOptionMark(telex2, true));
        QCOMPARE(smoke.Picture(),
                 SetupPictures::withOptionMark(rig.control<FXImage>("PicSmoke1").Picture(), false));

        SSCheck& power = rig.control<SSCheck>("SchedDonePowerCheck");
        // The temporary string behind qPrintable lives until the end of the full expression, which
        // is long enough for the lookup by name.
        const auto frame = [&](int n) {
            return rig.control<FXImage>(qPrintable(QStringLiteral("SchedPic%1").arg(n))).Picture();
        };
        QCOMPARE(power.Picture(), SetupPictures::withCheckMark(frame(3), 0));  // 1600 ms: two frames on
        power.click();
        QCOMPARE(power.Picture(), SetupPictures::withCheckMark(frame(3), 1));
        // The clock goes from 1600 to 2800 ms, and the 600 ms timer ticks at 1800 and 2400. The
        // frame goes from 3 to 4 and wraps round to 1; the tick at 3000 below then gives 2.
        rig.clock.advance(1200);
        QCOMPARE(power.Picture(), SetupPictures::withCheckMark(frame(1), 1));
        rig.clock.advance(600);
        QCOMPARE(power.Picture(), SetupPictures::withCheckMark(frame(2), 1));
    }

    // The window at its size, for a person to look at.
    void looksFinished() {
        Rig rig("True;Smoke;True;50;Tray;False\r\n");
        QCOMPARE(rig.window->size(), QSize(frmGenSetup::kWidth, frmGenSetup::kHeight));
        const QImage shot = rig.window->grab().toImage();
        // The picture is saved only when this variable names a folder, so an ordinary run writes
        // no file.
        const QString out = qEnvironmentVariable("SOLVANTI_SCREENSHOT_DIR");
        if (!out.isEmpty()) shot.save(out + QStringLiteral("/frmGenSetup.png"));
        // Every control lies inside the window, none on top of another.
        QList<QRect> placed;
        // Only direct children are compared, because geometry() is relative to the parent: a
        // control inside a frame has other coordinates and would rightly lie on top of its frame.
        for (QWidget* child : rig.window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible()) continue;
            QVERIFY2(rig.window->rect().contains(child->geometry()), qPrintable(child->objectName()));
            for (const QRect& other : placed)
                QVERIFY2(!other.intersects(child->geometry()), qPrintable(child->objectName()));
            // Each control is added after its own check, so it is compared with the earlier ones
            // and not with itself, and each pair is tested once. Controls that merely touch edges
            // do not intersect.
            placed << child->geometry();
        }
    }
};

// Supplies main() with a QApplication, which widgets need, and runs the slots. The class is
// declared in a .cpp file, so its moc output has to be included after it.
QTEST_MAIN(tst_frmGenSetup)
#include "tst_frmGenSetup.moc"
