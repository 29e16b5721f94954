// The cartridge of a running Genesis or 32X game: the window through which it shows its battery RAM, and
// the sums over its image.
#pragma once

#include <cstdint>

extern int auto_fix_checksum;

// The first and last 68000 address of `sram_buffer`. They are never further apart than the buffer is long.
extern uint32_t sram_start;
extern uint32_t sram_end;

extern bool sram_enabled;
extern bool sram_writable;
extern bool sram_reads_zero; // A window of one word is an EEPROM's, which is not emulated.

// Takes the window from the header and loads the game's SRAM, unless the game is played over the net.
void md_open_sram();

// Sets the switches as a cartridge has them at power-on.
void md_reset_sram();

// Saves the SRAM only if it is this game's own, that is, if md_open_sram has loaded it.
void md_save_sram();

// Leaves the bus without SRAM.
void md_close_sram();

// The sum of the words after the header, or 0 with no game. The image must be in host words.
uint16_t rom_checksum();

// Puts that sum into the image's header and into `game_record`.
constexpr uint32_t ROM_CHECKSUM_OFFSET = 0x18E;
void rom_fix_checksum();

// The CRC-32 that the image, now in host words, has in cartridge order.
uint32_t rom_crc32();

// Turns the loaded image into host words, as a 68000 needs it.
void rom_byteswap();
