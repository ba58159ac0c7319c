#pragma once

#include <QString>

// What one start of the sound player asks for.
struct SoundRequest {
    int deviceType = 0;  // SoundPlayer::Wave or SoundPlayer::Midi, as the caller last set it
    QString fileName;
    bool repeat = false;  // start again at the end until stopped
};

// The program's sound player: wave sounds and MIDI music, played once or again and again, and stopped.
// Playing never blocks the caller and never fails loudly: without an audio device, or with a file it
// cannot read, it stays silent. Tests install a recording player through setCurrent.
class SoundPlayer {
public:
    enum DeviceType : int { Wave = 0, Midi = 1 };

    // How a file is decoded: by the suffix of its own name (the text after the last dot of the last path
    // component), so dots in folder names do not matter; the device type decides only when the suffix is
    // neither "wav" nor "mid".
    enum class FileKind { Wave, Midi };
    static FileKind fileKind(const QString& fileName, int deviceType);

    virtual ~SoundPlayer() = default;
    // Stops whatever is playing and starts the request.
    virtual void play(const SoundRequest& request) = 0;
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;

    static SoundPlayer& current();
    // nullptr puts the audio player back.
    static void setCurrent(SoundPlayer* player);
};
