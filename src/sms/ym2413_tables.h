// The YM2413's tables. It works with attenuations in steps of 0.1875 dB, so that a volume is applied by
// adding it, and turns them into amplitudes last.
#pragma once

#include <array>
#include <cstdint>

constexpr int YM2413_WAVE_LENGTH = 512;
constexpr int YM2413_SILENT = 256;   // Every attenuation from here on.
constexpr int YM2413_NEGATIVE = 512; // Added to an attenuation, changes the amplitude's sign.

struct Ym2413Tables {
    std::array<uint8_t, 128> attack;                          // The envelope's level by its counter.
    std::array<int16_t, 2 * YM2413_NEGATIVE> amplitude;       // By attenuation.
    std::array<uint16_t, YM2413_WAVE_LENGTH> sine, half_sine; // Attenuations.
    std::array<int16_t, 256> vibrato;                         // 256 leaves the pitch as it is.
    std::array<int16_t, 256> tremolo;                         // Attenuations.
};

const Ym2413Tables& ym2413_tables();
