// The Z80 instructions after the ED prefix: ports through C, word arithmetic with carry,
// the interrupt registers, digit rotation and the block instructions.
#pragma once

#include "cpu/z80/alu.h"
#include "cpu/z80/operands.h"

#include <cstdint>

// Each block round returns whether a repeating instruction goes on.
template <int step, class Cpu>
bool z80_round_copy(Cpu& cpu) {
    Z80Registers& r = cpu.r;
    // The byte is moved before HL and DE step, so both still point at the current byte here.
    cpu.write(r.de, cpu.read(r.hl));
    r.hl += step;
    r.de += step;
    // BC is counted down before the test, so a BC of 0 wraps to FFFF and a repeating copy runs
    // 65536 rounds.
    const bool more = --r.bc != 0;
    // S, Z, C and bits 3 and 5 pass through unchanged. PV tells whether BC still has bytes to go.
    r.f = (r.f & ~(Z80_FLAG_H | Z80_FLAG_PV | Z80_FLAG_N)) | (more ? Z80_FLAG_PV : 0);
    return more;
}

template <int step, class Cpu>
bool z80_round_search(Cpu& cpu) {
    Z80Registers& r = cpu.r;
    // These bits have to be saved first, because the comparison below goes through the same
    // subtraction as SUB and sets flags of its own.
    const uint8_t kept = r.f & (Z80_FLAG_C | Cpu::Alu::COMPUTED_XY);
    const bool found = Cpu::Alu::template sum<true>(r, r.a, cpu.read(r.hl), 0) == 0;
    r.hl += step;
    const bool more = --r.bc != 0;
    // S, Z, H and N come from the comparison, the kept bits from before it, and PV from the
    // counter rather than from overflow.
    r.f = (r.f & (Z80_FLAG_S | Z80_FLAG_Z | Z80_FLAG_H | Z80_FLAG_N)) | kept | (more ? Z80_FLAG_PV : 0);
    // A search ends on a match or when BC runs out. Both can happen in the same round, and Z and
    // PV then tell them apart.
    return more && !found;
}

template <int step, class Cpu>
bool z80_round_in(Cpu& cpu) {
    Z80Registers& r = cpu.r;
    const uint8_t data = cpu.in(z80_low(r.bc));
    cpu.write(r.hl, data);
    r.hl += step;
    // Only B counts, and C stays as the port. A B of 0 wraps to 255, which gives 256 rounds when
    // repeated.
    const uint8_t count = --z80_high(r.bc);
    r.f = cpu.block_io_flags(count, data, z80_low(r.bc) + step);
    return count != 0;
}

template <int step, class Cpu>
bool z80_round_out(Cpu& cpu) {
    Z80Registers& r = cpu.r;
    const uint8_t data = cpu.read(r.hl);
    cpu.out(z80_low(r.bc), data);
    r.hl += step;
    const uint8_t count = --z80_high(r.bc);
    // L is taken after HL has stepped, where the input round passes C plus the step instead.
    r.f = cpu.block_io_flags(count, data, z80_low(r.hl));
    return count != 0;
}

template <int opcode, class Cpu>
bool z80_block_round(Cpu& cpu) {
    // Bit 3 of the opcode gives the direction and the low three bits the kind. For B9, bit 3 is
    // set and the column is 1, so it searches downwards.
    constexpr int STEP = opcode & 0x08 ? -1 : 1, KIND = z80_column(opcode);
    if constexpr (KIND == 0)
        return z80_round_copy<STEP>(cpu);
    else if constexpr (KIND == 1)
        return z80_round_search<STEP>(cpu);
    else if constexpr (KIND == 2)
        return z80_round_in<STEP>(cpu);
    else
        return z80_round_out<STEP>(cpu);
}

// When time runs out first, the program counter stays on the instruction, which goes on in the next run.
template <int opcode, class Cpu>
void z80_op_block_repeat(Cpu& cpu) {
    while (z80_block_round<opcode>(cpu)) {
        // This pays for a round that another one follows, and the last round is paid after the
        // loop. A copy with BC = 3 costs 21 + 21 + 16 = 58 cycles.
        cpu.spend(Z80_BLOCK_ROUND_CYCLES);
        if (cpu.out_of_time()) {
            // Two bytes back is the ED prefix. BC, DE and HL already hold the progress, so running
            // the instruction again continues with the next round.
            cpu.pc -= 2;
            return;
        }
    }
    cpu.spend(z80_column(opcode) == 1 ? Cpu::SEARCH_LAST_ROUND_CYCLES : Z80_BLOCK_LAST_ROUND_CYCLES);
}

// In the place of (HL), IN only sets the flags and OUT sends 0.
template <int operand, class Cpu>
void z80_op_in(Cpu& cpu) {
    // The port is read before the register is written, since the target can be C itself.
    const uint8_t value = cpu.in(z80_low(cpu.r.bc));
    if constexpr (operand != Z80_AT_HL) z80_register<operand>(cpu.r, cpu.r.hl) = value;
    Cpu::Alu::test_parity(cpu.r, value);
}

template <int operand, class Cpu>
void z80_op_out(Cpu& cpu) {
    if constexpr (operand == Z80_AT_HL)
        cpu.out(z80_low(cpu.r.bc), 0);
    else
        cpu.out(z80_low(cpu.r.bc), z80_register<operand>(cpu.r, cpu.r.hl));
}

// LD A,I and LD A,R.
template <class Cpu>
void z80_op_load_special(Cpu& cpu, uint8_t value) {
    Z80Registers& r = cpu.r;
    r.a = value;
    // Only the carry survives from the old flags. PV takes the state of the interrupt enable,
    // which lets a program test it.
    r.f =
        (r.f & Z80_FLAG_C) | Cpu::Alu::FLAGS.sign_zero[value] | (cpu.interrupts_enabled() ? Z80_FLAG_PV : 0);
}

// RLD and RRD rotate three digits: the low one of A and the two of (HL).
template <bool left, class Cpu>
void z80_op_rotate_digits(Cpu& cpu) {
    Z80Registers& r = cpu.r;
    // Both old values are needed after the write. With A = 12 and (HL) = 34, RLD leaves A = 13 and
    // (HL) = 42, while RRD leaves A = 14 and (HL) = 23.
    const uint8_t value = cpu.read(r.hl), digit = r.a & 0x0F;
    cpu.write(r.hl, left ? value << 4 | digit : value >> 4 | digit << 4);
    r.a = (r.a & 0xF0) | (left ? value >> 4 : value & 0x0F);
    // The flags describe the whole of A, its untouched high digit included.
    Cpu::Alu::test_parity(r, r.a);
}

template <class Cpu>
void z80_op_return_from_interrupt(Cpu& cpu, bool maskable) {
    cpu.pc = z80_pop(cpu);
    cpu.return_from_interrupt(maskable);
}

template <int opcode, class Cpu>
void z80_op_extended(Cpu& cpu) {
    using Alu = typename Cpu::Alu;
    constexpr int ROW = z80_row(opcode), COLUMN = z80_column(opcode);
    // Rows 0 to 3 give modes 0, 0, 1 and 2, and rows 4 to 7 repeat them. Opcode 5E has row 3 and
    // so selects mode 2.
    constexpr int INTERRUPT_MODE = ROW % 4 == 0 ? 0 : ROW % 4 - 1;
    Z80Registers& r = cpu.r;
    // Passing r.hl makes code 2 mean HL itself, never an index register. Only the word columns 2
    // and 3 use the pair, where even rows subtract or store and odd rows add or load.
    [[maybe_unused]] uint16_t& pair = z80_pair<opcode>(r, r.hl);
    // clang-format off
    if constexpr (opcode >= 0xB0) z80_op_block_repeat<opcode>(cpu);
    else if constexpr (opcode >= 0xA0) z80_block_round<opcode>(cpu);
    else if constexpr (opcode == 0x47) r.i = r.a;
    else if constexpr (opcode == 0x4F) cpu.write_refresh(r.a);
    else if constexpr (opcode == 0x57) z80_op_load_special(cpu, r.i);
    else if constexpr (opcode == 0x5F) z80_op_load_special(cpu, cpu.read_refresh());
    else if constexpr (COLUMN == 0) z80_op_in<ROW>(cpu);
    else if constexpr (COLUMN == 1) z80_op_out<ROW>(cpu);
    else if constexpr (COLUMN == 2) r.hl = Alu::template sum_word<ROW % 2 == 0>(r, r.hl, pair);
    else if constexpr (COLUMN == 3 && ROW % 2 == 0) cpu.write_word(cpu.fetch_word(), pair);
    else if constexpr (COLUMN == 3) pair = cpu.read_word(cpu.fetch_word());
    else if constexpr (COLUMN == 4) r.a = Alu::template sum<true>(r, 0, r.a, 0);
    else if constexpr (COLUMN == 5) z80_op_return_from_interrupt(cpu, opcode == 0x4D);
    else if constexpr (COLUMN == 6) cpu.set_interrupt_mode(INTERRUPT_MODE);
    else z80_op_rotate_digits<opcode == 0x6F>(cpu);
    // clang-format on
}
