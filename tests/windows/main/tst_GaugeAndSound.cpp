// The speed gauge's target, resting the gauge, the choice of background music and playing sounds.
#include <QDir>
#include <QImage>
#include <QtTest>
#include <memory>

#include "AGauge.h"
#include "Dashboard.h"
#include "FXImage.h"
#include "GaugeAndSound.h"
#include "Globals.h"
#include "RecordingMessageBox.h"
#include "RecordingSoundPlayer.h"
#include "SSCommand.h"
#include "ScheduleControls.h"
#include "TestProgramFolder.h"
#include "Timer.h"
#include "VirtualClock.h"
#include "WindowControl.h"
#include "frmMain.h"

// Drives a real main window under a virtual clock, with recorders in place of the message box and
// the sound output, and checks what its gauge object does to the needle timers, the launch button,
// the music choice and the sound player. Each test, and each row of a data-driven one, gets a
// fresh set of these objects from init and loses it in cleanup. Inputs go in through the static
// Globals, the window's fields and controls found by name; results are read back from the same
// controls or from the recorders. No test advances the clock, so a timer can be checked as started
// without its tick moving anything.
class GaugeAndSoundTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void targetSpeed_data();
    void targetSpeed();
    void needleTimers_data();
    void needleTimers();
    void stopTrainControlsRestsGaugeAndLaunchButton();
    void musicChoiceIsSpreadOverTheFourPieces();
    void playSound_data();
    void playSound();
    void soundOffStopsWhatPlays();

private:
    // Declared in the order init creates them, with the window last, so that default destruction
    // would also take the window down before the objects it was built on.
    std::unique_ptr<VirtualClock> clock_;
    std::unique_ptr<TestProgramFolder> folder_;
    std::unique_ptr<RecordingMessageBox> boxes_;
    std::unique_ptr<RecordingSoundPlayer> sound_;
    std::unique_ptr<frmMain> main_;
};

// Qt Test calls this before every test function and every data row. The clock, folder and
// recorders must exist before the window is constructed, and Globals is reset first so that the
// window starts from default state.
void GaugeAndSoundTest::init() {
    clock_ = std::make_unique<VirtualClock>();
    folder_ = std::make_unique<TestProgramFolder>();
    boxes_ = std::make_unique<RecordingMessageBox>();
    sound_ = std::make_unique<RecordingSoundPlayer>();
    Globals::reset();
    main_ = std::make_unique<frmMain>();
    main_->RouteRunning = false;
    // The needle and odometer timers start switched off, so a timer found running later was
    // started by the test or by the call under test.
    windowControl<Timer>(*main_, "SpeedUpTimer").setEnabled(false);
    windowControl<Timer>(*main_, "SpeedDownTimer").setEnabled(false);
    windowControl<Timer>(*main_, "OdometerTimer").setEnabled(false);
    // Drops whatever construction recorded; the tests compare absolute counts such as one play or
    // one stop.
    sound_->clear();
    boxes_->clear();
}

void GaugeAndSoundTest::cleanup() {
    // The window goes first, while the player, boxes, folder and clock are still alive. Globals is
    // static and outlives them, so it is reset separately.
    main_.reset();
    sound_.reset();
    boxes_.reset();
    folder_.reset();
    clock_.reset();
    Globals::reset();
}

// The target is linear in the speed step: 32 per step in Km/H and 20 in MPH, so step 7 gives 7 *
// 32 = 224 or 7 * 20 = 140.
void GaugeAndSoundTest::targetSpeed_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("speed");
    QTest::addColumn<int>("target");
    QTest::newRow("Km/H full") << false << 14 << 448;
    QTest::newRow("MPH full") << true << 14 << 280;
    QTest::newRow("Km/H step 7") << false << 7 << 224;
    QTest::newRow("MPH step 7") << true << 7 << 140;
    QTest::newRow("Km/H step 1") << false << 1 << 32;
    QTest::newRow("MPH step 1") << true << 1 << 20;
    QTest::newRow("standing") << false << 0 << 0;
}

void GaugeAndSoundTest::targetSpeed() {
    QFETCH(bool, english);
    QFETCH(int, speed);
    QFETCH(int, target);
    Globals::EnglishUnits = english;
    Globals::CurrentSpeed = std::int16_t(speed);
    // Were it used, 3 would give 96 or 60, and no row expects either.
    std::int16_t ignored = 3;  // the argument is not what counts
    main_->gauge().SpeedMeterSetup(ignored);
    QCOMPARE(int(main_->dashboard().TargetSpeed), target);
}

// Only a running route starts a timer, and the side of the target the needle is on picks which
// one. The value after equals the value before in each row, because the setup call leaves the
// moving to the timers. The rows rely on Globals::reset leaving the units at Km/H; in MPH the
// target would be 140 and a needle at 224 would count as above it.
void GaugeAndSoundTest::needleTimers_data() {
    QTest::addColumn<bool>("running");
    QTest::addColumn<double>("value");  // the gauge before; the target is 224 (step 7 in Km/H)
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<double>("valueAfter");
    QTest::newRow("running, below") << true << 0.0 << true << false << 0.0;
    QTest::newRow("running, above") << true << 400.0 << false << true << 400.0;
    QTest::newRow("running, there") << true << 224.0 << false << false << 224.0;
    QTest::newRow("not running, below") << false << 0.0 << false << false << 0.0;
    QTest::newRow("not running, above") << false << 400.0 << false << false << 400.0;
    QTest::newRow("not running, there") << false << 224.0 << false << false << 224.0;
}

void GaugeAndSoundTest::needleTimers() {
    QFETCH(bool, running);
    QFETCH(double, value);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(double, valueAfter);
    main_->RouteRunning = running;
    windowControl<AGauge>(*main_, "SpeedMeter").setValue(value);
    Globals::CurrentSpeed = 7;
    std::int16_t speed = 7;
    main_->gauge().SpeedMeterSetup(speed);
    QCOMPARE(windowControl<Timer>(*main_, "SpeedUpTimer").isEnabled(), up);
    QCOMPARE(windowControl<Timer>(*main_, "SpeedDownTimer").isEnabled(), down);
    QCOMPARE(windowControl<AGauge>(*main_, "SpeedMeter").Value(), valueAfter);
}

void GaugeAndSoundTest::stopTrainControlsRestsGaugeAndLaunchButton() {
    // A picture with content of its own, so that the comparison at the end can tell that the
    // button took over this very image.
    QImage startPicture(16, 16, QImage::Format_RGB32);
    startPicture.fill(Qt::green);
    windowControl<FXImage>(*main_, "PicStart").setPicture(startPicture);
    windowControl<SSCommand>(*main_, "cmsLaunchAutoRoute").setCaption(QStringLiteral(" Stop"));
    main_->RouteRunning = true;
    windowControl<Timer>(*main_, "OdometerTimer").setEnabled(true);
    windowControl<Timer>(*main_, "SpeedUpTimer").setEnabled(true);
    windowControl<Timer>(*main_, "SpeedDownTimer").setEnabled(true);
    Globals::CurrentSpeed = 9;
    windowControl<AGauge>(*main_, "SpeedMeter").setValue(150);
    // 288 is step 9 in Km/H (9 * 32), the state of a route under way.
    main_->dashboard().TargetSpeed = 288;

    // As the scheduler stops the trains: the gauge's part and the launch button's.
    main_->scheduleControls().stopTrainControls();

    QVERIFY(!windowControl<Timer>(*main_, "OdometerTimer").isEnabled());
    QVERIFY(!windowControl<Timer>(*main_, "SpeedUpTimer").isEnabled());
    // The target falls to 0 while the needle still shows 150, so a running route has the needle glide down.
    QCOMPARE(windowControl<Timer>(*main_, "SpeedDownTimer").isEnabled(), true);
    QCOMPARE(Globals::CurrentSpeed, std::int16_t(0));
    // The needle is already at rest although the clock has not moved, so the stop sets it directly
    // and doesn't wait for the down timer.
    QCOMPARE(windowControl<AGauge>(*main_, "SpeedMeter").Value(), 0.0);
    QCOMPARE(main_->dashboard().TargetSpeed, std::int16_t(0));
    QCOMPARE(windowControl<SSCommand>(*main_, "cmsLaunchAutoRoute").Caption(), QStringLiteral(" Start"));
    QCOMPARE(windowControl<SSCommand>(*main_, "cmsLaunchAutoRoute").Picture(), startPicture);
}

void GaugeAndSoundTest::musicChoiceIsSpreadOverTheFourPieces() {
    // The choice is compared as a whole path string, so the base is cleaned to the same form.
    const QString base = QDir::cleanPath(folder_->path());
    const QStringList pieces{base + "/Media/Sounds/ThePinkPanther.mid",
                             base + "/Media/Sounds/HotelCalifornia.mid", base + "/Media/Sounds/BackSnd1.wav",
                             base + "/Media/Sounds/BackSnd2.wav"};
    QMap<QString, int> counts;
    constexpr int kDraws = 4000;
    // The clock stands still: draws made within one tick of it are still independent.
    for (int i = 0; i < kDraws; ++i) {
        main_->gauge().RandomizeMusicFile();
        ++counts[main_->gauge().MusicFile()];
    }
    // Exactly four distinct paths may occur. A piece that is never drawn reads as 0 from the map
    // and misses its expected 1000 by far more than the limit.
    QCOMPARE(QStringList(counts.keys()).size(), 4);
    for (const QString& piece : pieces) {
        // Each piece a quarter of the draws; 150 is more than six standard deviations (27).
        QVERIFY2(std::abs(counts.value(piece) - kDraws / 4) < 150,
                 qPrintable(piece + QStringLiteral(": ") + QString::number(counts.value(piece))));
    }
}

// Device type 0 is wave and 1 is midi. Where the suffix should decide, the type before is the
// opposite one, so the change shows: "wave once" goes from 1 to 0. The missing file must leave the
// type at 1 although its suffix is "wav". As the full path is examined, these rows need a program
// folder whose own path has no dot.
void GaugeAndSoundTest::playSound_data() {
    QTest::addColumn<QString>("file");  // relative to the program folder
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("soundLoop");
    QTest::addColumn<int>("deviceBefore");
    QTest::addColumn<bool>("played");
    QTest::addColumn<int>("deviceType");
    QTest::newRow("wave once") << "/Media/Sounds/opening.wav" << false << false << 1 << true << 0;
    QTest::newRow("midi repeated") << "/Media/Sounds/HotelCalifornia.mid" << false << true << 0 << true << 1;
    QTest::newRow("missing file") << "/Media/Sounds/nothing.wav" << false << true << 1 << false << 1;
    // The text between the first and second dot of the path chooses the device type; with a dot in a
    // folder name it is neither "wav" nor "mid", so the type stays as it was, and the player, which
    // decodes by the file's own suffix, still plays it.
    QTest::newRow("dot in a folder, midi") << "/Media.Old/tune.mid" << true << true << 0 << true << 0;
    QTest::newRow("dot in a folder, wave") << "/Media.Old/ding.wav" << true << false << 1 << true << 1;
    // The suffix comparison is case-sensitive: "WAV" isn't "wav", so the type stays 1, yet the
    // file is played.
    QTest::newRow("upper-case suffix keeps the type")
        << "/Media/Sounds/LOUD.WAV" << true << false << 1 << true << 1;
}

void GaugeAndSoundTest::playSound() {
    QFETCH(QString, file);
    QFETCH(bool, create);
    QFETCH(bool, soundLoop);
    QFETCH(int, deviceBefore);
    QFETCH(bool, played);
    QFETCH(int, deviceType);
    // The leading slash is cut because the folder takes a relative path.
    if (create) folder_->write(file.mid(1), QByteArray("RIFF"));
    Globals::SoundOn = true;
    // Set the player's device type through a play of the other kind first.
    QString setup = QDir::cleanPath(folder_->path()) +
                    (deviceBefore == 1 ? "/Media/Sounds/ThePinkPanther.mid" : "/Media/Sounds/FXCLICK.wav");
    main_->gauge().PlaySound(setup);
    QCOMPARE(main_->gauge().soundDeviceType(), deviceBefore);
    // Forgets the setup play, so the counts below belong to the second call alone.
    sound_->clear();

    main_->gauge().setSoundLoop(soundLoop);
    QString path = QDir::cleanPath(folder_->path()) + file;
    main_->gauge().PlaySound(path);

    QCOMPARE(sound_->played().size(), played ? 1 : 0);
    QCOMPARE(main_->gauge().soundDeviceType(), deviceType);
    if (played) {
        QCOMPARE(sound_->last().fileName, path);
        QCOMPARE(sound_->last().repeat, soundLoop);
        QCOMPARE(sound_->last().deviceType, deviceType);
        QVERIFY(main_->gauge().soundEnabled());
    }
    // Holds for the missing file too: it is skipped without stopping the player or showing a
    // message.
    QCOMPARE(sound_->stops(), 0);
    QVERIFY(boxes_->shown().isEmpty());
}

void GaugeAndSoundTest::soundOffStopsWhatPlays() {
    Globals::SoundOn = true;
    QString music = QDir::cleanPath(folder_->path()) + "/Media/Sounds/BackSnd1.wav";
    main_->gauge().PlaySound(music);
    QVERIFY(sound_->isPlaying());

    Globals::SoundOn = false;
    QString click = QDir::cleanPath(folder_->path()) + "/Media/Sounds/FXCLICK.wav";
    main_->gauge().PlaySound(click);
    // The one play is still the music; with sound off, the click only caused the stop.
    QCOMPARE(sound_->played().size(), 1);
    QCOMPARE(sound_->stops(), 1);
    QVERIFY(!sound_->isPlaying());
    QVERIFY(!main_->gauge().soundEnabled());

    // The end of a run silences the player the same way.
    Globals::SoundOn = true;
    main_->gauge().PlaySound(music);
    main_->gauge().StopSound();
    // Sound is on again here, so this second stop comes from StopSound itself; restarting the
    // music added none.
    QCOMPARE(sound_->stops(), 2);
    QVERIFY(!main_->gauge().soundEnabled());
}

QTEST_MAIN(GaugeAndSoundTest)
#include "tst_GaugeAndSound.moc"
