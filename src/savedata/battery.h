// Battery-backed memory and its files: a cartridge's SRAM in GAME.srm, and the CD add-on's backup RAM with
// its RAM cartridge in GAME.brm. Success is confirmed on the screen; a failure leaves the old file whole.
#pragma once

#include "base/bytes.h"

// Each load first empties the memory, and is false when there is no file.
bool sram_load();
bool bram_load();

// SRAM that is all zeros is not saved.
bool sram_save();
bool bram_save();

// The start of `sram_buffer` that holds all but zeros, rounded up to a power of two. It may be empty.
ByteView sram_in_use();

// Writes the 64 bytes that end a formatted, empty backup RAM.
void bram_format(std::span<uint8_t> block);

// Sets the player's memories aside and lets the game run on this SRAM image and a copy of the backup RAM.
// Nothing is saved until the player's have been put back.
void battery_set_aside(ByteView sram_image);
void battery_put_back();
