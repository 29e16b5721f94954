// The Motorola 68000 interpreter. One core runs two instances: the console's main processor and the CD
// add-on's sub processor. It knows no console: its bus and its memory are given to it.
#pragma once

#include "cpu/m68k/context.h"

#include <span>

extern M68kContext m68k_main_context;
extern M68kContext m68k_sub_context;

// Set-up: build the table, give the instance its bus, fetch lists and reset callback, then reset it.

// For both instances. Calls after the first do nothing.
void m68k_build_dispatch_table();

// Only the main instance acknowledges interrupts.
void m68k_attach_bus(M68kContext& cpu, const M68kBusHandlers& bus, M68kIntAckCallback acknowledge = nullptr);

// From here up the main instance sees its work RAM, which the machine maps for direct access.
constexpr uint32_t M68K_MAIN_FAST_RAM_START = 0xE00000;

enum class M68kDirect { Read, ReadWrite };

// Lets data accesses from `first` to `last` reach `memory` (host words, repeated to fill the range) without
// a bus call. The range and the memory are whole pages of M68K_PAGE_SIZE. A direct word access ignores bit 0
// of its address. Both calls may be made from inside a bus handler, and take effect at once.
void m68k_map_direct(M68kContext& cpu, uint32_t first, uint32_t last, std::span<uint8_t> memory,
                     M68kDirect access);
void m68k_unmap_direct(M68kContext& cpu, uint32_t first, uint32_t last);

// The public part, between slices. Its fields may also be read and written in place.
inline M68kState m68k_get_context(const M68kContext& cpu) {
    return cpu;
}

inline void m68k_set_context(M68kContext& cpu, const M68kState& state) {
    static_cast<M68kState&>(cpu) = state;
}

constexpr int M68K_RESET_OK = 0;
constexpr int M68K_RESET_FAILED = 1;  // Executing, or no fetch region holds the two vectors.
constexpr int M68K_RESET_ODD_PC = -1; // The processor stays halted.

// Clears the registers and pending interrupts, and loads SSP and PC from the supervisor's fetch list.
int m68k_reset(M68kContext& cpu);

constexpr uint32_t M68K_EXEC_DONE = 0x80000000;
constexpr uint32_t M68K_EXEC_FETCH_FAULT = 0x80000001;   // The PC lies in no fetch region.
constexpr uint32_t M68K_EXEC_NOTHING_TO_DO = 0x80000003; // The target is not beyond the cycle counter.
constexpr uint32_t M68K_EXEC_STOPPED = 0x80000004;       // The slice passed waiting for an interrupt.
constexpr uint32_t M68K_EXEC_HALTED = 0xFFFFFFFF;        // The last reset failed; no time passes.

// Runs whole instructions until the cycle counter reaches or passes `target`. Returns an M68K_EXEC_ code, or
// the address of a RESET instruction that was met without a reset callback.
uint32_t m68k_execute(M68kContext& cpu, uint32_t target);

// Takes a pending interrupt that the mask admits, between slices.
void m68k_take_interrupt_now(M68kContext& cpu);

constexpr uint32_t M68K_NO_WORD = 0xFFFFFFFF;

// The word that the supervisor would fetch at an address, or M68K_NO_WORD.
uint32_t m68k_fetch_word(const M68kContext& cpu, uint32_t address);

// Everything below may also be called from inside a bus handler of the running instance.

constexpr int M68K_INT_AUTOVECTOR = -1;
constexpr int M68K_INT_SPURIOUS = -2;

constexpr int M68K_RAISE_OK = 0;
constexpr int M68K_RAISE_ALREADY_PENDING = 1;
constexpr int M68K_RAISE_BAD_ARGUMENT = 2;

// Marks a level pending and ends a STOP; a running instance looks at it after the current instruction. The
// main instance holds one level, which this replaces, and always takes the autovector.
int m68k_raise_interrupt(M68kContext& cpu, int level, int vector = M68K_INT_AUTOVECTOR);

// Withdraws the main instance's pending level. A stopped processor stays stopped.
inline void m68k_withdraw_interrupt(M68kContext& cpu) {
    cpu.int_state[0] &= M68K_MAIN_STOP_FLAG;
}

// The cycles run since the counter was last taken, without those of the instruction in progress.
inline uint32_t m68k_read_cycle_counter(const M68kContext& cpu) {
    return uint32_t(cpu.cycle_counter + cpu.slice_cycles - (cpu.countdown + 1) - cpu.deferred_cycles);
}

// Returns the same count, and starts again from 0.
uint32_t m68k_take_cycle_counter(M68kContext& cpu);

inline uint32_t m68k_query_cycle_counter(M68kContext& cpu, bool take) {
    return take ? m68k_take_cycle_counter(cpu) : m68k_read_cycle_counter(cpu);
}

// Charges cycles between slices.
inline void m68k_add_cycles(M68kContext& cpu, uint32_t cycles) {
    cpu.cycle_counter += cycles;
}

// Charges cycles to the running slice, which they may end.
inline void m68k_consume_cycles(M68kContext& cpu, int cycles) {
    cpu.countdown -= cycles;
}

// Ends the running slice after the current instruction, short of its target.
inline void m68k_end_slice(M68kContext& cpu) {
    cpu.countdown -= cpu.slice_cycles;
    cpu.slice_cycles = 0;
}

// Inside a bus handler the PC stands past the words of the instruction that have been read so far.
inline uint32_t m68k_get_pc(const M68kContext& cpu) {
    return cpu.pc;
}
