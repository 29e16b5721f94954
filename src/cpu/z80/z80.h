// The Z80 of the Genesis: an interpreter that runs whole instructions up to a cycle target.
// It reaches the sound RAM directly and everything else through a handler for each 256-byte page.
#pragma once

#include "cpu/z80/registers.h"

#include <array>
#include <cstdint>
#include <span>

constexpr int Z80_PAGE_SIZE = 0x100;
constexpr int Z80_PAGE_COUNT = 0x100;
constexpr int Z80_FAST_RAM_SIZE = 0x2000;
constexpr int Z80_RAM_FAST_LIMIT = 0x3FFF; // The last address of the RAM and its mirror.

constexpr uint8_t Z80_LINE_IRQ = 0x04;
constexpr uint8_t Z80_LINE_NMI = 0x80;
constexpr uint8_t Z80_IFF_SET = Z80_LINE_IRQ; // So that a flip-flop masks the line.

constexpr uint32_t Z80_STATUS_RUNNING = 0x01; // Inside z80_execute.
constexpr uint32_t Z80_STATUS_HALTED = 0x02;

constexpr int Z80_EXEC_NOTHING_TO_DO = -1;

// Words are little-endian. A handler may read the cycle counter, add cycles and raise interrupts.
using Z80ReadByteHandler = uint8_t (*)(uint16_t address);
using Z80ReadWordHandler = uint16_t (*)(uint16_t address);
using Z80WriteByteHandler = void (*)(uint16_t address, uint8_t value);
using Z80WriteWordHandler = void (*)(uint16_t address, uint16_t value);

struct Z80Context : Z80Registers {
    // iff2 admits interrupts and iff1 is the copy that RETN restores; Zilog names them the other way.
    uint8_t iff1 = 0, iff2 = 0;
    uint8_t r_base = 0;     // R is this value plus a quarter of the cycle count.
    uint8_t im = 0;         // Interrupt mode 0, 1 or 2.
    uint8_t int_vector = 0; // The byte that the pending interrupt puts on the bus.
    uint8_t int_line = 0;   // The pending Z80_LINE_*.
    bool joined = false;    // The next instruction runs before an interrupt is taken or the slice ends.
    uint32_t status = 0;

    uint32_t cycle_counter = 0; // Cycles run before the current slice.
    int slice_cycles = 0;       // The countdown when the slice began.
    int saved_countdown = 0;    // The countdown while a page handler runs.
    int withheld_cycles = 0;    // Set aside, so that the slice pauses to look at the interrupt lines.

    uint8_t* ram = nullptr; // If set, serves data accesses up to Z80_RAM_FAST_LIMIT without a handler.
    size_t ram_size = 0;

    size_t linear_code_limit = 0; // An instruction below this lies whole in the memory that page 0 begins.
    size_t code_limit = 0;        // The same during a slice, but 0 while the code lies elsewhere.
    std::array<const uint8_t*, Z80_PAGE_COUNT> fetch_bases{}; // The host address of each page's code.
    std::array<Z80ReadByteHandler, Z80_PAGE_COUNT> read_byte_pages{};
    std::array<Z80WriteByteHandler, Z80_PAGE_COUNT> write_byte_pages{};
    std::array<Z80ReadWordHandler, Z80_PAGE_COUNT> read_word_pages{};
    std::array<Z80WriteWordHandler, Z80_PAGE_COUNT> write_word_pages{};
};

// The flat memory behind every page that nothing else is mapped to.
extern std::array<uint8_t, 0x10000> z80_default_memory;

// Clears the context and z80_default_memory, and maps that memory everywhere.
void z80_init(Z80Context& context);
// Resets the processor. The memory map and the cycle counter stay.
void z80_reset(Z80Context& context);

// Serves the data accesses up to Z80_RAM_FAST_LIMIT straight from this RAM, ahead of the handlers.
void z80_map_fast_ram(Z80Context& context, std::span<uint8_t, Z80_FAST_RAM_SIZE> ram);
// Page ranges include their last page. The memory must be as long as its range.
void z80_map_fetch(Z80Context& context, uint8_t first_page, uint8_t last_page, const uint8_t* memory);
void z80_map_read_byte(Z80Context& context, uint8_t first_page, uint8_t last_page,
                       Z80ReadByteHandler handler);
void z80_map_read_word(Z80Context& context, uint8_t first_page, uint8_t last_page,
                       Z80ReadWordHandler handler);
void z80_map_write_byte(Z80Context& context, uint8_t first_page, uint8_t last_page,
                        Z80WriteByteHandler handler);
void z80_map_write_word(Z80Context& context, uint8_t first_page, uint8_t last_page,
                        Z80WriteWordHandler handler);

// Runs until the cycle counter has reached the target, and returns 0. A target that has been
// reached already, or a call from inside a page handler, gives Z80_EXEC_NOTHING_TO_DO.
int z80_execute(Z80Context& context, uint32_t target);

// Inside a page handler this is the count at the start of the current instruction.
uint32_t z80_read_cycle_counter(const Z80Context& context);
void z80_add_cycles(Z80Context& context, int cycles);
inline void z80_set_cycle_counter(Z80Context& context, uint32_t cycles) {
    context.cycle_counter = cycles;
}
inline void z80_clear_cycle_counter(Z80Context& context) {
    context.cycle_counter = 0;
}

// A request stays pending until it is taken or the next request replaces it.
void z80_raise_irq(Z80Context& context, uint8_t vector);
void z80_raise_nmi(Z80Context& context);

// Inside a page handler the getters return -1 and the setters do nothing.
int z80_get_pc(const Z80Context& context);
int z80_get_af(const Z80Context& context);
int z80_get_af2(const Z80Context& context);
void z80_set_pc(Z80Context& context, uint16_t value);
void z80_set_af(Z80Context& context, uint16_t value);
void z80_set_af2(Z80Context& context, uint16_t value);
