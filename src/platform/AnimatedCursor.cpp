#include "AnimatedCursor.h"

#include <QBuffer>
#include <QByteArrayView>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <limits>

#include "FileReader.h"
#include "ProgramFolder.h"

namespace {

// Far beyond any cursor: a cursor file is a few frames of small pictures.
constexpr qint64 kLargestFile = 16 * 1024 * 1024;

// Header flags: frames are icon or cursor files; the play order is given by a "seq " chunk.
constexpr quint32 kIconFrames = 0x1;
constexpr quint32 kHasSequence = 0x2;
constexpr qsizetype kHeaderSize = 36;
constexpr qsizetype kChunkHeaderSize = 8;

quint16 readU16(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 readU32(const QByteArray& data, qsizetype at) {
    return qFromLittleEndian<quint32>(data.constData() + at);
}

QByteArrayView idAt(const QByteArray& data, qsizetype at) {
    return QByteArrayView(data.constData() + at, 4);
}

struct Chunk {
    QByteArrayView id;
    qsizetype offset = 0;  // of the chunk's data
    qsizetype size = 0;
};

// Walks the chunks that fill [begin, end) exactly (each padded to an even length). Gives false, having
// visited the chunks before it, when one runs past the end or a stray tail is left.
template <typename Visit>
bool forEachChunk(const QByteArray& data, qsizetype begin, qsizetype end, Visit visit) {
    qsizetype at = begin;
    while (at < end) {
        if (end - at < kChunkHeaderSize) return false;
        const Chunk chunk{idAt(data, at), at + kChunkHeaderSize, qsizetype(readU32(data, at + 4))};
        if (chunk.size > end - chunk.offset) return false;
        if (!visit(chunk)) return false;
        // The pad byte of the last chunk may be missing; nothing follows it then.
        at = chunk.offset + chunk.size + (chunk.size & 1);
    }
    return true;
}

QImage decodeFrame(QByteArray icon) {
    if (icon.size() < 6 || readU16(icon, 0) != 0) return {};
    // A cursor file differs from an icon file only in its type word and in keeping the hot spot where an
    // icon keeps planes and bit count, which the picture itself does not need: read it as an icon.
    if (readU16(icon, 2) == 2) icon[2] = 1;
    QBuffer buffer(&icon);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ico");
    const QImage image = reader.read();
    if (image.isNull()) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

AnimatedCursor AnimatedCursor::fromFile(const QString& path) {
    if (path.isEmpty()) return {};
    QString name = path;
    name.replace(u'\\', u'/');
    const FileReader::Content content = FileReader::readAll(ProgramFolder::resolveCase(name), kLargestFile);
    if (!content.ok()) return {};
    return fromData(content.bytes);
}

AnimatedCursor AnimatedCursor::fromData(const QByteArray& data) {
    if (data.size() < 12 || idAt(data, 0) != "RIFF" || idAt(data, 8) != "ACON") return {};
    const qint64 riffEnd = qint64(kChunkHeaderSize) + readU32(data, 4);
    if (riffEnd > data.size()) return {};

    Chunk header, rateChunk, sequenceChunk;
    bool hasHeader = false, hasRate = false, hasSequence = false;
    QList<Chunk> icons;
    const bool wellFormed = forEachChunk(data, 12, qsizetype(riffEnd), [&](const Chunk& chunk) {
        if (chunk.id == "anih") {
            if (chunk.size < kHeaderSize) return false;
            if (!hasHeader) header = chunk;
            hasHeader = true;
        } else if (chunk.id == "rate") {
            rateChunk = chunk;
            hasRate = true;
        } else if (chunk.id == "seq ") {
            sequenceChunk = chunk;
            hasSequence = true;
        } else if (chunk.id == "LIST") {
            if (chunk.size < 4) return false;
            if (idAt(data, chunk.offset) == "fram") {
                return forEachChunk(data, chunk.offset + 4, chunk.offset + chunk.size,
                                    [&](const Chunk& frame) {
                                        if (frame.id == "icon") icons.append(frame);
                                        return true;
                                    });
            }
        }
        return true;
    });
    if (!wellFormed || !hasHeader) return {};

    const quint32 frameCount = readU32(data, header.offset + 4);
    const quint32 stepCount = readU32(data, header.offset + 8);
    const quint32 defaultRate = readU32(data, header.offset + 28);
    const quint32 flags = readU32(data, header.offset + 32);
    // Frames stored as bare bitmaps are not drawn by this program.
    if (!(flags & kIconFrames)) return {};
    if (frameCount == 0 || stepCount == 0 || frameCount > quint32(icons.size())) return {};

    // Counts come from the file; check them against what the file holds before trusting them as sizes.
    const qint64 orderBytes = qint64(stepCount) * 4;
    if (flags & kHasSequence) {
        if (!hasSequence || orderBytes > sequenceChunk.size) return {};
    } else if (stepCount > frameCount) {
        return {};
    }
    if (hasRate && orderBytes > rateChunk.size) return {};

    AnimatedCursor cursor;
    cursor.steps_.reserve(stepCount);
    for (quint32 step = 0; step < stepCount; ++step) {
        const quint32 frame = (flags & kHasSequence) ? readU32(data, sequenceChunk.offset + 4 * step) : step;
        if (frame >= frameCount) return {};
        const quint32 rate = hasRate ? readU32(data, rateChunk.offset + 4 * step) : defaultRate;
        cursor.steps_.append({int(frame), rate});
    }
    cursor.frames_.reserve(frameCount);
    for (quint32 index = 0; index < frameCount; ++index) {
        const Chunk& icon = icons.at(index);
        QImage image = decodeFrame(data.mid(icon.offset, icon.size));
        if (image.isNull()) return {};
        cursor.size_ = cursor.size_.expandedTo(image.size());
        cursor.frames_.append(std::move(image));
    }
    return cursor;
}

int AnimatedCursor::stepDurationMs(int step) const {
    const quint64 ms = (quint64(stepRate(step)) * 1000 + kTicksPerSecond / 2) / kTicksPerSecond;
    return int(std::min<quint64>(ms, std::numeric_limits<int>::max()));
}
