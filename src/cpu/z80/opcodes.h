// How Z80 opcodes are laid out, and what each costs by Zilog's manual.
// A console's Z80 derives its own costs from these.
#pragma once

#include <array>
#include <cstdint>

constexpr uint8_t Z80_PREFIX_BIT = 0xCB;
constexpr uint8_t Z80_PREFIX_IX = 0xDD;
constexpr uint8_t Z80_PREFIX_EXTENDED = 0xED;
constexpr uint8_t Z80_PREFIX_IY = 0xFD;
constexpr uint8_t Z80_OPCODE_HALT = 0x76;
constexpr uint8_t Z80_OPCODE_RST = 0xC7; // with the target address in bits 3 to 5

// The opcode pages: no prefix, CB, ED, DD or FD, and DD CB or FD CB.
enum class Z80Page { MAIN, BIT, EXTENDED, INDEXED, INDEXED_BIT };

// The byte operands, in the order of their three-bit code.
enum Z80Operand { Z80_B, Z80_C, Z80_D, Z80_E, Z80_H, Z80_L, Z80_AT_HL, Z80_A };

// An opcode reads as three octal digits. The middle one often splits into a register pair and a bit.
constexpr int z80_group(int opcode) {
    return opcode >> 6;
}
constexpr int z80_row(int opcode) {
    return opcode >> 3 & 7;
}
constexpr int z80_column(int opcode) {
    return opcode & 7;
}

constexpr bool z80_is_index_prefix(int opcode) {
    return opcode == Z80_PREFIX_IX || opcode == Z80_PREFIX_IY;
}

// Whether an opcode of the main page has this byte operand.
constexpr bool z80_has_operand(int opcode, Z80Operand operand) {
    const int row = z80_row(opcode), column = z80_column(opcode);
    switch (z80_group(opcode)) {
    case 0: return row == operand && column >= 4 && column <= 6;
    case 1: return opcode != Z80_OPCODE_HALT && (row == operand || column == operand);
    case 2: return column == operand;
    default: return false;
    }
}

// Whether a DD or FD prefix puts the index register in the place of the whole of HL.
constexpr bool z80_has_indexable_pair(int opcode) {
    for (const int match :
         {0x09, 0x19, 0x21, 0x22, 0x23, 0x29, 0x2A, 0x2B, 0x39, 0xE1, 0xE3, 0xE5, 0xE9, 0xF9}) {
        if (opcode == match) return true;
    }
    return false;
}

// Of the CB page: BIT, which only reads its operand.
constexpr bool z80_is_bit_test(int opcode) {
    return z80_group(opcode) == 1;
}

// Of the ED page: LDI, CPI, INI, OUTI and their decrementing and repeating forms.
constexpr bool z80_is_block_instruction(int opcode) {
    return (opcode & 0xE4) == 0xA0;
}

constexpr int Z80_PREFIX_CYCLES = 4;
constexpr int Z80_JR_TAKEN_CYCLES = 5; // on top of the cost of a condition that fails
constexpr int Z80_CALL_TAKEN_CYCLES = 7;
constexpr int Z80_RET_TAKEN_CYCLES = 6;
constexpr int Z80_BLOCK_ROUND_CYCLES = 21;
constexpr int Z80_BLOCK_LAST_ROUND_CYCLES = 16;

// Conditional instructions are listed as not taken, and prefixes as 0.
// clang-format off
constexpr std::array<uint8_t, 256> Z80_MAIN_CYCLES = {
    4, 10,  7,  6,  4,  4,  7,  4,  4, 11,  7,  6,  4,  4,  7,  4,
    8, 10,  7,  6,  4,  4,  7,  4, 12, 11,  7,  6,  4,  4,  7,  4,
    7, 10, 16,  6,  4,  4,  7,  4,  7, 11, 16,  6,  4,  4,  7,  4,
    7, 10, 13,  6, 11, 11, 10,  4,  7, 11, 13,  6,  4,  4,  7,  4,
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,
    7,  7,  7,  7,  7,  7,  4,  7,  4,  4,  4,  4,  4,  4,  7,  4,
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,
    4,  4,  4,  4,  4,  4,  7,  4,  4,  4,  4,  4,  4,  4,  7,  4,
    5, 10, 10, 10, 10, 11,  7, 11,  5, 10, 10,  0, 10, 17,  7, 11,
    5, 10, 10, 11, 10, 11,  7, 11,  5,  4, 10, 11, 10,  0,  7, 11,
    5, 10, 10, 19, 10, 11,  7, 11,  5,  4, 10,  4, 10,  0,  7, 11,
    5, 10, 10,  4, 10, 11,  7, 11,  5,  6, 10,  4, 10,  0,  7, 11,
};
// clang-format on

constexpr int z80_extended_cycles(int opcode) {
    constexpr int BY_COLUMN[] = {12, 12, 15, 20, 8, 14, 8, 9};
    if (opcode >= 0xB0) return 0; // A repeating instruction pays round by round.
    if (opcode >= 0xA0) return Z80_BLOCK_LAST_ROUND_CYCLES;
    if (opcode == 0x67 || opcode == 0x6F) return 18; // RRD and RLD
    return BY_COLUMN[z80_column(opcode)];
}

constexpr int z80_indexed_cycles(int opcode) {
    if (opcode == 0x36) return 19; // LD (IX+d),n adds the displacement while it fetches n.
    return Z80_PREFIX_CYCLES + Z80_MAIN_CYCLES[opcode] + (z80_has_operand(opcode, Z80_AT_HL) ? 8 : 0);
}

// The cost of a whole instruction, its prefixes included.
constexpr int z80_documented_cycles(Z80Page page, int opcode) {
    switch (page) {
    case Z80Page::MAIN: return Z80_MAIN_CYCLES[opcode];
    case Z80Page::BIT: return z80_column(opcode) != Z80_AT_HL ? 8 : z80_is_bit_test(opcode) ? 12 : 15;
    case Z80Page::EXTENDED: return z80_extended_cycles(opcode);
    case Z80Page::INDEXED: return z80_indexed_cycles(opcode);
    default: return z80_is_bit_test(opcode) ? 20 : 23;
    }
}
