// The Hitachi SH-2 (SH7604) processor: its state, its view of memory, and how it is run and interrupted.
// The core knows no console: a machine maps its memories and devices into a context's pages.
#pragma once

#include "s32x/sh2/onchip.h"

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

struct Sh2Context;
struct Sh2Dispatch;

constexpr uint8_t SH2_STATUS_RUNNING = 0x01;  // Inside sh2_execute.
constexpr uint8_t SH2_STATUS_SLEEPING = 0x02; // Until an interrupt is accepted.
constexpr uint8_t SH2_STATUS_HALTED = 0x04;   // By an undefined opcode, until sh2_enable.
constexpr uint8_t SH2_STATUS_NO_FETCH = 0x10; // The PC has left the fetch regions.

// The PC register runs this far ahead of the instruction that is being executed.
constexpr uint32_t SH2_PC_LEAD = 4;

constexpr uint32_t SH2_CACHE_SIZE = 4096;
constexpr uint32_t SH2_CACHE_BASE = 0xC0000000;

// The top byte of an address chooses its page.
constexpr int SH2_PAGE_COUNT = 256;
constexpr uint32_t sh2_page(uint32_t address) {
    return address >> 24;
}

// What depends on the size of an access is held for bytes, words and longs, in this order.
template <class T>
using Sh2BySize = std::array<T, 3>;
template <class T>
constexpr int SH2_SIZE_INDEX = std::countr_zero(sizeof(T));

// Values are zero-extended both ways. A handler charges wait states with sh2_wait.
using Sh2ReadHandler = uint32_t (*)(Sh2Context& cpu, uint32_t address);
using Sh2WriteHandler = void (*)(Sh2Context& cpu, uint32_t address, uint32_t value);

struct Sh2Handlers {
    Sh2BySize<Sh2ReadHandler> read;
    Sh2BySize<Sh2WriteHandler> write;
};

// Reads give 0 and writes are dropped.
extern const Sh2Handlers SH2_UNMAPPED;

// Every page has handlers. For one that has memory, instructions bypass them while the masked address
// lies below the page's limit; the limits of any other page are 0.
struct Sh2PageTables {
    template <class T>
    using PerPage = std::array<T, SH2_PAGE_COUNT>;

    Sh2BySize<PerPage<Sh2ReadHandler>> read;
    Sh2BySize<PerPage<Sh2WriteHandler>> write;
    PerPage<uint8_t*> memory;
    PerPage<uint32_t> mask, read_limit, write_limit;
    Sh2BySize<PerPage<uint32_t>> write_mask;
    Sh2BySize<PerPage<int64_t>> read_wait;
    PerPage<bool> handles_zero_bytes; // Storing one never bypasses the handler.
};

// Memory that code can run from.
struct Sh2FetchRegion {
    uint32_t low = 0; // Its first address, a multiple of 4.
    std::span<const uint8_t> memory{};
};

// The short loop that the processor is in. Its closing branch is known by the offset after it, or 0.
struct Sh2Poll {
    uint32_t branch;  // Of a loop that only reads and tests, and has not been left in this run.
    uint32_t refused; // Of the last loop that was found to do more.
    int64_t cycles;   // Those left when `branch` was first taken.
    bool toggled;     // The reads since then have left a device in the other of its two states.
};

struct Sh2Context {
    std::array<uint32_t, 16> r;
    uint32_t pc; // Of the next instruction, between slices. Only sh2_set_pc may change it.
    uint32_t gbr, vbr, mach, macl, pr;
    uint32_t t, s, q, m, imask; // The fields of SR.
    uint8_t status;

    uint8_t pending_level, pending_vector;   // Of the highest pending interrupt, or 0.
    std::array<uint8_t, 32> pending_vectors; // By level; 0 where none is pending.

    uint32_t cycle_counter;
    int64_t remaining; // The slice's cycles until the next check for interrupts, less one.
    int64_t withheld;  // Its cycles after that check.

    // While the processor runs, places in its program are offsets into this region.
    Sh2FetchRegion region;
    const Sh2Dispatch* dispatch;
    uint32_t offset;         // Of the next instruction, while a handler is called.
    uint32_t delayed_target; // Where to go after the instruction in a delay slot.
    uint32_t safe_offsets;   // From below this, `remaining` cycles of straight code stay in the region.
    Sh2Poll poll;

    Sh2OnChip onchip;
    std::array<uint8_t, SH2_CACHE_SIZE> cache;
    Sh2PageTables pages;
    std::vector<Sh2FetchRegion> fetch_regions; // The first that holds an address wins.
};

// Clears the context and maps nothing but the cache RAM and the on-chip registers.
void sh2_init(Sh2Context& cpu, bool slave);

void sh2_map_handlers(Sh2Context& cpu, uint32_t page, const Sh2Handlers& handlers);

// Big-endian memory whose size is a power of two, repeated over the page.
void sh2_map_ram(Sh2Context& cpu, uint32_t page, std::span<uint8_t> memory);
void sh2_map_rom(Sh2Context& cpu, uint32_t page, std::span<uint8_t> memory, const Sh2BySize<int>& waits);

// Lets stores to a page of handlers go straight to big-endian memory, but for zero bytes and addresses that
// lie beyond it once masked. Each mask must align its size.
void sh2_map_stores(Sh2Context& cpu, uint32_t page, std::span<uint8_t> memory,
                    const Sh2BySize<uint32_t>& masks);

// A manual reset takes PC and R15 from addresses 8 and 12, a power-on reset from 0 and 4. Neither starts a
// halted processor.
void sh2_reset(Sh2Context& cpu, bool manual);
void sh2_enable(Sh2Context& cpu);

// Runs whole instructions until the cycle counter reaches `target`. False when nothing could run.
bool sh2_execute(Sh2Context& cpu, uint32_t target);
void sh2_clear_cycle_counter(Sh2Context& cpu);

// Charges cycles whether or not the processor is running; wait states count only while it is.
void sh2_add_cycles(Sh2Context& cpu, int64_t cycles);
inline void sh2_wait(Sh2Context& cpu, int64_t cycles) {
    cpu.remaining -= cycles;
}

// The turns of a loop that only polls are skipped, so a read handler that changes its device must say so:
// either that a second such read would undo the change, or that it lasts.
inline void sh2_read_toggles(Sh2Context& cpu) {
    cpu.poll.toggled = !cpu.poll.toggled;
}
inline void sh2_read_consumes(Sh2Context& cpu) {
    cpu.poll.branch = 0;
}

// An interrupt from outside the chip, at level 1 to 15, takes its vector from its level.
void sh2_raise_interrupt(Sh2Context& cpu, int level);
void sh2_raise_onchip_interrupt(Sh2Context& cpu, int level, uint8_t vector);
void sh2_raise_nmi(Sh2Context& cpu);
void sh2_frt_input_capture(Sh2Context& cpu);

// The request line of DMA channel 0 or 1. A transfer that waits for it runs inside the call.
void sh2_set_dreq(Sh2Context& cpu, int channel, bool request);

// The requesting device has handed over data, and so will drop its request in time.
inline void sh2_serve_dreq(Sh2Context& cpu, int channel) {
    cpu.onchip.dmac.channels[channel].served = true;
}

// The PC register: the next instruction's address plus SH2_PC_LEAD. Setting it to an address outside the
// fetch regions only sets SH2_STATUS_NO_FETCH. Neither is for use inside a handler.
uint32_t sh2_get_pc(const Sh2Context& cpu);
void sh2_set_pc(Sh2Context& cpu, uint32_t pc);

inline uint32_t sh2_get_sr(const Sh2Context& cpu) {
    return cpu.t | cpu.s << 1 | cpu.imask << 4 | cpu.q << 8 | cpu.m << 9;
}

inline void sh2_set_sr(Sh2Context& cpu, uint32_t sr) {
    cpu.t = sr & 1;
    cpu.s = sr >> 1 & 1;
    cpu.imask = sr >> 4 & 15;
    cpu.q = sr >> 8 & 1;
    cpu.m = sr >> 9 & 1;
}

// Accesses through the page handlers, with all their side effects.
template <class T>
T sh2_read(Sh2Context& cpu, uint32_t address) {
    return T(cpu.pages.read[SH2_SIZE_INDEX<T>][sh2_page(address)](cpu, address));
}

template <class T>
void sh2_write(Sh2Context& cpu, uint32_t address, T value) {
    cpu.pages.write[SH2_SIZE_INDEX<T>][sh2_page(address)](cpu, address, value);
}

constexpr auto sh2_read_byte = sh2_read<uint8_t>;
constexpr auto sh2_read_word = sh2_read<uint16_t>;
constexpr auto sh2_read_long = sh2_read<uint32_t>;
constexpr auto sh2_write_byte = sh2_write<uint8_t>;
constexpr auto sh2_write_word = sh2_write<uint16_t>;
constexpr auto sh2_write_long = sh2_write<uint32_t>;
