// Wave files are read whole from the program folder, where anyone can replace them: any bytes must read
// without a crash, and a sound that reads as valid must describe samples that are really there.
#include <QByteArray>
#include <cstdint>
#include <cstdlib>

#include "WaveFile.h"

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const WaveFile wave = WaveFile::fromBytes(bytes);
    if (!wave.isValid()) return 0;
    check(wave.channels() == 1 || wave.channels() == 2);
    check(wave.bitsPerSample() == 8 || wave.bitsPerSample() == 16);
    check(wave.sampleRate() >= 1000 && wave.sampleRate() <= 192000);
    check(wave.samples().size() % wave.bytesPerFrame() == 0);
    check(wave.samples().size() <= bytes.size());
    // The samples are a piece of the file, not made up.
    check(wave.samples().isEmpty() || bytes.contains(wave.samples()));
    return 0;
}
