// The 32X's memories, and the map through which its two SH-2s reach them and the add-on's registers.
// All are big-endian but the 68000's boot ROM, which holds host words.
#pragma once

#include "s32x/sh2/sh2.h"

constexpr uint32_t S32X_ROM_SIZE = 4 * 1024 * 1024;
constexpr uint32_t S32X_SDRAM_SIZE = 256 * 1024;

extern std::array<uint8_t, S32X_ROM_SIZE> s32x_rom; // The SH-2s' copy of the cartridge.
extern std::array<uint8_t, S32X_SDRAM_SIZE> s32x_sdram;
extern std::array<uint8_t, 256> s32x_68000_bios;
extern std::array<uint8_t, 2048> s32x_master_bios;
extern std::array<uint8_t, 1024> s32x_slave_bios;

// Where the registers lie for an SH-2.
constexpr uint32_t S32X_SH2_SYSTEM = 0x4000;
constexpr uint32_t S32X_SH2_VDP = 0x4100;
constexpr uint32_t S32X_SH2_PALETTE = 0x4200;

// Each builds its processor afresh, ready to be reset.
void s32x_init_master_sh2();
void s32x_init_slave_sh2();

// Shows or hides the frame buffer for both processors.
void s32x_map_sh2_frame_buffer(bool visible);
