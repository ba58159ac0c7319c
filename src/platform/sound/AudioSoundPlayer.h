#pragma once

#include <QAudioDevice>
#include <QObject>
#include <memory>
#include <optional>

#include "SoundPlayer.h"

class QAudioSink;
class MidiSynth;
class SoundStream;

// The sound player on the machine's audio output. Wave sounds are read into memory and MIDI music is
// synthesised as the output pulls it; both go through one audio output of our own, which reports the end
// of a sound reliably. Without an audio device, or for a file it cannot read, it plays nothing.
class AudioSoundPlayer : public QObject, public SoundPlayer {
    Q_OBJECT
public:
    // Plays on the system's default output, looked up at every start.
    explicit AudioSoundPlayer(QObject* parent = nullptr);
    // Plays on this device only; a null device keeps the player silent.
    AudioSoundPlayer(const QAudioDevice& device, QObject* parent);
    ~AudioSoundPlayer() override;

    void play(const SoundRequest& request) override;
    void stop() override;
    bool isPlaying() const override { return sink_ != nullptr; }

private:
    QAudioDevice outputDevice() const;
    void outputStateChanged();

    std::optional<QAudioDevice> fixedDevice_;
    std::unique_ptr<MidiSynth> synth_;
    std::unique_ptr<SoundStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    quint64 generation_ = 0;
};
