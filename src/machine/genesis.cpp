// Starting and resetting the Genesis.
#include "machine/genesis.h"

#include "base/files.h"
#include "common/console.h"
#include "common/game.h"
#include "common/hooks.h"
#include "common/host.h"
#include "common/screen.h"
#include "machine/cartridge.h"
#include "machine/io.h"
#include "machine/pads.h"
#include "machine/region.h"
#include "machine/rom/image.h"
#include "machine/z80_bus.h"
#include "sound/md_sound.h"
#include "sound/output.h"
#include "sound/ym2612.h"
#include "vdp/vdp.h"

Path genesis_bios_path;

namespace {

constexpr size_t BOOT_ROM_SIZE = 2048;

// Needs the image in host words, both for the processor and for the checksum, which is summed and
// stored as words.
void reset_with_cartridge() {
    md_reset_hardware(md_bus_map_genesis, {md_rom_fetch_region()});
    if (auto_fix_checksum) rom_fix_checksum();
}

} // namespace

void md_start() {
    md_begin_start();
    md_open_sram();
    // The region has to be settled before the title and the hardware reset, since both go by it.
    if (!md_apply_country()) md_detect_country();
    md_set_window_title();

    // Done at the start but not in md_reset, where a second swap would undo it.
    rom_byteswap();
    reset_with_cartridge();
    md_finish_start();

    frame_render_fn = md_frame_render;
    frame_skip_fn = md_frame_skip;
}

void md_reset() {
    md_begin_reset();
    md_reset_sram();
    reset_with_cartridge();
    ym2612_reset();
}

void md_start_idle_bios() {
    // A missing or unreadable file gives an empty image, which the resize fills with zeros, so
    // 2048 bytes are installed either way.
    Bytes image = file_read(genesis_bios_path, BOOT_ROM_SIZE).value_or(Bytes());
    image.resize(BOOT_ROM_SIZE);
    rom_install(image);
    rom_byteswap();

    // Set by hand, as there is no cartridge to detect a region from, and before the reset, which
    // takes its timing from it.
    region_overseas = region_pal = false;
    vdp_visible_lines = MD_VISIBLE_LINES;
    reset_with_cartridge();
    md_sound_init();
}

void md_set_window_title() {
    ui_set_window_title(region_overseas && !region_pal ? "Genesis" : "MD", rom_name);
}

void md_begin_start() {
    frame_layout = LAYOUT_STALE;
    emu_paused = false;
    debug_mode = 0;
    vdp_visible_lines = MD_VISIBLE_LINES;
    // Closes without saving; console_stop has already saved the SRAM of a game that ran.
    md_close_sram();
    sram_buffer.fill(0); // A game that loads none must not carry the last one's into its movies.
    pad_port1 = pad_port2 = {};
}

void md_begin_reset() {
    save_data_hooks.movie_stop();
    emu_paused = false;
}

void md_reset_hardware(const MdBusMap& map, std::initializer_list<M68kFetchRegion> fetch_regions) {
    // A reset clears just the control registers, while md_begin_start clears the ports' whole
    // state.
    pad_port1.ctrl = pad_port2.ctrl = 0;
    md_io_reset();
    md_setup_main_bus(map, fetch_regions);
    md_z80_reset();
    vdp_reset();
    md_set_timing();
}

void md_finish_start() {
    sound_restart_output();
    md_sound_init();
    save_data_hooks.cheat_load_code_file();
    pacing_restart();
}
