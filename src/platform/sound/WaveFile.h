#pragma once

#include <QByteArray>
#include <QString>

// A wave sound read into memory: uncompressed PCM, 8-bit unsigned or 16-bit signed little-endian samples,
// one or two channels interleaved. Every chunk size and offset of the file is checked against its length,
// so a damaged file gives an invalid sound, never a read past the end.
class WaveFile {
public:
    static WaveFile fromBytes(const QByteArray& bytes);
    static WaveFile fromFile(const QString& path);

    bool isValid() const { return valid_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    int bitsPerSample() const { return bitsPerSample_; }
    int bytesPerFrame() const { return channels_ * bitsPerSample_ / 8; }
    // The sample data, cut to whole frames.
    const QByteArray& samples() const { return samples_; }

private:
    bool valid_ = false;
    int sampleRate_ = 0;
    int channels_ = 0;
    int bitsPerSample_ = 0;
    QByteArray samples_;
};
