// The SH-2's frame around its instructions: reset, the slices in which it runs, the fetch regions and
// interrupts.
#include "s32x/sh2/peripherals.h"
#include "s32x/sh2/step.h"

#include <algorithm>

namespace {

constexpr uint32_t BCR1_MASTER = 0x03F0;
constexpr uint32_t BCR1_SLAVE = 0x83F0;
constexpr uint32_t MANUAL_RESET_VECTORS = 8;
constexpr uint8_t FIRST_AUTO_VECTOR = 64;
constexpr uint8_t NMI_VECTOR = 11;
constexpr int NMI_LEVEL = 16;
constexpr uint32_t HIGHEST_MASK = 15;

// An instruction is fetched together with the one after it, which may be its delay slot.
constexpr uint32_t FETCH_SIZE = 4;

// The most cycles in one run of handlers. It bounds the stack in builds that do not turn their last
// calls into jumps.
constexpr int64_t LONGEST_RUN = 512;

bool holds(const Sh2FetchRegion& region, uint32_t address) {
    return size_t(address - region.low) + FETCH_SIZE <= region.memory.size();
}

[[gnu::noinline]] bool search_regions(Sh2Context& cpu, uint32_t address) {
    for (const Sh2FetchRegion& region : cpu.fetch_regions) {
        if (!holds(region, address)) continue;
        cpu.region = region;
        return true;
    }
    cpu.status |= SH2_STATUS_NO_FETCH;
    return false;
}

bool select_region(Sh2Context& cpu, uint32_t address) {
    return holds(cpu.region, address) || search_regions(cpu, address);
}

[[gnu::noinline]] void take_interrupt(Sh2Context& cpu) {
    const uint32_t level = cpu.pending_level, vector = cpu.pending_vector;
    cpu.pending_vectors[level] = 0;
    while (cpu.pending_level > 0 && !cpu.pending_vectors[cpu.pending_level])
        cpu.pending_level--;
    cpu.pending_vector = cpu.pending_vectors[cpu.pending_level];

    cpu.pc = sh2_enter_exception(cpu, vector, cpu.pc);
    cpu.imask = std::min(level, HIGHEST_MASK);
    cpu.status &= ~SH2_STATUS_SLEEPING;
    sh2_wait(cpu, SH2_EXCEPTION_CYCLES);
    select_region(cpu, cpu.pc);
}

void check_interrupts(Sh2Context& cpu) {
    if (cpu.pending_level > cpu.imask) take_interrupt(cpu);
}

// Runs at least one instruction. Each takes a cycle or more and moves on by two bytes, so granting no more
// cycles than the region has words left keeps straight code inside it without a check at each fetch.
void run_instructions(Sh2Context& cpu) {
    const auto last_offset = uint32_t(cpu.region.memory.size()) - FETCH_SIZE;
    const uint32_t offset = cpu.pc - cpu.region.low;
    int64_t cycles = cpu.remaining;
    cpu.withheld = 0;
    if (uint64_t(cycles) > LONGEST_RUN || offset + cycles * 2 > last_offset) [[unlikely]] {
        cycles = std::clamp<int64_t>(cycles, 0, std::min<int64_t>((last_offset - offset) / 2, LONGEST_RUN));
        cpu.withheld = cpu.remaining - cycles;
    }
    cpu.poll.branch = 0;
    cpu.safe_offsets = last_offset - uint32_t(cycles) * 2 + 1;

    Sh2Step{cpu, 0, offset, cycles, cpu.region.memory.data(), cpu.dispatch}.run_next<Sh2Slot::NORMAL>();

    cpu.remaining += cpu.withheld;
    cpu.pc = cpu.region.low + cpu.offset;
    select_region(cpu, cpu.pc);
}

void run_slice(Sh2Context& cpu) {
    cpu.status = SH2_STATUS_RUNNING;
    do {
        run_instructions(cpu);
        if (cpu.remaining < 0 || cpu.status != SH2_STATUS_RUNNING) break;
        check_interrupts(cpu);
    } while (cpu.status == SH2_STATUS_RUNNING);
    cpu.status &= ~SH2_STATUS_RUNNING;
}

} // namespace

void sh2_init(Sh2Context& cpu, bool slave) {
    cpu = {};
    cpu.dispatch = &sh2_dispatch();
    cpu.onchip.bcr1 = slave ? BCR1_SLAVE : BCR1_MASTER;
    for (uint32_t page = 0; page < SH2_PAGE_COUNT; page++)
        sh2_map_handlers(cpu, page, SH2_UNMAPPED);
    sh2_map_ram(cpu, sh2_page(SH2_CACHE_BASE), cpu.cache);
    sh2_map_handlers(cpu, sh2_page(SH2_ONCHIP_BASE), SH2_ONCHIP_HANDLERS);
}

void sh2_reset(Sh2Context& cpu, bool manual) {
    cpu.status &= SH2_STATUS_HALTED;
    cpu.cache = {};
    cpu.r = {};
    cpu.gbr = cpu.vbr = cpu.mach = cpu.macl = cpu.pr = 0;
    sh2_set_sr(cpu, HIGHEST_MASK << 4);
    cpu.pending_level = cpu.pending_vector = 0;
    cpu.pending_vectors = {};
    sh2_onchip_reset(cpu.onchip);

    // Else a reset in every slice would buy a runaway transfer in every slice.
    if (!sh2_dma_is_runaway(cpu.onchip.dmac)) cpu.cycle_counter = 0;

    const uint32_t vectors = manual ? MANUAL_RESET_VECTORS : 0;
    cpu.pc = sh2_read_long(cpu, vectors);
    cpu.r[15] = sh2_read_long(cpu, vectors + 4);
    search_regions(cpu, cpu.pc);
}

void sh2_enable(Sh2Context& cpu) {
    cpu.status &= ~SH2_STATUS_HALTED;
}

bool sh2_execute(Sh2Context& cpu, uint32_t target) {
    if (target <= cpu.cycle_counter) return false;
    const uint32_t cycles = target - cpu.cycle_counter;
    cpu.remaining = cycles - 1;
    check_interrupts(cpu);

    if (cpu.status == 0) [[likely]] {
        run_slice(cpu);
        // A processor that has stopped forfeits the rest of its slice.
        cpu.cycle_counter = target;
        if (cpu.remaining < 0) sh2_add_cycles(cpu, -1 - cpu.remaining);
    } else {
        if (cpu.status & (SH2_STATUS_RUNNING | SH2_STATUS_NO_FETCH)) return false;
        cpu.cycle_counter = target - 1;
        if (!(cpu.status & SH2_STATUS_SLEEPING)) return true;
    }

    if (cpu.onchip.wdt.wtcsr & SH2_WTCSR_ENABLE) sh2_watchdog_step(cpu, cycles);
    sh2_frt_step(cpu, cycles);
    return true;
}

void sh2_clear_cycle_counter(Sh2Context& cpu) {
    cpu.cycle_counter = 0;
    cpu.onchip.dmac.units_moved = 0;
}

// A skipped delay loop can be longer than the counter can tell.
void sh2_add_cycles(Sh2Context& cpu, int64_t cycles) {
    if (cpu.status & SH2_STATUS_RUNNING) return sh2_wait(cpu, cycles);
    cpu.cycle_counter = uint32_t(std::min<int64_t>(cpu.cycle_counter + cycles, UINT32_MAX));
}

uint32_t sh2_enter_exception(Sh2Context& cpu, uint32_t vector, uint32_t return_address) {
    uint32_t& sp = cpu.r[15];
    sh2_write_long(cpu, sp - 4, sh2_get_sr(cpu));
    sh2_write_long(cpu, sp - 8, return_address);
    sp -= 8;
    return sh2_read_long(cpu, cpu.vbr + vector * 4);
}

void sh2_raise_interrupt(Sh2Context& cpu, int level) {
    level &= 15;
    sh2_raise_onchip_interrupt(cpu, level, uint8_t(FIRST_AUTO_VECTOR + level / 2));
}

void sh2_raise_onchip_interrupt(Sh2Context& cpu, int level, uint8_t vector) {
    level &= 31;
    cpu.pending_vectors[level] = vector;
    if (level <= cpu.pending_level) return;
    cpu.pending_level = uint8_t(level);
    cpu.pending_vector = vector;

    // Raised by one of the processor's own accesses, it is looked at right after that instruction.
    if (cpu.status & SH2_STATUS_RUNNING) {
        cpu.withheld += cpu.remaining;
        cpu.remaining = 0;
    }
}

void sh2_raise_nmi(Sh2Context& cpu) {
    cpu.onchip.dmac.dmaor |= SH2_DMAOR_NMI;
    sh2_raise_onchip_interrupt(cpu, NMI_LEVEL, NMI_VECTOR);
}

uint32_t sh2_get_pc(const Sh2Context& cpu) {
    return cpu.pc + SH2_PC_LEAD;
}

void sh2_set_pc(Sh2Context& cpu, uint32_t pc) {
    cpu.status &= ~SH2_STATUS_NO_FETCH;
    if (search_regions(cpu, pc - SH2_PC_LEAD)) cpu.pc = pc - SH2_PC_LEAD;
}
