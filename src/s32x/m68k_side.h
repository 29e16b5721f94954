// The 32X as the main 68000 sees it: a bus table with the add-on's registers, and the parts of that table
// that move when the adapter is switched on, the cartridge is moved or its bank changes.
#pragma once

#include "machine/bus.h"

// Which megabyte of the cartridge lies at 0x900000.
constexpr uint8_t S32X_ROM_BANK_MASK = 3;
extern uint8_t s32x_rom_bank;

// The table at power-on, with the adapter off.
MdBusMap md_bus_map_32x();

// Follows ADEN, RV and the bank.
void s32x_update_m68k_map();

void s32x_map_m68k_frame_buffer(bool visible);
