#pragma once

#include <QIODevice>

#include "WaveFile.h"

class MidiSynth;

// The samples of one playing sound, pulled by the audio output as it needs them: a wave sound from memory
// or MIDI music from the synthesiser, once or again and again. A sound played once is followed by a short
// silence, so the end of the sound has left the output's buffer before the output reports it idle.
class SoundStream : public QIODevice {
    Q_OBJECT
public:
    static constexpr int kTrailingSilenceMs = 300;

    SoundStream(const WaveFile& wave, bool repeat, QObject* parent = nullptr);
    // The synthesiser must have been started on its music and must outlive the stream.
    SoundStream(MidiSynth& synth, QObject* parent = nullptr);

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    bool atEnd() const override { return bytesAvailable() == 0; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    bool soundEnded() const;
    qint64 readSound(char* data, qint64 maxSize);

    QByteArray samples_;
    qsizetype position_ = 0;
    bool repeat_ = false;
    MidiSynth* synth_ = nullptr;
    int bytesPerFrame_ = 0;
    qint64 silenceLeft_ = 0;
    char silenceByte_ = 0;
};
