// The Master System and the Game Gear, as the rest of the program sees them: start and stop, frames,
// the cartridge RAM's file and the console's block of a save state.
#pragma once

#include "base/bytes.h"
#include "common/game.h"

extern int sms_bright_palette; // Takes effect with vdp_build_color_tables.
extern int sms_ym2413_enabled;
extern int sms_ym2413_hq;

// Starts the image in `rom_buffer` and installs the frame routines. The work RAM is `z80_ram`.
void sms_start(const GameRecord& game);

// Ends a movie and saves the cartridge RAM.
void sms_stop();

void sms_reset();
void sms_frame_render();
void sms_frame_skip();

// The cartridge RAM is the first 32 KB of `sram_buffer`.
void sms_sram_save();

// The block must have at least this size. Whatever bytes are imported, the console stays sound.
constexpr size_t SMS_STATE_SIZE = 25520;
void sms_state_export(std::span<uint8_t> block);
void sms_state_import(ByteView block);
