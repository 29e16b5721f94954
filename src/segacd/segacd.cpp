// Starting and resetting the CD add-on, and changing its disc.
#include "segacd/segacd.h"

#include "common/console.h"
#include "common/game.h"
#include "common/hooks.h"
#include "common/host.h"
#include "machine/cartridge.h"
#include "machine/genesis.h"
#include "machine/region.h"
#include "machine/rom/header.h"
#include "machine/rom/image.h"
#include "segacd/cdc.h"
#include "segacd/cdd.h"
#include "segacd/disc.h"
#include "segacd/gate_array.h"
#include "segacd/graphics.h"
#include "segacd/main_bus.h"
#include "segacd/pcm.h"
#include "segacd/settings.h"
#include "sound/output.h"
#include "sound/ym2612.h"

namespace {

// Places in the disc's header. The region shows in a byte of the boot code, which differs between them.
constexpr size_t TITLE_OFFSET = 0x20;
constexpr size_t REGION_OFFSET = 0x10B;
constexpr uint8_t REGION_EUROPE = 0x64;
constexpr uint8_t REGION_JAPAN = 0xA1;

// Filled when a disc is opened and kept afterwards, because the game's name and the region are
// both read from it.
DiscHeader scd_disc_header;

const Path& bios_of_region() {
    if (region_pal) return cd_bios_europe_path;
    return region_overseas ? cd_bios_usa_path : cd_bios_japan_path;
}

// Where md_apply_country returns false, the disc decides the region. Otherwise a console that is
// not overseas gets the Japanese BIOS, whatever region_pal holds.
Path choose_region_and_bios() {
    if (!md_apply_country()) return scd_bios_for_region();
    return region_overseas ? bios_of_region() : cd_bios_japan_path;
}

bool load_bios(const Path& path, std::string_view warning) {
    if (!rom_load_image(path)) {
        prompt_message(warning, "Warning", PromptIcon::WARNING);
        return false;
    }
    // Loading overwrites the buffer, so this has to be done again after each load.
    store_be16(&rom_buffer[SCD_HINT_VECTOR_ADDRESS], 0xFFFF);
    rom_byteswap();
    return true;
}

void name_game() {
    rom_set_name_from_title(text_of(scd_disc_header).substr(TITLE_OFFSET));
}

void reset_hardware() {
    // Drops the game's write switch but leaves the cartridge plugged in.
    scd_bram_cart_ctrl &= SCD_BRAM_CART_PRESENT;
    md_reset_hardware(md_bus_map_segacd(), {md_rom_fetch_region()});
    scd_hard_reset();
    cdd_reset();
    cdc_power_on();
    scdgfx_reset();
}

// The disc comes first because the choice of BIOS may need the region byte in its header. Without
// a BIOS the disc is closed again.
bool open_disc_and_bios(const Path& image) {
    if (!cdrom_open_disc(scd_disc_header, image)) return false;
    if (load_bios(choose_region_and_bios(), "Your BIOS files aren't correctly configured, do it with "
                                            "'Option -> Directories/Files...' menu."))
        return true;
    cdrom_close_disc();
    return false;
}

} // namespace

bool scd_start(const Path& image) {
    ui_set_window_title("SegaCD", "initialising...");
    if (!open_disc_and_bios(image)) {
        ui_set_window_title({}, {});
        return false;
    }
    name_game();
    scd_set_window_title();

    md_begin_start();
    reset_hardware();
    save_data_hooks.bram_load();
    md_finish_start();
    pcm_init(sound_rate);

    frame_render_fn = scd_frame_render;
    frame_skip_fn = scd_frame_skip;
    return true;
}

bool scd_reset() {
    save_data_hooks.movie_stop(); // The button ends a movie even when nothing comes of it.
    // The region flags are used as they stand; the disc is not asked again. Loading comes before
    // the reset begins, so a failure returns with the hardware not yet reset.
    if (!load_bios(bios_of_region(), "Some bios files are missing !\nConfigure them in the option menu.\n"))
        return false;
    md_begin_reset();
    reset_hardware();
    pcm_reset();
    ym2612_reset();
    return true;
}

void scd_reload_disc(const Path& image) {
    // The old disc's backup RAM must be saved before the new one's is loaded. If the new image
    // does not open, the name is kept and nothing is loaded.
    save_data_hooks.bram_save();
    ui_set_window_title("SegaCD", "re-initialising...");
    if (cdrom_open_disc(scd_disc_header, image)) {
        name_game();
        save_data_hooks.bram_load();
    }
    scd_set_window_title();
}

Path scd_bios_for_region() {
    // 0xA1 sets neither flag, 0x64 sets both, and any other byte counts as American: overseas but
    // not PAL.
    region_overseas = scd_disc_header[REGION_OFFSET] != REGION_JAPAN;
    region_pal = scd_disc_header[REGION_OFFSET] == REGION_EUROPE;
    return bios_of_region();
}

void scd_set_window_title() {
    ui_set_window_title(region_overseas && !region_pal ? "SegaCD" : "MegaCD", rom_name);
}
