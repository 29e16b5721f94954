// Dimming and mixing of 16-bit pixels by shift and mask: all three channels at once, with no multiplication.
#pragma once

#include "common/screen.h"

#include <cstdint>

struct PixelMixer {
    // Each clears the bits that a shift carries from one channel into the next.
    uint16_t half_mask;
    uint16_t quarter_mask;
    uint16_t eighth_mask;

    constexpr uint16_t half(uint16_t pixel) const { return pixel >> 1 & half_mask; }
    constexpr uint16_t quarter(uint16_t pixel) const { return pixel >> 2 & quarter_mask; }
    constexpr uint16_t eighth(uint16_t pixel) const { return pixel >> 3 & eighth_mask; }
    constexpr uint16_t average(uint16_t a, uint16_t b) const { return uint16_t(half(a) + half(b)); }
};

// Loses only the bits that are shifted out.
inline PixelMixer exact_mixer() {
    return rgb555_mode ? PixelMixer{0x3DEF, 0x1CE7, 0x0C63} : PixelMixer{0x7BEF, 0x39E7, 0x18E3};
}

// Halves with a mask that is a bit coarser: that of the plain render routines, transparent text and the
// preview picture.
inline PixelMixer plain_mixer() {
    PixelMixer mixer = exact_mixer();
    mixer.half_mask &= 0x7BCF;
    return mixer;
}
