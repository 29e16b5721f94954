// The Z80 instructions without a prefix, which with `indexed` are also those after DD and FD.
// They are sorted by the octal digits of the opcode: group, row and column.
#pragma once

#include "cpu/z80/alu.h"
#include "cpu/z80/operands.h"

#include <cstdint>
#include <utility>

// JR and DJNZ.
template <class Cpu>
void z80_op_jump_relative(Cpu& cpu, bool taken, int taken_cycles) {
    if (taken) {
        // The fetch moves the program counter past the displacement, so the jump counts from the
        // next instruction. A displacement of FE is -2 and leads back to the jump itself.
        const int8_t displacement = cpu.fetch();
        cpu.pc += displacement;
        cpu.spend(taken_cycles);
    } else {
        // The displacement is skipped without being read.
        ++cpu.pc;
    }
}

// The loads of A through BC and DE, and of HL and A through an absolute address.
template <int opcode, class Cpu>
void z80_op_load_indirect(Cpu& cpu, uint16_t& hl) {
    // Bit 3 separates loads from stores, and 20 to 2F move a word. So 2A loads HL from an absolute
    // address, and 32 stores A at one.
    constexpr bool LOAD = opcode & 0x08, WORD = (opcode & 0x30) == 0x20;
    // Below 20 the pair can only be BC or DE, so an index prefix does not change the address.
    const uint16_t address = opcode < 0x20 ? z80_pair<opcode>(cpu.r, hl) : cpu.fetch_word();
    if constexpr (LOAD && WORD)
        hl = cpu.read_word(address);
    else if constexpr (LOAD)
        cpu.r.a = cpu.read(address);
    else if constexpr (WORD)
        cpu.write_word(address, hl);
    else
        cpu.write(address, cpu.r.a);
}

// INC and DEC of a byte.
template <int operand, int step, bool indexed, class Cpu>
void z80_op_count(Cpu& cpu, uint16_t& hl) {
    if constexpr (operand == Z80_AT_HL) {
        // The address is worked out once and used for both the read and the write. In the indexed
        // form each call of z80_memory_operand fetches a displacement byte, so a second call would
        // swallow the next byte of code.
        const uint16_t address = z80_memory_operand<indexed>(cpu, hl);
        cpu.write(address, Cpu::Alu::template count<step>(cpu.r, cpu.read(address)));
    } else {
        // With an index prefix, H and L here are the halves of the index register, because they
        // are taken from hl.
        uint8_t& target = z80_register<operand>(cpu.r, hl);
        target = Cpu::Alu::template count<step>(cpu.r, target);
    }
}

template <int operand, bool indexed, class Cpu>
void z80_op_load_immediate(Cpu& cpu, uint16_t& hl) {
    if constexpr (operand == Z80_AT_HL) {
        // The displacement comes before the immediate byte in the code, so the address must be
        // formed before the value is fetched.
        const uint16_t address = z80_memory_operand<indexed>(cpu, hl);
        cpu.write(address, cpu.fetch());
    } else {
        z80_register<operand>(cpu.r, hl) = cpu.fetch();
    }
}

// Beside (IX+d), H and L keep their plain meaning.
template <int target, int source, bool indexed, class Cpu>
void z80_op_load(Cpu& cpu, uint16_t& hl) {
    if constexpr (target == Z80_AT_HL) {
        // The source comes from r.hl, so storing H at (IX+d) stores the real H. The source can't
        // be memory too, since z80_op_main takes that opcode out as HALT.
        cpu.write(z80_memory_operand<indexed>(cpu, hl), z80_register<source>(cpu.r, cpu.r.hl));
    } else {
        // Only a memory source makes the target the real H or L. Between two registers both sides
        // use hl, so opcode 65 after DD copies the low half of IX to its high half.
        z80_register<target>(cpu.r, source == Z80_AT_HL ? cpu.r.hl : hl) =
            z80_read_operand<source, indexed>(cpu, hl);
    }
}

inline void z80_op_exchange_af(Z80Registers& r) {
    std::swap(r.a, r.a2);
    std::swap(r.f, r.f2);
}

inline void z80_op_exchange_pairs(Z80Registers& r) {
    // These are always the real registers. AF has its own exchange, and IX and IY have no
    // alternates.
    std::swap(r.bc, r.bc2);
    std::swap(r.de, r.de2);
    std::swap(r.hl, r.hl2);
}

template <class Cpu>
void z80_op_exchange_stack(Cpu& cpu, uint16_t& hl) {
    const uint16_t top = cpu.read_word(cpu.r.sp);
    // std::exchange puts the old top of the stack into hl and hands back the previous hl to be
    // written in its place. SP does not move.
    cpu.write_word(cpu.r.sp, std::exchange(hl, top));
}

template <class Cpu>
void z80_op_pop_af(Cpu& cpu) {
    const uint16_t af = z80_pop(cpu);
    // A is the high byte and F the low one, matching the order in which PUSH AF builds its word.
    // The assignment to F drops the upper half.
    cpu.r.a = af >> 8;
    cpu.r.f = af;
}

template <class Cpu>
void z80_op_return_if(Cpu& cpu, bool taken) {
    // The cost table already covers a return that is not taken, so nothing is popped and nothing
    // more is spent.
    if (!taken) return;
    cpu.pc = z80_pop(cpu);
    cpu.spend(Cpu::RET_TAKEN_CYCLES);
}

template <class Cpu>
void z80_op_jump_if(Cpu& cpu, bool taken) {
    // Without a jump the two address bytes are stepped over. Either way costs the same 10 cycles,
    // so none are added.
    cpu.pc = taken ? cpu.fetch_word() : cpu.pc + 2;
}

template <class Cpu>
void z80_op_call_if(Cpu& cpu, bool taken) {
    if (taken) {
        // The target is fetched before z80_call pushes the program counter, so the return address
        // lies after the operand. A call at 1000 pushes 1003.
        z80_call(cpu, cpu.fetch_word());
        // On top of the 10 cycles of the table this makes 17, the cost of an unconditional CALL.
        cpu.spend(Z80_CALL_TAKEN_CYCLES);
    } else {
        cpu.pc += 2;
    }
}

// Opcodes 00 to 3F.
template <int opcode, bool indexed, class Cpu>
void z80_op_first_group(Cpu& cpu, uint16_t& hl) {
    using Alu = typename Cpu::Alu;
    // Single opcodes are picked out before the column rules that would otherwise claim them. In
    // column 0 that leaves rows 4 to 7 for JR with a condition, and ROW - 4 turns them into NZ, Z,
    // NC and C.
    constexpr int ROW = z80_row(opcode), COLUMN = z80_column(opcode);
    // DJNZ passes the decremented B as its condition: 1 becomes 0 and falls through, while 0 wraps
    // to 255 and jumps.
    Z80Registers& r = cpu.r;
    // clang-format off
    if constexpr (opcode == 0x00) return; // NOP
    else if constexpr (opcode == 0x08) z80_op_exchange_af(r);
    else if constexpr (opcode == 0x10) z80_op_jump_relative(cpu, --z80_high(r.bc), Cpu::DJNZ_TAKEN_CYCLES);
    else if constexpr (opcode == 0x18) z80_op_jump_relative(cpu, true, 0);
    else if constexpr (opcode == 0x27) Alu::decimal_adjust(r);
    else if constexpr (opcode == 0x2F) Alu::complement(r);
    else if constexpr (opcode == 0x37) Alu::set_carry(r);
    else if constexpr (opcode == 0x3F) Alu::complement_carry(r);
    else if constexpr (COLUMN == 0) z80_op_jump_relative(cpu, z80_condition<ROW - 4>(r), Z80_JR_TAKEN_CYCLES);
    else if constexpr (COLUMN == 1 && ROW % 2 == 0) z80_pair<opcode>(r, hl) = cpu.fetch_word();
    else if constexpr (COLUMN == 1) hl = Alu::add_word(r, hl, z80_pair<opcode>(r, hl));
    else if constexpr (COLUMN == 2) z80_op_load_indirect<opcode>(cpu, hl);
    else if constexpr (COLUMN == 3) z80_pair<opcode>(r, hl) += ROW % 2 == 0 ? 1 : -1;
    else if constexpr (COLUMN == 4) z80_op_count<ROW, 1, indexed>(cpu, hl);
    else if constexpr (COLUMN == 5) z80_op_count<ROW, -1, indexed>(cpu, hl);
    else if constexpr (COLUMN == 6) z80_op_load_immediate<ROW, indexed>(cpu, hl);
    else Alu::template rotate_a<Z80Shift(ROW)>(r);
    // clang-format on
}

// Opcodes C0 to FF, but for the prefixes.
template <int opcode, class Cpu>
void z80_op_last_group(Cpu& cpu, uint16_t& hl) {
    // The fixed opcodes come first here too: C9 would otherwise count as a POP and CD as a PUSH.
    // What is left in column 7 is RST, whose target is the opcode less C7, so DF calls 18.
    constexpr int ROW = z80_row(opcode), COLUMN = z80_column(opcode);
    // EX DE,HL names r.hl and so ignores an index prefix, while PUSH, POP, JP (HL), LD SP,HL and
    // EX (SP),HL work on hl and follow it.
    Z80Registers& r = cpu.r;
    // clang-format off
    if constexpr (opcode == 0xC3) cpu.pc = cpu.fetch_word();
    else if constexpr (opcode == 0xC9) cpu.pc = z80_pop(cpu);
    else if constexpr (opcode == 0xCD) z80_call(cpu, cpu.fetch_word());
    else if constexpr (opcode == 0xD3) cpu.out(cpu.fetch(), r.a);
    else if constexpr (opcode == 0xD9) z80_op_exchange_pairs(r);
    else if constexpr (opcode == 0xDB) cpu.in_to_a(cpu.fetch());
    else if constexpr (opcode == 0xE3) z80_op_exchange_stack(cpu, hl);
    else if constexpr (opcode == 0xE9) cpu.pc = hl;
    else if constexpr (opcode == 0xEB) std::swap(r.de, r.hl);
    else if constexpr (opcode == 0xF1) z80_op_pop_af(cpu);
    else if constexpr (opcode == 0xF3) cpu.disable_interrupts();
    else if constexpr (opcode == 0xF5) z80_push(cpu, r.a << 8 | r.f);
    else if constexpr (opcode == 0xF9) r.sp = hl;
    else if constexpr (opcode == 0xFB) cpu.enable_interrupts();
    else if constexpr (COLUMN == 0) z80_op_return_if(cpu, z80_condition<ROW>(r));
    else if constexpr (COLUMN == 1) z80_pair<opcode>(r, hl) = z80_pop(cpu);
    else if constexpr (COLUMN == 2) z80_op_jump_if(cpu, z80_condition<ROW>(r));
    else if constexpr (COLUMN == 4) z80_op_call_if(cpu, z80_condition<ROW>(r));
    else if constexpr (COLUMN == 5) z80_push(cpu, z80_pair<opcode>(r, hl));
    else if constexpr (COLUMN == 6) Cpu::Alu::template arithmetic<Z80Arithmetic(ROW)>(r, cpu.fetch());
    else z80_call(cpu, opcode - Z80_OPCODE_RST);
    // clang-format on
}

template <int opcode, bool indexed, class Cpu>
void z80_op_main(Cpu& cpu, uint16_t& hl) {
    // HALT must be tested before group 1, where its digits would read as a load from (HL) to (HL).
    // That has no register operand, and z80_register would refuse to compile it.
    constexpr int GROUP = z80_group(opcode), ROW = z80_row(opcode), COLUMN = z80_column(opcode);
    if constexpr (GROUP == 0)
        z80_op_first_group<opcode, indexed>(cpu, hl);
    else if constexpr (GROUP == 3)
        z80_op_last_group<opcode>(cpu, hl);
    else if constexpr (opcode == Z80_OPCODE_HALT)
        cpu.halt();
    else if constexpr (GROUP == 1)
        z80_op_load<ROW, COLUMN, indexed>(cpu, hl);
    else
        Cpu::Alu::template arithmetic<Z80Arithmetic(ROW)>(cpu.r, z80_read_operand<COLUMN, indexed>(cpu, hl));
}
