/*
 * Plays one sound at a time by building a sample stream, from the synthesiser or a wave file, and
 * letting an audio sink pull from it. State changes of the sink reveal the end of the sound, and a
 * queued call then cleans up and announces it. The generation number given at the start travels
 * along, so that end can be matched to its sound.
 */
#include "AudioOutput.h"

#include <QAudioFormat>
#include <QAudioSink>

#include "MidiSynth.h"
#include "SoundStream.h"
#include "WaveFile.h"

AudioOutput::AudioOutput(QObject* parent) : QObject(parent) {}

AudioOutput::~AudioOutput() {
    stop();
}

bool AudioOutput::start(const QAudioDevice& device, const SoundRequest& request, quint64 generation) {
    stop();
    generation_ = generation;
    QAudioFormat format;
    if (SoundPlayer::fileKind(request.fileName, request.deviceType) == SoundPlayer::FileKind::Midi) {
        // Created for the first MIDI sound and then kept, so the sound font is not loaded again
        // for later ones.
        if (!synth_) synth_ = std::make_unique<MidiSynth>();
        if (!synth_->start(request.fileName, request.repeat)) return false;
        format.setSampleRate(MidiSynth::kSampleRate);
        format.setChannelCount(MidiSynth::kChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        stream_ = std::make_unique<SoundStream>(*synth_);
    } else {
        const WaveFile wave = WaveFile::fromFile(request.fileName);
        if (!wave.isValid()) return false;
        format.setSampleRate(wave.sampleRate());
        format.setChannelCount(wave.channels());
        format.setSampleFormat(wave.bitsPerSample() == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        stream_ = std::make_unique<SoundStream>(wave, request.repeat);
    }
    // By now the stream exists and the synthesiser may be playing, so a refused format has to undo
    // both through stop().
    if (!device.isFormatSupported(format)) {
        stop();
        return false;
    }
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, &AudioOutput::outputStateChanged);
    sink_->start(stream_.get());
    if (sink_->error() != QAudio::NoError) {
        stop();
        return false;
    }
    return true;
}

void AudioOutput::outputStateChanged() {
    if (!sink_) return;
    // An idle sink alone may just have run short of data; the sound is over only if the stream is
    // at its end too.
    const bool played = sink_->state() == QAudio::IdleState && stream_ && stream_->atEnd();
    const bool failed = sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError;
    if (!played && !failed) return;
    // The sink must not be destroyed inside its own signal; the generation keeps a later sound safe from
    // this one's end.
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            // If sound 8 started while the end of sound 7 was queued, 7 no longer matches and
            // nothing happens. The sink check covers a plain stop(), which leaves the generation
            // unchanged.
            if (generation != generation_ || !sink_) return;
            stop();
            emit ended(generation);
        },
        Qt::QueuedConnection);
}

void AudioOutput::stop() {
    if (sink_) {
        // Disconnected first, so that stopping does not come back as a state change. The sink then
        // goes before the stream it reads from, and the stream before the music it draws on is
        // stopped.
        sink_->disconnect(this);
        sink_->stop();
        sink_.reset();
    }
    stream_.reset();
    if (synth_) synth_->stop();
}
