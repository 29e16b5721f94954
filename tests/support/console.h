// A console for the tests that run cartridges: started through the loader, run frame by frame, and read
// back through its work RAM.
#pragma once

#include "base/bytes.h"
#include "base/paths.h"

// What the program does at start-up, with every folder in scratch_dir. Calls after the first only set the
// folders and the colours again, which each test finds as the program started (see fresh.h).
void power_on_consoles();

// Each powers on, and fails the test when the game does not start. The name's extension counts.
void start_game(const Path& path);
void start_game_image(ByteView image, const Path& name = "game.gen");

// A Genesis image with a header for the USA, whose program does nothing for ever.
Bytes idle_cartridge(size_t size = 0x8000);

// Writes a text or big-endian numbers into an image.
void put_bytes(Bytes& image, size_t offset, std::string_view text);
void put_long(Bytes& image, size_t offset, uint32_t value);

// Rendered frames.
void run_frames(int count);

// The Genesis's work RAM. Only an address's low 16 bits count.
uint8_t work_ram_byte(uint32_t address);
uint16_t work_ram_word(uint32_t address);
uint32_t work_ram_long(uint32_t address);
