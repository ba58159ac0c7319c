/*
 * Checks sound file handling from the raw bytes up to the player that uses an audio device. Small
 * wave files are built in memory from chunk helpers, parsed by WaveFile and read to their end
 * through SoundStream, so exact byte counts can be compared. MIDI tunes are rendered by MidiSynth
 * block by block without any output and judged by length and loudness. The last two tests drive
 * AudioSoundPlayer, first with a null device and then with whatever the machine offers, where the
 * calls must return in time.
 */
#include <sys/stat.h>
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <cmath>
#include <vector>

#include "AudioSoundPlayer.h"
#include "MidiSynth.h"
#include "SoundPlayer.h"
#include "SoundStream.h"
#include "TestProgramFolder.h"
#include "WaveFile.h"

namespace {
QString builtSound(const QString& name) {
    return TestProgramFolder::builtProgramFolder() + QStringLiteral("/Media/Sounds/") + name;
}

// Numbers in a wave file are little-endian whatever the host's byte order is, so 10 becomes 0A 00
// 00 00. The array has its full size beforehand because the conversion writes straight into its
// buffer.
QByteArray le32(quint32 v) {
    QByteArray b(4, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
QByteArray le16(quint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
// A frame is one sample for each channel: mono 16-bit gives 1 * 16 / 8 = 2 bytes, and at 22050 Hz
// 44100 bytes a second. The result is 24 bytes long, 8 of chunk header and the 16 that the header
// declares.
QByteArray formatChunk(quint16 format, quint16 channels, quint32 rate, quint16 bits) {
    const quint16 frame = quint16(channels * bits / 8);
    return "fmt " + le32(16) + le16(format) + le16(channels) + le32(rate) + le32(rate * frame) + le16(frame) +
           le16(bits);
}
// The RIFF size counts the four bytes of "WAVE" and the chunks, but not the eight bytes before
// them. Chunks are taken as they are, so a caller with an odd-sized one adds the pad byte itself.
QByteArray riff(const QByteArray& chunks) {
    return "RIFF" + le32(quint32(4 + chunks.size())) + "WAVE" + chunks;
}

// Squares are summed as doubles, since a long tune would overflow an integer sum. No samples count
// as silence, which also avoids dividing by zero.
double rms(const std::vector<qint16>& samples) {
    double sum = 0;
    for (qint16 s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// The limit keeps a repeating stream from being read forever. It is tested before each read, so
// the result can exceed it by up to one block: a limit of 1000 may return 4096 bytes.
QByteArray readAll(SoundStream& stream, qint64 limit) {
    QByteArray all;
    char block[4096];
    while (!stream.atEnd() && all.size() < limit) {
        const qint64 n = stream.read(block, sizeof block);
        if (n <= 0) break;
        all.append(block, n);
    }
    return all;
}
}  // namespace

class SoundPlayerTest : public QObject {
    Q_OBJECT
private slots:
    void fileKindComesFromTheFilesOwnSuffix_data();
    void fileKindComesFromTheFilesOwnSuffix();
    void waveFilesAreCheckedAgainstTheirLength_data();
    void waveFilesAreCheckedAgainstTheirLength();
    void everyBuiltWaveSoundReads();
    void waveStreamPlaysOnceThenSilenceThenEnds();
    void waveStreamRepeatsUntilStopped();
    void midiFilesRenderOfflineToMusic_data();
    void midiFilesRenderOfflineToMusic();
    void midiSynthRefusesWhatIsNotMidi();
    void soundFilesThatAreNoFilesAreRefused();
    void playerWithoutADeviceStaysSilentAndReturns();
    void playerOnTheMachinesOutputNeverHangs();
};

// Where the suffix is a known one, the device type names the other kind, so a row passes only if
// the suffix wins.
void SoundPlayerTest::fileKindComesFromTheFilesOwnSuffix_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<bool>("midi");
    QTest::newRow("wave") << "/p/Media/Sounds/opening.wav" << int(SoundPlayer::Midi) << false;
    QTest::newRow("midi") << "/p/Media/Sounds/HotelCalifornia.mid" << int(SoundPlayer::Wave) << true;
    QTest::newRow("upper case") << "/p/Media/Sounds/FXCLICK.WAV" << int(SoundPlayer::Midi) << false;
    // A search for the last dot or the first one in the whole path must not mistake the folder's
    // "b/Solvanti..." for the suffix.
    QTest::newRow("dot in a folder, wave")
        << "/home/a.b/Solvanti/Media/Sounds/BackSnd1.wav" << int(SoundPlayer::Midi) << false;
    QTest::newRow("dot in a folder, midi")
        << "/home/a.b/Solvanti/Media/Sounds/ThePinkPanther.mid" << int(SoundPlayer::Wave) << true;
    QTest::newRow("backslashes") << "C:\\x.y\\Sounds\\tune.mid" << int(SoundPlayer::Wave) << true;
    QTest::newRow("no suffix follows the device type") << "/p/a.b/sound" << int(SoundPlayer::Midi) << true;
    QTest::newRow("unknown suffix follows the device type")
        << "/p/sound.snd" << int(SoundPlayer::Wave) << false;
}

void SoundPlayerTest::fileKindComesFromTheFilesOwnSuffix() {
    QFETCH(QString, file);
    QFETCH(int, deviceType);
    QFETCH(bool, midi);
    QCOMPARE(SoundPlayer::fileKind(file, deviceType) == SoundPlayer::FileKind::Midi, midi);
}

// The sample size is compared for valid rows only; the zeros in the others are fillers.
void SoundPlayerTest::waveFilesAreCheckedAgainstTheirLength_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("sampleBytes");
    const QByteArray fmt16 = formatChunk(1, 1, 22050, 16);
    const QByteArray pcm(10, '\x11');
    QTest::newRow("plain") << riff(fmt16 + "data" + le32(10) + pcm) << true << 10;
    QTest::newRow("stereo 8-bit") << riff(formatChunk(1, 2, 8000, 8) + "data" + le32(10) + pcm) << true << 10;
    // Nine bytes hold four whole 2-byte frames, so 8 remain. The extra zero is the pad byte that
    // follows a chunk of odd size.
    QTest::newRow("odd bytes cut to whole frames")
        << riff(fmt16 + "data" + le32(9) + pcm.left(9) + '\0') << true << 8;
    QTest::newRow("data longer than the file plays what is there")
        << riff(fmt16 + "data" + le32(1000000) + pcm) << true << 10;
    // The skipped chunk declares 3 bytes but takes up 4 with its pad byte; a reader that moves on
    // by 3 would miss the format chunk.
    QTest::newRow("a chunk before the format is skipped")
        << riff("LIST" + le32(3) + "abc" + '\0' + fmt16 + "data" + le32(10) + pcm) << true << 10;
    QTest::newRow("empty") << QByteArray() << false << 0;
    // The length is given because the literal contains zero bytes and would otherwise end after
    // "MThd".
    QTest::newRow("not RIFF") << QByteArray("MThd\0\0\0\6", 8) << false << 0;
    QTest::newRow("data before format") << riff("data" + le32(10) + pcm + fmt16) << false << 0;
    QTest::newRow("compressed") << riff(formatChunk(2, 1, 22050, 4) + "data" + le32(10) + pcm) << false << 0;
    QTest::newRow("float") << riff(formatChunk(3, 1, 22050, 32) + "data" + le32(10) + pcm) << false << 0;
    QTest::newRow("no channels") << riff(formatChunk(1, 0, 22050, 16) + "data" + le32(10) + pcm) << false
                                 << 0;
    // What is left is the chunk header and 6 of the 16 bytes it declares.
    QTest::newRow("format chunk cut off") << riff(fmt16.left(14)) << false << 0;
    // The chunk's content starts at offset 20, and 20 + 0xFFFFFFF0 wraps to 4 in 32-bit
    // arithmetic, which would look like a position inside the file.
    QTest::newRow("chunk size past the end") << riff("LIST" + le32(0xFFFFFFF0u) + "ab") << false << 0;
    QTest::newRow("no data chunk") << riff(fmt16) << false << 0;
}

void SoundPlayerTest::waveFilesAreCheckedAgainstTheirLength() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(int, sampleBytes);
    const WaveFile wave = WaveFile::fromBytes(bytes);
    QCOMPARE(wave.isValid(), valid);
    if (valid) QCOMPARE(wave.samples().size(), sampleBytes);
}

void SoundPlayerTest::everyBuiltWaveSoundReads() {
    for (const char* name : {"opening.wav", "FXCLICK.wav", "BackSnd1.wav", "BackSnd2.wav"}) {
        const WaveFile wave = WaveFile::fromFile(builtSound(QString::fromLatin1(name)));
        QVERIFY2(wave.isValid(), name);
        // For mono 16-bit sound, 10 ms is rate / 100 frames of 2 bytes, hence rate / 50 bytes: 441
        // at 22050 Hz.
        QVERIFY2(wave.samples().size() > wave.sampleRate() / 50, name);  // longer than 10 ms
        const auto* samples = reinterpret_cast<const qint16*>(wave.samples().constData());
        std::vector<qint16> all(samples, samples + wave.samples().size() / 2);
        QVERIFY2(rms(all) > 500, name);
    }
}

void SoundPlayerTest::waveStreamPlaysOnceThenSilenceThenEnds() {
    const QByteArray pcm(400, '\x22');
    const WaveFile wave = WaveFile::fromBytes(riff(formatChunk(1, 1, 8000, 16) + "data" + le32(400) + pcm));
    SoundStream stream(wave, false);
    const QByteArray all = readAll(stream, 1 << 20);
    // Frames are worked out first and then doubled for 16-bit mono; at 8000 Hz each 100 ms of
    // silence is 800 frames or 1600 bytes.
    const int silence = 8000 * SoundStream::kTrailingSilenceMs / 1000 * 2;
    QCOMPARE(all.size(), 400 + silence);
    QCOMPARE(all.left(400), pcm);
    QCOMPARE(all.mid(400), QByteArray(silence, '\0'));
    QVERIFY(stream.atEnd());

    // 8-bit silence is the middle value, not zero, or the end would click.
    const WaveFile wave8 = WaveFile::fromBytes(riff(formatChunk(1, 1, 8000, 8) + "data" + le32(4) + "abcd"));
    SoundStream stream8(wave8, false);
    QCOMPARE(readAll(stream8, 1 << 20).back(), char(0x80));
}

// One pass is only 10 bytes, so a single read spans many repeats. Three copies back to back show
// that no trailing silence slips in between passes.
void SoundPlayerTest::waveStreamRepeatsUntilStopped() {
    const QByteArray pcm = QByteArray("0123456789");
    const WaveFile wave = WaveFile::fromBytes(riff(formatChunk(1, 1, 8000, 16) + "data" + le32(10) + pcm));
    SoundStream stream(wave, true);
    const QByteArray all = readAll(stream, 1000);
    QVERIFY(all.size() >= 1000);
    QVERIFY(!stream.atEnd());
    QCOMPARE(all.left(30), pcm + pcm + pcm);
}

void SoundPlayerTest::midiFilesRenderOfflineToMusic_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("walking tune") << "ThePinkPanther.mid";
    QTest::newRow("waltz") << "HotelCalifornia.mid";
}

void SoundPlayerTest::midiFilesRenderOfflineToMusic() {
    QFETCH(QString, name);
    MidiSynth synth;
    if (!synth.isReady()) QSKIP("no General MIDI sound font installed (scripts/setup.sh installs one)");
    QVERIFY(synth.start(builtSound(name), false));
    std::vector<qint16> all;
    std::vector<qint16> block(size_t(1024) * MidiSynth::kChannels);
    // Counted in frames, as is the loop's test, which divides the interleaved samples by the
    // channel count. It stops a tune that never finishes after three minutes of music.
    const qint64 limit = qint64(MidiSynth::kSampleRate) * 180;  // far beyond the tune's length
    while (!synth.finished() && qint64(all.size()) / MidiSynth::kChannels < limit) {
        const int frames = synth.render(block.data(), 1024);
        // Only the frames that render reports are kept; the rest of the block may hold samples
        // from an earlier call.
        all.insert(all.end(), block.begin(), block.begin() + frames * MidiSynth::kChannels);
    }
    QVERIFY2(synth.finished(), "the tune never ended");
    const double seconds = double(all.size()) / MidiSynth::kChannels / MidiSynth::kSampleRate;
    QVERIFY2(seconds > 10, qPrintable(QString::number(seconds)));
    QVERIFY2(rms(all) > 100, qPrintable(QString::number(rms(all))));

    // Played again with repeat, the music goes on past its own end.
    QVERIFY(synth.start(builtSound(name), true));
    const qint64 once = qint64(all.size()) / MidiSynth::kChannels;
    qint64 rendered = 0;
    // Rendering runs to one second past the length of the first playing, so a synthesiser that
    // ignored the repeat would have finished by then.
    while (rendered < once + MidiSynth::kSampleRate && !synth.finished())
        rendered += synth.render(block.data(), 1024);
    QVERIFY(!synth.finished());
    synth.stop();
    QVERIFY(synth.finished());
}

// A refused start must also leave the synthesiser finished, or a loop that renders until the end
// would wait for music that never comes.
void SoundPlayerTest::midiSynthRefusesWhatIsNotMidi() {
    MidiSynth synth;
    QVERIFY(!synth.start(builtSound("opening.wav"), false));
    QVERIFY(!synth.start(QStringLiteral("/nonexistent/tune.mid"), false));
    QVERIFY(synth.finished());
}

// A pipe would hold the sound thread until someone writes to it, a device never ends.
void SoundPlayerTest::soundFilesThatAreNoFilesAreRefused() {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("tune.mid"));
    QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    MidiSynth synth;
    // Both readers get each path, as each opens files by itself. The pipe has no writer here, so
    // an ordinary blocking open would never return.
    for (const QString& path : {pipe, QStringLiteral("/dev/zero")}) {
        QVERIFY(!WaveFile::fromFile(path).isValid());
        QVERIFY(!synth.start(path, false));
    }
}

// The names cover a wave, a tune passed with the wave device type, and a file that does not exist.
// The short wait runs the event loop, so that work queued by play gets its turn before stop.
void SoundPlayerTest::playerWithoutADeviceStaysSilentAndReturns() {
    AudioSoundPlayer player(QAudioDevice(), nullptr);
    for (const char* name : {"opening.wav", "ThePinkPanther.mid", "missing.wav"}) {
        player.play({SoundPlayer::Wave, builtSound(QString::fromLatin1(name)), true});
        QVERIFY(!player.isPlaying());
        QTest::qWait(20);
        player.stop();
    }
}

void SoundPlayerTest::playerOnTheMachinesOutputNeverHangs() {
    // Whatever this machine has (an audio server, a null sink or nothing), starting, running and stopping
    // sounds returns and never crashes; a sound played once ends by itself where there is an output.
    QElapsedTimer elapsed;
    elapsed.start();
    {
        // The inner scope puts the player's destruction inside the measured time. The waits add up
        // to 3.3 seconds at most, which leaves the rest of the 20 seconds for slow starts and
        // stops.
        AudioSoundPlayer player;
        player.play({SoundPlayer::Midi, builtSound("HotelCalifornia.mid"), true});
        QTest::qWait(200);
        // Started while the repeating tune has not been stopped: the new sound has to replace it,
        // or isPlaying would stay true and the wait below would run out.
        player.play({SoundPlayer::Wave, builtSound("FXCLICK.wav"), false});
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 3000);
        player.play({SoundPlayer::Wave, builtSound("BackSnd2.wav"), true});
        QTest::qWait(100);
        player.stop();
        QVERIFY(!player.isPlaying());
        player.play({SoundPlayer::Wave, builtSound("opening.wav"), false});
    }  // destroyed while playing
    QVERIFY2(elapsed.elapsed() < 20000, "the sound player held the program up");
}

QTEST_MAIN(SoundPlayerTest)
#include "tst_SoundPlayer.moc"
