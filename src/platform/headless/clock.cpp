// The scripted clock.
#include "platform/headless/clock.h"

#include "platform/clock.h"

#include <algorithm>

namespace {

// A count of microseconds that sleeping moves forward without any real waiting.
uint64_t now = 0;

} // namespace

void headless_clock_advance(uint64_t microseconds) {
    now += microseconds;
}

void headless_clock_reset() {
    now = 0;
}

uint64_t clock_microseconds() {
    return now;
}

void clock_sleep(unsigned milliseconds) {
    // Even a sleep of 0 adds 1000, so a polling loop sees time pass.
    now += std::max(milliseconds, 1u) * uint64_t(1000);
}
