// The desktop's clock: the system's steady one.
#include "platform/clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

// Keeps no state: the readings come from a clock that never goes back, so two of them give an
// elapsed time.
uint64_t clock_microseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

void clock_sleep(unsigned milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::max(milliseconds, 1u)));
}
