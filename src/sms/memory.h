// The Master System's memory: eight pages of 8 KB, of which the cartridge's mapper switches the first six
// in banks of 16 KB. The last two both show the work RAM.
#pragma once

#include <array>
#include <cstdint>

constexpr unsigned SMS_PAGE_SIZE = 0x2000;
constexpr unsigned SMS_PAGE_COUNT = 8;
constexpr uint16_t SMS_MAPPER_ADDRESS = 0xFFFC;

extern std::array<const uint8_t*, SMS_PAGE_COUNT> sms_read_map;
extern std::array<uint8_t*, SMS_PAGE_COUNT> sms_write_map;

// The mapper's registers, and the latches behind the console's own ports.
struct SmsMapperState {
    std::array<uint8_t, 4> registers{}; // Cartridge RAM control, then the ROM bank of each third.
    uint8_t region = 0;                 // Only a loaded state changes it.
    uint8_t io_latch = 0;
    uint8_t fm_control = 0;
    uint8_t stereo = 0; // The Game Gear's. It is kept and logged, but not heard.
    uint8_t fm_address = 0;
    int32_t start_held = 0; // The pause button has raised its interrupt and is still down.
};

extern SmsMapperState sms_mapper;

// Clears the work RAM and maps the first three banks of the ROM.
void sms_memory_reset();

// Maps the cartridge again by the mapper's registers.
void sms_memory_map();

void sms_mapper_write(int reg, uint8_t value);

inline uint8_t sms_memory_read(uint16_t address) {
    return sms_read_map[address / SMS_PAGE_SIZE][address % SMS_PAGE_SIZE];
}

// The mapper's registers lie over the end of the work RAM, which is written too.
inline void sms_memory_write(uint16_t address, uint8_t value) {
    sms_write_map[address / SMS_PAGE_SIZE][address % SMS_PAGE_SIZE] = value;
    if (address >= SMS_MAPPER_ADDRESS) [[unlikely]]
        sms_mapper_write(address - SMS_MAPPER_ADDRESS, value);
}
