// Dimming and mixing of 16-bit pixels by shift and mask: all three channels at once, with no multiplication.
#pragma once

#include "common/screen.h"

#include <cstdint>

struct PixelMixer {
    // Each clears the bits that a shift carries from one channel into the next.
    uint16_t half_mask;
    uint16_t quarter_mask;
    uint16_t eighth_mask;
    uint16_t shared_bits = 0; // Lost by halving, but kept by an average when both pixels have them.

    constexpr uint16_t half(uint16_t pixel) const { return pixel >> 1 & half_mask; }
    constexpr uint16_t quarter(uint16_t pixel) const { return pixel >> 2 & quarter_mask; }
    constexpr uint16_t eighth(uint16_t pixel) const { return pixel >> 3 & eighth_mask; }
    constexpr uint16_t average(uint16_t a, uint16_t b) const {
        return uint16_t(half(a) + half(b) + (a & b & shared_bits));
    }
};

// Loses only the bits that are shifted out.
inline PixelMixer exact_mixer() {
    return rgb555_mode ? PixelMixer{0x3DEF, 0x1CE7, 0x0C63} : PixelMixer{0x7BEF, 0x39E7, 0x18E3};
}

// Halves with a mask that is a bit coarser: that of the plain render routines, transparent text and the
// preview picture. In RGB555 that mask would let half of red's lowest bit into the top of green. Two such
// halves make a whole one again, which is kept; a single one would be a green fringe, and is dropped.
inline PixelMixer plain_mixer() {
    constexpr uint16_t COARSE_HALF = 0x7BCF, LOWEST_RED_555 = 0x0400;
    PixelMixer mixer = exact_mixer();
    mixer.half_mask &= COARSE_HALF;
    if (rgb555_mode) mixer.shared_bits = LOWEST_RED_555;
    return mixer;
}
