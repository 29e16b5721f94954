// The operands of Z80 instructions: registers by their codes, memory, the stack.
// "hl" is HL, or the index register that a DD or FD prefix puts in its place.
#pragma once

#include "cpu/z80/opcodes.h"
#include "cpu/z80/registers.h"

#include <cstdint>

template <int operand>
uint8_t& z80_register(Z80Registers& r, uint16_t& hl) {
    static_assert(operand != Z80_AT_HL);
    if constexpr (operand == Z80_A) return r.a;
    uint16_t& pair = operand <= Z80_C ? r.bc : operand <= Z80_E ? r.de : hl;
    return operand % 2 == 0 ? z80_high(pair) : z80_low(pair);
}

// BC, DE, HL or SP, by bits 4 and 5 of the opcode.
template <int opcode>
uint16_t& z80_pair(Z80Registers& r, uint16_t& hl) {
    constexpr int CODE = opcode >> 4 & 3;
    return CODE == 0 ? r.bc : CODE == 1 ? r.de : CODE == 2 ? hl : r.sp;
}

// NZ, Z, NC, C, PO, PE, P or M.
template <int condition>
bool z80_condition(const Z80Registers& r) {
    constexpr uint8_t FLAGS[] = {Z80_FLAG_Z, Z80_FLAG_C, Z80_FLAG_PV, Z80_FLAG_S};
    constexpr uint8_t FLAG = FLAGS[condition / 2];
    return bool(r.f & FLAG) == bool(condition % 2);
}

// The address of (HL) or (IX+d).
template <bool indexed, class Cpu>
uint16_t z80_memory_operand(Cpu& cpu, uint16_t hl) {
    if constexpr (indexed) return hl + int8_t(cpu.fetch());
    return hl;
}

template <int operand, bool indexed, class Cpu>
uint8_t z80_read_operand(Cpu& cpu, uint16_t& hl) {
    if constexpr (operand == Z80_AT_HL)
        return cpu.read(z80_memory_operand<indexed>(cpu, hl));
    else
        return z80_register<operand>(cpu.r, hl);
}

template <class Cpu>
void z80_push(Cpu& cpu, uint16_t value) {
    cpu.r.sp -= 2;
    cpu.write_word(cpu.r.sp, value);
}

template <class Cpu>
uint16_t z80_pop(Cpu& cpu) {
    const uint16_t address = cpu.r.sp;
    cpu.r.sp += 2;
    return cpu.read_word(address);
}

template <class Cpu>
void z80_call(Cpu& cpu, uint16_t target) {
    z80_push(cpu, cpu.pc);
    cpu.pc = target;
}
