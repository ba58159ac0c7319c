#include "AudioSoundPlayer.h"

#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include "MidiSynth.h"
#include "SoundStream.h"
#include "WaveFile.h"

AudioSoundPlayer::AudioSoundPlayer(QObject* parent) : QObject(parent) {}

AudioSoundPlayer::AudioSoundPlayer(const QAudioDevice& device, QObject* parent)
    : QObject(parent), fixedDevice_(device) {}

AudioSoundPlayer::~AudioSoundPlayer() {
    stop();
}

QAudioDevice AudioSoundPlayer::outputDevice() const {
    return fixedDevice_ ? *fixedDevice_ : QMediaDevices::defaultAudioOutput();
}

void AudioSoundPlayer::play(const SoundRequest& request) {
    stop();
    const QAudioDevice device = outputDevice();
    if (device.isNull()) return;

    QAudioFormat format;
    if (SoundPlayer::fileKind(request.fileName, request.deviceType) == FileKind::Midi) {
        if (!synth_) synth_ = std::make_unique<MidiSynth>();
        if (!synth_->start(request.fileName, request.repeat)) return;
        format.setSampleRate(MidiSynth::kSampleRate);
        format.setChannelCount(MidiSynth::kChannels);
        format.setSampleFormat(QAudioFormat::Int16);
        stream_ = std::make_unique<SoundStream>(*synth_);
    } else {
        const WaveFile wave = WaveFile::fromFile(request.fileName);
        if (!wave.isValid()) return;
        format.setSampleRate(wave.sampleRate());
        format.setChannelCount(wave.channels());
        format.setSampleFormat(wave.bitsPerSample() == 8 ? QAudioFormat::UInt8 : QAudioFormat::Int16);
        stream_ = std::make_unique<SoundStream>(wave, request.repeat);
    }
    if (!device.isFormatSupported(format)) {
        stop();
        return;
    }
    sink_ = std::make_unique<QAudioSink>(device, format);
    connect(sink_.get(), &QAudioSink::stateChanged, this, &AudioSoundPlayer::outputStateChanged);
    sink_->start(stream_.get());
    if (sink_->error() != QAudio::NoError) stop();
}

void AudioSoundPlayer::outputStateChanged() {
    if (!sink_) return;
    const bool ended = sink_->state() == QAudio::IdleState && stream_ && stream_->atEnd();
    const bool failed = sink_->state() == QAudio::StoppedState && sink_->error() != QAudio::NoError;
    if (!ended && !failed) return;
    // The output must not be destroyed inside its own signal; the generation keeps a later sound safe
    // from this one's end.
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
            if (generation == generation_) stop();
        },
        Qt::QueuedConnection);
}

void AudioSoundPlayer::stop() {
    ++generation_;
    if (sink_) {
        sink_->disconnect(this);
        sink_->stop();
        sink_.reset();
    }
    stream_.reset();
    if (synth_) synth_->stop();
}
