// Word access to the video chip's three memories, for its ports, its DMA and its renderer. Every address
// wraps within its memory.
#pragma once

#include "base/bytes.h"
#include "vdp/vdp.h"

// The blocks of VRAM from which the renderer has worked out something that it keeps for later lines. Games
// load patterns while the picture is drawn, and a write to any other block spares it starting over.
constexpr uint32_t VDP_WATCH_BLOCK_SIZE = 64;
inline std::array<bool, VDP_VRAM_SIZE / VDP_WATCH_BLOCK_SIZE> vdp_vram_watched;

inline bool& vdp_watch_flag(uint32_t address) {
    return vdp_vram_watched[address % VDP_VRAM_SIZE / VDP_WATCH_BLOCK_SIZE];
}

// The range begins where a block does.
inline void vdp_watch_vram(uint32_t address, uint32_t size) {
    for (uint32_t offset = 0; offset < size; offset += VDP_WATCH_BLOCK_SIZE)
        vdp_watch_flag(address + offset) = true;
}

template <size_t size>
inline uint16_t vdp_load_word(const std::array<uint8_t, size>& memory, uint32_t address) {
    return load_host16(&memory[address & (size - 2)]);
}

template <size_t size>
inline void vdp_store_word(std::array<uint8_t, size>& memory, uint32_t address, uint16_t word) {
    store_host16(&memory[address & (size - 2)], word);
}

inline void vdp_store_cram_word(uint32_t address, uint16_t word) {
    vdp_colors_written |= uint64_t(1) << address % VDP_CRAM_SIZE / 2;
    vdp_store_word(vdp_cram, address, word);
}

inline void vdp_store_vsram_word(uint32_t address, uint16_t word) {
    vdp_store_word(vdp_vsram, address, word);
}

// VRAM is written a byte at a time, so at an odd address the two bytes change places.
inline void vdp_store_vram_word(uint32_t address, uint16_t word) {
    vdp_store_word(vdp_vram, address, address & 1 ? byte_swap(word) : word);
}
