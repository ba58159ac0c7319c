/*
 * Hands out sound as the reader pulls it. QIODevice calls readData, which takes bytes from
 * readSound until soundEnded and then pads with silence until silenceLeft_ runs out. A repeating
 * wave never ends, so it never reaches that silence. Both constructors open the device, so reading
 * can start at once.
 */
#include "SoundStream.h"

#include <cstdint>
#include <cstring>

#include "MidiSynth.h"

namespace {
// How much music is offered ahead of the output at a time; the synthesiser renders only what is read.
constexpr qint64 kMidiBlockFrames = 1024;
}  // namespace

// An empty wave is never repeated, because readSound would loop forever copying nothing. The
// silence is counted in whole frames before it becomes bytes: 11025 Hz in 16-bit stereo gives 3307
// frames, or 13228 bytes. Unsigned 8-bit samples are silent at 0x80, not at zero.
SoundStream::SoundStream(const WaveFile& wave, bool repeat, QObject* parent)
    : QIODevice(parent),
      samples_(wave.samples()),
      repeat_(repeat && !wave.samples().isEmpty()),
      bytesPerFrame_(wave.bytesPerFrame()),
      silenceLeft_(qint64(wave.sampleRate()) * kTrailingSilenceMs / 1000 * wave.bytesPerFrame()),
      silenceByte_(wave.bitsPerSample() == 8 ? char(0x80) : char(0)) {
    open(QIODevice::ReadOnly);
}

SoundStream::SoundStream(MidiSynth& synth, QObject* parent)
    : QIODevice(parent),
      synth_(&synth),
      bytesPerFrame_(MidiSynth::kChannels * 2),
      silenceLeft_(qint64(MidiSynth::kSampleRate) * kTrailingSilenceMs / 1000 * bytesPerFrame_) {
    open(QIODevice::ReadOnly);
}

bool SoundStream::soundEnded() const {
    if (synth_) return synth_->finished();
    return !repeat_ && position_ >= samples_.size();
}

qint64 SoundStream::bytesAvailable() const {
    if (!soundEnded()) {
        const qint64 ahead = synth_ ? kMidiBlockFrames * bytesPerFrame_ : samples_.size() - position_;
        return ahead + silenceLeft_ + QIODevice::bytesAvailable();
    }
    return silenceLeft_ + QIODevice::bytesAvailable();
}

qint64 SoundStream::readSound(char* data, qint64 maxSize) {
    if (synth_) {
        const int frames = int(std::min<qint64>(maxSize / bytesPerFrame_, kMidiBlockFrames * 8));
        return qint64(synth_->render(reinterpret_cast<std::int16_t*>(data), frames)) * bytesPerFrame_;
    }
    qint64 written = 0;
    while (written < maxSize && !soundEnded()) {
        if (position_ >= samples_.size()) position_ = 0;  // repeating
        const qint64 part = std::min<qint64>(maxSize - written, samples_.size() - position_);
        std::memcpy(data + written, samples_.constData() + position_, size_t(part));
        position_ += part;
        written += part;
    }
    return written;
}

qint64 SoundStream::readData(char* data, qint64 maxSize) {
    if (bytesPerFrame_ <= 0) return 0;
    maxSize -= maxSize % bytesPerFrame_;
    qint64 written = soundEnded() ? 0 : readSound(data, maxSize);
    // The end is tested again because readSound may have reached it partway through this buffer;
    // the silence then fills the remainder in the same call.
    if (soundEnded() && written < maxSize && silenceLeft_ > 0) {
        const qint64 part = std::min(maxSize - written, silenceLeft_);
        std::memset(data + written, silenceByte_, size_t(part));
        silenceLeft_ -= part;
        written += part;
    }
    return written;
}
