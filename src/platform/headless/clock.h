// The headless clock stands still but for sleeps and this call, so every run repeats exactly.
#pragma once

#include <cstdint>

void headless_clock_advance(uint64_t microseconds);
