// The tests' 32X games.
#include "support/s32x.h"

#include "s32x/s32x.h"
#include "support/console.h"
#include "support/folders.h"

// Points the three 32X BIOS paths at boot ROMs from the build, which each start function does
// before it starts its game.
void use_our_32x_boot_roms() {
    s32x_68000_bios_path = built_rom("32x_m68k.bin");
    s32x_master_bios_path = built_rom("32x_master.bin");
    s32x_slave_bios_path = built_rom("32x_slave.bin");
}

void start_32x_game(std::string_view name) {
    use_our_32x_boot_roms();
    start_game(built_rom(name));
}

void start_idle_32x() {
    // The size takes in the second megabyte only as far as its mark at 0x101000.
    Bytes image = idle_cartridge(0x102000);
    put_bytes(image, 0x100, "SEGA 32X    ");
    put_long(image, 0x001000, 1);
    put_long(image, 0x101000, 2);
    use_our_32x_boot_roms();
    start_game_image(image, "idle.32x");
}
