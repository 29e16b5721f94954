// The Z80 instruction set, written once for the Genesis and the Master System.
// Each opcode is decoded at compile time, and a run loop inlines z80_run into one jump table per page.
// The run loop asks for that with gnu::flatten, but not of a sanitizer, which would take many minutes.
//
// The Cpu argument is the console's Z80 while it runs. It provides:
//   state      r (the Z80Registers) and pc, which replaces r.pc so that it can stay in a host register
//   bus        locate_instruction, peek, fetch, fetch_word, read, write, read_word, write_word,
//              in, in_to_a, out
//   flags      Alu, shift_left_setting_bit_0, block_io_flags
//   time       cycles, begin_instruction, end_instruction, spend, out_of_time, DJNZ_TAKEN_CYCLES,
//              RET_TAKEN_CYCLES, SEARCH_LAST_ROUND_CYCLES
//   control    halt, disable_interrupts, enable_interrupts, set_interrupt_mode, return_from_interrupt,
//              interrupts_enabled, read_refresh, write_refresh
//   oddities   defines_extended, undefined_extended, defines_indexed_bit, undefined_indexed_bit,
//              prefix_after_prefix
#pragma once

#include "cpu/z80/instructions_extended.h"
#include "cpu/z80/instructions_main.h"

#include <cstdint>
#include <utility>

// The result of a shift, RES or SET.
template <int opcode, class Cpu>
uint8_t z80_change_bits(Cpu& cpu, uint8_t value) {
    constexpr int GROUP = z80_group(opcode), ROW = z80_row(opcode);
    if constexpr (GROUP == 2)
        return value & ~(1 << ROW);
    else if constexpr (GROUP == 3)
        return value | 1 << ROW;
    else if constexpr (Z80Shift(ROW) == Z80Shift::SLL)
        return cpu.shift_left_setting_bit_0(value);
    else
        return Cpu::Alu::template shift<Z80Shift(ROW)>(cpu.r, value);
}

// A CB instruction on memory. The indexed forms that name a register leave the result there too.
template <int opcode, class Cpu>
void z80_op_bits_in_memory(Cpu& cpu, uint16_t address) {
    if constexpr (z80_is_bit_test(opcode)) {
        Cpu::Alu::template test_bit<z80_row(opcode)>(cpu.r, cpu.read(address));
    } else {
        const uint8_t result = z80_change_bits<opcode>(cpu, cpu.read(address));
        if constexpr (z80_column(opcode) != Z80_AT_HL)
            z80_register<z80_column(opcode)>(cpu.r, cpu.r.hl) = result;
        cpu.write(address, result);
    }
}

template <int opcode, class Cpu>
void z80_op_bits(Cpu& cpu) {
    if constexpr (z80_column(opcode) == Z80_AT_HL) {
        z80_op_bits_in_memory<opcode>(cpu, cpu.r.hl);
    } else {
        uint8_t& target = z80_register<z80_column(opcode)>(cpu.r, cpu.r.hl);
        if constexpr (z80_is_bit_test(opcode))
            Cpu::Alu::template test_bit<z80_row(opcode)>(cpu.r, target);
        else
            target = z80_change_bits<opcode>(cpu, target);
    }
}

// What follows an opcode. DD and FD go on in one place, so that they share one copy of their page.
enum class Z80Next { INSTRUCTION, STOP, INDEXED_OPCODE };

template <Z80Page page, class Cpu>
Z80Next z80_step(Cpu& cpu, uint16_t*& index);

template <Z80Page page, int opcode, class Cpu>
void z80_op(Cpu& cpu, uint16_t* index) {
    using enum Z80Page;
    constexpr int CYCLES = Cpu::cycles(page, opcode);
    cpu.begin_instruction(CYCLES);
    if constexpr (page == BIT)
        z80_op_bits<opcode>(cpu);
    else if constexpr (page == EXTENDED)
        z80_op_extended<opcode>(cpu);
    else if constexpr (page == INDEXED_BIT)
        z80_op_bits_in_memory<opcode>(cpu, *index + int8_t(cpu.peek(-2)));
    else
        z80_op_main<opcode, page == INDEXED>(cpu, page == INDEXED ? *index : cpu.r.hl);
    cpu.end_instruction(CYCLES);
}

// Sorts out the prefixes and the undefined opcodes of a page.
template <Z80Page page, int opcode, class Cpu>
Z80Next z80_decode(Cpu& cpu, uint16_t*& index) {
    using enum Z80Page;
    ++cpu.pc; // Here rather than before the table, where it could not merge with the operands' steps.
    if constexpr (page == MAIN && opcode == Z80_PREFIX_BIT) {
        return z80_step<BIT>(cpu, index);
    } else if constexpr (page == MAIN && opcode == Z80_PREFIX_EXTENDED) {
        return z80_step<EXTENDED>(cpu, index);
    } else if constexpr (page == MAIN && z80_is_index_prefix(opcode)) {
        index = opcode == Z80_PREFIX_IX ? &cpu.r.ix : &cpu.r.iy;
        return Z80Next::INDEXED_OPCODE;
    } else if constexpr (page == INDEXED && opcode == Z80_PREFIX_BIT) {
        ++cpu.pc; // The displacement comes before the opcode.
        return z80_step<INDEXED_BIT>(cpu, index);
    } else if constexpr (page == INDEXED && (opcode == Z80_PREFIX_EXTENDED || z80_is_index_prefix(opcode))) {
        cpu.prefix_after_prefix(opcode);
    } else if constexpr (page == EXTENDED && !Cpu::defines_extended(opcode)) {
        cpu.undefined_extended(opcode);
    } else if constexpr (page == INDEXED_BIT && !Cpu::defines_indexed_bit(opcode)) {
        cpu.template undefined_indexed_bit<opcode>();
    } else {
        z80_op<page, opcode>(cpu, index);
    }
    // Written as a branch, each instruction ends in a jump on the flags of its own subtraction.
    if (cpu.out_of_time()) [[unlikely]]
        return Z80Next::STOP;
    return Z80Next::INSTRUCTION;
}

// Compilers turn the chain of comparisons into a jump table.
template <Z80Page page, class Cpu, int... candidate>
Z80Next z80_dispatch(Cpu& cpu, uint16_t*& index, int opcode, std::integer_sequence<int, candidate...>) {
    Z80Next next = Z80Next::STOP;
    (void)((opcode == candidate ? (next = z80_decode<page, candidate>(cpu, index), true) : false) || ...);
    return next;
}

// Runs the page's opcode at the program counter.
template <Z80Page page, class Cpu>
Z80Next z80_step(Cpu& cpu, uint16_t*& index) {
    return z80_dispatch<page>(cpu, index, cpu.peek(0), std::make_integer_sequence<int, 256>());
}

// Runs one instruction, and then more until the time is up.
template <class Cpu>
void z80_run(Cpu& cpu) {
    Z80Next next;
    do {
        uint16_t* index = nullptr; // IX or IY, once a prefix has chosen.
        cpu.locate_instruction();
        next = z80_step<Z80Page::MAIN>(cpu, index);
        if (next == Z80Next::INDEXED_OPCODE) next = z80_step<Z80Page::INDEXED>(cpu, index);
    } while (next != Z80Next::STOP);
}
