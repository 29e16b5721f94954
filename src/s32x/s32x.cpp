// Starting and resetting the 32X: its boot ROMs, its copy of the cartridge and both SH-2s, on top of the
// Genesis that it is plugged into.
#include "s32x/s32x.h"

#include "base/files.h"
#include "common/console.h"
#include "common/game.h"
#include "common/host.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/region.h"
#include "platform/prompts.h"
#include "s32x/framebuffer.h"
#include "s32x/m68k_side.h"
#include "s32x/memory.h"
#include "s32x/pwm.h"
#include "s32x/system.h"
#include "sound/ym2612.h"
#include "vdp/colors.h"

#include <algorithm>

Path s32x_68000_bios_path;
Path s32x_master_bios_path;
Path s32x_slave_bios_path;
int master_sh2_speed = 100;
int slave_sh2_speed = 100;

Sh2Context sh2_master_context;
Sh2Context sh2_slave_context;

namespace {

// The console's master boot ROM compares this block of the cartridge with a copy of its own.
constexpr size_t SECURITY_BLOCK_IN_ROM = 0x400;
constexpr size_t SECURITY_BLOCK_IN_BIOS = 0x36C;
constexpr size_t SECURITY_BLOCK_SIZE = 1024;

bool load_boot_rom(const Path& path, std::span<uint8_t> image, const std::string& name) {
    const std::optional<Bytes> contents = file_read(path, image.size());
    if (!contents) {
        prompt_message("Your 32X bios files aren't correctly configured :\n" + name +
                           " bios not found.\nGo to menu 'Option -> Bios/Misc Files' to set up them",
                       "Error", PromptIcon::NONE);
        return false;
    }
    std::fill(std::ranges::copy(*contents, image.begin()).out, image.end(), 0);
    return true;
}

bool load_boot_roms() {
    if (!load_boot_rom(s32x_68000_bios_path, s32x_68000_bios, "Genesis 32X")) return false;
    swap_host_words(s32x_68000_bios);
    return load_boot_rom(s32x_master_bios_path, s32x_master_bios, "Master SH2") &&
           load_boot_rom(s32x_slave_bios_path, s32x_slave_bios, "Slave SH2");
}

void reset_hardware() {
    s32x_system_reset();
    for (Sh2Context* cpu : {&sh2_master_context, &sh2_slave_context}) {
        sh2_enable(*cpu);
        sh2_reset(*cpu, false);
    }
    s32x_rom_bank = 0;
    md_reset_hardware(md_bus_map_32x(), {md_rom_fetch_region()});
    s32x_vdp_reset();
    s32x_vdp.beam = S32X_PEN;
    s32x_map_frame_buffers();
    pwm_reset();

    if (auto_fix_checksum) {
        rom_fix_checksum();
        store_be16(&s32x_rom[ROM_CHECKSUM_OFFSET], uint16_t(game_record.checksum));
    }
    std::copy_n(&s32x_rom[SECURITY_BLOCK_IN_ROM], SECURITY_BLOCK_SIZE,
                &s32x_master_bios[SECURITY_BLOCK_IN_BIOS]);
}

} // namespace

bool s32x_start() {
    if (!load_boot_roms()) return false;
    md_begin_start();
    md_open_sram();
    if (!md_apply_country()) md_detect_country();
    s32x_set_window_title();

    std::copy_n(rom_buffer.begin(), s32x_rom.size(), s32x_rom.begin());
    rom_byteswap();
    s32x_sdram.fill(0);
    s32x_init_master_sh2();
    s32x_init_slave_sh2();
    reset_hardware();
    vdp_color_listener = s32x_convert_palette;
    s32x_convert_palette();
    md_finish_start();

    frame_render_fn = s32x_frame_render;
    frame_skip_fn = s32x_frame_skip;
    return true;
}

void s32x_reset() {
    md_begin_reset();
    md_reset_sram();
    reset_hardware();
    ym2612_reset();
}

void s32x_set_window_title() {
    ui_set_window_title(region_pal ? "32X (PALM)" : "32X (NTSC)", rom_name);
}
