// Composes the program's sounds and background tunes and writes them into a folder:
//   solvanti_make_sounds <folder>
// Every note is made here: a small composer writes each tune from its chord plan and a fixed seed (so a
// build always makes the same files), and the same notes become a standard MIDI file or are synthesised
// into a wave file.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

// ---- Notes and tunes ---------------------------------------------------------------------------------

enum class Voice { Lead, Chords, Bass, Drums };

struct Note {
    double start = 0;   // in beats
    double length = 0;  // in beats
    int pitch = 60;     // MIDI note number
    int velocity = 90;
    Voice voice = Voice::Lead;
};

struct Tune {
    int tempo = 100;  // beats a minute
    int beatsPerBar = 4;
    int bars = 0;
    std::vector<Note> notes;
};

// A repeatable dice, so every build writes the same music.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    int roll(int sides) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 8) % std::uint32_t(sides));
    }

private:
    std::uint32_t state_;
};

struct Key {
    int tonic = 60;                // MIDI note of degree 0
    std::array<int, 7> steps{};    // semitones of the seven degrees above the tonic
    int pitch(int degree) const {  // any degree, also below 0 or above 6
        const int octave = int(std::floor(degree / 7.0));
        return tonic + 12 * octave + steps[size_t(degree - 7 * octave)];
    }
};
constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor{0, 2, 3, 5, 7, 8, 10};

struct Plan {
    Key key;
    int tempo = 100;
    int beatsPerBar = 4;
    std::vector<int> chords;  // the root degree of each bar's triad
    // Bars of the melody that repeat earlier ones: bar i sings bar copyOf[i] again (-1: new material).
    std::vector<int> copyOf;
    std::uint32_t seed = 1;
    bool drums = false;
    bool arpeggio = false;  // chords as broken eighths instead of held
};

bool isChordTone(int degree, int root) {
    const int offset = ((degree - root) % 7 + 7) % 7;
    return offset == 0 || offset == 2 || offset == 4;
}

// Rhythms in eighths; each fills one bar.
std::vector<std::vector<int>> rhythmsFor(int beatsPerBar, bool phraseEnd) {
    if (beatsPerBar == 3) {
        if (phraseEnd) return {{6}, {4, 2}, {2, 4}};
        return {{2, 2, 2}, {4, 2}, {3, 1, 2}, {2, 1, 1, 2}, {1, 1, 2, 2}};
    }
    if (phraseEnd) return {{8}, {4, 4}, {2, 6}, {2, 2, 4}};
    return {{4, 2, 2}, {2, 2, 2, 2}, {3, 1, 2, 2}, {2, 2, 4}, {2, 1, 1, 2, 2}, {1, 1, 2, 2, 2}, {6, 2}};
}

Tune compose(const Plan& plan) {
    Tune tune;
    tune.tempo = plan.tempo;
    tune.beatsPerBar = plan.beatsPerBar;
    tune.bars = int(plan.chords.size());
    Dice dice(plan.seed);
    int degree = 4;  // the melody starts on the fifth
    std::vector<std::vector<Note>> melodyBars(plan.chords.size());

    for (size_t bar = 0; bar < plan.chords.size(); ++bar) {
        const double barStart = double(bar) * plan.beatsPerBar;
        const int root = plan.chords[bar];
        const bool phraseEnd = bar % 4 == 3;
        const bool tuneEnd = bar + 1 == plan.chords.size();

        // Melody.
        const int source = bar < plan.copyOf.size() ? plan.copyOf[bar] : -1;
        if (source >= 0 && !tuneEnd) {
            for (Note note : melodyBars[size_t(source)]) {
                note.start += barStart - double(source) * plan.beatsPerBar;
                melodyBars[bar].push_back(note);
            }
            if (!melodyBars[bar].empty()) {
                const int last = melodyBars[bar].back().pitch;
                for (int d = -14; d < 21; ++d)
                    if (plan.key.pitch(d) == last) degree = d;
            }
        } else {
            const auto choices = rhythmsFor(plan.beatsPerBar, phraseEnd || tuneEnd);
            const auto& rhythm = choices[size_t(dice.roll(int(choices.size())))];
            int eighth = 0;
            for (size_t i = 0; i < rhythm.size(); ++i) {
                const bool strong = eighth % 4 == 0 || (plan.beatsPerBar == 3 && eighth == 0);
                const bool last = i + 1 == rhythm.size();
                if (last && tuneEnd) {
                    // Home: the tonic nearest to where the melody is.
                    degree = 7 * int(std::lround(degree / 7.0));
                } else if (strong || (last && phraseEnd)) {
                    // A chord tone close by: the melody agrees with the harmony where it is heard most.
                    int best = degree;
                    for (int distance = 0; distance < 4; ++distance) {
                        const int up = degree + distance, down = degree - distance;
                        const bool preferUp = dice.roll(2) == 0;
                        if (isChordTone(preferUp ? up : down, root)) {
                            best = preferUp ? up : down;
                            break;
                        }
                        if (isChordTone(preferUp ? down : up, root)) {
                            best = preferUp ? down : up;
                            break;
                        }
                    }
                    degree = best;
                } else {
                    // Passing notes move by step, drifting back towards the middle of the range.
                    int move = dice.roll(5) - 2;
                    if (move == 0) move = 1;
                    if (degree > 8) move = -std::abs(move);
                    if (degree < 1) move = std::abs(move);
                    degree += std::clamp(move, -2, 2);
                }
                degree = std::clamp(degree, -2, 10);
                Note note;
                note.start = barStart + eighth / 2.0;
                note.length = rhythm[i] / 2.0 * 0.92;
                note.pitch = plan.key.pitch(degree);
                note.velocity = strong ? 96 : 82;
                melodyBars[bar].push_back(note);
                eighth += rhythm[i];
            }
        }
        tune.notes.insert(tune.notes.end(), melodyBars[bar].begin(), melodyBars[bar].end());

        // Bass: the root on the first beat, the fifth half way.
        const int bassRoot = plan.key.pitch(root - 14);
        tune.notes.push_back({barStart, plan.beatsPerBar == 3 ? 2.0 : 1.9, bassRoot, 100, Voice::Bass});
        if (plan.beatsPerBar == 4)
            tune.notes.push_back({barStart + 2, 1.9, plan.key.pitch(root + 4 - 14), 90, Voice::Bass});
        else
            tune.notes.push_back({barStart + 2, 0.9, plan.key.pitch(root + 4 - 14), 84, Voice::Bass});

        // Chords, one octave below the melody.
        const std::array<int, 3> triad{plan.key.pitch(root - 7), plan.key.pitch(root + 2 - 7),
                                       plan.key.pitch(root + 4 - 7)};
        if (plan.arpeggio) {
            const std::array<int, 4> order{0, 1, 2, 1};
            for (int e = 0; e < plan.beatsPerBar * 2; ++e)
                tune.notes.push_back({barStart + e / 2.0, 0.9, triad[size_t(order[size_t(e % 4)])],
                                      e == 0 ? 70 : 58, Voice::Chords});
        } else {
            for (int beat = 0; beat < plan.beatsPerBar; beat += plan.beatsPerBar == 3 ? 1 : 2)
                for (int pitch : triad)
                    tune.notes.push_back({barStart + beat, plan.beatsPerBar == 3 ? 0.9 : 1.8, pitch,
                                          beat == 0 ? 64 : 54, Voice::Chords});
        }

        // A light kit: bass drum on one and three, snare on two and four, closed hi-hat on every eighth.
        if (plan.drums && !tuneEnd) {
            for (int e = 0; e < plan.beatsPerBar * 2; ++e) {
                const double at = barStart + e / 2.0;
                tune.notes.push_back({at, 0.25, 42, e % 2 ? 44 : 60, Voice::Drums});
                if (e % 4 == 0) tune.notes.push_back({at, 0.25, 36, 80, Voice::Drums});
                if (e % 4 == 2) tune.notes.push_back({at, 0.25, 38, 56, Voice::Drums});
            }
        }
    }
    if (plan.drums)
        tune.notes.push_back({double(tune.bars - 1) * plan.beatsPerBar, 1.0, 49, 70, Voice::Drums});
    return tune;
}

// ---- Standard MIDI files -----------------------------------------------------------------------------

constexpr int kTicksPerBeat = 480;

void putVariable(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t bytes[5];
    int count = 0;
    bytes[count++] = value & 0x7F;
    while (value >>= 7) bytes[count++] = std::uint8_t(0x80 | (value & 0x7F));
    while (count) out.push_back(bytes[--count]);
}

void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(std::uint8_t(value >> (8 * i)));
}

struct Event {
    std::uint32_t tick;
    int order;  // at one tick: note-offs before note-ons
    std::vector<std::uint8_t> bytes;
};

std::vector<std::uint8_t> trackChunk(std::vector<Event> events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<std::uint8_t> body;
    std::uint32_t now = 0;
    for (const Event& event : events) {
        putVariable(body, event.tick - now);
        now = event.tick;
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
    }
    putVariable(body, 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    putBigEndian(chunk, std::uint32_t(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

struct Instruments {
    int lead, chords, bass;
};

std::vector<std::uint8_t> midiFile(const Tune& tune, Instruments instruments) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    putBigEndian(out, 6, 4);
    putBigEndian(out, 1, 2);  // several tracks played together
    putBigEndian(out, 5, 2);
    putBigEndian(out, kTicksPerBeat, 2);

    const std::uint32_t microsecondsPerBeat = 60000000u / std::uint32_t(tune.tempo);
    std::vector<Event> conductor{
        {0,
         0,
         {0xFF, 0x51, 0x03, std::uint8_t(microsecondsPerBeat >> 16), std::uint8_t(microsecondsPerBeat >> 8),
          std::uint8_t(microsecondsPerBeat)}},
        {0, 0, {0xFF, 0x58, 0x04, std::uint8_t(tune.beatsPerBar), 2, 24, 8}},
    };
    const auto chunk = trackChunk(conductor);
    out.insert(out.end(), chunk.begin(), chunk.end());

    struct Part {
        Voice voice;
        std::uint8_t channel;
        int program;  // -1: the drum channel needs none
        std::uint8_t volume;
    };
    const std::array<Part, 4> parts{{{Voice::Lead, 0, instruments.lead, 110},
                                     {Voice::Chords, 1, instruments.chords, 80},
                                     {Voice::Bass, 2, instruments.bass, 100},
                                     {Voice::Drums, 9, -1, 70}}};
    for (const Part& part : parts) {
        std::vector<Event> events;
        events.push_back({0, 0, {std::uint8_t(0xB0 | part.channel), 7, part.volume}});
        events.push_back({0, 0, {std::uint8_t(0xB0 | part.channel), 91, 40}});  // a little reverb
        if (part.program >= 0)
            events.push_back({0, 0, {std::uint8_t(0xC0 | part.channel), std::uint8_t(part.program)}});
        for (const Note& note : tune.notes) {
            if (note.voice != part.voice) continue;
            const auto on = std::uint32_t(std::lround(note.start * kTicksPerBeat));
            const auto off = std::uint32_t(std::lround((note.start + note.length) * kTicksPerBeat));
            events.push_back(
                {on,
                 2,
                 {std::uint8_t(0x90 | part.channel), std::uint8_t(note.pitch), std::uint8_t(note.velocity)}});
            events.push_back({off, 1, {std::uint8_t(0x80 | part.channel), std::uint8_t(note.pitch), 64}});
        }
        const auto track = trackChunk(events);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

// ---- Wave files --------------------------------------------------------------------------------------

constexpr int kWaveRate = 22050;

double frequency(int pitch) {
    return 440.0 * std::pow(2.0, (pitch - 69) / 12.0);
}

// One struck or blown note added into a buffer of samples.
enum class Timbre { ElectricPiano, Bell, SoftBass, Pad, Marimba };

void addNote(std::vector<double>& buffer, double startSeconds, double seconds, int pitch, double loudness,
             Timbre timbre, bool wrap) {
    const double f = frequency(pitch);
    struct Partial {
        double ratio, amplitude, decay;  // decay: seconds to fall to 1/e
    };
    std::vector<Partial> partials;
    double attack = 0.005, release = 0.08;
    switch (timbre) {
        case Timbre::ElectricPiano:
            partials = {{1, 1.0, 1.2}, {2, 0.35, 0.5}, {3, 0.12, 0.3}, {4, 0.05, 0.2}};
            break;
        case Timbre::Bell:
            partials = {{1, 1.0, 1.6}, {2.76, 0.45, 0.8}, {5.4, 0.22, 0.4}, {8.93, 0.1, 0.2}};
            release = 0.6;
            break;
        case Timbre::SoftBass:
            partials = {{1, 1.0, 1.5}, {2, 0.25, 0.6}};
            break;
        case Timbre::Pad:
            partials = {{1, 0.6, 8}, {1.004, 0.6, 8}, {2, 0.2, 6}, {3, 0.08, 4}};
            attack = 0.25;
            release = 0.4;
            break;
        case Timbre::Marimba:
            partials = {{1, 1.0, 0.45}, {4, 0.3, 0.08}, {10, 0.05, 0.03}};
            release = 0.15;
            break;
    }
    const auto first = std::int64_t(startSeconds * kWaveRate);
    const auto count = std::int64_t((seconds + release) * kWaveRate);
    for (std::int64_t i = 0; i < count; ++i) {
        const double t = double(i) / kWaveRate;
        double envelope = std::min(1.0, t / attack);
        if (t > seconds) envelope *= std::max(0.0, 1.0 - (t - seconds) / release);
        double sample = 0;
        for (const Partial& p : partials)
            sample += p.amplitude * std::exp(-t / p.decay) * std::sin(2 * std::numbers::pi * f * p.ratio * t);
        std::int64_t at = first + i;
        if (at >= std::int64_t(buffer.size())) {
            if (!wrap) break;
            at %= std::int64_t(buffer.size());  // a looping sound carries its tail into its beginning
        }
        buffer[size_t(at)] += loudness * envelope * sample;
    }
}

struct Sound {
    std::vector<double> samples;
    explicit Sound(double seconds) : samples(size_t(seconds * kWaveRate), 0.0) {}
};

// A soft echo that makes the synthesised notes sound less dry.
void addEcho(std::vector<double>& samples, double delaySeconds, double gain, bool wrap) {
    const auto delay = size_t(delaySeconds * kWaveRate);
    std::vector<double> source = samples;
    for (int repeat = 1; repeat <= 3; ++repeat) {
        const double g = std::pow(gain, repeat);
        for (size_t i = 0; i < source.size(); ++i) {
            size_t at = i + delay * size_t(repeat);
            if (at >= samples.size()) {
                if (!wrap) break;
                at %= samples.size();
            }
            samples[at] += g * source[i];
        }
    }
}

std::vector<std::uint8_t> waveFile(std::vector<double> samples, double peak) {
    double largest = 1e-9;
    for (double s : samples) largest = std::max(largest, std::abs(s));
    std::vector<std::uint8_t> out;
    const auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    const auto put16 = [&](std::uint16_t v) {
        out.push_back(std::uint8_t(v));
        out.push_back(std::uint8_t(v >> 8));
    };
    const auto dataBytes = std::uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    put32(36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kWaveRate);
    put32(kWaveRate * 2);
    put16(2);
    put16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(dataBytes);
    for (double s : samples) put16(std::uint16_t(std::int16_t(std::lround(s / largest * peak * 32767))));
    return out;
}

// A whole tune as a looping background sound.
std::vector<std::uint8_t> tuneAsWave(const Tune& tune, Timbre lead, Timbre chords) {
    const double secondsPerBeat = 60.0 / tune.tempo;
    Sound sound(tune.bars * tune.beatsPerBar * secondsPerBeat);
    for (const Note& note : tune.notes) {
        const double loudness = note.velocity / 127.0;
        switch (note.voice) {
            case Voice::Lead:
                addNote(sound.samples, note.start * secondsPerBeat, note.length * secondsPerBeat, note.pitch,
                        0.55 * loudness, lead, true);
                break;
            case Voice::Chords:
                addNote(sound.samples, note.start * secondsPerBeat, note.length * secondsPerBeat, note.pitch,
                        0.18 * loudness, chords, true);
                break;
            case Voice::Bass:
                addNote(sound.samples, note.start * secondsPerBeat, note.length * secondsPerBeat, note.pitch,
                        0.5 * loudness, Timbre::SoftBass, true);
                break;
            case Voice::Drums:
                break;
        }
    }
    addEcho(sound.samples, secondsPerBeat * 0.75, 0.28, true);
    return waveFile(std::move(sound.samples), 0.7);
}

// The greeting at start-up: a rising bell figure over a held chord.
std::vector<std::uint8_t> openingSound() {
    Sound sound(2.6);
    const std::array<int, 5> figure{60, 64, 67, 72, 76};
    for (size_t i = 0; i < figure.size(); ++i)
        addNote(sound.samples, 0.13 * double(i), 1.4, figure[i], 0.6, Timbre::Bell, false);
    for (int pitch : {48, 55, 64}) addNote(sound.samples, 0.65, 1.3, pitch, 0.25, Timbre::Pad, false);
    addEcho(sound.samples, 0.21, 0.25, false);
    // Fade the last half second so the sound ends in silence.
    const size_t fade = kWaveRate / 2;
    for (size_t i = 0; i < fade; ++i)
        sound.samples[sound.samples.size() - fade + i] *= 1.0 - double(i) / fade;
    return waveFile(std::move(sound.samples), 0.8);
}

// A short dry tick for buttons.
std::vector<std::uint8_t> clickSound() {
    Sound sound(0.06);
    std::uint32_t noise = 12345;
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        const double t = double(i) / kWaveRate;
        noise = noise * 1664525u + 1013904223u;
        const double hiss = (double(noise >> 8) / double(1u << 24) - 0.5) * std::exp(-t / 0.002);
        sound.samples[i] = 0.6 * hiss + std::sin(2 * std::numbers::pi * 2200 * t) * std::exp(-t / 0.008);
    }
    return waveFile(std::move(sound.samples), 0.7);
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    // Written beside the target and renamed, so an interrupted build never leaves half a file.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) std::fprintf(stderr, "cannot write %s: %s\n", path.c_str(), error.message().c_str());
    return !error;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    // A bright walking tune in F major with a light kit: vibraphone over piano and bass.
    Plan walking;
    walking.key = {65, kMajor};
    walking.tempo = 108;
    walking.chords = {0, 5, 3, 4, 0, 5, 4, 0, 3, 4, 2, 5, 1, 4, 0, 0};
    walking.copyOf = {-1, -1, -1, -1, 0, 1, -1, -1, -1, -1, -1, -1, 0, 1, -1, -1};
    walking.seed = 7;
    walking.drums = true;

    // An easy waltz in A minor: flute over broken guitar chords.
    Plan waltz;
    waltz.key = {69, kMinor};
    waltz.tempo = 96;
    waltz.beatsPerBar = 3;
    waltz.chords = {0, 3, 6, 2, 5, 3, 4, 0, 5, 6, 2, 0, 3, 6, 4, 0};
    waltz.copyOf = {-1, -1, -1, -1, 0, 1, 2, -1, -1, -1, -1, -1, 0, 1, -1, -1};
    waltz.seed = 21;
    waltz.arpeggio = true;

    // Two short loops for the wave background: electric piano in C, marimba over a pad in D minor.
    Plan morning;
    morning.key = {72, kMajor};
    morning.tempo = 96;
    morning.chords = {0, 3, 5, 4, 0, 3, 4, 0};
    morning.copyOf = {-1, -1, -1, -1, 0, 1, -1, -1};
    morning.seed = 3;
    morning.arpeggio = true;

    Plan evening;
    evening.key = {62, kMinor};
    evening.tempo = 84;
    evening.beatsPerBar = 3;
    evening.chords = {0, 5, 2, 6, 0, 5, 6, 0};
    evening.copyOf = {-1, -1, -1, -1, 0, 1, -1, -1};
    evening.seed = 11;

    bool ok = true;
    ok &= writeFile(folder / "opening.wav", openingSound());
    ok &= writeFile(folder / "FXCLICK.wav", clickSound());
    ok &= writeFile(folder / "BackSnd1.wav",
                    tuneAsWave(compose(morning), Timbre::ElectricPiano, Timbre::ElectricPiano));
    ok &= writeFile(folder / "BackSnd2.wav", tuneAsWave(compose(evening), Timbre::Marimba, Timbre::Pad));
    // General MIDI programs: 11 vibraphone, 0 piano, 33 finger bass; 73 flute, 24 nylon guitar, 32 acoustic
    // bass.
    ok &= writeFile(folder / "ThePinkPanther.mid", midiFile(compose(walking), {11, 0, 33}));
    ok &= writeFile(folder / "HotelCalifornia.mid", midiFile(compose(waltz), {73, 24, 32}));
    return ok ? 0 : 1;
}
