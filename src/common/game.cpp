// The loaded game.
#include "common/game.h"

// Holds the one loaded game; the buffers have fixed sizes and start zeroed.
GameRecord game_record;
GameRecord* current_game = nullptr;
std::string rom_name;

alignas(16) std::array<uint8_t, MD_ROM_BUFFER_SIZE> rom_buffer;
uint32_t rom_size = 0;

std::array<uint8_t, SRAM_SIZE> sram_buffer;
