#pragma once

#include <QString>
#include <cstdint>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;

// MIDI music rendered to 16-bit stereo samples by a software synthesiser with a General MIDI sound font.
// Rendering is driven by the caller (the sound output asks for the next block, a test renders a whole file
// offline), so the music's time is counted in samples and nothing runs on a thread of its own.
class MidiSynth {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;

    MidiSynth();
    ~MidiSynth();
    MidiSynth(const MidiSynth&) = delete;
    MidiSynth& operator=(const MidiSynth&) = delete;

    // The General MIDI sound font: SOLVANTI_SOUNDFONT when set, else the one the system installs.
    static QString soundFontPath();

    // True when the synthesiser and its sound font are ready.
    bool isReady() const { return soundFont_ >= 0; }
    // Starts a standard MIDI file from its beginning (any music playing is dropped); repeat plays it again
    // and again. False for a file that is missing, too large or not a MIDI file.
    bool start(const QString& midiFile, bool repeat);
    // Renders up to `frames` frames (interleaved left/right) and answers how many were written: fewer only
    // once the music has ended.
    int render(std::int16_t* samples, int frames);
    bool finished() const;
    void stop();

private:
    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    int soundFont_ = -1;
};
