// The tests' console.
#include "support/console.h"

#include "common/console.h"
#include "common/folders.h"
#include "machine/bus.h"
#include "machine/loader/consoles.h"
#include "machine/loader/loader.h"
#include "support/folders.h"
#include "vdp/colors.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

// Builds small cartridge images, starts them through the loader and reads the result from work
// RAM. Starting a game first resets the folders and colour tables, but initialises the consoles
// just once in a process, and a game that does not load throws.
void power_on_consoles() {
    for (Path* folder : {&program_dir, &rom_dir, &state_dir, &sram_dir, &sound_dump_dir, &screenshot_dir,
                         &patch_dir, &ips_dir, &cheat_dir, &config_dir})
        *folder = scratch_dir();
    vdp_build_color_tables();

    static bool powered = false;
    if (!std::exchange(powered, true)) consoles_init();
}

void start_game(const Path& path) {
    power_on_consoles();
    if (!rom_load_by_name(path)) throw std::runtime_error("cannot start " + path.string());
}

void start_game_image(ByteView image, const Path& name) {
    start_game(write_scratch_file(name, image));
}

Bytes idle_cartridge(size_t size) {
    Bytes image(size);
    put_long(image, 0, 0xFFFE00); // The stack.
    put_long(image, 4, 0x200);    // The program.
    put_bytes(image, 0x100, "SEGA GENESIS");
    put_bytes(image, 0x1F0, "U   ");
    // The displacement of -2 counts from 0x202 and so leads back to 0x200. The image needs at
    // least 0x202 bytes, as put_bytes does not enlarge it.
    put_bytes(image, 0x200, "\x60\xFE"); // A branch to itself.
    return image;
}

void put_bytes(Bytes& image, size_t offset, std::string_view text) {
    std::ranges::copy(bytes_of(text), image.begin() + offset);
}

void put_long(Bytes& image, size_t offset, uint32_t value) {
    store_be32(&image[offset], value);
}

void run_frames(int count) {
    while (count-- > 0)
        frame_render_fn();
}

uint8_t work_ram_byte(uint32_t address) {
    // The remainder is taken before the XOR, which then picks the byte within a host word.
    return md_ram[address % MD_RAM_SIZE ^ HOST_BYTE_XOR];
}

uint16_t work_ram_word(uint32_t address) {
    // Each byte wraps by itself, so a word at 0xFFFF takes its low byte from address 0.
    return uint16_t(work_ram_byte(address) << 8 | work_ram_byte(address + 1));
}

uint32_t work_ram_long(uint32_t address) {
    return uint32_t(work_ram_word(address)) << 16 | work_ram_word(address + 2);
}
