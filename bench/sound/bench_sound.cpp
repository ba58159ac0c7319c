// What the music costs the user-interface thread: the synthesiser renders while the audio output pulls,
// on that thread, so the first start (loading the sound font) and the rendering speed are what the
// windows feel.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <vector>

#include "MidiSynth.h"
#include "WaveFile.h"

// Times in turn the making of the synthesiser, the start and full rendering of two MIDI files, and
// the reading of two wave files. One MidiSynth plays both pieces, so its set-up is counted once,
// in the first figure. Without a sound font the run ends there with exit code 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString sounds = QStringLiteral(SOLVANTI_PROGRAM_DIR "/Media/Sounds/");

    QElapsedTimer timer;
    timer.start();
    MidiSynth synth;
    const double loadMs = double(timer.nsecsElapsed()) / 1e6;
    if (!synth.isReady()) {
        std::printf("no sound font: %s\n", qPrintable(MidiSynth::soundFontPath()));
        return 1;
    }
    std::printf("%-40s %8.1f ms\n", "synthesiser and sound font ready", loadMs);

    // Room for 1024 frames of one 16-bit sample per channel; the frame count passed to render()
    // must not exceed it.
    std::vector<qint16> block(size_t(1024) * MidiSynth::kChannels);
    for (const char* name : {"ThePinkPanther.mid", "HotelCalifornia.mid"}) {
        timer.restart();
        if (!synth.start(sounds + QString::fromLatin1(name), false)) return 1;
        const double startMs = double(timer.nsecsElapsed()) / 1e6;
        qint64 frames = 0;
        // Restarted so that the start is not counted as rendering.
        timer.restart();
        while (!synth.finished()) frames += synth.render(block.data(), 1024);
        const double renderMs = double(timer.nsecsElapsed()) / 1e6;
        // Frames over the sample rate give the playing time, so 50 ms spent on 10,000 ms of music
        // prints as 0.50%.
        const double musicMs = 1000.0 * double(frames) / MidiSynth::kSampleRate;
        std::printf("%-22s start %6.2f ms   %6.0f ms of music rendered in %6.1f ms (%.2f%% of one core)\n",
                    name, startMs, musicMs, renderMs, 100.0 * renderMs / musicMs);
    }

    for (const char* name : {"opening.wav", "BackSnd1.wav"}) {
        timer.restart();
        const WaveFile wave = WaveFile::fromFile(sounds + QString::fromLatin1(name));
        std::printf("%-22s read in %6.2f ms (%lld bytes of samples)\n", name,
                    double(timer.nsecsElapsed()) / 1e6, static_cast<long long>(wave.samples().size()));
    }
    return 0;
}
