// The execution loop. A slice counts its cycles down; interrupts and trace are looked at only when it starts,
// when SR has been written and when the countdown runs out.

#include "cpu/m68k/m68k.h"

#include "cpu/m68k/dispatch.h"
#include "cpu/m68k/exceptions.h"

#include <algorithm>

M68kContext::M68kContext(M68kInstance instance) : instance(instance) {}

M68kContext m68k_main_context(M68kInstance::Main);
M68kContext m68k_sub_context(M68kInstance::Sub);

namespace {

constexpr uint32_t LONGEST_INSTRUCTION = 10; // In bytes.
constexpr uint32_t KEEP_RUNNING = 0;         // In place of an M68K_EXEC_ code.

// Keeps the stack shallow in builds that do not turn the handlers' tail calls into jumps.
constexpr M68kCycles LONGEST_CHAIN_CYCLES = 2048;

// A PC that lies in no region ends the slice.
void select_region(M68kContext& cpu) {
    cpu.region = m68k_find_fetch_region(cpu.maps, cpu.pc);
    if (cpu.region.first <= cpu.region.last) return;
    cpu.fetch_fault = true;
    m68k_end_slice(cpu);
}

void follow_pc(M68kContext& cpu) {
    if (!m68k_region_holds(cpu.region, cpu.pc)) select_region(cpu);
}

// At an odd PC or near the end of a region, an instruction runs from a copy that is gathered word by word.
// Where there is no memory, the words are 0.
[[gnu::cold, gnu::noinline]] void run_gathered(M68kContext& cpu) {
    uint8_t words[LONGEST_INSTRUCTION];
    for (uint32_t offset = 0; offset < sizeof words; offset += 2) {
        const uint32_t address = cpu.pc + offset;
        auto word = m68k_region_word(cpu.region, address);
        if (!word) word = m68k_region_word(m68k_find_fetch_region(cpu.maps, address), address);
        store_host16(words + offset, word.value_or(0));
    }
    cpu.window = {words, cpu.pc, 0, words};
    m68k_dispatch(cpu, words);
    cpu.window = {};
}

// Runs at least one instruction, and more while cycles remain and the longest instruction would lie inside
// the region. So no extension word needs a test of its own.
void run_in_region(M68kContext& cpu) {
    const uint32_t size = cpu.region.last - cpu.region.first + 1;
    const uint32_t safe_size = size - std::min(size, LONGEST_INSTRUCTION - 1);
    cpu.window = {cpu.region.memory, cpu.region.first, safe_size, cpu.region.memory + safe_size};
    if (m68k_is_safe(cpu.window, cpu.pc))
        m68k_dispatch_at(cpu, cpu.pc);
    else
        run_gathered(cpu);
}

M68kPause run_instructions(M68kContext& cpu) {
    if (cpu.countdown > LONGEST_CHAIN_CYCLES)
        cpu.deferred_cycles += std::exchange(cpu.countdown, LONGEST_CHAIN_CYCLES) - LONGEST_CHAIN_CYCLES;
    do {
        run_in_region(cpu);
        follow_pc(cpu);
    } while (cpu.countdown >= 0);
    return std::exchange(cpu.pause, M68kPause::OutOfCycles);
}

bool take_interrupt(M68kContext& cpu) {
    if (!cpu.int_state[0] || !m68k_take_interrupt(cpu)) return false;
    select_region(cpu);
    return true;
}

// Gives the deferred cycles back, and tells whether the slice goes on.
bool resume(M68kContext& cpu) {
    cpu.countdown += std::exchange(cpu.deferred_cycles, 0);
    return cpu.countdown >= 0;
}

uint32_t m68k_out_of_cycles(M68kContext& cpu) {
    if (cpu.trace_pending) {
        m68k_enter_exception(cpu, M68K_VECTOR_TRACE);
        follow_pc(cpu);
        cpu.countdown -= M68K_EXCEPTION_CYCLES;
    }
    if (take_interrupt(cpu) && cpu.fetch_fault) return M68K_EXEC_FETCH_FAULT;
    return resume(cpu) ? KEEP_RUNNING : M68K_EXEC_DONE;
}

// After an interrupt the sub instance runs the handler's first instruction even with no time left.
uint32_t m68k_recheck_interrupts(M68kContext& cpu) {
    const bool is_main = cpu.instance == M68kInstance::Main;
    if (take_interrupt(cpu) && is_main && cpu.countdown < 0) return m68k_out_of_cycles(cpu);
    if (cpu.fetch_fault) return M68K_EXEC_FETCH_FAULT;
    cpu.trace_pending = !is_main && cpu.sr & M68K_SR_TRACE;
    if (cpu.trace_pending) m68k_defer_cycles(cpu);
    return KEEP_RUNNING;
}

[[gnu::flatten]] uint32_t run_slice(M68kContext& cpu) {
    select_region(cpu);
    uint32_t result = cpu.fetch_fault ? M68K_EXEC_FETCH_FAULT : m68k_recheck_interrupts(cpu);
    while (result == KEEP_RUNNING) {
        const M68kPause pause = run_instructions(cpu);
        if (pause == M68kPause::ResetInstruction) return cpu.pc & M68K_ADDRESS_MASK;
        const bool recheck = pause == M68kPause::StatusChanged && resume(cpu);
        result = recheck ? m68k_recheck_interrupts(cpu) : m68k_out_of_cycles(cpu);
    }
    return result;
}

void begin_slice(M68kContext& cpu, uint32_t cycles) {
    cpu.countdown = int32_t(cycles - 1);
    cpu.slice_cycles = cpu.countdown + 1;
    cpu.deferred_cycles = 0;
    cpu.executing = true;
    cpu.fetch_fault = false;
    m68k_set_ccr(cpu, cpu.sr);
}

// What the last instruction ran over stays in the counter, and shortens the next slice.
void finish_slice(M68kContext& cpu) {
    cpu.sr = m68k_get_sr(cpu);
    cpu.cycle_counter = m68k_read_cycle_counter(cpu);
    cpu.countdown = -1;
    cpu.slice_cycles = cpu.deferred_cycles = 0;
    cpu.executing = false;
}

} // namespace

uint32_t m68k_execute(M68kContext& cpu, uint32_t target) {
    if (target <= cpu.cycle_counter) return M68K_EXEC_NOTHING_TO_DO;
    if (cpu.int_state[0] & m68k_stop_flag(cpu)) {
        if (cpu.pc & 1) return M68K_EXEC_HALTED;
        cpu.cycle_counter = target;
        return M68K_EXEC_STOPPED;
    }
    begin_slice(cpu, target - cpu.cycle_counter);
    const uint32_t result = run_slice(cpu);
    finish_slice(cpu);
    return result;
}

void m68k_take_interrupt_now(M68kContext& cpu) {
    if (cpu.executing) return;
    begin_slice(cpu, 0);
    m68k_take_interrupt(cpu);
    finish_slice(cpu);
}

uint32_t m68k_take_cycle_counter(M68kContext& cpu) {
    const uint32_t count = m68k_read_cycle_counter(cpu);
    cpu.cycle_counter = 0;
    cpu.slice_cycles = cpu.countdown + 1 + cpu.deferred_cycles;
    return count;
}
