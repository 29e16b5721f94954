// The cartridge's SRAM window, and the sums over its image.
#include "machine/cartridge.h"

#include "base/bytes.h"
#include "common/console.h"
#include "common/game.h"
#include "common/hooks.h"

#include <zlib.h>

int auto_fix_checksum = 0;

uint32_t sram_start = 0;
uint32_t sram_end = 0;
bool sram_enabled = false;
bool sram_writable = false;
bool sram_reads_zero = false;

namespace {

// Where the SRAM lies unless the header says otherwise. A longer ROM has to switch between the two.
constexpr uint32_t USUAL_SRAM_START = 0x200000;
// Rounds the header's address down to a 512 KB boundary, so 0x200001 becomes 0x200000.
constexpr uint32_t SRAM_START_MASK = 0xF80000;

constexpr uint32_t ROM_HEADER_END = 0x200;

// Guards the save file: without a successful pass through md_open_sram, nothing is written back.
bool sram_loaded = false;

bool header_has_sram(const GameRecord& game) {
    constexpr uint8_t BATTERY_BACKED = 0x40;
    return game.ram_info[8] == 'R' && game.ram_info[9] == 'A' && game.ram_info[10] & BATTERY_BACKED;
}

} // namespace

void md_open_sram() {
    if (netplay_dialog_open) return;

    const bool declared = header_has_sram(game_record);
    sram_start = declared ? game_record.sram_info_start & SRAM_START_MASK : USUAL_SRAM_START;
    sram_end = sram_start + SRAM_SIZE - 1;
    // The subtraction is unsigned, so an end below the start becomes huge and the full size stays.
    // Setting bit 0 keeps the last word whole: an end of 0x203FFE becomes 0x203FFF.
    if (declared && game_record.sram_info_end - sram_start < SRAM_SIZE)
        sram_end = game_record.sram_info_end | 1;
    sram_reads_zero = sram_end - sram_start <= 2;

    save_data_hooks.sram_load();
    sram_loaded = true;
    // Must follow the flag, which it reads to decide whether the window opens.
    md_reset_sram();
}

void md_reset_sram() {
    sram_enabled = sram_writable = sram_loaded && rom_size <= USUAL_SRAM_START;
}

void md_save_sram() {
    if (sram_loaded) save_data_hooks.sram_save();
}

void md_close_sram() {
    sram_start = sram_end = 0;
    sram_enabled = sram_writable = sram_loaded = false;
}

uint16_t rom_checksum() {
    if (!current_game) return 0;
    // Sixteen bits wide on purpose: the sum wraps at 65536.
    uint16_t sum = 0;
    for (uint32_t offset = ROM_HEADER_END; offset < rom_size; offset += 2)
        sum += load_host16(&rom_buffer[offset]);
    return sum;
}

void rom_fix_checksum() {
    if (!current_game || rom_size == 0) return;
    const uint16_t sum = rom_checksum();
    // The field lies at 0x18E, before the summed part, so storing it does not change the sum.
    store_host16(&rom_buffer[ROM_CHECKSUM_OFFSET], sum);
    game_record.checksum = sum;
}

uint32_t rom_crc32() {
    // The image is in cartridge order until the second swap, so nothing may run from it in
    // between.
    rom_byteswap();
    const auto crc = uint32_t(crc32(0, rom_buffer.data(), rom_size));
    rom_byteswap();
    return crc;
}

// Its own inverse: a second call puts the image back into file order.
void rom_byteswap() {
    swap_host_words(std::span(rom_buffer).first(rom_size));
}
