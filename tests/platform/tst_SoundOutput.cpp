// The sound player heard through a private audio server with a null output: what it plays is recorded
// from the output's monitor and checked for sound and silence.
#include <dlfcn.h>
#include <fluidsynth.h>
#include <sys/prctl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cmath>
#include <csignal>

#include "AudioSoundPlayer.h"
#include "TestProgramFolder.h"

namespace {
QString builtSound(const QString& name) {
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/Media/Sounds/") + name;
}

// Blocks of music the synthesiser rendered, and how many of them on the interface thread.
std::atomic<int> renderedBlocks{0};
std::atomic<int> renderedOnInterfaceThread{0};
}  // namespace

// Every block of music passes through the synthesiser's write call; this test's own definition of it
// comes first in the link, notes the thread it runs on and hands the call on to the library.
extern "C" int fluid_synth_write_s16(fluid_synth_t* synth, int len, void* lout, int loff, int lincr,
                                     void* rout, int roff, int rincr) {
    using Write = int (*)(fluid_synth_t*, int, void*, int, int, void*, int, int);
    static const auto write = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "fluid_synth_write_s16"));
    ++renderedBlocks;
    if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++renderedOnInterfaceThread;
    return write(synth, len, lout, loff, lincr, rout, roff, rincr);
}

class SoundOutputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playedSoundsAreHeardAndEnd_data();
    void playedSoundsAreHeardAndEnd();
    void repeatedMusicGoesOnUntilStopped();
    void musicIsSynthesisedOffTheInterfaceThread();

private:
    // Loudness (RMS of 16-bit samples) of what the output played during `ms` milliseconds from now.
    double loudnessOver(int ms);

    QTemporaryDir runtime_;
    QProcess server_;
    QProcess recorder_;
};

void SoundOutputTest::initTestCase() {
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString recorder = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (daemon.isEmpty() || recorder.isEmpty())
        QSKIP("no audio server to listen through (scripts/setup.sh installs one)");
    QVERIFY(runtime_.isValid());
    QFile::setPermissions(runtime_.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    qputenv("PULSE_SERVER", ("unix:" + runtime_.path() + "/pulse/native").toLocal8Bit());
    server_.setProgram(daemon);
    server_.setArguments({"--daemonize=no", "--exit-idle-time=-1", "-n", "--system=false",
                          "--load=module-null-sink sink_name=nullsink",
                          "--load=module-native-protocol-unix"});
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A test run that is killed takes its audio server and recorder with it.
    server_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    recorder_.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    server_.start();
    QVERIFY(server_.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime_.path() + "/pulse/native"), 10000);
    // The audio system looks for devices once; it must see the server from the start.
    QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::defaultAudioOutput().isNull(), 10000);
    recorder_.start(recorder, {"-d", "nullsink.monitor", "--latency-msec=20", "--format=s16le",
                               "--channels=1", "--rate=22050", "--raw"});
    QVERIFY(recorder_.waitForStarted());
}

void SoundOutputTest::cleanupTestCase() {
    if (recorder_.state() != QProcess::NotRunning) {
        recorder_.terminate();
        if (!recorder_.waitForFinished(5000)) recorder_.kill();
    }
    if (server_.state() != QProcess::NotRunning) {
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
    }
}

double SoundOutputTest::loudnessOver(int ms) {
    recorder_.readAllStandardOutput();  // what came before
    QByteArray recorded;
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < ms) {
        QTest::qWait(20);
        recorded += recorder_.readAllStandardOutput();
    }
    const auto* samples = reinterpret_cast<const qint16*>(recorded.constData());
    const qsizetype count = recorded.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) sum += double(samples[i]) * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}

void SoundOutputTest::playedSoundsAreHeardAndEnd_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("deviceType");
    QTest::newRow("wave") << "opening.wav" << int(SoundPlayer::Wave);
    QTest::newRow("midi") << "HotelCalifornia.mid" << int(SoundPlayer::Midi);
}

void SoundOutputTest::playedSoundsAreHeardAndEnd() {
    QFETCH(QString, name);
    QFETCH(int, deviceType);
    AudioSoundPlayer player;
    player.play({deviceType, builtSound(name), false});
    QVERIFY(player.isPlaying());
    // The null output starts with a long buffer, so the first sound may come out seconds late.
    const double loudness = loudnessOver(3000);
    QVERIFY2(loudness > 100, qPrintable(QString::number(loudness)));
    player.stop();
    QVERIFY(!player.isPlaying());
    loudnessOver(1000);  // what was still on its way
    const double after = loudnessOver(500);
    QVERIFY2(after < 5, qPrintable(QString::number(after)));

    if (deviceType == SoundPlayer::Wave) {
        // A sound played once ends by itself, and the output says so.
        player.play({deviceType, builtSound(QStringLiteral("FXCLICK.wav")), false});
        QVERIFY(player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
    }
}

void SoundOutputTest::repeatedMusicGoesOnUntilStopped() {
    // The click lasts 60 ms; repeated, it is still heard a second later.
    AudioSoundPlayer player;
    player.play({SoundPlayer::Wave, builtSound(QStringLiteral("FXCLICK.wav")), true});
    QTest::qWait(1000);
    QVERIFY(player.isPlaying());
    const double loudness = loudnessOver(600);
    QVERIFY2(loudness > 50, qPrintable(QString::number(loudness)));
    player.stop();
}

void SoundOutputTest::musicIsSynthesisedOffTheInterfaceThread() {
    renderedBlocks = 0;
    renderedOnInterfaceThread = 0;
    AudioSoundPlayer player;
    player.play({SoundPlayer::Midi, builtSound(QStringLiteral("HotelCalifornia.mid")), true});
    QVERIFY(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(renderedBlocks > 10, 5000);
    // The music goes on while the interface thread is busy and handles no events.
    const int before = renderedBlocks;
    QThread::msleep(1500);
    QVERIFY2(renderedBlocks > before, qPrintable(QStringLiteral("%1 blocks").arg(before)));
    player.stop();
    QCOMPARE(renderedOnInterfaceThread.load(), 0);
}

QTEST_MAIN(SoundOutputTest)
#include "tst_SoundOutput.moc"
