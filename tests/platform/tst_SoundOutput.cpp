// The sound player heard through a private audio server with a null output: what it plays is recorded
// from the output's monitor and checked for sound and silence.
#include <sys/prctl.h>

#include <QDir>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>

#include "AudioSoundPlayer.h"
#include "TestProgramFolder.h"

namespace {
QString builtSound(const QString& name) {
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/Media/Sounds/") + name;
}
}  // namespace

class SoundOutputTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playedSoundsAreHeardAndEnd_data();
    void playedSoundsAreHeardAndEnd();
    void repeatedMusicGoesOnUntilStopped();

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

QTEST_MAIN(SoundOutputTest)
#include "tst_SoundOutput.moc"
