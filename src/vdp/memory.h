// Word access to the video chip's three memories, for its ports, its DMA and its renderer. Every address
// wraps within its memory.
#pragma once

#include "base/bytes.h"
#include "vdp/vdp.h"

template <size_t size>
inline uint16_t vdp_load_word(const std::array<uint8_t, size>& memory, uint32_t address) {
    return load_host16(&memory[address & (size - 2)]);
}

template <size_t size>
inline void vdp_store_word(std::array<uint8_t, size>& memory, uint32_t address, uint16_t word) {
    store_host16(&memory[address & (size - 2)], word);
}

// VRAM is written a byte at a time, so at an odd address the two bytes change places.
inline void vdp_store_vram_word(uint32_t address, uint16_t word) {
    vdp_store_word(vdp_vram, address, address & 1 ? byte_swap(word) : word);
}
