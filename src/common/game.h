// The loaded game: its image, its name and what its cartridge header says.
#pragma once

#include <array>
#include <cstdint>
#include <string>

// The numbers are stored in vexa.ini and in sound logs.
enum ConsoleType : int {
    CONSOLE_TYPE_NONE = 0,
    CONSOLE_TYPE_GENESIS = 2,
    CONSOLE_TYPE_GENESIS_SMD = 3,
    CONSOLE_TYPE_32X = 4,
    CONSOLE_TYPE_32X_SMD = 5,
    CONSOLE_TYPE_SMS = 6,
    CONSOLE_TYPE_GAME_GEAR = 8,
    CONSOLE_TYPE_SEGACD_ISO = 10,
    CONSOLE_TYPE_SEGACD_RAW = 11,
};

// In a cartridge's type, marks an interleaved image.
constexpr int CONSOLE_TYPE_INTERLEAVED = 1;

constexpr bool console_type_is_disc(ConsoleType type) {
    return type == CONSOLE_TYPE_SEGACD_ISO || type == CONSOLE_TYPE_SEGACD_RAW;
}

struct GameRecord {
    ConsoleType console_type = CONSOLE_TYPE_NONE;
    std::string system_name;
    std::string release_info;
    std::string name_domestic;
    std::string name_overseas;
    std::string software_type;
    std::string serial;
    uint32_t checksum = 0;
    std::string io_support;
    uint32_t rom_start = 0;
    uint32_t rom_end = 0;
    uint32_t rom_length = 0;
    std::array<uint8_t, 12> ram_info{}; // RAM start, RAM end, then "RA", flags and type.
    uint32_t sram_info_start = 0;
    uint32_t sram_info_end = 0;
    std::string modem;
    std::string memo;
    std::string countries;
    std::array<char, 4> country_field{}; // The same with the byte after them, for detecting the region.
};

extern GameRecord game_record;
extern GameRecord* current_game; // Null while no game is loaded.

// Names the window and every per-game file.
extern std::string rom_name;

// The image, in file order while it loads and as host words once a 68000 runs it.
constexpr uint32_t MD_ROM_BUFFER_SIZE = 25 * 1024 * 1024;
extern std::array<uint8_t, MD_ROM_BUFFER_SIZE> rom_buffer;
extern uint32_t rom_size;

// The cartridge's battery RAM, in the console's byte order.
constexpr uint32_t SRAM_SIZE = 64 * 1024;
extern std::array<uint8_t, SRAM_SIZE> sram_buffer;
