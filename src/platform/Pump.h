#pragma once

// The waits of the route engine and of animations: they let the windows handle events while they wait and
// put the thread to sleep instead of spinning. Everything goes through the current Clock.
namespace Pump {

// Handles pending events once (the classic DoEvents).
void doEvents();
// Lets events run for ms milliseconds.
void pause(int ms);
// Lets events run until condition() is true or ms milliseconds have passed; answers the condition.
template <typename Condition>
bool waitUntil(Condition condition, int ms);

// Lets events run until the tick count reaches deadline, in slices of at most slice ms.
void pauseUntil(long long deadline, int slice = 50);

}  // namespace Pump

#include "Clock.h"

template <typename Condition>
bool Pump::waitUntil(Condition condition, int ms) {
    Clock& clock = Clock::current();
    const long long deadline = clock.tickCount() + ms;
    while (!condition()) {
        const long long left = deadline - Clock::current().tickCount();
        if (left <= 0) return condition();
        Clock::current().pause(int(left < 10 ? left : 10));
    }
    return true;
}
