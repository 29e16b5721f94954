// The Z80's arithmetic, logic and shifts, with the flags that they leave.
// XY is Z80_FLAGS_XY for a Z80 that copies bits 3 and 5 of a result into F, and 0 for one that does not.
#pragma once

#include "cpu/z80/registers.h"

#include <array>
#include <bit>
#include <cstdint>

// Both in the order of their three-bit code.
enum class Z80Arithmetic { ADD, ADC, SUB, SBC, AND, XOR, OR, CP };
enum class Z80Shift { RLC, RRC, RL, RR, SLA, SRA, SLL, SRL };

// Flags by the value of a result.
struct Z80FlagTables {
    std::array<uint8_t, 256> sign_zero, parity, incremented, decremented;
    std::array<uint8_t, 512> carries;     // H, V and C by (left ^ right ^ result): the carry into each bit.
    std::array<uint8_t, 32> word_carries; // H and C by the carries into bits 12 to 16.
};

constexpr Z80FlagTables z80_make_flag_tables(uint8_t xy) {
    Z80FlagTables tables{};
    for (unsigned value = 0; value < 256; ++value) {
        const uint8_t flags = (value & (Z80_FLAG_S | xy)) | (value == 0 ? Z80_FLAG_Z : 0);
        const unsigned digit = value & 0x0F;
        tables.sign_zero[value] = flags;
        tables.parity[value] = flags | (std::popcount(value) % 2 == 0 ? Z80_FLAG_PV : 0);
        tables.incremented[value] =
            flags | (digit == 0x0 ? Z80_FLAG_H : 0) | (value == 0x80 ? Z80_FLAG_PV : 0);
        tables.decremented[value] =
            flags | (digit == 0xF ? Z80_FLAG_H : 0) | (value == 0x7F ? Z80_FLAG_PV : 0) | Z80_FLAG_N;
    }
    for (unsigned carries = 0; carries < tables.carries.size(); ++carries) {
        const bool into_sign = carries & 0x80, out_of_sign = carries & 0x100;
        tables.carries[carries] =
            (carries & Z80_FLAG_H) | (into_sign != out_of_sign ? Z80_FLAG_PV : 0) | out_of_sign;
    }
    for (unsigned carries = 0; carries < tables.word_carries.size(); ++carries)
        tables.word_carries[carries] = tables.carries[carries << 4] & ~Z80_FLAG_PV;
    return tables;
}

template <uint8_t XY>
struct Z80Alu {
    static constexpr uint8_t COMPUTED_XY = XY;
    static constexpr Z80FlagTables FLAGS = z80_make_flag_tables(XY);

    // What survives an instruction that only changes H, N and C.
    static constexpr uint8_t KEPT = Z80_FLAG_S | Z80_FLAG_Z | Z80_FLAG_PV | (Z80_FLAGS_XY & ~XY);

    template <bool subtract>
    static uint8_t sum(Z80Registers& r, unsigned left, unsigned right, unsigned carry) {
        const unsigned result = subtract ? left - right - carry : left + right + carry;
        r.f = FLAGS.sign_zero[uint8_t(result)] | FLAGS.carries[(left ^ right ^ result) & 0x1FF] |
              (subtract ? Z80_FLAG_N : 0);
        return result;
    }

    template <Z80Arithmetic operation>
    static void arithmetic(Z80Registers& r, uint8_t value) {
        using enum Z80Arithmetic;
        if constexpr (operation == ADD || operation == SUB) {
            r.a = sum<operation == SUB>(r, r.a, value, 0);
        } else if constexpr (operation == ADC || operation == SBC) {
            r.a = sum<operation == SBC>(r, r.a, value, r.f & Z80_FLAG_C);
        } else if constexpr (operation == CP) {
            sum<true>(r, r.a, value, 0);
            r.f = (r.f & ~XY) | (value & XY);
        } else {
            r.a = operation == AND ? r.a & value : operation == OR ? r.a | value : r.a ^ value;
            r.f = FLAGS.parity[r.a] | (operation == AND ? Z80_FLAG_H : 0);
        }
    }

    // INC or DEC of a byte.
    template <int step>
    static uint8_t count(Z80Registers& r, uint8_t value) {
        value += step;
        r.f = (r.f & Z80_FLAG_C) | (step > 0 ? FLAGS.incremented : FLAGS.decremented)[value];
        return value;
    }

    static uint16_t add_word(Z80Registers& r, unsigned left, unsigned right) {
        const unsigned result = left + right;
        r.f = (r.f & KEPT) | (result >> 8 & XY) | FLAGS.word_carries[(left ^ right ^ result) >> 12];
        return result;
    }

    // ADC or SBC of a word: the flags are those of its high byte, but for Z.
    template <bool subtract>
    static uint16_t sum_word(Z80Registers& r, uint16_t left, uint16_t right) {
        const uint8_t low = sum<subtract>(r, left & 0xFF, right & 0xFF, r.f & Z80_FLAG_C);
        const uint8_t high = sum<subtract>(r, left >> 8, right >> 8, r.f & Z80_FLAG_C);
        if (low != 0) r.f &= ~Z80_FLAG_Z;
        return high << 8 | low;
    }

    template <Z80Shift kind>
    static uint8_t shifted(uint8_t value, uint8_t flags) {
        const int carry = flags & Z80_FLAG_C;
        switch (kind) {
        case Z80Shift::RLC: return std::rotl(value, 1);
        case Z80Shift::RRC: return std::rotr(value, 1);
        case Z80Shift::RL: return value << 1 | carry;
        case Z80Shift::RR: return value >> 1 | carry << 7;
        case Z80Shift::SLA: return value << 1;
        case Z80Shift::SRA: return int8_t(value) >> 1;
        case Z80Shift::SLL: return value << 1 | 1;
        default: return value >> 1;
        }
    }

    // The even codes shift to the left.
    template <Z80Shift kind>
    static uint8_t shifted_out(uint8_t value) {
        return int(kind) % 2 == 0 ? value >> 7 : value & 1;
    }

    template <Z80Shift kind>
    static uint8_t shift(Z80Registers& r, uint8_t value) {
        const uint8_t result = shifted<kind>(value, r.f);
        r.f = FLAGS.parity[result] | shifted_out<kind>(value);
        return result;
    }

    // RLCA, RRCA, RLA and RRA.
    template <Z80Shift kind>
    static void rotate_a(Z80Registers& r) {
        const uint8_t carry = shifted_out<kind>(r.a);
        r.a = shifted<kind>(r.a, r.f);
        r.f = (r.f & KEPT) | (r.a & XY) | carry;
    }

    template <int bit>
    static void test_bit(Z80Registers& r, uint8_t value) {
        constexpr uint8_t WHEN_SET = bit == 7 ? Z80_FLAG_S : 0;
        r.f = (r.f & Z80_FLAG_C) | Z80_FLAG_H | (value >> bit & 1 ? WHEN_SET : Z80_FLAG_Z | Z80_FLAG_PV);
    }

    // DAA sets bits 3 and 5 from its result on either kind of Z80.
    static void decimal_adjust(Z80Registers& r) {
        const bool carry = (r.f & Z80_FLAG_C) || r.a > 0x99;
        const bool half = (r.f & Z80_FLAG_H) || (r.a & 0x0F) > 9;
        const int correction = (carry ? 0x60 : 0) | (half ? 0x06 : 0);
        const uint8_t result = r.f & Z80_FLAG_N ? r.a - correction : r.a + correction;
        r.f = FLAGS.parity[result] | (result & Z80_FLAGS_XY) | ((r.a ^ result) & Z80_FLAG_H) |
              (r.f & Z80_FLAG_N) | carry;
        r.a = result;
    }

    static void complement(Z80Registers& r) {
        r.a = ~r.a;
        r.f = (r.f & (KEPT | Z80_FLAG_C)) | (r.a & XY) | Z80_FLAG_H | Z80_FLAG_N;
    }

    static void set_carry(Z80Registers& r) { r.f = (r.f & KEPT) | (r.a & XY) | Z80_FLAG_C; }

    static void complement_carry(Z80Registers& r) {
        r.f = (r.f & (KEPT | Z80_FLAGS_XY)) | (r.f & Z80_FLAG_C ? Z80_FLAG_H : Z80_FLAG_C);
    }

    // The flags of IN r,(C), RLD and RRD.
    static void test_parity(Z80Registers& r, uint8_t value) {
        r.f = (r.f & Z80_FLAG_C) | FLAGS.parity[value];
    }
};
