// The CD add-on's battery-backed memories, one byte to a cell: its own backup RAM and that of the RAM
// cartridge. The save-data layer keeps both in the game's file.
#pragma once

#include <array>
#include <cstdint>

constexpr uint32_t SCD_BRAM_SIZE = 8 * 1024;
constexpr uint32_t SCD_BRAM_CART_MIN_SIZE = 8 * 1024;
constexpr uint32_t SCD_BRAM_CART_MAX_SIZE = 64 * 1024;

inline std::array<uint8_t, SCD_BRAM_SIZE> scd_bram;
inline std::array<uint8_t, SCD_BRAM_CART_MAX_SIZE> scd_bram_cart;
