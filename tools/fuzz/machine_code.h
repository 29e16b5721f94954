// Random programs for the three processors. Bare noise would stop or run astray within a few instructions
// and seldom meet a register, so these mix it with accesses to a list of ports.
#pragma once

#include "fuzz/dice.h"

// A stretch of registers or memory, and how a program should use it.
struct Port {
    uint32_t first;
    uint32_t size = 1;
    uint32_t width = 0;       // Of an access, in bytes; 0 for any.
    uint32_t count = 1;       // Of accesses in a row, to rising addresses.
    uint32_t free_bits = ~0u; // Of a value that is written.
    uint32_t fixed_bits = 0;  // Always set in it.
};

using Ports = std::vector<Port>;

// Where a 68000's program starts. The header of a cartridge fits between its vectors and this.
constexpr uint32_t M68K_PROGRAM_START = 0x400;

// Memory from address 0, with vectors that make every exception go on at another place in the program.
Bytes make_m68k_program(Dice& dice, const Ports& ports, uint32_t stack);

// The same for an SH-2 whose vector base is `origin`, where the result must lie. It starts at the
// address in vector 0.
Bytes make_sh2_program(Dice& dice, const Ports& ports, uint32_t origin, uint32_t stack);

// Ports below 0x100 are reached by IN and OUT, and the others as memory.
Bytes make_z80_program(Dice& dice, const Ports& ports, size_t size);
