// The headless clock stands still but for sleeps and this call, so every run repeats exactly.
#pragma once

#include <cstdint>

void headless_clock_advance(uint64_t microseconds);

// Back to 0, where it starts: for a test that follows others in the same process.
void headless_clock_reset();
