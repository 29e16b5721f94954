// The registers that every Z80 has, and the bits of its flag register.
// The Genesis and the Master System each extend them with their own interrupt and timing state.
#pragma once

#include <bit>
#include <cstdint>

constexpr uint8_t Z80_FLAG_C = 0x01;
constexpr uint8_t Z80_FLAG_N = 0x02;
constexpr uint8_t Z80_FLAG_PV = 0x04;
constexpr uint8_t Z80_FLAG_H = 0x10;
constexpr uint8_t Z80_FLAG_Z = 0x40;
constexpr uint8_t Z80_FLAG_S = 0x80;
constexpr uint8_t Z80_FLAGS_XY = 0x28; // The undocumented bits 3 and 5.

constexpr uint16_t Z80_MODE_1_ADDRESS = 0x38; // Where an interrupt in mode 1 jumps to.
constexpr uint16_t Z80_NMI_ADDRESS = 0x66;

constexpr int Z80_LONGEST_INSTRUCTION = 4;

struct Z80Registers {
    uint8_t a = 0, f = 0;
    uint16_t bc = 0, de = 0, hl = 0, ix = 0, iy = 0, sp = 0, pc = 0;
    uint8_t a2 = 0, f2 = 0; // The alternate set.
    uint16_t bc2 = 0, de2 = 0, hl2 = 0;
    uint8_t i = 0; // The page of the vector table of interrupt mode 2.
};

// The halves of a register pair, such as B and C of BC.
inline uint8_t& z80_high(uint16_t& pair) {
    return reinterpret_cast<uint8_t*>(&pair)[std::endian::native == std::endian::little];
}
inline uint8_t& z80_low(uint16_t& pair) {
    return reinterpret_cast<uint8_t*>(&pair)[std::endian::native == std::endian::big];
}
