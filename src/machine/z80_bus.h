// The Z80's side of the Genesis: its RAM, its map with the sound chips and the window into the 68000's
// memory, and the bus request and reset lines by which the 68000 controls it.
#pragma once

#include "cpu/z80/z80.h"

#include <array>
#include <cstdint>

extern Z80Context z80_context;

constexpr uint32_t Z80_RAM_SIZE = Z80_FAST_RAM_SIZE;
extern std::array<uint8_t, Z80_RAM_SIZE> z80_ram;

// Nothing drives the data bus while the Z80 takes an interrupt, so this is the vector that it reads.
constexpr uint8_t Z80_FLOATING_BUS = 0xFF;

// The 68000 address that the Z80 sees at 0x8000.
extern uint32_t z80_bank_base;

constexpr int Z80_STATE_ENABLED = 1; // The user's switch.
constexpr int Z80_STATE_RUNNING = 2; // The Z80 owns its bus.
constexpr int Z80_STATE_RESET = 4;
constexpr int Z80_STATE_ACTIVE = Z80_STATE_ENABLED | Z80_STATE_RUNNING;
extern int z80_state;

extern int z80_cycles_per_line;
extern int z80_cycle_target; // The Z80's cycle count at the end of the current line.

// Once, at start-up.
void md_z80_init();

// Clears the RAM and leaves the bus with the 68000.
void md_z80_reset();

void md_z80_begin_frame();

// Runs the Z80 to a cycle of the frame. One that is held only has its clock set, so that it stays in step.
inline void md_z80_run(int target) {
    if (z80_state == Z80_STATE_ACTIVE)
        z80_execute(z80_context, target);
    else
        z80_set_cycle_counter(z80_context, target);
}

// The lower half of the Z80's map, twice over: what the 68000 and the debugger reach of it.
uint8_t md_z80_bus_read_byte(uint16_t address);
void md_z80_bus_write_byte(uint16_t address, uint8_t data);

// The 68000's control of the Z80.
void md_z80_set_bus_request(bool requested);
void md_z80_set_reset(bool held);

// Whether the 68000 is told that it cannot have the bus yet. Handing it over takes `delay` 68000 cycles.
bool md_z80_bus_busy(uint32_t delay);
