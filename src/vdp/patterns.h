// Patterns and their unpacking, which planes and sprites share. The renderer handles four pattern rows, or
// sixteen pixels, at a time, in vector types that the compiler maps to the host's SIMD registers.
#pragma once

#include "base/bytes.h"
#include "vdp/vdp.h"

#include <bit>

static_assert(std::endian::native == std::endian::little, "The lanes below are laid out for such a host.");

// A name-table entry, and likewise a sprite's attribute word.
constexpr uint16_t VDP_NAME_PRIORITY = 0x8000;
constexpr int VDP_NAME_PALETTE_SHIFT = 13;
constexpr uint16_t VDP_NAME_VFLIP = 0x1000;
constexpr uint16_t VDP_NAME_HFLIP = 0x0800;
constexpr uint16_t VDP_NAME_PATTERN = 0x07FF;

// A row is eight pixels of four bits, the leftmost in the top bits of the first of its two words.
constexpr uint32_t VDP_PATTERN_ROW_BYTES = 4;
constexpr uint32_t VDP_PATTERN_BYTES = 32;

// Comparing two vectors gives a mask: all ones in the lanes where it holds, else 0.
using ByteLanes = int8_t __attribute__((vector_size(16)));
using WordLanes = uint16_t __attribute__((vector_size(16)));
using RowLanes = int32_t __attribute__((vector_size(16)));
using HalfLanes = uint64_t __attribute__((vector_size(16)));

constexpr int VDP_PIXELS_AT_ONCE = sizeof(ByteLanes);

template <class Lanes>
inline Lanes load_lanes(const void* memory) {
    Lanes lanes;
    std::memcpy(&lanes, memory, sizeof lanes);
    return lanes;
}

template <class Lanes>
inline void store_lanes(void* memory, Lanes lanes) {
    std::memcpy(memory, &lanes, sizeof lanes);
}

inline ByteLanes every_byte(uint8_t value) {
    return ByteLanes{} + int8_t(value);
}

inline ByteLanes select_lanes(ByteLanes mask, ByteLanes where_set, ByteLanes where_clear) {
    return (where_set & mask) | (where_clear & ~mask);
}

inline bool any_lane(ByteLanes lanes) {
    return (HalfLanes(lanes)[0] | HalfLanes(lanes)[1]) != 0;
}

// Four pattern rows as a byte for each pixel, two rows to a vector.
struct VdpPixels {
    ByteLanes first, second;
};

inline VdpPixels vdp_unpack_rows(RowLanes rows, bool mirrored) {
    auto words = WordLanes(rows);
    WordLanes even, odd;
    if (mirrored) {
        words = __builtin_shufflevector(words, words, 1, 0, 3, 2, 5, 4, 7, 6);
        even = words;
        odd = words >> 4;
    } else {
        odd = words << 8 | words >> 8;
        even = odd >> 4;
    }
    const auto a = ByteLanes(even & 0x0F0F);
    const auto b = ByteLanes(odd & 0x0F0F);
    return {__builtin_shufflevector(a, b, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
            __builtin_shufflevector(a, b, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31)};
}
