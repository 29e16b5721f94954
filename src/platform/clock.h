// Time: the steady clock on the desktop, a scripted one in tests and tools.
#pragma once

#include <cstdint>

uint64_t clock_microseconds();

// Wraps after 49 days, so compare two readings with clock_is_past or by their difference.
inline uint32_t clock_milliseconds() {
    return uint32_t(clock_microseconds() / 1000);
}

inline bool clock_is_past(uint32_t milliseconds) {
    return int32_t(clock_milliseconds() - milliseconds) > 0;
}

// A sleep of 0 blocks briefly too, so that waiting in a loop never burns a core.
void clock_sleep(unsigned milliseconds);
