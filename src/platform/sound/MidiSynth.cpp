/*
 * Wraps FluidSynth so that a MIDI file held in memory is rendered block by block on request.
 * Settings, synthesiser and sound font are set up once in the constructor; each start makes a new
 * player, and stopping discards only that player. If any part of the set-up fails, the font number
 * stays at -1 and every start is refused.
 */
#include "MidiSynth.h"

#include <fluidsynth.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include "FileReader.h"

namespace {
constexpr qint64 kLargestMidiFile = 4 * 1024 * 1024;

void quietLog(int, const char*, void*) {}

// The synthesiser's own messages would go to the terminal; the program reports nothing about sound.
void silenceLibraryLog() {
    // A static initialiser runs just once, however many synthesisers are created.
    static const bool done = [] {
        for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
            fluid_set_log_function(level, quietLog, nullptr);
        return true;
    }();
    (void)done;
}
}  // namespace

QString MidiSynth::soundFontPath() {
    const QString configured = qEnvironmentVariable("SOLVANTI_SOUNDFONT");
    // A configured path is taken without checking that it exists; the installed fonts are not
    // tried in its place.
    if (!configured.isEmpty()) return configured;
    for (const char* candidate :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
        if (QFileInfo::exists(QString::fromLatin1(candidate))) return QString::fromLatin1(candidate);
    }
    return QString();
}

MidiSynth::MidiSynth() {
    silenceLibraryLog();
    settings_ = new_fluid_settings();
    if (!settings_) return;
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    // Turns off the library's own locking, so calls on this synthesiser must not overlap between
    // threads.
    fluid_settings_setint(settings_, "synth.threadsafe-api", 0);
    // The player's clock advances with the samples rendered, not with the wall clock, so music rendered
    // ahead of time or offline keeps its tempo.
    fluid_settings_setstr(settings_, "player.timing-source", "sample");
    synth_ = new_fluid_synth(settings_);
    if (!synth_) return;
    const QString font = soundFontPath();
    if (font.isEmpty()) return;
    const int id = fluid_synth_sfload(synth_, QFile::encodeName(font).constData(), 1);
    if (id != FLUID_FAILED) soundFont_ = id;
}

MidiSynth::~MidiSynth() {
    // The player uses the synthesiser and the synthesiser uses the settings, so they are released
    // in that order.
    stop();
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

bool MidiSynth::start(const QString& midiFile, bool repeat) {
    // Comes before every check, so the old music ends even when the new file is refused.
    stop();
    if (!isReady()) return false;
    const FileReader::Content content = FileReader::readAll(midiFile, kLargestMidiFile);
    if (!content.ok()) return false;
    const QByteArray& bytes = content.bytes;
    if (!bytes.startsWith("MThd")) return false;
    fluid_synth_system_reset(synth_);
    player_ = new_fluid_player(synth_);
    if (!player_) return false;
    // The library copies the data, so the local buffer may go when this method returns.
    if (fluid_player_add_mem(player_, bytes.constData(), size_t(bytes.size())) != FLUID_OK) {
        stop();
        return false;
    }
    // A loop count of -1 repeats without end; 1 plays the file once.
    fluid_player_set_loop(player_, repeat ? -1 : 1);
    if (fluid_player_play(player_) != FLUID_OK) {
        stop();
        return false;
    }
    return true;
}

int MidiSynth::render(std::int16_t* samples, int frames) {
    if (!player_ || frames <= 0) return 0;
    if (fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING) return 0;
    // Left starts at index 0 and right at 1, both in steps of 2, so frame 3 lands in samples[6]
    // and samples[7]. The buffer needs room for twice as many values as frames.
    if (fluid_synth_write_s16(synth_, frames, samples, 0, 2, samples, 1, 2) != FLUID_OK) return 0;
    return frames;
}

bool MidiSynth::finished() const {
    return !player_ || fluid_player_get_status(player_) != FLUID_PLAYER_PLAYING;
}

void MidiSynth::stop() {
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    // Channel -1 means every channel; without this, notes still sounding would ring on into the
    // next piece.
    if (synth_) fluid_synth_all_sounds_off(synth_, -1);
}
