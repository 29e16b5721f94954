// Exception processing inside the core. There are no bus or address errors: even an odd access completes.
#pragma once

#include "cpu/m68k/instruction.h"

constexpr unsigned M68K_VECTOR_ILLEGAL = 4;
constexpr unsigned M68K_VECTOR_ZERO_DIVIDE = 5;
constexpr unsigned M68K_VECTOR_CHK = 6;
constexpr unsigned M68K_VECTOR_TRAPV = 7;
constexpr unsigned M68K_VECTOR_PRIVILEGE = 8;
constexpr unsigned M68K_VECTOR_TRACE = 9;
constexpr unsigned M68K_VECTOR_LINE_A = 10;
constexpr unsigned M68K_VECTOR_LINE_F = 11;
constexpr unsigned M68K_VECTOR_AUTOVECTOR_BASE = 24; // Itself the spurious interrupt.
constexpr unsigned M68K_VECTOR_TRAP_BASE = 32;

constexpr int M68K_EXCEPTION_CYCLES = 34;

constexpr uint8_t m68k_stop_flag(const M68kContext& cpu) {
    return cpu.instance == M68kInstance::Main ? M68K_MAIN_STOP_FLAG : M68K_SUB_STOP_FLAG;
}

// Interrupts are not polled between instructions. When there is something to look at, the rest of the slice
// is set aside, so that the countdown runs out after the current instruction.
constexpr void m68k_defer_cycles(M68kContext& cpu) {
    cpu.deferred_cycles += cpu.countdown + 1;
    cpu.countdown = -1;
}

// Stacks the PC and SR in supervisor mode and goes to the vector's handler. The caller charges the time.
void m68k_enter_exception(M68kContext& cpu, unsigned vector);

inline void m68k_trap(M68kContext& cpu, M68kInstruction& op, unsigned vector) {
    m68k_call_out(cpu, op, [&] { m68k_enter_exception(cpu, vector); });
    m68k_jump(op, cpu.pc);
}

// The exception of an instruction that does not run, whose own address is stacked. Returns the time.
inline M68kCycles m68k_refuse_instruction(M68kContext& cpu, M68kInstruction& op, unsigned vector) {
    op.words -= 2;
    m68k_trap(cpu, op, vector);
    return M68K_EXCEPTION_CYCLES;
}

// An interrupt is pending, and the mask admits it.
bool m68k_interrupt_due(const M68kContext& cpu);

// Takes the interrupt that is due, if any, and charges its time.
bool m68k_take_interrupt(M68kContext& cpu);
