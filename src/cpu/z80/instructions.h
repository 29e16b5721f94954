// The Z80 instruction set, written once for the Genesis and the Master System.
// Each opcode is decoded at compile time, and a run loop inlines z80_step into one jump table per page.
//
// The Cpu argument is the console's Z80 while it runs. It provides:
//   state      r (the Z80Registers) and pc, which replaces r.pc so that it can stay in a host register
//   bus        fetch, read, write, read_word, write_word, write_stack, in, in_to_a, out
//   flags      Alu, shift_left_setting_bit_0, block_io_flags
//   time       cycles, begin_instruction, end_instruction, spend, out_of_time, DJNZ_TAKEN_CYCLES,
//              RET_TAKEN_CYCLES, SEARCH_LAST_ROUND_CYCLES
//   control    halt, disable_interrupts, enable_interrupts, set_interrupt_mode, return_from_interrupt,
//              interrupts_enabled, read_refresh, write_refresh
//   oddities   defines_extended, undefined_extended, defines_indexed_bit, undefined_indexed_bit,
//              prefix_after_prefix
#pragma once

#include <cstdint>
#include <utility>

#include "cpu/z80/instructions_extended.h"
#include "cpu/z80/instructions_main.h"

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

// What an opcode knows of the bytes before it.
struct Z80Prefix {
    uint8_t byte = 0;
    uint16_t* index = nullptr;
    uint8_t displacement = 0; // In DD CB d op it comes before the opcode.
};

template <Z80Page page, class Cpu>
void z80_step_page(Cpu& cpu, Z80Prefix& prefix);

template <Z80Page page, int opcode, class Cpu>
void z80_op(Cpu& cpu, Z80Prefix prefix) {
    using enum Z80Page;
    constexpr int CYCLES = Cpu::cycles(page, opcode);
    cpu.begin_instruction(CYCLES);
    if constexpr (page == MAIN)
        z80_op_main<opcode, false>(cpu, cpu.r.hl);
    else if constexpr (page == BIT)
        z80_op_bits<opcode>(cpu);
    else if constexpr (page == EXTENDED)
        z80_op_extended<opcode>(cpu);
    else if constexpr (page == INDEXED)
        z80_op_main<opcode, true>(cpu, *prefix.index);
    else
        z80_op_bits_in_memory<opcode>(cpu, *prefix.index + int8_t(prefix.displacement));
    cpu.end_instruction(CYCLES);
}

// Sorts out the prefixes and the undefined opcodes of a page.
template <Z80Page page, int opcode, class Cpu>
void z80_decode(Cpu& cpu, Z80Prefix& prefix) {
    using enum Z80Page;
    if constexpr (page == MAIN && opcode == Z80_PREFIX_BIT) {
        z80_step_page<BIT>(cpu, prefix);
    } else if constexpr (page == MAIN && opcode == Z80_PREFIX_EXTENDED) {
        z80_step_page<EXTENDED>(cpu, prefix);
    } else if constexpr (page == MAIN && z80_is_index_prefix(opcode)) {
        // z80_step goes on from here, so that DD and FD share one copy of their page.
        prefix = {opcode, opcode == Z80_PREFIX_IX ? &cpu.r.ix : &cpu.r.iy};
    } else if constexpr (page == INDEXED && opcode == Z80_PREFIX_BIT) {
        prefix.displacement = cpu.fetch();
        z80_step_page<INDEXED_BIT>(cpu, prefix);
    } else if constexpr (page == INDEXED && (opcode == Z80_PREFIX_EXTENDED || z80_is_index_prefix(opcode))) {
        cpu.prefix_after_prefix(prefix.byte, opcode);
    } else if constexpr (page == EXTENDED && !Cpu::defines_extended(opcode)) {
        cpu.undefined_extended(opcode);
    } else if constexpr (page == INDEXED_BIT && !Cpu::defines_indexed_bit(opcode)) {
        cpu.template undefined_indexed_bit<opcode>(prefix);
    } else {
        z80_op<page, opcode>(cpu, prefix);
    }
}

// Compilers turn the chain of comparisons into a jump table.
template <Z80Page page, class Cpu, int... candidate>
void z80_dispatch(Cpu& cpu, Z80Prefix& prefix, int opcode, std::integer_sequence<int, candidate...>) {
    (void)((opcode == candidate ? (z80_decode<page, candidate>(cpu, prefix), true) : false) || ...);
}

template <Z80Page page, class Cpu>
void z80_step_page(Cpu& cpu, Z80Prefix& prefix) {
    z80_dispatch<page>(cpu, prefix, cpu.fetch(), std::make_integer_sequence<int, 256>());
}

// Runs the instruction at the program counter.
template <class Cpu>
void z80_step(Cpu& cpu) {
    Z80Prefix prefix;
    z80_step_page<Z80Page::MAIN>(cpu, prefix);
    if (prefix.byte != 0) z80_step_page<Z80Page::INDEXED>(cpu, prefix);
}
