// Patterns and their unpacking, which planes and sprites share. The renderer handles four pattern rows, or
// sixteen pixels, at a time, in vector types that the compiler maps to the host's SIMD registers.
#pragma once

#include "base/bytes.h"
#include "vdp/vdp.h"

#include <bit>

static_assert(std::endian::native == std::endian::little, "The lanes below are laid out for such a host.");

// A name-table entry, and likewise a sprite's attribute word.
constexpr uint16_t VDP_NAME_PRIORITY = 0x8000;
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
constexpr int VDP_ROWS_AT_ONCE = sizeof(RowLanes) / VDP_PATTERN_ROW_BYTES;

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

template <class Lanes>
inline Lanes select_lanes(Lanes mask, Lanes where_set, Lanes where_clear) {
    return (where_set & mask) | (where_clear & ~mask);
}

template <class Lanes>
inline bool any_lane(Lanes lanes) {
    return (HalfLanes(lanes)[0] | HalfLanes(lanes)[1]) != 0;
}

// The address is a multiple of four.
inline int32_t vdp_pattern_row(uint16_t address) {
    return int32_t(load<uint32_t>(&vdp_vram[address]));
}

// Four pattern rows with the bytes of each in the order in which they appear on the screen.
inline WordLanes vdp_rows_forwards(RowLanes rows) {
    return WordLanes(rows) << 8 | WordLanes(rows) >> 8;
}

inline WordLanes vdp_rows_mirrored(RowLanes rows) {
    const WordLanes words = __builtin_shufflevector(WordLanes(rows), WordLanes(rows), 1, 0, 3, 2, 5, 4, 7, 6);
    return (words & 0x0F0F) << 4 | (words >> 4 & 0x0F0F);
}

// Four rows as a byte for each pixel.
struct VdpPixels {
    ByteLanes left, right;
};

inline VdpPixels vdp_unpack_rows(WordLanes ordered_rows) {
    const auto even = ByteLanes(ordered_rows >> 4 & 0x0F0F);
    const auto odd = ByteLanes(ordered_rows & 0x0F0F);
    return {__builtin_shufflevector(even, odd, 0, 16, 1, 17, 2, 18, 3, 19, 4, 20, 5, 21, 6, 22, 7, 23),
            __builtin_shufflevector(even, odd, 8, 24, 9, 25, 10, 26, 11, 27, 12, 28, 13, 29, 14, 30, 15, 31)};
}
