// For the few tests that depend on real time. They wait for what must come, never for a fixed while.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

// Polls for as long as even a loaded machine could need.
inline bool eventually(const std::function<bool()>& condition) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}
