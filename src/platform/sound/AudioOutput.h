#pragma once

#include <QAudioDevice>
#include <QObject>
#include <memory>

#include "SoundPlayer.h"

class QAudioSink;
class MidiSynth;
class SoundStream;

// The audio output itself: reads a wave sound, or starts MIDI music on the synthesiser, and feeds it to an
// audio sink that pulls the samples as it needs them. It lives on the sound player's own thread, so the
// music is synthesised there and never on the interface thread.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    explicit AudioOutput(QObject* parent = nullptr);
    ~AudioOutput() override;

    // Stops whatever plays and starts the request on device; false when nothing could be started.
    bool start(const QAudioDevice& device, const SoundRequest& request, quint64 generation);
    void stop();

signals:
    // The sound of that start has ended by itself, or its output failed.
    void ended(quint64 generation);

private:
    void outputStateChanged();

    std::unique_ptr<MidiSynth> synth_;
    std::unique_ptr<SoundStream> stream_;
    std::unique_ptr<QAudioSink> sink_;
    quint64 generation_ = 0;
};
