/*
 * Forwards each wait to the current Clock.
 */
#include "Pump.h"

#include <algorithm>

namespace Pump {

void doEvents() {
    Clock::current().doEvents();
}

void pause(int ms) {
    Clock::current().pause(ms);
}

void pauseUntil(long long deadline, int slice) {
    for (;;) {
        const long long left = deadline - Clock::current().tickCount();
        if (left <= 0) return;
        // The last slice shrinks to fit: 120 ms left at slice 50 asks for about 50, 50 and 20.
        Clock::current().pause(int(std::min<long long>(left, slice)));
    }
}

}  // namespace Pump
