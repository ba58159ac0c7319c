/*
 * Turns the bytes of a RIFF/WAVE file into a sound held in memory. fromFile reads the file up to a
 * size limit and passes it to fromBytes, which walks the chunks in order, takes the format from
 * "fmt " and finishes at the first "data". Only there is valid_ set, so a sound from an earlier
 * return is invalid even if its format fields are filled.
 */
#include "WaveFile.h"

#include <QtEndian>

#include "FileReader.h"

namespace {
// Larger files are not sounds this program plays; reading them whole would only cost memory.
constexpr qint64 kLargestFile = 64 * 1024 * 1024;

quint32 u32At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16At(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}
}  // namespace

WaveFile WaveFile::fromBytes(const QByteArray& bytes) {
    WaveFile wave;
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return wave;
    bool haveFormat = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        // Held in 64 bits, so that a size of 0x80000000 or more stays positive in the comparisons
        // below.
        const qint64 size = u32At(bytes, at + 4);
        const qsizetype body = at + 8;
        // A data chunk that claims more than the file holds is played as far as it goes; any other chunk
        // must fit.
        const qint64 available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || size > available) return wave;
            const quint16 format = u16At(bytes, body);
            wave.channels_ = u16At(bytes, body + 2);
            wave.sampleRate_ = int(u32At(bytes, body + 4));
            wave.bitsPerSample_ = u16At(bytes, body + 14);
            // 0xFFFE marks the extensible format, whose actual code begins at byte 24, so the
            // chunk must have at least 26 bytes.
            const bool pcm = format == 1 || (format == 0xFFFE && size >= 26 && u16At(bytes, body + 24) == 1);
            if (!pcm || wave.channels_ < 1 || wave.channels_ > 2 ||
                (wave.bitsPerSample_ != 8 && wave.bitsPerSample_ != 16) || wave.sampleRate_ < 1000 ||
                wave.sampleRate_ > 192000)
                return wave;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return wave;
            const qint64 length = std::min(size, available);
            wave.samples_ = bytes.mid(body, length - length % wave.bytesPerFrame());
            wave.valid_ = true;
            return wave;
        }
        if (size > available) return wave;
        // Chunks are padded to an even length: a 5-byte chunk whose body starts at 20 puts the
        // next header at 26.
        at = body + size + (size % 2);
    }
    return wave;
}

WaveFile WaveFile::fromFile(const QString& path) {
    const FileReader::Content content = FileReader::readAll(path, kLargestFile);
    if (!content.ok()) return {};
    return fromBytes(content.bytes);
}
