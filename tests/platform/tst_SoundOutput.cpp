// The sound player heard through a private audio server with a null output: what it plays is recorded
// from the output's monitor and checked for sound and silence.
#include <dlfcn.h>
#include <fluidsynth.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <atomic>
#include <cmath>
#include <csignal>
#include <optional>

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

namespace {
// What the recorder hands over: mono 16-bit samples at this rate, judged 50 ms at a time.
constexpr int kRate = 22050;
constexpr int kChunkSamples = kRate / 20;
// How long any wait may take on a machine with many busy processes; the audio itself is judged by the
// samples that arrive, never by the wall clock.
constexpr int kPatienceMs = 30000;
}  // namespace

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
    // Forgets what the output played so far.
    void skipRecorded();
    // Loudness (RMS of 16-bit samples) of the next 50 ms the output plays, waiting for them to arrive;
    // nothing when they do not come in time.
    std::optional<double> nextChunkLoudness();
    // Whether a 50 ms stretch louder than `above` comes within the next `withinSamples` samples.
    bool soundComesWithin(double above, qint64 withinSamples);
    // Lets `samples` samples of output go by; false when they do not come.
    bool passOutput(qint64 samples);
    // Whether `quietSamples` samples in a row stay at or below `below` within the next `withinSamples`.
    bool silenceComesWithin(double below, qint64 quietSamples, qint64 withinSamples);

    QTemporaryDir runtime_;
    QProcess server_;
    QProcess recorder_;
    QByteArray pending_;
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
    QVERIFY(server_.waitForStarted(kPatienceMs));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime_.path() + "/pulse/native"), kPatienceMs);
    // The audio system looks for devices once; it must see the server from the start.
    QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::defaultAudioOutput().isNull(), kPatienceMs);
    recorder_.start(recorder, {"-d", "nullsink.monitor", "--latency-msec=20", "--format=s16le",
                               "--channels=1", "--rate=" + QString::number(kRate), "--raw"});
    QVERIFY(recorder_.waitForStarted(kPatienceMs));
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

void SoundOutputTest::skipRecorded() {
    recorder_.readAllStandardOutput();
    pending_.clear();
}

std::optional<double> SoundOutputTest::nextChunkLoudness() {
    constexpr qsizetype kChunkBytes = kChunkSamples * 2;
    QDeadlineTimer deadline(kPatienceMs);
    while (pending_.size() < kChunkBytes) {
        if (!recorder_.bytesAvailable() && !recorder_.waitForReadyRead(int(deadline.remainingTime())))
            return std::nullopt;
        pending_ += recorder_.readAllStandardOutput();
    }
    const auto* samples = reinterpret_cast<const qint16*>(pending_.constData());
    double sum = 0;
    for (int i = 0; i < kChunkSamples; ++i) sum += double(samples[i]) * samples[i];
    pending_.remove(0, kChunkBytes);
    return std::sqrt(sum / kChunkSamples);
}

bool SoundOutputTest::soundComesWithin(double above, qint64 withinSamples) {
    for (qint64 heard = 0; heard < withinSamples; heard += kChunkSamples) {
        const std::optional<double> loudness = nextChunkLoudness();
        if (!loudness) return false;
        if (*loudness > above) return true;
    }
    return false;
}

bool SoundOutputTest::passOutput(qint64 samples) {
    for (qint64 heard = 0; heard < samples; heard += kChunkSamples)
        if (!nextChunkLoudness()) return false;
    return true;
}

bool SoundOutputTest::silenceComesWithin(double below, qint64 quietSamples, qint64 withinSamples) {
    qint64 quiet = 0;
    for (qint64 heard = 0; heard < withinSamples; heard += kChunkSamples) {
        const std::optional<double> loudness = nextChunkLoudness();
        if (!loudness) return false;
        quiet = *loudness <= below ? quiet + kChunkSamples : 0;
        if (quiet >= quietSamples) return true;
    }
    return false;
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
    skipRecorded();
    player.play({deviceType, builtSound(name), false});
    QVERIFY(player.isPlaying());
    // The null output starts with a long buffer, so the first sound may come out seconds late.
    QVERIFY2(soundComesWithin(100, 10 * kRate), "nothing was heard");
    player.stop();
    QVERIFY(!player.isPlaying());
    // What was still on its way plays out, then half a second of silence follows.
    QVERIFY2(silenceComesWithin(5, kRate / 2, 5 * kRate), "the sound went on after the stop");

    if (deviceType == SoundPlayer::Wave) {
        // A sound played once ends by itself, and the output says so.
        player.play({deviceType, builtSound(QStringLiteral("FXCLICK.wav")), false});
        QVERIFY(player.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), kPatienceMs);
    }
}

void SoundOutputTest::repeatedMusicGoesOnUntilStopped() {
    // The click lasts 60 ms; repeated, it is still heard after a second of output.
    AudioSoundPlayer player;
    skipRecorded();
    player.play({SoundPlayer::Wave, builtSound(QStringLiteral("FXCLICK.wav")), true});
    QVERIFY2(soundComesWithin(50, 10 * kRate), "nothing was heard");
    QVERIFY2(passOutput(kRate), "the output stopped");  // a second of output
    QVERIFY(player.isPlaying());
    QVERIFY2(soundComesWithin(50, kRate), "the click was not heard again");
    player.stop();
    QVERIFY2(silenceComesWithin(5, kRate / 2, 5 * kRate), "the click went on after the stop");
}

void SoundOutputTest::musicIsSynthesisedOffTheInterfaceThread() {
    renderedBlocks = 0;
    renderedOnInterfaceThread = 0;
    AudioSoundPlayer player;
    player.play({SoundPlayer::Midi, builtSound(QStringLiteral("HotelCalifornia.mid")), true});
    QVERIFY(player.isPlaying());
    QTRY_VERIFY_WITH_TIMEOUT(renderedBlocks > 10, kPatienceMs);
    // The music goes on while the interface thread is busy and handles no events: it waits here, without
    // an event loop, for the next blocks.
    const int before = renderedBlocks;
    QDeadlineTimer deadline(kPatienceMs);
    while (renderedBlocks <= before + 10 && !deadline.hasExpired()) QThread::msleep(5);
    QVERIFY2(renderedBlocks > before + 10,
             qPrintable(QStringLiteral("%1 blocks").arg(renderedBlocks - before)));
    player.stop();
    QCOMPARE(renderedOnInterfaceThread.load(), 0);
}

QTEST_MAIN(SoundOutputTest)
#include "tst_SoundOutput.moc"
