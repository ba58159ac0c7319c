#include "PictureTransition.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kBlind = 16;   // height or width of one blind
constexpr int kSquare = 32;  // side of a checkerboard square

// A fixed rank from 0 to 65535 for each pixel, so the dissolve shows the same pixels in the same order
// every time.
int pixelRank(int x, int y) {
    std::uint32_t h = std::uint32_t(x) * 0x9E3779B1u ^ std::uint32_t(y) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return int(h & 0xFFFF);
}

// True when position p of a run of n is inside the first done/steps of it (the last frame covers all).
bool within(long long p, long long n, int done, int steps) {
    return p * steps < n * done;
}

}  // namespace

bool PictureTransition::revealed(int pattern, int done, int steps, int x, int y, int w, int h) {
    if (steps <= 0 || done >= steps) return true;
    if (done <= 0) return pattern < 1 || pattern > kLastPattern;
    switch (pattern) {
        case WipeFromLeft:
            return within(x, w, done, steps);
        case WipeFromRight:
            return within(w - 1 - x, w, done, steps);
        case WipeFromTop:
            return within(y, h, done, steps);
        case WipeFromBottom:
            return within(h - 1 - y, h, done, steps);
        case SplitLeftRight: {
            // Distance from the middle, doubled so that both halves finish together.
            const int fromMiddle = std::abs(2 * x + 1 - w) / 2;
            return within(fromMiddle, (w + 1) / 2, done, steps);
        }
        case SplitUpDown: {
            const int fromMiddle = std::abs(2 * y + 1 - h) / 2;
            return within(fromMiddle, (h + 1) / 2, done, steps);
        }
        case BoxOut:
        case BoxIn: {
            // The box's size in fractions of the half width and half height.
            const long long dx = std::abs(2LL * x + 1 - w) * h;
            const long long dy = std::abs(2LL * y + 1 - h) * w;
            const long long ring = std::max(dx, dy);  // 0 at the centre
            const long long outer = 1LL * w * h;      // at the edge
            if (pattern == BoxOut) return ring * steps < outer * done;
            return (outer - 1 - ring) * steps < outer * done;
        }
        case BlindsHorizontal:
            return within(y % kBlind, kBlind, done, steps);
        case BlindsVertical:
            return within(x % kBlind, kBlind, done, steps);
        case Checkerboard: {
            // The light squares fill in during the first half, the dark ones in the second.
            const bool dark = ((x / kSquare) + (y / kSquare)) % 2 != 0;
            const int within2 = dark ? 2 * done - steps : 2 * done;
            if (within2 <= 0) return false;
            return within(x % kSquare, kSquare, within2, steps);
        }
        case Dissolve:
            return within(pixelRank(x, y), 65536, done, steps);
        case Diagonal:
            return within(x + y, (long long)w + h - 1, done, steps);
        default:
            return true;
    }
}
