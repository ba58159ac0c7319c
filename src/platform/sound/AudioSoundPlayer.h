#pragma once

#include <QAudioDevice>
#include <QObject>
#include <QThread>
#include <optional>

#include "SoundPlayer.h"

class AudioOutput;

// The sound player on the machine's audio output. Wave sounds are read into memory and MIDI music is
// synthesised as the output pulls it; both go through one audio output of our own, which reports the end
// of a sound reliably. Without an audio device, or for a file it cannot read, it plays nothing.
//
// The output, the synthesiser and the sink's pulls run on a thread of the player's own: a caller waits
// only while a sound is started or stopped, never while music is synthesised.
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
    bool isPlaying() const override { return playing_; }

private:
    QAudioDevice outputDevice() const;
    // Runs on the output's thread and waits for it.
    template <typename Work>
    void onOutputThread(Work work);
    void outputEnded(quint64 generation);

    std::optional<QAudioDevice> fixedDevice_;
    QThread thread_;
    AudioOutput* output_ = nullptr;
    bool playing_ = false;
    quint64 generation_ = 0;
};
