// Animated cursor files come from the program folder, where anyone may have put anything: the decoder
// must give an empty cursor for every malformed file, never crash, hang or read past the data.
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "AnimatedCursor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const AnimatedCursor cursor = AnimatedCursor::fromData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (cursor.isValid()) {
        // Every step must name a frame that exists, and every frame must be a picture.
        for (int step = 0; step < cursor.stepCount(); ++step) {
            const QImage& frame = cursor.frame(cursor.stepFrame(step));
            if (frame.isNull()) __builtin_trap();
            (void)cursor.stepDurationMs(step);
        }
    }
    return 0;
}
