// The Master System's memory map and the cartridge's mapper.
#include "sms/memory.h"

#include "common/game.h"
#include "machine/z80_bus.h"

#include <algorithm>

std::array<const uint8_t*, SMS_PAGE_COUNT> sms_read_map;
std::array<uint8_t*, SMS_PAGE_COUNT> sms_write_map;
SmsMapperState sms_mapper;

namespace {

constexpr unsigned BANK_SIZE = 0x4000;
constexpr int ROM_SLOTS = 3;
constexpr int CARTRIDGE_RAM_SLOT = 2;

// The bits of register 0.
constexpr uint8_t RAM_SECOND_BANK = 0x04;
constexpr uint8_t RAM_MAPPED = 0x08;

// Swallows the writes to ROM.
std::array<uint8_t, BANK_SIZE> dummy_bank;

void map_slot(int slot, const uint8_t* read, uint8_t* write) {
    for (int half = 0; half < 2; ++half) {
        sms_read_map[2 * slot + half] = read + half * SMS_PAGE_SIZE;
        sms_write_map[2 * slot + half] = write + half * SMS_PAGE_SIZE;
    }
}

// In banks, of which the last may be incomplete.
unsigned sms_rom_pages() {
    return std::max((rom_size + BANK_SIZE - 1) / BANK_SIZE, 1u);
}

void map_rom(int slot, unsigned bank) {
    map_slot(slot, &rom_buffer[bank * BANK_SIZE], dummy_bank.data());
}

void update_slot(int slot) {
    const uint8_t control = sms_mapper.registers[0];
    if (slot == CARTRIDGE_RAM_SLOT && (control & RAM_MAPPED)) {
        uint8_t* const ram = &sram_buffer[control & RAM_SECOND_BANK ? BANK_SIZE : 0];
        map_slot(slot, ram, ram);
    } else {
        map_rom(slot, sms_mapper.registers[1 + slot] % sms_rom_pages());
    }
}

} // namespace

// Only a bank that the mapper selects wraps round: until then a small cartridge is followed by zeros.
void sms_memory_reset() {
    z80_ram.fill(0);
    sms_mapper.registers = {0, 0, 1, 2};
    for (int slot = 0; slot < ROM_SLOTS; ++slot)
        map_rom(slot, slot);
    for (unsigned page = 2 * ROM_SLOTS; page < SMS_PAGE_COUNT; ++page)
        sms_read_map[page] = sms_write_map[page] = z80_ram.data();
}

void sms_memory_map() {
    for (int slot = 0; slot < ROM_SLOTS; ++slot)
        update_slot(slot);
}

void sms_mapper_write(int reg, uint8_t value) {
    sms_mapper.registers[reg] = value;
    update_slot(reg == 0 ? CARTRIDGE_RAM_SLOT : reg - 1);
}
